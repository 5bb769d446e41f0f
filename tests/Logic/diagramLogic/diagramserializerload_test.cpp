// The loader's walk over the type tree, with stand-in serializers that record the calls and
// turn the rearrangement flag on when told.
#include "diagramserializertestsupport.h"

#include <Logic/diagramLogic/diagramserializercore.h>
#include <Logic/diagramLogic/diagramserializerload.h>

#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/regiontags.h>

#include <Diagram/Editor/managereditorupdate.h>

#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/utility/statictypeof.h>

#include <algorithm>
#include <map>
#include <memory>

using namespace DiagramSerializerTest;
using Quenta::Orm::StaticTypeOf;
typedef OrmModel::ProjectModel PM;

namespace
{

// What the stand-ins share: the calls in order, and the script of the test.
struct stScript {
    // One entry for each call, such as "query Module dirty", "query Module full", "fill Module" or
    // "arrange Module 1", where the number is the row count. The tests search by these exact
    // forms, so a change of wording has to be made in both places.
    std::vector<std::string> calls;
    // The type whose first FillDiagram turns the flag on.
    std::string flipIn;
    // Types whose query has no rows.
    std::set<std::string> empty;
    // The editor's lock count during each FillDiagram.
    std::vector<int> lockCounts;
    // Left null unless a test wants the lock counts; with null, nothing is added to lockCounts.
    Diagram::CManagerEditor* editor = nullptr;
};

// Stands in for a real serializer without touching the diagram. Its query returns one project row
// or none, its child types are whatever the test gives it, and each call goes into the script, so
// the loader's walk can be read from one list. It keeps a reference to the script, which must
// outlive it, also while it sits in the registry.
class CRecordingSerializer : public Logic::CDiagramSerializerObjectBase
{
public:
    CRecordingSerializer(std::string name, const char* ormType,
                         std::vector<const char*> childTypes, stScript& script)
        : CDiagramSerializerObjectBase(true), m_name(std::move(name)), m_ormType(ormType),
          m_childTypes(std::move(childTypes)), m_script(script)
    {
    }

    // One project row, or none when the script says so.
    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override
    {
        m_script.calls.push_back("query " + m_name + (bDirtyOnly ? " dirty" : " full"));
        builder.Select<PM::Project::Id>(L"p", L"id");
        builder.From<PM::Project>(L"p");
        // The id -1 matches no project, which gives an empty result while the query stays valid.
        const long id = m_script.empty.count(m_name) != 0 ? -1 : projectId;
        builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<PM::Project::Id>(), L"p",
                                                  Quenta::CVariantValue(id), 0, 0);
    }
    void FillDiagram(Diagram::ERD::CModel&, Quenta::Orm::XArrayResult&,
                     Logic::stDiagramLoaderGroupInitter&, bool& bRearrange,
                     Logic::CDiagramSerializerFixMissingValues&) override
    {
        m_script.calls.push_back("fill " + m_name);
        if (m_script.editor != nullptr)
            m_script.lockCounts.push_back(m_script.editor->GetUpdate()->GetLockCount());
        if (m_script.flipIn == m_name && ++m_fills == 1)
            bRearrange = true;
    }
    void FillAutoArranger(Diagram::ERD::CModel&, Quenta::Orm::XArrayResult& result,
                          Area::CAreaManager&) override
    {
        // A result that isn't there counts as 0 rows, the same as an empty one.
        m_script.calls.push_back("arrange " + m_name + " " +
                                 std::to_string(result ? result->GetRowCount() : 0u));
    }
    void GetChildTypes(TTypeList& types) override
    {
        // Adds to the list without clearing it, in the order given to the constructor. That order
        // decides the order of the loader's walk.
        types.insert(types.end(), m_childTypes.begin(), m_childTypes.end());
    }
    void SaveDiagramObject(Diagram::CObject*, TOrmObjectHolder&) override {}
    const char* GetOrmTypeName() override { return m_ormType; }

private:
    std::string m_name;
    const char* m_ormType;
    std::vector<const char*> m_childTypes;
    stScript& m_script;
    int m_fills = 0;
};

// The loader with a recording stand-in for its own project serializer.
class CTestLoader : public Logic::CDiagramSerializerLoad
{
public:
    CTestLoader(Diagram::ERD::CModel& model, Quenta::Orm::IOrmEntityManager& manager,
                stLoaderSettings& settings, stScript& script)
        : CDiagramSerializerLoad(model, manager, settings), m_script(script)
    {
    }

protected:
    // The project serializer doesn't come from the registry, so it is replaced by this override. A
    // base constructor can't reach an override of a derived class, and m_script is set only after
    // the base is built, so this depends on the loader asking for the serializer after
    // construction.
    std::unique_ptr<Logic::CDiagramSerializerObjectBase> CreateProjectSerializer() override
    {
        return std::unique_ptr<Logic::CDiagramSerializerObjectBase>(new CRecordingSerializer(
            "Project", StaticTypeOf<PM::Project>(), {StaticTypeOf<PM::Module>()}, m_script));
    }

private:
    stScript& m_script;
};

class CLoaderWalk : public CSerializerFixture
{
protected:
    CLoaderWalk()
    {
        AddProject("0, 0, 100, 100");
        // The real serializers first, so the registry is filled and can be restored.
        Logic::CDiagramSerializerCore registry(manager, true);
        saved = Logic::CDiagramSerializerCore::GetRegisteredSerializers();
        RegisterStandIns();
        // A diagram that already shows the project: the dirty-only queries apply.
        model->SetId(100);
        model->SetExternalId(1);
    }
    ~CLoaderWalk() override
    {
        for (const auto& row : saved)
            Logic::CDiagramSerializerCore::RegisterSerializerForTesting(row.first, row.second);
    }

    // Fresh stand-ins under the nine child types.
    void RegisterStandIns()
    {
        // The children given here and to Entity and ManyToManyAssociation form the tree that
        // kTreeOrder spells out; a change in one needs the same change in the other.
        Stand("Module", StaticTypeOf<PM::Module>(),
              {StaticTypeOf<PM::Region>(), StaticTypeOf<PM::Comment>(),
               StaticTypeOf<PM::Entity>()});
        Stand("Region", StaticTypeOf<PM::Region>(), {});
        Stand("Comment", StaticTypeOf<PM::Comment>(), {});
        Stand("Entity", StaticTypeOf<PM::Entity>(),
              {StaticTypeOf<PM::Field>(), StaticTypeOf<PM::Association>(),
               StaticTypeOf<PM::ManyToManyAssociation>(), StaticTypeOf<PM::InheritanceChild>()});
        Stand("Field", StaticTypeOf<PM::Field>(), {});
        Stand("Association", StaticTypeOf<PM::Association>(), {});
        Stand("ManyToManyAssociation", StaticTypeOf<PM::ManyToManyAssociation>(),
              {StaticTypeOf<PM::ManyToManyAssociationEntity>()});
        Stand("ManyToManyAssociationEntity", StaticTypeOf<PM::ManyToManyAssociationEntity>(), {});
        Stand("InheritanceChild", StaticTypeOf<PM::InheritanceChild>(), {});
    }
    // Registering under a type that already has a serializer replaces it. The tests use this to
    // give Region a different list of children.
    void Stand(const std::string& name, const char* ormType, std::vector<const char*> children)
    {
        Logic::CDiagramSerializerCore::RegisterSerializerForTesting(
            ormType, Logic::CDiagramSerializerCore::TSerializerPtr(
                         new CRecordingSerializer(name, ormType, std::move(children), script)));
    }
    void LoadOnce()
    {
        // The loader is destroyed on return, so whatever it does at its end has happened before
        // the caller checks anything.
        CTestLoader loader(*model, manager, settings, script);
        loader.LoadFromProjectById(1);
    }
    // The calls that start with the prefix, the prefix taken off.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        // Keeps the order of the calls. The prefix should include its space: "query " turns "query
        // Region full" into "Region full".
        std::vector<std::string> found;
        for (const std::string& call : script.calls) {
            if (call.compare(0, prefix.size(), prefix) == 0)
                found.push_back(call.substr(prefix.size()));
        }
        return found;
    }
    int Count(const std::string& call) const
    {
        // Compares whole strings, so counting "fill ManyToManyAssociation" doesn't include "fill
        // ManyToManyAssociationEntity".
        return static_cast<int>(std::count(script.calls.begin(), script.calls.end(), call));
    }

    Logic::CDiagramSerializerCore::TRegistryRows saved;
    Logic::CDiagramSerializerLoad::stLoaderSettings settings;
    stScript script;
};

// The tree walked depth first with the parent ahead of its children. This is why
// ManyToManyAssociationEntity stands between its parent and InheritanceChild, which is a sibling
// of that parent.
const std::vector<std::string> kTreeOrder = {"Project",
                                             "Module",
                                             "Region",
                                             "Comment",
                                             "Entity",
                                             "Field",
                                             "Association",
                                             "ManyToManyAssociation",
                                             "ManyToManyAssociationEntity",
                                             "InheritanceChild"};

std::vector<std::string> WithSuffix(const std::vector<std::string>& names, const char* suffix)
{
    std::vector<std::string> result;
    for (const std::string& name : names)
        result.push_back(name + suffix);
    return result;
}

} // namespace

TEST_F(CLoaderWalk, WithoutRearrangementEveryTypeIsQueriedDirtyOnlyInTreeOrder)
{
    // Must exist before the load starts, as it collects the status lines while it is alive.
    CStatusRecorder status;
    LoadOnce();
    EXPECT_EQ(WithSuffix(kTreeOrder, " dirty"), Calls("query "));
    EXPECT_EQ(kTreeOrder, Calls("fill "));
    EXPECT_TRUE(Calls("arrange ").empty());
    // One general line, then one for each type at its first and only load. No line about
    // rearranging follows, as the flag stayed off.
    EXPECT_EQ((std::vector<std::string>{"Loading diagram objects",
                                        "Loading diagram objects [PROJECT]",
                                        "Loading diagram objects [MODULE]",
                                        "Loading diagram objects [REGION]",
                                        "Loading diagram objects [COMMENT]",
                                        "Loading diagram objects [ENTITY]",
                                        "Loading diagram objects [FIELD]",
                                        "Loading diagram objects [ASSOCIATION]",
                                        "Loading diagram objects [MANYTOMANY]",
                                        "Loading diagram objects [MANYTOMANYENTITY]",
                                        "Loading diagram objects [INHERITANCE]"}),
              status.lines);
}

TEST_F(CLoaderWalk, AFreshDiagramQueriesEveryTypeInFull)
{
    // With the id -1 the diagram shows no project yet, so changed rows alone wouldn't be enough to
    // build it. Loading in full doesn't by itself mean arranging: the arranger still isn't called.
    model->SetId(-1);
    LoadOnce();
    EXPECT_EQ(WithSuffix(kTreeOrder, " full"), Calls("query "));
    EXPECT_TRUE(Calls("arrange ").empty());
}

TEST_F(CLoaderWalk, OnceTheProjectAsksForIt_LaterTypesAreFullAndArrangedAfterTheirChildren)
{
    script.flipIn = "Project";
    LoadOnce();
    std::vector<std::string> queries = WithSuffix(kTreeOrder, " full");
    // The project's query runs before its fill can turn the flag on, so this one is still
    // dirty-only while the nine types after it are full.
    queries.front() = "Project dirty";
    // The project's own rows are queried again in full for the arranger.
    queries.push_back("Project full");
    EXPECT_EQ(queries, Calls("query "));
    EXPECT_EQ(kTreeOrder, Calls("fill "));
    // Children come before their parent and siblings keep their order, with the project last. The
    // 1 after each name is the row count of the result handed to the arranger. There are eleven
    // queries but ten fills, since the project's second query serves only the arranger.
    EXPECT_EQ((std::vector<std::string>{"Region 1", "Comment 1", "Field 1", "Association 1",
                                        "ManyToManyAssociationEntity 1",
                                        "ManyToManyAssociation 1", "InheritanceChild 1",
                                        "Entity 1", "Module 1", "Project 1"}),
              Calls("arrange "));
}

TEST_F(CLoaderWalk, TheFlagTurningOnInAChildReloadsTheParentOnceForEachEarlierSibling)
{
    // The expected loads are 1 plus the position of the flipping child below Module, counted from
    // 0. Comment is at position 1, so Module is reloaded once and loaded twice. That reload walks
    // Entity too, and the interrupted walk then reaches Entity itself, which makes two loads. For
    // Entity at position 2 there are two reloads, hence three loads of both types.
    const struct {
        const char* flipIn;
        int moduleLoads;
        int entityLoads;
    } cases[] = {
        {"Region", 1, 1},
        {"Comment", 2, 2},
        {"Entity", 3, 3},
        // The first child of Entity: nothing below Entity again, but Entity is the third child
        // of Module.
        {"Field", 3, 3},
    };
    for (const auto& c : cases) {
        // The script is shared by the cases, so calls left from the previous one would spoil the
        // counts.
        script.calls.clear();
        script.flipIn = c.flipIn;
        // Each stand-in counts its fills: fresh ones for each case.
        RegisterStandIns();
        LoadOnce();
        EXPECT_EQ(c.moduleLoads, Count("fill Module")) << c.flipIn;
        EXPECT_EQ(c.entityLoads, Count("fill Entity")) << c.flipIn;
        // Dirty-only up to the type that turned the flag on, in full from then on.
        const auto flip = std::find(script.calls.begin(), script.calls.end(),
                                    std::string("fill ") + c.flipIn);
        // Without this stop the comparison with flip below would mean nothing if the type had
        // never been filled.
        ASSERT_NE(script.calls.end(), flip) << c.flipIn;
        for (auto call = script.calls.begin(); call != script.calls.end(); ++call) {
            if (call->compare(0, 6, "query ") != 0)
                continue;
            const bool bDirty = call->find(" dirty") != std::string::npos;
            // The query of the flipping type stands before its own fill and so still counts as
            // dirty-only. Each query after that fill, reloads included, has to be a full one.
            EXPECT_EQ(call < flip, bDirty) << c.flipIn << ": " << *call;
        }
        // Every type reaches the arranger, the project last.
        EXPECT_EQ("arrange Project 1", script.calls.back()) << c.flipIn;
        // At least once and not exactly once, because types inside a reloaded parent are arranged
        // again with each reload.
        for (const std::string& name : kTreeOrder)
            EXPECT_LE(1, Count("arrange " + name + " 1")) << c.flipIn << ": " << name;
    }
}

TEST_F(CLoaderWalk, ATypeWithoutRowsIsNeitherFilledNorCleanedButItsChildrenStillLoad)
{
    Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id) "
        "VALUES (1, 'A', 101, 'm-1', 1, 1, 1)");
    Run("INSERT INTO [Entity](id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id) "
        "VALUES (1, 'E', 301, 'e-1', 1, 1, 1)");
    // Entity returns no rows while its children do. Turning the flag on in Comment, the second
    // child of Module, makes the loader walk Module twice, so Entity is queried twice and Field is
    // filled twice.
    script.empty = {"Entity"};
    script.flipIn = "Comment";
    LoadOnce();
    EXPECT_EQ(0, Count("fill Entity"));
    EXPECT_EQ(2, Count("fill Field"));
    // The arranger still gets the (empty) result of each load of the type.
    EXPECT_EQ(2, Count("arrange Entity 0"));
    // Module was filled and its flag is cleared; Entity had nothing to fill, and its row keeps the
    // flag.
    EXPECT_EQ((std::vector<std::string>{"0"}), Rows("SELECT tmpDirtyFlag FROM [Module]"));
    EXPECT_EQ((std::vector<std::string>{"1"}), Rows("SELECT tmpDirtyFlag FROM [Entity]"));
}

TEST_F(CLoaderWalk, TheEditorStaysLockedForTheLoadAndIsToldOnceAtTheEnd)
{
    AttachEditor();
    script.editor = &editor;
    script.flipIn = "Project";
    CStatusRecorder status;
    {
        CTestLoader loader(*model, manager, settings, script);
        // The lock is taken by the constructor, before a load has been asked for.
        EXPECT_EQ(1, editor.GetUpdate()->GetLockCount());
        loader.LoadFromProjectById(1);
        // The load itself is finished here but the editor hasn't been told yet. That happens when
        // the loader is destroyed at the end of this block, which is why the block is needed.
        EXPECT_TRUE(editor.forwarded.empty());
    }
    // Ten fills, each under exactly one lock: the loader doesn't add a second lock for nested
    // types.
    EXPECT_EQ(std::vector<int>(kTreeOrder.size(), 1), script.lockCounts);
    EXPECT_EQ(0, editor.GetUpdate()->GetLockCount());
    EXPECT_EQ((std::vector<int>{2}), editor.forwarded);
    // The last three status lines give the order of the closing steps: rearrange, initialise, then
    // update the editor.
    const std::vector<std::string> tail(status.lines.end() - 3, status.lines.end());
    EXPECT_EQ((std::vector<std::string>{"Rearranging diagram objects",
                                        "Initializing all diagram objects",
                                        "Updating all diagram objects"}),
              tail);
}

TEST_F(CLoaderWalk, WithoutAnEditorNothingIsLockedInitialisedOrTold)
{
    script.flipIn = "Project";
    CStatusRecorder status;
    LoadOnce();
    // Rearranging doesn't need an editor and still takes place; it is the last step reported.
    EXPECT_EQ("Rearranging diagram objects", status.lines.back());
    for (const std::string& line : status.lines) {
        EXPECT_NE("Initializing all diagram objects", line);
        EXPECT_NE("Updating all diagram objects", line);
    }
    EXPECT_FALSE(model->IsInitialised());
}

TEST_F(CLoaderWalk, CentringFlagsAreReadFromTheSettingsWhenArranging)
{
    // One loader is kept through all four checks while the settings change, which shows that it
    // refers to the settings and reads them at the time of the call. Horizontal centring adds 1
    // and vertical adds 2, so both together give 3.
    CTestLoader loader(*model, manager, settings, script);
    EXPECT_EQ(0, loader.GetArrangeFlags());
    settings.bCenterHorizontally = true;
    EXPECT_EQ(1, loader.GetArrangeFlags());
    settings.bCenterVertically = true;
    EXPECT_EQ(3, loader.GetArrangeFlags());
    settings.bCenterHorizontally = false;
    EXPECT_EQ(2, loader.GetArrangeFlags());
}

TEST_F(CLoaderWalk, AFailingTypeEndsTheLoadAndTheEditorIsStillUnlocked)
{
    AttachEditor();
    // A child type nobody registered.
    Stand("Region", StaticTypeOf<PM::Region>(), {"OrmModel::ProjectModel::Nothing"});
    {
        // The block ends the loader after the exception was caught. The lock is released by its
        // destruction, so a failed load can't leave the editor locked.
        CTestLoader loader(*model, manager, settings, script);
        EXPECT_EQ("ORM object type [OrmModel::ProjectModel::Nothing] isn't registered in map of "
                  "serialization objects",
                  FailureOf([&] { loader.LoadFromProjectById(1); }));
    }
    EXPECT_EQ(0, editor.GetUpdate()->GetLockCount());
}

// The loader with the real serializers, on the tables fixture.
#include "diagramserializertablefixture.h"

#include <OrmModel/projectModel/project.h>

#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/image.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Objects/objectrectangle.h>

namespace
{

// The loader's areas stay reachable until it ends.
class CAreaLoader : public Logic::CDiagramSerializerLoad
{
public:
    using CDiagramSerializerLoad::CDiagramSerializerLoad;
    using CDiagramSerializerLoad::GetAreaManager;
};

// left, top, right and bottom of the object's box in its parent's coordinates, truncated.
std::vector<int> Box(Diagram::CObject* object)
{
    // The position is a point inside the object and the size holds four distances from it. With x
    // = 100, a left extent of 20 and a right extent of 80, the box runs from 80 to 180.
    auto* rectangle = object->GetInterface<Diagram::CObjectRectangle>();
    const double x = rectangle->GetPosition().GetX();
    const double y = rectangle->GetPosition().GetY();
    const Diagram::CSizeQuarto& size = rectangle->GetSize();
    return {static_cast<int>(x - size.GetLeft()), static_cast<int>(y - size.GetTop()),
            static_cast<int>(x + size.GetRight()), static_cast<int>(y + size.GetBottom())};
}

// The same box from the stored visual values: "x|y|sizeX|sizeY|sizeX2|sizeY2".
std::string Stored(Diagram::CObject* object)
{
    // Each value is truncated by itself, as it is when stored. The order has to match
    // kVisualColumns, because the tests compare this string with a row read by SQL.
    auto* rectangle = object->GetInterface<Diagram::CObjectRectangle>();
    const Diagram::CSizeQuarto& size = rectangle->GetSize();
    const auto i = [](double value) { return std::to_string(static_cast<int>(value)); };
    return i(rectangle->GetPosition().GetX()) + "|" + i(rectangle->GetPosition().GetY()) + "|" +
           i(size.GetLeft()) + "|" + i(size.GetTop()) + "|" + i(size.GetRight()) + "|" +
           i(size.GetBottom());
}

const char* const kVisualColumns =
    "visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2";

class CLoaderOnTables : public CTableFixture
{
protected:
    // With an editor attached the loader also initialises the objects at its end, which the tests
    // of finished diagrams depend on.
    CLoaderOnTables() { AttachEditor(); }

    // Returns after the loader is gone, so initialisation and the notice to the editor are done
    // when the caller goes on.
    void LoadInto(Diagram::ERD::CModel& target)
    {
        Logic::CDiagramSerializerLoad loader(target, manager, settings);
        loader.LoadFromProjectById(1);
    }
    // Every area object of the fixture, with the table holding it.
    std::vector<std::pair<int, std::string>> Areas() const
    {
        return {{101, "Module"}, {102, "Module"}, {201, "Region"}, {202, "Region"},
                {301, "Entity"}, {302, "Entity"}, {303, "Entity"}, {501, "Comment"},
                {502, "Comment"}};
    }
    std::string StoredRow(const std::string& table, int uid)
    {
        const std::vector<std::string> rows = Rows(std::string("SELECT ") + kVisualColumns +
                                                   " FROM [" + table +
                                                   "] WHERE uid = " + std::to_string(uid));
        // A missing row gets its own text, so a comparison fails with a readable message and
        // front() isn't called on an empty vector.
        return rows.empty() ? "(no row)" : rows.front();
    }

    // The loader keeps referring to these, so they must live longer than each loader made from
    // them.
    Logic::CDiagramSerializerLoad::stLoaderSettings settings;
};

// As an import leaves it: no visual values, no colours, every row dirty.
class CLoaderOnImport : public CLoaderOnTables
{
protected:
    // Runs after the table fixture has put in its rows and strips them again. Fields and
    // associations only get the dirty flag.
    CLoaderOnImport()
    {
        Run("UPDATE [Project] SET visSizeX = NULL, visSizeY = NULL, visSizeX2 = NULL, "
            "visSizeY2 = NULL, tmpDirtyFlag = 1");
        for (const char* table : {"Module", "Region", "Entity", "Comment"}) {
            Run(std::string("UPDATE [") + table +
                "] SET visPositionX = NULL, visPositionY = NULL, visSizeX = NULL, visSizeY = "
                "NULL, visSizeX2 = NULL, visSizeY2 = NULL, tmpDirtyFlag = 1");
        }
        Run("UPDATE [Module] SET visBkColor = NULL");
        Run("UPDATE [Region] SET visBkColor = NULL");
        Run("UPDATE [Comment] SET visBkColor = NULL, visTxtColor = NULL");
        Run("UPDATE [Field] SET tmpDirtyFlag = 1");
        Run("UPDATE [Association] SET tmpDirtyFlag = 1");
    }
};

} // namespace

TEST_F(CLoaderOnImport, EveryObjectIsPlacedInsideItsParentAndStoredInOneGo)
{
    CStatusRecorder status;
    LoadInto(*model);
    // Confirms that the missing positions really led to a rearrangement, before the results of it
    // are checked.
    EXPECT_NE(status.lines.end(),
              std::find(status.lines.begin(), status.lines.end(), "Rearranging diagram objects"));
    for (const auto& area : Areas()) {
        Diagram::CObject* object = model->FindObjectById(area.first);
        ASSERT_NE(nullptr, object) << area.first;
        EXPECT_TRUE(object->IsInitialised()) << area.first;
        const std::vector<int> box = Box(object);
        // Strictly less, so a box without width or height fails.
        EXPECT_LT(box[0], box[2]) << area.first;
        EXPECT_LT(box[1], box[3]) << area.first;
        // Inside the parent's extents, in the parent's coordinates.
        auto* parent = object->GetParent()->GetInterface<Diagram::CObjectRectangle>();
        // The parent's extents are distances from its origin, so in its own coordinates it reaches
        // from minus left to plus right. The child's box has to lie within that range on both
        // axes.
        const Diagram::CSizeQuarto& frame = parent->GetSize();
        EXPECT_LE(-frame.GetLeft(), box[0]) << area.first;
        EXPECT_LE(-frame.GetTop(), box[1]) << area.first;
        EXPECT_GE(frame.GetRight(), box[2]) << area.first;
        EXPECT_GE(frame.GetBottom(), box[3]) << area.first;
        // The test never calls Flush itself, so equal values here show that the loader has saved
        // and flushed what it placed.
        EXPECT_EQ(Stored(object), StoredRow(area.second, area.first)) << area.first;
    }
    // The project keeps only its extents, which hold the modules.
    const Diagram::CSizeQuarto& extents = model->GetSize();
    // The project's left and top extents are 0, and the right and bottom ones must match the
    // diagram after truncation.
    EXPECT_EQ((std::vector<std::string>{"0|0|" + std::to_string(int(extents.GetRight())) + "|" +
                                        std::to_string(int(extents.GetBottom()))}),
              Rows("SELECT visSizeX, visSizeY, visSizeX2, visSizeY2 FROM [Project]"));
    EXPECT_LT(0.0, extents.GetRight());
    // Every column line is in its table; the colours were invented once and stored.
    for (int uid = 401; uid <= 408; ++uid)
        EXPECT_NE(nullptr, model->FindObjectById(uid)) << uid;
    EXPECT_NE(nullptr, model->FindObjectById(601));
    EXPECT_TRUE(Rows("SELECT id FROM [Module] WHERE visBkColor IS NULL").empty());
    EXPECT_TRUE(Rows("SELECT id FROM [Comment] WHERE visTxtColor IS NULL").empty());
    // Saving marks the placed rows changed again; what was only loaded is clean.
    for (const char* table : {"Field", "Association"}) {
        EXPECT_TRUE(Rows(std::string("SELECT id FROM [") + table + "] WHERE tmpDirtyFlag <> 0")
                        .empty())
            << table;
    }
}

TEST_F(CLoaderOnImport, ASecondLoadWithoutChangesMovesNothing)
{
    LoadInto(*model);
    // Positions and sizes are kept as text, because the second load works on the same objects and
    // could change them.
    std::map<int, std::string> first;
    for (const auto& area : Areas())
        first[area.first] = Stored(model->FindObjectById(area.first));
    const std::vector<std::string> stored =
        Rows(std::string("SELECT uid, ") + kVisualColumns + " FROM [Entity] ORDER BY uid");

    // Into the same diagram: only dirty rows, and there are none.
    CStatusRecorder status;
    LoadInto(*model);
    for (const auto& area : Areas())
        EXPECT_EQ(first[area.first], Stored(model->FindObjectById(area.first))) << area.first;

    // Into a new diagram: every row, all placed where they were stored.
    CViewRecordingEditor otherEditor;
    auto* other = new Diagram::ERD::CModel;
    other->AttachEditor(&otherEditor);
    LoadInto(*other);
    for (const auto& area : Areas())
        EXPECT_EQ(first[area.first], Stored(other->FindObjectById(area.first))) << area.first;
    other->RemoveHierarchy();

    for (const std::string& line : status.lines)
        EXPECT_NE("Rearranging diagram objects", line);
    EXPECT_EQ(stored,
              Rows(std::string("SELECT uid, ") + kVisualColumns + " FROM [Entity] ORDER BY uid"));
}

TEST_F(CLoaderOnImport, EachPlacedObjectCoversItsAreaBoxInsideTheMargins)
{
    // The loader stays alive through the loop because the areas belong to it.
    CAreaLoader loader(*model, manager, settings);
    loader.LoadFromProjectById(1);
    int tables = 0;
    for (Area::CArea* area : loader.GetAreaManager().GetChangedAreas()) {
        Diagram::CObject* object = model->FindObjectById(area->id);
        ASSERT_NE(nullptr, object) << area->id;
        if (object->GetTypeCode() == Diagram::ERD::ErdType::Entity) {
            ++tables;
            EXPECT_EQ(QRectEx(20, 20, 20, 20), area->outerMargins) << area->id;
        }
        const QRectEx& m = area->outerMargins;
        // An object fills its area less the outer margins. A table area from 0 to 100 with margins
        // of 20 gives a box from 20 to 80.
        EXPECT_EQ((std::vector<int>{area->left + m.left, area->top + m.top, area->right - m.right,
                                    area->bottom - m.bottom}),
                  Box(object))
            << area->id;
        // The extents to the left and top are the serializer's offset, turned round.
        auto* rectangle = object->GetInterface<Diagram::CObjectRectangle>();
        // The offset points from the corner to the object's position with the opposite sign: an
        // offset of -5 means a left extent of 5.
        EXPECT_EQ(-area->offset.x, rectangle->GetSize().GetLeft()) << area->id;
        EXPECT_EQ(-area->offset.y, rectangle->GetSize().GetTop()) << area->id;
    }
    // Guards against a loop that passed without meeting a table; the fixture has exactly the three
    // tables A, B and C.
    EXPECT_EQ(3, tables);
}

TEST_F(CLoaderOnTables, AFreshDiagramOfCleanRowsShowsEveryObject)
{
    LoadInto(*model);
    for (const auto& area : Areas())
        EXPECT_NE(nullptr, model->FindObjectById(area.first)) << area.first;
    for (int uid : {401, 402, 403, 404, 405, 406, 407, 408, 601})
        EXPECT_NE(nullptr, model->FindObjectById(uid)) << uid;
    // Only table A had no position: the others keep the stored ones (a table's size follows
    // its lines).
    EXPECT_EQ("600|50|0|0|20|20", Stored(model->FindObjectById(303)));
    // Only the position is compared: six characters are "400|50", and the size depends on the
    // table's lines.
    EXPECT_EQ("400|50", Stored(model->FindObjectById(302)).substr(0, 6));
    EXPECT_EQ("600|50|0|0|80|40", StoredRow("Entity", 303));
    EXPECT_EQ(Stored(model->FindObjectById(301)), StoredRow("Entity", 301));
}

TEST_F(CLoaderOnTables, LoadingAProjectObjectLoadsItsId)
{
    OrmModel::TSingle<OrmModel::CProject> project;
    project.Attach(ModelObject(StaticTypeOf<PM::Project>(), 100).Get());
    ASSERT_FALSE(project.IsEmpty());
    {
        Logic::CDiagramSerializerLoad loader(*model, manager, settings);
        loader.LoadFromProject(project);
    }
    // The diagram takes the project's uid, 100, as its id, although the load goes by the row id.
    EXPECT_EQ(100, model->GetId());
    EXPECT_NE(nullptr, model->FindObjectById(302));
    // An empty holder gets a new project without rows: nothing of it to load.
    CViewRecordingEditor otherEditor;
    auto* other = new Diagram::ERD::CModel;
    other->AttachEditor(&otherEditor);
    {
        Logic::CDiagramSerializerLoad loader(*other, manager, settings);
        EXPECT_EQ("no failure", FailureOf([&] {
                      loader.LoadFromProject(OrmModel::TSingle<OrmModel::CProject>());
                  }));
    }
    // The diagram keeps -1, the id of one that shows no project, so a later load into it would
    // query in full.
    EXPECT_EQ(-1, other->GetId());
    EXPECT_EQ(nullptr, other->FindObjectById(302));
    other->RemoveHierarchy();
}

TEST_F(CLoaderOnTables, DeletedObjectsLeaveTheDiagramAndTheirRecordsAreConsumed)
{
    // Table B with its columns, module Stock with its region (a root of the initialisation) and
    // a uid that names nothing.
    Run("INSERT INTO [DeletedObject](id, objectUid, ownerProject_id) VALUES (1, 302, 1), "
        "(2, 102, 1), (3, 999, 1)");
    LoadInto(*model);
    // Removing table B takes its columns 401 to 407 with it, and removing module 102 takes region
    // 202.
    for (int uid : {302, 401, 402, 403, 404, 405, 406, 407, 102, 202})
        EXPECT_EQ(nullptr, model->FindObjectById(uid)) << uid;
    // Column 408 belongs to table A and stays, as does module 101 with its region.
    for (int uid : {101, 201, 301, 303, 408})
        EXPECT_NE(nullptr, model->FindObjectById(uid)) << uid;
    // Initialisation still has to reach the remaining objects after one of its roots was deleted.
    EXPECT_TRUE(model->FindObjectById(301)->IsInitialised());
    // The record for uid 999 is used up like the others, even though no object had that uid.
    EXPECT_TRUE(Rows("SELECT id FROM [DeletedObject]").empty());
}

TEST_F(CLoaderOnTables, TheDispatchSavesThroughTheSerializerOfEachType)
{
    LoadInto(*model);
    Logic::CDiagramSerializerCore dispatch(manager);
    auto* table = dynamic_cast<Diagram::ERD::CTable*>(model->FindObjectById(302));
    ASSERT_NE(nullptr, table);
    table->SetPosition(410.7, 55.2);
    table->SetExtents(11, 12, 130, 140);
    auto* region = model->FindObjectById(201)->GetInterface<Diagram::CObjectRectangle>();
    // Only the position changes here, so the expected row shows the region's extents of 300 by 300
    // untouched.
    region->SetPosition(60, 70);
    auto* comment = model->FindObjectById(502)->GetInterface<Diagram::CObjectRectangle>();
    comment->SetPosition(710, 520);
    // Uid 100 is the diagram itself and is passed directly. The last four, a module, the project,
    // a column and an association, have no stored values checked; the test would fail if saving
    // one of them threw.
    for (int uid : {302, 201, 502, 101, 100, 401, 601})
        dispatch.SaveDiagramObject(uid == 100 ? model : model->FindObjectById(uid));
    manager.Flush();
    EXPECT_EQ("410|55|11|12|130|140", StoredRow("Entity", 302));
    EXPECT_EQ("60|70|0|0|300|300", StoredRow("Region", 201));
    EXPECT_EQ("710|520|0|0|100|60", StoredRow("Comment", 502));

    // No id: nothing to save. The image box is no model object.
    auto* banner = new Diagram::ERD::CImage(-1);
    static_cast<Diagram::IObjectChildrenBase*>(model)->AddChild(banner);
    // The missing id is checked before the type, so an object of an unknown type passes without an
    // error as long as its id is -1.
    EXPECT_EQ("no failure", FailureOf([&] { dispatch.SaveDiagramObject(banner); }));
    // With an id the same object gets as far as the choice by type and is refused there.
    banner->SetId(99999);
    EXPECT_EQ("Unknown diagram object type [12]",
              FailureOf([&] { dispatch.SaveDiagramObject(banner); }));
}

// The diagram may still show areas that the model has lost: such a move is refused whole.
TEST_F(CLoaderOnTables, ReparentingIntoAnAreaTheModelLacksChangesNothing)
{
    // The load has to come before the statements below, so that the diagram still shows the
    // regions and the module that the database then loses.
    LoadInto(*model);
    Logic::CDiagramSerializerCore dispatch(manager);
    Diagram::CObject* table = model->FindObjectById(302);
    ASSERT_NE(nullptr, table);
    // Three ways for the target to be missing: region 202 exists but its module doesn't, region
    // 201 is gone, and module 102 is gone.
    Run("UPDATE [Region] SET module_id = 99 WHERE uid = 202");
    Run("DELETE FROM [Region] WHERE uid = 201");
    Run("DELETE FROM [Module] WHERE uid = 102");
    for (int uid : {202, 201, 102}) {
        table->ChangeParent(model->FindObjectById(uid));
        EXPECT_EQ("Diagram serialization - Invalid orm object cast.",
                  FailureOf([&] { dispatch.ChangeDiagramObjectParent(table); }))
            << uid;
        // Flushing after the failure shows that no half-made change was left waiting in the model:
        // the table's row must still point to module 1 and no region.
        manager.Flush();
        EXPECT_EQ((std::vector<std::string>{"1|(NULL)|1"}),
                  Rows("SELECT module_id, region_id, ownerProject_id FROM [Entity] WHERE uid = 302"))
            << uid;
    }
}

TEST_F(CLoaderOnTables, ReparentingARegionFollowsItsNewParentInTheModel)
{
    LoadInto(*model);
    Logic::CDiagramSerializerCore dispatch(manager);
    Diagram::CObject* region = model->FindObjectById(201);
    // ChangeParent moves the object in the diagram alone. The dispatch then reads the new parent
    // from the object and writes it to the model, so the two calls have to come in this order.
    region->ChangeParent(model->FindObjectById(102));
    dispatch.ChangeDiagramObjectParent(region);
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"2|(NULL)"}),
              Rows("SELECT module_id, region_id FROM [Region] WHERE uid = 201"));

    // Into the other region of that module.
    region->ChangeParent(model->FindObjectById(202));
    dispatch.ChangeDiagramObjectParent(region);
    manager.Flush();
    // Both columns follow: the region is now inside region 2 and also carries that region's
    // module, 2.
    EXPECT_EQ((std::vector<std::string>{"2|2"}),
              Rows("SELECT module_id, region_id FROM [Region] WHERE uid = 201"));

    // A module ignores it; a region on the diagram root has no model parent to follow.
    dispatch.ChangeDiagramObjectParent(model->FindObjectById(101));
    // The root of the diagram stands for the project, and a region row has only module and region
    // columns to point to a parent, so this move is refused.
    region->ChangeParent(model);
    EXPECT_EQ("Unknown parent object in DiagramEntitySerializer",
              FailureOf([&] { dispatch.ChangeDiagramObjectParent(region); }));
    // Nothing happens for an object without a parent or an id.
    EXPECT_EQ("no failure", FailureOf([&] { dispatch.ChangeDiagramObjectParent(model); }));
}
