// The attribute-type tree of a configuration on SQLite: finding and creating types by key, by
// child name through references to groups and structs, by path, and the root types of the
// model classes.
#include <OrmModel/ormAttribute/repositoryattributetype.h>

#include <tests/qnOrm/ormtestcommit.h>
#include <tests/qnOrm/ormtestmodel.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/baseObjects/repositorymapinstance.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/utility/statictypeof.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
namespace MM = Quenta::Orm::ModelMap;
using OrmModel::CAttributeType;
using OrmModel::TSingle;
using OrmTestGraph::Held;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
typedef String::CSmartString<wchar_t> WString;
typedef TSingle<CAttributeType> TType;

// Passes a null pointer on as a null string, which differs from an empty one. The tests use it for
// types without a type or section, and the tables for expected null values.
WString W(const char* text)
{
    return text == nullptr ? WString(static_cast<const wchar_t*>(nullptr))
                           : String::ConvertToWide(text, -1, "UTF-8");
}

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

std::string NameOf(const TType& type)
{
    return type.IsEmpty() ? "<none>" : N(type->GetName());
}

// One configuration with its attribute-type tree, stored:
//   ENTITY (root struct)
//     integer (attribute integer), ordered (ordered), grp (group: g1, g2), st (struct: s1),
//     refGroup -> grp, refStruct -> st, refChain -> refGroup, cycA -> cycB -> cycA,
//     refNull (a reference without referred type)
struct stTypeTree {
    stTypeTree()
    {
        // The configuration gets its frameworks first, then the types are built from the top down,
        // because Make and Reference take the parent and the referred type as existing objects.
        cfg->SetMvc(mvc.holder);
        cfg->SetOrm(orm.holder);
        mvc->SetName(W("mvc"));
        orm->SetName(W("orm"));
        entityRoot = Make(TType(), "ENTITY", "struct", nullptr, "root");
        integer = Make(entityRoot, "integer", "attribute", "integer", "orm");
        ordered = Make(entityRoot, "ordered", "ordered", nullptr, "orm");
        group = Make(entityRoot, "grp", "group", nullptr, "orm");
        Make(group, "g1", "attribute", "string", "orm");
        Make(group, "g2", "attribute", "string", "orm");
        structType = Make(entityRoot, "st", "struct", nullptr, "orm");
        Make(structType, "s1", "attribute", "string", "orm");
        refGroup = Reference(entityRoot, "refGroup", "/ENTITY/grp", group, "group");
        refStruct = Reference(entityRoot, "refStruct", "/ENTITY/st", structType, "struct");
        refChain = Reference(entityRoot, "refChain", "/ENTITY/refGroup", refGroup, "group");
        // cycB does not exist yet, so cycA starts without a referred object and has just the path
        // text. The link is set after the first flush.
        cycA = Reference(entityRoot, "cycA", "/ENTITY/cycB", TType(), "group");
        cycB = Reference(entityRoot, "cycB", "/ENTITY/cycA", cycA, "group");
        refNull = Reference(entityRoot, "refNull", "/ENTITY/none", TType(), "group");
        manager.Attach(mvc.pObject);
        manager.Attach(orm.pObject);
        manager.Attach(cfg.pObject);
        for (const TType& type : all)
            manager.Attach(type.Get());
        manager.Flush();
        // The unit of work writes no key cycle in one flush: the cycle closes in a second one.
        cycA->SetReferredAttributeType(cycB);
        manager.Flush();
        // Drops what the setup logged, so that Queries counts from the start of the test.
        configuration.log.clear();
    }

    // Builds a type and keeps it in the list, but does not attach it to the manager. The
    // constructor attaches the whole list; a test that makes further types and wants them stored
    // for certain attaches them itself.
    TType Make(TType parent, const char* name, const char* cls, const char* type,
               const char* section)
    {
        TType made;
        made.CreateIfEmpty();
        // The configuration is set before the parent. A parent would replace it with its own, and
        // an empty parent leaves it alone, so the root type keeps this one.
        made->SetOwnerProjectCfg(cfg.holder);
        made->SetParentAttributeType(parent);
        made->SetName(W(name));
        made->SetClass(W(cls));
        made->SetType(W(type));
        made->SetSection(W(section));
        all.push_back(made);
        return made;
    }
    // A reference is a struct whose type column holds the path of its target as text. The target
    // object and its class are stored separately, so a test can let them disagree with the path,
    // as refNull does with a path but no object.
    TType Reference(TType parent, const char* name, const char* path, TType referred,
                    const char* referredClass)
    {
        TType made = Make(parent, name, "struct", path, "orm");
        made->SetReferredAttributeType(referred);
        made->SetReferredAttributeTypeClass(W(referredClass));
        return made;
    }

    OrmModel::CAttributeTypeRepository& Types()
    {
        return OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(manager);
    }
    // The SELECTs sent since the last call.
    int Queries()
    {
        // Counts log entries that contain SELECT and then empties the log, so each call covers
        // just the time since the one before.
        int count = 0;
        for (const std::string& entry : configuration.log)
            count += entry.find("SELECT") != std::string::npos ? 1 : 0;
        configuration.log.clear();
        return count;
    }
    // Reads the database directly over the manager's connection, so it shows what was flushed and
    // not what is waiting in memory. Columns are joined with | and each row ends with a line
    // break; a NULL column reads (NULL), as in "struct|(NULL)\n".
    std::string Rows(const std::string& sql)
    {
        Quenta::Database::CConnection& connection = *manager.GetConnection();
        connection.ExecuteQuery(String::ConvertToWide(sql.c_str(), -1, "UTF-8").c_str());
        std::string text;
        for (unsigned int row = 0; row < connection.GetRowCount(); ++row) {
            for (unsigned int column = 0; column < connection.GetColumnCount(); ++column)
                text += (column ? "|" : "") + N(connection.GetValue(row, column));
            text += "\n";
        }
        // The checking query must not show up in a later count of the repository's own queries.
        configuration.log.clear();
        return text;
    }
    Orm::TenmObjectState StateOf(const TType& type) { return manager.GetObjectState(type.Get()); }

    // The order of these members matters. The configuration refers to the generator and the
    // bundle, and the manager to the configuration, so each has to be constructed before its user.
    // The const_cast is there because the bundle takes a non-const pointer while the map is handed
    // out as const.
    Orm::stOrmModelBundle bundle{const_cast<MM::CModelMap*>(&OrmModel::BuildProjectModelMap()),
                                 OrmModel::RegisterProjectObjectFactory(),
                                 OrmModel::GetRepositoryMapInstance()};
    QnOrmTest::CSqliteGenerator sqlite;
    OrmTestCommit::CLoggingConfiguration configuration{sqlite, bundle};
    Orm::CEntityManager manager{&configuration, &bundle};
    // Objects and types are declared after the manager, so their holders are released before it is
    // destroyed.
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    Held<OrmModel::CProjectCfg> cfg;
    std::vector<TType> all;
    TType entityRoot, integer, ordered, group, structType, refGroup, refStruct, refChain, cycA,
        cycB, refNull;
};

// ---------------------------------------------------------------------------------------------
// By key

TEST(CAttributeTypeRepository, GetOrCreateMakesOneTypeForOneKey)
{
    stTypeTree t;
    const TType first = t.Types().GetOrCreate(t.cfg.holder, t.entityRoot, W("newType"));
    ASSERT_FALSE(first.IsEmpty());
    // No flush lies between the two calls, so the second one has to find a type that is not in the
    // database yet. A search of the stored rows alone would create a duplicate.
    const TType second = t.Types().GetOrCreate(t.cfg.holder, t.entityRoot, W("newType"));
    EXPECT_EQ(first.Get(), second.Get());
    // The stored key is found as it stands; the new one is queued once.
    EXPECT_EQ(t.group.Get(), t.Types().GetOrCreate(t.cfg.holder, t.entityRoot, W("grp")).Get());
    EXPECT_TRUE(t.entityRoot->HasChildAttributeTypes(first));
    EXPECT_EQ(t.cfg.pObject, first->GetOwnerProjectCfg(false).Get());
}

TEST(CAttributeTypeRepository, NewTypesTakeTheirSectionFromTheParent)
{
    stTypeTree t;
    const TType custom = t.Make(t.entityRoot, "custom", "struct", nullptr, "mySection");
    // This parent has a null section, the case in which the two create methods differ.
    const TType noSection = t.Make(t.entityRoot, "bare", "struct", nullptr, nullptr);
    // One row gives a parent and the section expected from each create method. In the last column
    // a null pointer means that the section itself must be null, while "-" skips the call.
    struct stRow {
        const char* what;
        TType parent;
        const char* created;   // CreateAttributeType
        const char* automatic; // CreateAutomaticallyChildAttributeType; "-": needs a parent
    };
    // The section is copied from the parent except at the edges. A parent in section root gives
    // orm, so root stays with the top level. For a parent without section, CreateAttributeType
    // falls back to orm and the automatic variant leaves null.
    const std::vector<stRow> rows{
        {"no parent", TType(), "root", "-"},
        {"a root type", t.entityRoot, "orm", "orm"},
        {"a parent without section", noSection, "orm", nullptr},
        {"any other section", custom, "mySection", "mySection"},
        {"the orm section", t.group, "orm", "orm"},
    };
    for (const stRow& row : rows) {
        SCOPED_TRACE(row.what);
        const TType made = t.Types().CreateAttributeType(t.cfg.holder, row.parent, W("c1"));
        EXPECT_EQ(W(row.created), made->GetSection());
        // Creating queues the type as new but does not flush it.
        EXPECT_EQ(Orm::ObjectStateNew, t.StateOf(made));
        // The null check comes first because a std::string must not be built from a null pointer.
        if (std::string(row.automatic ? row.automatic : "") == "-")
            continue;
        const TType automatic =
            t.Types().CreateAutomaticallyChildAttributeType(row.parent, W("c2"));
        EXPECT_EQ(row.automatic == nullptr, automatic->GetSection().IsNull());
        if (row.automatic != nullptr) {
            EXPECT_EQ(W(row.automatic), automatic->GetSection());
        }
    }
}

TEST(CAttributeTypeRepository, TheParentsConfigurationIsTheOneUsed)
{
    stTypeTree t;
    Held<OrmModel::CProjectCfg> other;
    // The configuration passed in differs from the parent's, and the parent's wins, so a tree
    // cannot end up spread over two configurations this way. The argument counts when there is no
    // parent, as the root type below shows.
    const TType made = t.Types().CreateAttributeType(other.holder, t.group, W("g3"));
    EXPECT_EQ(t.cfg.pObject, made->GetOwnerProjectCfg(false).Get());
    const TType root = t.Types().CreateAttributeType(other.holder, TType(), W("MODULE"));
    EXPECT_EQ(other.pObject, root->GetOwnerProjectCfg(false).Get());
}

TEST(CAttributeTypeRepository, WithoutRefEvaluatingUsesTheParentsOwnChildren)
{
    stTypeTree t;
    EXPECT_EQ("g1", NameOf(t.Types().GetChildWithoutRefEvaluating(t.group, W("g1"))));
    // A reference owns no children of its own.
    const Failure unknown =
        CatchFailure([&] { t.Types().GetChildWithoutRefEvaluating(t.refGroup, W("g1")); });
    EXPECT_EQ("Unknown attribute type", unknown.title);
    EXPECT_EQ("Unknown attributey [g1] in attribute type [refGroup]", unknown.detail);

    // Creates a second g1 directly below the reference, next to the one in the referred group. The
    // next call finds this one, so repeated calls add nothing.
    const TType made = t.Types().GetOrCreateWithoutRefEvaluating(t.refGroup, W("g1"));
    EXPECT_EQ(t.refGroup.Get(), made->GetParentAttributeType(false).Get());
    EXPECT_EQ(made.Get(), t.Types().GetOrCreateWithoutRefEvaluating(t.refGroup, W("g1")).Get());

    // This type has neither parent nor configuration. An empty parent and a parent without
    // configuration fail alike, because in both cases there is no configuration to put the new
    // type in.
    Held<CAttributeType> homeless;
    for (const TType& parent : {TType(), homeless.holder}) {
        const Failure failure =
            CatchFailure([&] { t.Types().GetOrCreateWithoutRefEvaluating(parent, W("x")); });
        EXPECT_TRUE(failure.bThrown);
        EXPECT_EQ("Can't get ProjectCFG", failure.detail);
    }
}

// ---------------------------------------------------------------------------------------------
// Automatic children

TEST(CAttributeTypeRepository, AChildUnderAPlainAttributeTurnsItIntoAStruct)
{
    stTypeTree t;
    // integer starts as class attribute with type integer. A plain value cannot hold children, so
    // its class becomes struct and its type is cleared. The child starts as attribute of type
    // string and takes the section orm from its parent.
    const TType child = t.Types().CreateAutomaticallyChildAttributeType(t.integer, W("inner"));
    EXPECT_EQ(W("struct"), t.integer->GetClass());
    EXPECT_TRUE(t.integer->GetType().IsNull());
    EXPECT_EQ(W("attribute"), child->GetClass());
    EXPECT_EQ(W("string"), child->GetType());
    EXPECT_EQ(W("orm"), child->GetSection());
    EXPECT_EQ(t.integer.Get(), child->GetParentAttributeType(false).Get());
    EXPECT_EQ(Orm::ObjectStateNew, t.StateOf(child));

    // Both reach the database at the next flush.
    t.manager.Flush();
    EXPECT_EQ("struct|(NULL)\n", t.Rows("SELECT class, type FROM AttributeType "
                                        "WHERE name = 'integer'"));
    EXPECT_EQ("attribute|string|orm\n", t.Rows("SELECT class, type, section FROM AttributeType "
                                               "WHERE name = 'inner'"));
}

TEST(CAttributeTypeRepository, AContainerTakesNoAutomaticChild)
{
    stTypeTree t;
    const Failure failure = CatchFailure(
        [&] { t.Types().CreateAutomaticallyChildAttributeType(t.ordered, W("item")); });
    // The title and detail are compared letter by letter, so the spelling in the messages is part
    // of what is checked. The brackets show class and type of the parent, here ordered and null.
    EXPECT_EQ("Unsupported parent type", failure.title);
    EXPECT_EQ("Can't create new child for unknow parent type [ordered,(NULL)]. "
              "FullPath[ENTITY/ordered]",
              failure.detail);
    // Nothing half made is left in the parent's collection.
    EXPECT_FALSE(t.ordered->HasAnyChildAttributeTypes());
    // Flushing after the failure shows that no item was left queued: it would appear in the table
    // now.
    t.manager.Flush();
    EXPECT_EQ("0\n", t.Rows("SELECT count(*) FROM AttributeType WHERE name = 'item'"));
}

TEST(CAttributeTypeRepository, GetOrCreateChildAutomaticallyFindsBeforeItCreates)
{
    stTypeTree t;
    EXPECT_EQ("g1", NameOf(t.Types().GetOrCreateChildAutomatically(t.group, W("g1"))));
    const TType made = t.Types().GetOrCreateChildAutomatically(t.group, W("g9"));
    EXPECT_EQ(W("attribute"), made->GetClass());
    // g9 has not been flushed, so the find step must also see children that exist in memory alone.
    EXPECT_EQ(made.Get(), t.Types().GetOrCreateChildAutomatically(t.group, W("g9")).Get());
}

// ---------------------------------------------------------------------------------------------
// Children through references

TEST(CAttributeTypeRepository, FindCorrectChildNeedsTheChildUnderAGroup)
{
    stTypeTree t;
    const Failure failure =
        CatchFailure([&] { t.Types().FindCorrectChild(t.group, W("g7"), t.cfg.holder); });
    // Finding under a group is strict: a missing name throws instead of giving an empty result.
    // The variant that may create uses the same arguments and adds the child as a string
    // attribute.
    EXPECT_EQ("Unknown attribute type", failure.title);
    EXPECT_EQ("Unknown attributey [g7] in attribute type [grp]", failure.detail);

    const TType made = t.Types().FindOrCreateCorrectChild(t.group, W("g7"), t.cfg.holder);
    EXPECT_EQ(W("attribute"), made->GetClass());
    EXPECT_EQ(W("string"), made->GetType());
    EXPECT_EQ(t.group.Get(), made->GetParentAttributeType(false).Get());
}

TEST(CAttributeTypeRepository, ReferencesLeadIntoGroupsAndOntoStructs)
{
    stTypeTree t;
    EXPECT_EQ(t.group.Get(),
              t.Types().FindCorrectChild(t.entityRoot, W("grp"), t.cfg.holder).Get());
    // A reference to a group is transparent. The child comes from the group, and its parent is the
    // group and not the reference it was reached through.
    TType found = t.Types().FindCorrectChild(t.refGroup, W("g2"), t.cfg.holder);
    EXPECT_EQ("g2", NameOf(found));
    EXPECT_EQ(t.group.Get(), found->GetParentAttributeType(false).Get());
    // A reference to a reference to a group is followed to its end.
    EXPECT_EQ("g1", NameOf(t.Types().FindCorrectChild(t.refChain, W("g1"), t.cfg.holder)));
    // A child made through a reference lands in the referred group.
    const TType made = t.Types().FindOrCreateCorrectChild(t.refChain, W("g5"), t.cfg.holder);
    // refChain leads to refGroup and that to grp, so g5 is created in grp. Both references stay
    // without children of their own.
    EXPECT_EQ(t.group.Get(), made->GetParentAttributeType(false).Get());

    // A reference to a struct works differently: the name asked for must be that of the struct,
    // and the result is the struct itself. Its children are reached in a further step.
    EXPECT_EQ(t.structType.Get(),
              t.Types().FindCorrectChild(t.refStruct, W("st"), t.cfg.holder).Get());
    // s1 does exist inside st, but it cannot be reached from the reference without naming st
    // first. Permission to create does not change this; the call fails instead of adding an s1 in
    // the wrong place.
    for (bool bCreate : {false, true}) {
        const Failure failure = CatchFailure(
            [&] { t.Types().FindCorrectChildHelper(t.refStruct, W("s1"), bCreate, t.cfg.holder); });
        EXPECT_EQ("Invalid attribute in loader. Attribute type refer to [st] but loading type "
                  "is [s1]. Probable <struct> element is missing. Didn't you want to use "
                  "<group>?",
                  failure.detail);
    }
}

TEST(CAttributeTypeRepository, ReferencesFromAFreshEntityManagerAreLoaded)
{
    stTypeTree t;
    // Empties the manager's map of known objects, so the next lookup has to build new ones from
    // the rows. The fixture still holds the old objects, so a different pointer really means a
    // newly loaded object.
    t.manager.GetIdentityMap()->Clear();
    const TType root = t.Types().GetByPathWithoutRefEvaluating(t.cfg.holder, W("ENTITY"));
    ASSERT_FALSE(root.IsEmpty());
    EXPECT_NE(t.entityRoot.Get(), root.Get());
    // Both references on the way, refChain and refGroup, have to be resolved from stored rows here
    // and not from links set in memory.
    EXPECT_EQ("g1", NameOf(t.Types().GetByPath(t.cfg.holder, W("ENTITY/refChain/g1"))));
}

TEST(CAttributeTypeRepository, ACycleOfReferencesFailsNamingTheType)
{
    stTypeTree t;
    // From cycA the way leads to cycB and back to cycA, which is the type the message names.
    // Finding and creating must both stop there, or following the references would never end.
    for (bool bCreate : {false, true}) {
        const Failure failure = CatchFailure(
            [&] { t.Types().FindCorrectChildHelper(t.cycA, W("x"), bCreate, t.cfg.holder); });
        EXPECT_EQ("Invalid attribute type reference", failure.title);
        EXPECT_EQ("Cycle of type references at [ENTITY/cycA]", failure.detail);
    }
    // A reference to itself is a cycle as well.
    t.cycB->SetReferredAttributeType(t.cycB);
    const Failure self =
        CatchFailure([&] { t.Types().FindCorrectChild(t.cycB, W("x"), t.cfg.holder); });
    EXPECT_EQ("Cycle of type references at [ENTITY/cycB]", self.detail);
}

TEST(CAttributeTypeRepository, AReferenceNeedsItsReferredTypeAndAKnownClass)
{
    stTypeTree t;
    const Failure missing =
        CatchFailure([&] { t.Types().FindCorrectChild(t.refNull, W("x"), t.cfg.holder); });
    EXPECT_EQ("Invalid referred flag", missing.title);
    // The message quotes the path text from the type column, with its leading slash, since there
    // is no referred object to name. Other messages use the full path, which has none.
    EXPECT_EQ("Attribute [/ENTITY/none] refer to external attribute, but referred object is "
              "NULL. ChildName[x]",
              missing.detail);

    // The referred object is still in place; just the class text changes. It is compared with
    // regard to case, so Group is not taken for group.
    t.refGroup->SetReferredAttributeTypeClass(W("Group"));
    const Failure unknown =
        CatchFailure([&] { t.Types().FindCorrectChild(t.refGroup, W("g1"), t.cfg.holder); });
    EXPECT_EQ("Unknown refered class type [Group]", unknown.detail);
}

TEST(CAttributeTypeRepository, WithoutParentTheRootLevelOfTheConfigurationIsSearched)
{
    stTypeTree t;
    // At the root level a name that is not found gives an empty result. This differs from a search
    // below a group, which throws.
    EXPECT_TRUE(
        t.Types().FindCorrectChildHelper(TType(), W("MODULE"), false, t.cfg.holder).IsEmpty());
    EXPECT_EQ(t.entityRoot.Get(),
              t.Types().FindCorrectChildHelper(TType(), W("ENTITY"), false, t.cfg.holder).Get());

    // With permission to create, the missing root type is made as a struct in section root, not as
    // the string attribute that a child below a group would become.
    const TType made = t.Types().FindCorrectChildHelper(TType(), W("MODULE"), true, t.cfg.holder);
    EXPECT_EQ(W("struct"), made->GetClass());
    EXPECT_EQ(W("root"), made->GetSection());
    EXPECT_FALSE(made->HasParentAttributeType());
    // It can be stored: the class column is NOT NULL.
    t.manager.Flush();
    EXPECT_EQ("struct|root\n",
              t.Rows("SELECT class, section FROM AttributeType WHERE name = 'MODULE'"));

    // Without a parent the configuration is the sole place to search or create in, so its absence
    // is an error in both modes, even for a name that exists in the tree.
    for (bool bCreate : {false, true}) {
        const Failure failure = CatchFailure(
            [&] { t.Types().FindCorrectChildHelper(TType(), W("ENTITY"), bCreate, {}); });
        EXPECT_EQ("Can't get or create child attribute when Parent and ProjectCFG is missing",
                  failure.detail);
    }
}

// ---------------------------------------------------------------------------------------------
// Paths

TEST(CAttributeTypeRepository, PathsIgnoreEmptySegmentsAndStepBackWithDots)
{
    stTypeTree t;
    struct stRow {
        const char* path;
        const char* found; // "<none>" for nothing
    };
    // Empty segments are skipped, so leading, trailing and doubled slashes change nothing. Two
    // dots go to the parent: ENTITY/grp/../st/s1 passes grp, returns to ENTITY and goes down
    // through st. Once a step leads above the top the result is nothing, and a following name such
    // as in ../ENTITY does not lead back in.
    const std::vector<stRow> rows{
        {"ENTITY/grp/g1", "g1"},
        {"/ENTITY/grp/g1", "g1"},
        {"ENTITY/grp/g1/", "g1"},
        {"ENTITY//grp///g1", "g1"},
        {"ENTITY/grp/..", "ENTITY"},
        {"ENTITY/grp/../st/s1", "s1"},
        {"ENTITY/..", "<none>"},
        {"..", "<none>"},
        {"../ENTITY", "<none>"},
        {"ENTITY/nothing", "<none>"},
        {"", "<none>"},
        {"///", "<none>"},
    };
    // Each row runs through both path methods, because they agree as long as no reference is on
    // the way and no child is missing.
    for (const stRow& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(row.found,
                  NameOf(t.Types().GetByPathWithoutRefEvaluating(t.cfg.holder, W(row.path))));
        // A missing child under a type fails in GetByPath (see below).
        if (std::string(row.path) != "ENTITY/nothing") {
            EXPECT_EQ(row.found, NameOf(t.Types().GetByPath(t.cfg.holder, W(row.path))));
        }
    }
    // A path without segments gives its start.
    EXPECT_EQ(t.group.Get(), t.Types().GetByPath(t.cfg.holder, W("/"), t.group).Get());
    // The walk starts at grp: the dots lead to ENTITY, then st and s1 follow. A relative path can
    // therefore leave the type it starts from.
    EXPECT_EQ("s1", NameOf(t.Types().GetByPathWithoutRefEvaluating(t.cfg.holder, W("../st/s1"),
                                                                   t.group)));
}

TEST(CAttributeTypeRepository, OnlyGetByPathFollowsReferences)
{
    stTypeTree t;
    EXPECT_EQ("g1", NameOf(t.Types().GetByPath(t.cfg.holder, W("ENTITY/refGroup/g1"))));
    // refStruct needs the step st to get onto the struct, then s1 goes down and the dots go up
    // again. They lead to the real parent st, not back to the reference.
    EXPECT_EQ("st", NameOf(t.Types().GetByPath(t.cfg.holder, W("ENTITY/refStruct/st/s1/.."))));
    // refGroup has no g1 of its own, so the plain walk ends with nothing instead of an error.
    EXPECT_EQ("<none>", NameOf(t.Types().GetByPathWithoutRefEvaluating(t.cfg.holder,
                                                                       W("ENTITY/refGroup/g1"))));
    // A step that GetByPath cannot take fails as FindCorrectChild does.
    const Failure failure =
        CatchFailure([&] { t.Types().GetByPath(t.cfg.holder, W("ENTITY/grp/g7")); });
    EXPECT_EQ("Unknown attribute type", failure.title);
}

TEST(CAttributeTypeRepository, PathsAtTheRootNeedAConfiguration)
{
    stTypeTree t;
    // The two methods differ for a missing configuration as well: GetByPath throws, while the
    // variant without references returns an empty type. Callers of the second one have to check
    // the result.
    const Failure failure = CatchFailure([&] { t.Types().GetByPath({}, W("ENTITY")); });
    EXPECT_EQ("Can't get or create child attribute when Parent and ProjectCFG is missing",
              failure.detail);
    EXPECT_TRUE(t.Types().GetByPathWithoutRefEvaluating({}, W("ENTITY")).IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Root types

TEST(CAttributeTypeRepository, ARootTypeIsMadeOnceAsAStruct)
{
    stTypeTree t;
    const TType first = t.Types().GetOrCreateRootAttributeType(t.cfg.holder, W("FIELD"), false);
    // The second call finds the type that is still waiting to be written. The count of 0 further
    // down shows that neither call flushed it.
    const TType second = t.Types().GetOrCreateRootAttributeType(t.cfg.holder, W("FIELD"), false);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(W("struct"), first->GetClass());
    EXPECT_EQ(W("root"), first->GetSection());
    EXPECT_EQ("0\n", t.Rows("SELECT count(*) FROM AttributeType WHERE name = 'FIELD'"));

    // Asked to, a new root type is flushed; a found one never is.
    const TType flushed = t.Types().GetOrCreateRootAttributeType(t.cfg.holder, W("INDEX"), true);
    // FIELD appears too, although it was made with false: the flush asked for INDEX writes
    // whatever is pending in the manager. Passing true therefore also stores unrelated changes.
    EXPECT_EQ("FIELD|struct|root\nINDEX|struct|root\n",
              t.Rows("SELECT name, class, section FROM AttributeType WHERE name IN ('FIELD', "
                     "'INDEX') ORDER BY name"));
    EXPECT_EQ(Orm::ObjectStateManaged, t.StateOf(flushed));
    EXPECT_EQ(t.entityRoot.Get(),
              t.Types().GetOrCreateRootAttributeType(t.cfg.holder, W("ENTITY"), true).Get());
}

TEST(CAttributeTypeRepository, RootTypesFollowTheModelClass)
{
    stTypeTree t;
    EXPECT_EQ(t.entityRoot.Get(),
              t.Types()
                  .GetRootAttributeTypeByObjectType(
                      t.cfg.holder, Orm::StaticTypeOf<OrmModel::ProjectModel::Entity>(), false)
                  .Get());
    // The tree has no FIELD type, so this call creates it from the name that belongs to the model
    // class, whereas ENTITY above was found.
    EXPECT_EQ("FIELD",
              NameOf(t.Types().GetRootAttributeTypeByObjectType(
                  t.cfg.holder, Orm::StaticTypeOf<OrmModel::ProjectModel::Field>(), false)));
    // A model class without a root type is refused, so no root type with a made-up name is added.
    const Failure failure = CatchFailure([&] {
        t.Types().GetRootAttributeTypeByObjectType(
            t.cfg.holder, Orm::StaticTypeOf<OrmModel::ProjectModel::InheritanceParent>(), false);
    });
    EXPECT_EQ("Unsupported entity type for ORM attribute", failure.title);
    const Failure noCfg =
        CatchFailure([&] { t.Types().GetOrCreateRootAttributeType({}, W("ENTITY"), false); });
    EXPECT_EQ("Can't get ProjectCFG", noCfg.detail);
}

TEST(CAttributeTypeRepository, AStoredObjectFindsTheRootTypeOfItsProjectsConfiguration)
{
    stTypeTree t;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CEntity> entity;
    // The lookup depends on this chain: entity to module, module to project, project to
    // configuration. The flush below gives the entity the id it is searched by.
    project->SetProjectCfg(t.cfg.holder);
    project->SetName(W("shop"));
    module->SetProject(project.holder);
    module->SetName(W("Sales"));
    entity->SetModule(module.holder);
    entity->SetName(W("Customer"));
    for (Orm::IOrmObject* pObject :
         std::vector<Orm::IOrmObject*>{project.pObject, module.pObject, entity.pObject})
        t.manager.Attach(pObject);
    t.manager.Flush();

    const char* type = Orm::StaticTypeOf<OrmModel::ProjectModel::Entity>();
    EXPECT_EQ(t.entityRoot.Get(),
              t.Types().GetRootAttributeTypeForSpecifiedEntity(type, entity->GetId(), false).Get());

    // No entity with this id was stored. The message names both the class and the id, and the
    // failure comes before a configuration is looked for.
    const Failure unknown =
        CatchFailure([&] { t.Types().GetRootAttributeTypeForSpecifiedEntity(type, 4711, false); });
    EXPECT_EQ("Invalid object [" + std::string(type) + "] with id [4711]", unknown.detail);

    // A project without configuration gives none to work on.
    project->SetProjectCfg({});
    const Failure noCfg = CatchFailure(
        [&] { t.Types().GetRootAttributeTypeForSpecifiedEntity(type, entity->GetId(), false); });
    EXPECT_EQ("Can't get ProjectCFG", noCfg.detail);
}

// ---------------------------------------------------------------------------------------------
// Queries

TEST(CAttributeTypeRepository, ChildrenAreListedByName)
{
    stTypeTree t;
    // zeta is made before alpha, so creation order and name order differ and the result proves the
    // sorting. Both are attached and flushed before the list is asked for.
    const TType zeta = t.Make(t.group, "zeta", "attribute", "string", "orm");
    const TType alpha = t.Make(t.group, "alpha", "attribute", "string", "orm");
    t.manager.Attach(zeta.Get());
    t.manager.Attach(alpha.Get());
    t.manager.Flush();
    auto children = t.Types().GetChildrenSortedByName(t.group);
    std::string names;
    // The collection gives elements of the general object interface, so each has to be cast back
    // to read its name. The comma after each name keeps neighbours apart in the joined text.
    for (const auto* pElement : children)
        names += N(dynamic_cast<CAttributeType*>(pElement->m_pElement)->GetName()) + ",";
    EXPECT_EQ("alpha,g1,g2,zeta,", names);
    // A type without children gives an empty collection and no error.
    EXPECT_EQ(0u, t.Types().GetChildrenSortedByName(t.integer).GetCount());
    // Only the type's own children: a reference lists nothing.
    EXPECT_EQ(0u, t.Types().GetChildrenSortedByName(t.refGroup).GetCount());
}

TEST(CAttributeTypeRepository, AConfigurationListsAllItsTypes)
{
    stTypeTree t;
    // The count covers all levels of the tree, from the root type and its children to those inside
    // grp and st, as well as the references: 14 types in all.
    EXPECT_EQ(t.all.size(), t.Types().GetByProjectCfg(t.cfg.holder).GetCount());
    // One SELECT is enough for the whole tree. A query for each type or level would raise this
    // number.
    EXPECT_EQ(1, t.Queries());
    // This configuration was never stored and has no types, so the list is empty.
    Held<OrmModel::CProjectCfg> other;
    EXPECT_EQ(0u, t.Types().GetByProjectCfg(other.holder).GetCount());
}

} // namespace
