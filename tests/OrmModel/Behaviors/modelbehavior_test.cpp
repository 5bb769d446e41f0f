// The behaviour of the project-model classes: what each answers through the Logic interfaces,
// what a new object starts with, and what a commit on SQLite does with the hooks, the deletion
// records and the two delete cascades.
#include <OrmModel/Behaviors/iundoredoable.h>

#include <tests/qnOrm/ormtestcommit.h>
#include <tests/qnOrm/ormtestmodel.h>

#include <OrmModel/Behaviors/imodeldiagramobject.h>
#include <OrmModel/Behaviors/imodelobjectmodificable.h>
#include <OrmModel/Behaviors/iormattributable.h>
#include <OrmModel/Behaviors/iownerproject.h>
#include <OrmModel/Behaviors/isobjectnameuniqueinparent.h>
#include <OrmModel/Behaviors/iundoredojournal.h>
#include <OrmModel/Behaviors/iuniqueprojectnumber.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/baseObjects/repositorymapinstance.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectConfiguration/datatype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/deletedobject.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/projectModel/repositorydeletedobject.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/indextags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/iormobjectfactory.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
namespace MM = Quenta::Orm::ModelMap;
using OrmModel::TSingle;
using OrmTestGraph::Held;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
typedef String::CSmartString<wchar_t> WString;

// Narrow text lets the checks compare with plain literals and print readable values on failure.
std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// Hands out the holder that Held already keeps, in the form the link setters of the model take.
template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// The journal of the tests: off, or replaying, or recording what it is given.
class CTestJournal : public Logic::IUndoRedoJournal
{
public:
    // The journal registers itself for its own lifetime, so the code under test finds it without
    // being handed it, and a second one alive at the same time would replace it.
    CTestJournal() { SetInstance(this); }
    ~CTestJournal() override { SetInstance(nullptr); }
    bool IsReplaying() const override { return bReplaying; }
    // The project id is ignored: one switch covers all projects of a test.
    bool IsUndoRedoEnabled(long) const override { return bEnabled; }
    // Each call becomes one line of type, project id and action, such as "<type> 5 1". The tests
    // below expect action 1 for a changed object and 2 for a removed one.
    void SaveObjectState(Orm::IOrmObject& object, long projectId, int action) override
    {
        saved.push_back(std::string(object.GetObjectType()) + " " + std::to_string(projectId) +
                        " " + std::to_string(action));
    }

    bool bReplaying = false;
    bool bEnabled = false;
    std::vector<std::string> saved;
};

// ---------------------------------------------------------------------------------------------
// The per-class answers

struct stBehaviourRow {
    // Also the test's name suffix, and the key by which the test picks out InheritanceChild and
    // Project for their special answers.
    const char* entity;
    // Makes a new object on each call, so a test never sees values set by another.
    std::function<Orm::IOrmObject*()> create;
    const char* word;   // null: the class names nothing (no IOrmAttributable)
    const char* column; // the column the identification quotes, or null
    // False for classes without a uuid: theirs stays null even after SetUuid.
    bool bUuid;
};

// The function returns an owning raw pointer; the caller has to put it into a container, as the
// test does with Attach.
template <class T> std::function<Orm::IOrmObject*()> Make()
{
    return []() -> Orm::IOrmObject* { return new T(); };
}

// Built on the first call and kept, so the rows are ready no matter whether the suite's range, the
// name function or a test asks first. A new project-model class needs a row here to be covered.
const std::vector<stBehaviourRow>& BehaviourRows()
{
    static const std::vector<stBehaviourRow> rows{
        {"Association", Make<OrmModel::CAssociation>(), "Association", nullptr, true},
        {"AssociationField", Make<OrmModel::CAssociationField>(), nullptr, nullptr, false},
        {"Comment", Make<OrmModel::CComment>(), "Comment", "Caption", true},
        {"Entity", Make<OrmModel::CEntity>(), "Entity", "Name", true},
        {"Field", Make<OrmModel::CField>(), "Field", "Name", true},
        {"Index", Make<OrmModel::CIndex>(), "Index", nullptr, false},
        {"IndexField", Make<OrmModel::CIndexField>(), "Index Field", nullptr, false},
        {"InheritanceChild", Make<OrmModel::CInheritanceChild>(), "Inheritance", nullptr, true},
        {"InheritanceParent", Make<OrmModel::CInheritanceParent>(), "Inheritance parent", nullptr,
         true},
        {"ManyToManyAssociation", Make<OrmModel::CManyToManyAssociation>(),
         "Many to Many Association", nullptr, true},
        {"ManyToManyAssociationEntity", Make<OrmModel::CManyToManyAssociationEntity>(), "MN Entity",
         nullptr, true},
        {"ManyToManyAssociationField", Make<OrmModel::CManyToManyAssociationField>(), nullptr,
         nullptr, false},
        {"Module", Make<OrmModel::CModule>(), "{{Module}}", "Name", true},
        {"Project", Make<OrmModel::CProject>(), "Project", "Name", true},
        {"Region", Make<OrmModel::CRegion>(), "Region", "Caption", true},
    };
    return rows;
}

// Finds a property by the last part of its tag. The comparison starts two characters before the
// name, so the "::" must match too: for "A::Name" and "Name" it starts at 7 - 4 - 2 = 1. This
// keeps "Name" from matching a tag that ends in "::FullName". Returns null if no property fits.
Orm::IOrmObjectProperty* PropertyOf(Orm::IOrmObject& object, const std::string& tag)
{
    for (Orm::IOrmObjectProperty* pProperty : object.GetPropertyList()) {
        const std::string name = pProperty->GetPropertyTag();
        if (name.size() > tag.size() &&
            name.compare(name.size() - tag.size() - 2, std::string::npos, "::" + tag) == 0)
            return pProperty;
    }
    return nullptr;
}

// The parameter is an index into BehaviourRows, not the row itself, so a row may hold functions
// and pointers that would print badly as a test parameter.
class ModelBehaviour : public testing::TestWithParam<size_t>
{
};

TEST_P(ModelBehaviour, AnswersAsItsClassDoes)
{
    const stBehaviourRow& row = BehaviourRows()[GetParam()];
    // Held as the model holds its objects: a project hands out holders of itself.
    Orm::COrmObjectSingleContainer held;
    Orm::IOrmObject* const pObject = held.Attach(row.create());

    auto* pAttributable = dynamic_cast<Logic::IOrmAttributable*>(pObject);
    // The interface must be there exactly when the row has a word, so a class that gains or loses
    // it fails here.
    ASSERT_EQ(row.word != nullptr, pAttributable != nullptr);
    if (pAttributable != nullptr) {
        std::string expected = row.word;
        // With a column the identification quotes its value, as in "Entity 'Customer'"; without
        // one it is the word alone, as in "Index".
        if (row.column != nullptr) {
            PropertyOf(*pObject, row.column)->SetValueFromString(WString(L"Customer"));
            expected += " 'Customer'";
        }
        EXPECT_EQ(expected, N(pAttributable->GetOrmObjectIdentification()));

        // The root of the ORM-attribute tree, ignored by an inheritance child.
        Held<OrmModel::CAttribute> attribute;
        pAttributable->SetOrmAttributes(S(attribute));
        // For an inheritance child the setter has no effect and the getter still answers null,
        // although the call itself is allowed.
        const bool bKeeps = std::string(row.entity) != "InheritanceChild";
        EXPECT_EQ(bKeeps ? attribute.pObject : nullptr, pAttributable->GetOrmAttributes().Get());
    }

    // A cast to a reference throws if the interface is missing, so this line and the similar ones
    // below also check that every row's class has it.
    auto& numbers = dynamic_cast<Logic::IUniqueProjectNumber&>(*pObject);
    if (row.bUuid) {
        // regex_match covers the whole text: lower-case hex digits in groups of 8, 4, 4, 4 and 12,
        // and nothing around them.
        EXPECT_TRUE(std::regex_match(
            N(numbers.GetUuid()),
            std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
        numbers.SetUuid(WString(L"given"));
        EXPECT_EQ("given", N(numbers.GetUuid()));
    } else {
        // The setter may be called on these classes too, but it must leave the uuid null.
        EXPECT_TRUE(numbers.GetUuid().IsNull());
        numbers.SetUuid(WString(L"given"));
        EXPECT_TRUE(numbers.GetUuid().IsNull());
    }

    auto& diagram = dynamic_cast<Logic::IModelDiagramObject&>(*pObject);
    EXPECT_NE(2147483646, diagram.GetUid());
    EXPECT_TRUE(diagram.GetDiagramParent().IsEmpty());

    auto& modificable = dynamic_cast<Logic::IModelObjectModificable&>(*pObject);
    modificable.SetTmpDirtyFlag(true);
    // Read back through the mapped property and not through a getter, which shows that the
    // interface call reaches the value that is stored.
    EXPECT_EQ("1", N(PropertyOf(*pObject, "TmpDirtyFlag")
                         ->GetValueAsString(Orm::enmSerializationModeCurrent)));
    modificable.SetTmpDirtyFlag(false);
    EXPECT_EQ("0", N(PropertyOf(*pObject, "TmpDirtyFlag")
                         ->GetValueAsString(Orm::enmSerializationModeCurrent)));

    // A project owns itself; every other object starts without project.
    const bool bProject = std::string(row.entity) == "Project";
    // Both sides are brought to the same base class first, so the addresses can be compared
    // although the classes have several bases.
    EXPECT_EQ(bProject ? pObject : nullptr,
              static_cast<Orm::IOrmObject*>(
                  dynamic_cast<Logic::IOwnerProject&>(*pObject).GetOwnerProject().Get()));
    EXPECT_NE(nullptr, dynamic_cast<Logic::IUndoRedoAble*>(pObject));
}

// The test framework accepts only letters, digits and underscores here and wants each name once,
// so the entity column must stay unique.
std::string BehaviourName(const testing::TestParamInfo<size_t>& info)
{
    return BehaviourRows()[info.param].entity;
}

// The range leaves out its end: fifteen rows give the indexes 0 to 14. The start is written as
// size_t because both ends must have one type.
INSTANTIATE_TEST_SUITE_P(ProjectModel, ModelBehaviour,
                         testing::Range(size_t(0), BehaviourRows().size()), BehaviourName);

// These three classes lie outside the behaviour, so code that handles any ORM object must expect
// the casts to give null.
TEST(ModelBehaviourIdentification, OnlyTheProjectModelsClassesCarryTheBehaviour)
{
    OrmModel::CAttribute attribute;
    OrmModel::CDataType dataType;
    OrmModel::CDeletedObject record;
    for (Orm::IOrmObject* pObject : std::vector<Orm::IOrmObject*>{&attribute, &dataType, &record}) {
        // The expected value changes with the object: true for the attribute, false for the data
        // type and the deletion record.
        EXPECT_EQ(nullptr, dynamic_cast<Logic::IUniqueProjectNumber*>(pObject));
        // An attribute journals its changes, without the rest of the behaviour.
        EXPECT_EQ(pObject == &attribute, dynamic_cast<Logic::IUndoRedoAble*>(pObject) != nullptr);
    }
}

TEST(ModelBehaviourDiagram, ParentsFollowRegionsModulesAndEntities)
{
    Held<OrmModel::CProjectCfg> cfg;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CRegion> outer, inner;
    Held<OrmModel::CEntity> entity, placed;
    Held<OrmModel::CField> field;
    Held<OrmModel::CComment> comment;
    // The diagram tree built here is configuration, project, module, then regions and entities.
    // Two objects have a choice of parents: inner has a module and an owner region, placed has a
    // module and a region.
    project->SetProjectCfg(S(cfg));
    module->SetProject(S(project));
    outer->SetModule(S(module));
    inner->SetModule(S(module));
    inner->SetOwnerRegion(S(outer));
    entity->SetModule(S(module));
    placed->SetModule(S(module));
    placed->SetRegion(S(inner));
    field->SetEntity(S(entity));
    comment->SetModule(S(module));

    // The raw pointer outlives the holder returned by the call because the Held variables of the
    // test keep the objects alive.
    auto parent = [](Orm::IOrmObject* pObject) {
        return dynamic_cast<Logic::IModelDiagramObject&>(*pObject).GetDiagramParent().Get();
    };
    EXPECT_EQ(cfg.pObject, parent(project.pObject));
    EXPECT_EQ(project.pObject, parent(module.pObject));
    EXPECT_EQ(module.pObject, parent(outer.pObject));
    // The nearer container wins: a region inside another one answers that region and not their
    // common module, and the placed entity below does the same.
    EXPECT_EQ(outer.pObject, parent(inner.pObject));
    EXPECT_EQ(module.pObject, parent(entity.pObject));
    EXPECT_EQ(inner.pObject, parent(placed.pObject));
    EXPECT_EQ(entity.pObject, parent(field.pObject));
    EXPECT_EQ(module.pObject, parent(comment.pObject));
}

TEST(ModelBehaviourLinks, AParentLinkCopiesTheParentsOwnerProject)
{
    Held<OrmModel::CProject> project;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CField> field;
    Held<OrmModel::CIndex> index;
    Held<OrmModel::CIndexField> indexField;
    // The links are set from the top down, so each parent already has its project when a child is
    // linked to it. None of the objects below the module is given the project directly.
    module->SetProject(S(project));
    entity->SetModule(S(module));
    field->SetEntity(S(entity));
    index->SetEntity(S(entity));
    indexField->SetIndex(S(index));
    for (Orm::IOrmObject* pObject : std::vector<Orm::IOrmObject*>{
             module.pObject, entity.pObject, field.pObject, index.pObject, indexField.pObject})
        EXPECT_EQ(project.pObject,
                  dynamic_cast<Logic::IOwnerProject&>(*pObject).GetOwnerProject().Get())
            << pObject->GetObjectType();
    // The other links set only the link.
    Held<OrmModel::CEntity> stray;
    Held<OrmModel::CRegion> region;
    stray->SetRegion(S(region));
    EXPECT_TRUE(stray->GetOwnerProject().IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Constructors and the project's members

TEST(ModelBehaviourConstruction, NewObjectsTakeConsecutiveUidsAndFreshUuids)
{
    OrmModel::CEntity first;
    OrmModel::CField second;
    OrmModel::CIndex third;
    // One counter serves all classes: if the entity gets uid n, the field gets n + 1 and the index
    // n + 2. Creating another model object between these lines would break the check.
    EXPECT_EQ(first.GetUid() + 1, second.GetUid());
    EXPECT_EQ(second.GetUid() + 1, third.GetUid());
    EXPECT_TRUE(third.GetUuid().IsNull());

    OrmModel::CField next;
    // The index created between the two fields takes a uid but no place in the fields' sort order.
    EXPECT_EQ(second.GetSortOrder() + 1, next.GetSortOrder());
    EXPECT_GE(second.GetSortOrder(), 0);

    OrmModel::CProject project;
    // Creating a project does not count as changing it: both flags start at 0.
    EXPECT_EQ(0, project.GetTmpDirtyFlag());
    EXPECT_EQ(0, project.GetTmpModifiedFlag());

    // Objects that come from the factory need their own uid and uuid as well, just like those made
    // by a plain constructor.
    Orm::IOrmObjectFactory& factory = *OrmModel::RegisterProjectObjectFactory();
    const char* tag = Orm::StaticTypeOf<OrmModel::ProjectModel::Entity>();
    // The factory returns a raw pointer that the caller owns.
    std::unique_ptr<Orm::IOrmObject> pOne(factory.CreateOrmObject(tag));
    std::unique_ptr<Orm::IOrmObject> pTwo(factory.CreateOrmObject(tag));
    auto& one = dynamic_cast<OrmModel::CEntity&>(*pOne);
    auto& two = dynamic_cast<OrmModel::CEntity&>(*pTwo);
    EXPECT_NE(one.GetUid(), two.GetUid());
    EXPECT_NE(N(one.GetUuid()), N(two.GetUuid()));
}

TEST(ModelBehaviourConstruction, TheInnerEntityCounterStartsAtOne)
{
    OrmModel::CProject project;
    // The call returns the present value and then moves the counter on: it gives 1 and leaves 2,
    // then gives 2 and leaves 3.
    EXPECT_EQ(1, project.TakeNextInnerEntityCounter());
    EXPECT_EQ(2, project.GetInnerEntityCounter());
    EXPECT_EQ(2, project.TakeNextInnerEntityCounter());
    EXPECT_EQ(3, project.GetInnerEntityCounter());
}

TEST(ModelBehaviourConstruction, TheProjectDirectoryIsTheFilesFolder)
{
    OrmModel::CProject project;
    project.SetFullFileName(WString(L"/home/ann/shop/shop.tolvi"));
    // Only the last part of the path, the file name, is cut off.
    EXPECT_EQ(Quenta::CFilePath(L"/home/ann/shop"), project.GetProjectDirectory());
}

TEST(ModelBehaviourConstruction, AFieldCopiesTypeAndSize)
{
    Held<OrmModel::CField> source;
    OrmModel::CField field;
    source->SetType(WString(L"varchar"));
    source->SetSize(40);
    // Set before the copy, so the last check can show that only type and size are taken over.
    field.SetName(WString(L"kept"));
    field.CopyTypeAndSize(S(source));
    EXPECT_EQ("varchar", N(field.GetType()));
    EXPECT_EQ(40, field.GetSize());
    EXPECT_EQ("kept", N(field.GetName()));
}

// ---------------------------------------------------------------------------------------------
// Commits on SQLite

struct stCommitFixture {
    // Builds and stores a small project: module Sales with the entity Customer, which has the
    // fields id and name, and the entity Order, which has the field customer_id. After the flush
    // every object has a row and an id. The inserts also leave the project marked as modified, so
    // tests about marking begin with SetProjectUnmodified.
    stCommitFixture()
    {
        cfg->SetMvc(S(mvc));
        cfg->SetOrm(S(orm));
        mvc->SetName(WString(L"mvc"));
        orm->SetName(WString(L"orm"));
        project->SetProjectCfg(S(cfg));
        project->SetName(WString(L"shop"));
        module->SetProject(S(project));
        module->SetName(WString(L"Sales"));
        entity->SetModule(S(module));
        entity->SetName(WString(L"Customer"));
        other->SetModule(S(module));
        other->SetName(WString(L"Order"));
        field->SetEntity(S(entity));
        field->SetName(WString(L"id"));
        second->SetEntity(S(entity));
        second->SetName(WString(L"name"));
        target->SetEntity(S(other));
        target->SetName(WString(L"customer_id"));
        for (Orm::IOrmObject* pObject : All())
            manager.Attach(pObject);
        manager.Flush();
        // Called only to empty the log, so that a test sees its own statements and not the inserts
        // of the setup.
        Sent();
    }

    // Lists each parent before its children, in the order in which the constructor attaches them.
    std::vector<Orm::IOrmObject*> All() const
    {
        return {mvc.pObject,    orm.pObject,   cfg.pObject,   project.pObject, module.pObject,
                entity.pObject, other.pObject, field.pObject, second.pObject,  target.pObject};
    }

    // The statements sent since the last call, transactions left out.
    std::vector<std::string> Sent()
    {
        // Reading also empties the log, so a second call returns nothing new. Keep the result in a
        // variable when more than one count is taken from it.
        std::vector<std::string> sent;
        for (const std::string& entry : configuration.log) {
            if (entry.find("SELECT") != std::string::npos ||
                entry.find("UPDATE") != std::string::npos ||
                entry.find("DELETE") != std::string::npos ||
                entry.find("INSERT") != std::string::npos)
                sent.push_back(entry);
        }
        configuration.log.clear();
        return sent;
    }
    // Counts statements, not occurrences, and minds upper and lower case. The tests add the counts
    // for "UPDATE [Entity]" and "UPDATE Entity" to accept a quoted or an unquoted table name; one
    // statement has only one of the two forms.
    static int Count(const std::vector<std::string>& sent, const std::string& text)
    {
        int count = 0;
        for (const std::string& entry : sent)
            count += entry.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    // Returns the first column of all rows, joined with "|": rows 3 and 4 give "3|4", and no rows
    // give an empty text. It runs on the manager's own connection and then clears the log, so Sent
    // must be called before Value if the statements of a flush are still wanted.
    std::string Value(const std::string& sql)
    {
        Quenta::Database::CConnection& connection = *manager.GetConnection();
        connection.ExecuteQuery(String::ConvertToWide(sql.c_str(), -1, "UTF-8").c_str());
        std::string text;
        for (unsigned int row = 0; row < connection.GetRowCount(); ++row)
            text += (row ? "|" : "") + N(connection.GetValue(row, 0u));
        configuration.log.clear();
        return text;
    }
    // Sets the object and its row to 0 together. AcceptChanges makes 0 the accepted value, so the
    // reset doesn't count as a change of its own, and the row is updated by plain SQL, past the
    // manager and its hooks.
    void SetProjectUnmodified()
    {
        project->SetTmpModifiedFlag(0);
        project->AcceptChanges(Orm::ObjectHolder::PartAll);
        Value("UPDATE Project SET tmpModifiedFlag = 0");
    }

    // The order of these members matters. The journal comes first, so it is registered before the
    // manager exists and goes last. Bundle, generator, configuration and manager each need the
    // ones above them. The held objects come after the manager and are therefore released before
    // it.
    CTestJournal journal;
    Orm::stOrmModelBundle bundle{const_cast<MM::CModelMap*>(&OrmModel::BuildProjectModelMap()),
                                 OrmModel::RegisterProjectObjectFactory(),
                                 OrmModel::GetRepositoryMapInstance()};
    QnOrmTest::CSqliteGenerator sqlite;
    OrmTestCommit::CLoggingConfiguration configuration{sqlite, bundle};
    Orm::CEntityManager manager{&configuration, &bundle};
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    Held<OrmModel::CProjectCfg> cfg;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CEntity> entity, other;
    Held<OrmModel::CField> field, second, target;
};

TEST(ModelBehaviourCommit, InsertsMarkTheObjectDirtyAndTheProjectModified)
{
    stCommitFixture f;
    // The setup never sets either flag itself, so the values 1 come from the insert hooks.
    EXPECT_EQ("1", f.Value("SELECT tmpDirtyFlag FROM Entity WHERE name = 'Customer'"));
    EXPECT_EQ("1", f.Value("SELECT tmpModifiedFlag FROM Project"));
    // The object in memory has to agree with its row, since later changes look at this flag.
    EXPECT_EQ(1, f.project->GetTmpModifiedFlag());
}

TEST(ModelBehaviourCommit, AChangeQueuesTheProjectOnceWithItsFlagSet)
{
    stCommitFixture f;
    f.SetProjectUnmodified();
    // Cleared so that the update has to set it again; the setup's insert had already left it at 1.
    f.entity->SetTmpDirtyFlag(0);
    f.entity->SetDescription(WString(L"buys"));
    f.manager.Attach(f.entity.pObject);
    f.manager.Flush();
    std::vector<std::string> sent = f.Sent();
    // A single changed entity leads to two updates, its own and that of the project, which the
    // test never attached.
    EXPECT_EQ(1, f.Count(sent, "UPDATE [Entity]") + f.Count(sent, "UPDATE Entity"));
    EXPECT_EQ(1, f.Count(sent, "UPDATE [Project]") + f.Count(sent, "UPDATE Project"));
    EXPECT_EQ("1", f.Value("SELECT tmpModifiedFlag FROM Project"));
    EXPECT_EQ("1", f.Value("SELECT tmpDirtyFlag FROM Entity WHERE name = 'Customer'"));

    f.entity->SetDescription(WString(L"buys more"));
    f.manager.Attach(f.entity.pObject);
    f.manager.Flush();
    sent = f.Sent();
    EXPECT_EQ(1, f.Count(sent, "UPDATE [Entity]") + f.Count(sent, "UPDATE Entity"));
    // The project still has its flag from the first change, so it isn't queued again and only the
    // entity is written.
    EXPECT_EQ(0, f.Count(sent, "UPDATE [Project]") + f.Count(sent, "UPDATE Project"));
}

TEST(ModelBehaviourCommit, TheJournalIsGivenEveryChangeWhenItIsOn)
{
    stCommitFixture f;
    f.journal.bEnabled = true;
    f.entity->SetDescription(WString(L"buys"));
    f.manager.Attach(f.entity.pObject);
    f.manager.Flush();
    const std::string project = std::to_string(f.project->GetId());
    const std::string entityTag = Orm::StaticTypeOf<OrmModel::ProjectModel::Entity>();
    // Stops the test if nothing was recorded, since front() on an empty vector is undefined.
    ASSERT_FALSE(f.journal.saved.empty());
    // Only the first entry is checked, because the same flush may journal other objects too.
    EXPECT_EQ(entityTag + " " + project + " 1", f.journal.saved.front());
    // Forgets the entries of the change, so that front() below belongs to the removal.
    f.journal.saved.clear();
    f.manager.Remove(f.target.pObject);
    f.manager.Flush();
    ASSERT_FALSE(f.journal.saved.empty());
    EXPECT_EQ(std::string(Orm::StaticTypeOf<OrmModel::ProjectModel::Field>()) + " " + project +
                  " 2",
              f.journal.saved.front());
}

TEST(ModelBehaviourCommit, MarkingNeedsTheProjectsEntityManager)
{
    // This project was never attached, so it has no entity manager that could queue it.
    OrmModel::CProject project;
    const Failure failure =
        CatchFailure([&] { Logic::IModelObjectModificable::MarkProjectModified(&project); });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_EQ("Object doesn't have EntityManager", failure.detail);
    // The failed call must leave the flag at 0. Otherwise the next call would take the project for
    // marked and the change would never be stored.
    EXPECT_EQ(0, project.GetTmpModifiedFlag());
    // With the flag already at 1 there is nothing to queue, so the missing manager no longer
    // matters. A null project is accepted as well and does nothing.
    project.SetTmpModifiedFlag(1);
    EXPECT_NO_THROW(Logic::IModelObjectModificable::MarkProjectModified(&project));
    EXPECT_NO_THROW(Logic::IModelObjectModificable::MarkProjectModified(nullptr));
}

TEST(ModelBehaviourCommit, AProjectQueuedForRemovalIsNotMarked)
{
    stCommitFixture f;
    f.SetProjectUnmodified();
    // The removal is only queued at this point; it runs with the flush below.
    f.manager.Remove(f.project.pObject);
    Logic::IModelObjectModificable::MarkProjectModified(f.project.pObject);
    EXPECT_EQ(0, f.project->GetTmpModifiedFlag());
    // Marking must not turn the queued removal into an update, or the project's row would survive
    // the flush.
    EXPECT_EQ(Orm::ObjectStateRemoved, f.manager.GetObjectState(f.project.pObject));
    f.manager.Flush();
    EXPECT_EQ("0", f.Value("SELECT count(*) FROM Project"));
}

TEST(ModelBehaviourCommit, TheOwnerProjectIdIsTheProjectsOwnOrTheOneHeld)
{
    stCommitFixture f;
    // A project answers its own id, the entity and the field that of the project above them.
    EXPECT_EQ(f.project->GetId(), f.project->GetOwnerProjectId());
    EXPECT_EQ(f.project->GetId(), f.entity->GetOwnerProjectId());
    EXPECT_EQ(f.project->GetId(), f.field->GetOwnerProjectId());
    // A region has no parent chain to the project: its owner is the project it holds.
    Held<OrmModel::CRegion> region;
    region->SetOwnerProject(S(f.project));
    f.manager.Attach(region.pObject);
    EXPECT_EQ(f.project->GetId(), region->GetOwnerProjectId());
    // No manager has seen this entity. The id query and all three hooks refuse with the same
    // message, so the hooks can't be called on an object before it is attached.
    OrmModel::CEntity unassigned;
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { unassigned.GetOwnerProjectId(); }, [&] { unassigned.OnInsert(); },
             [&] { unassigned.OnUpdate(); }, [&] { unassigned.OnDelete(); }}) {
        const Failure failure = CatchFailure(call);
        EXPECT_TRUE(failure.bThrown);
        EXPECT_EQ("Can't get entity manager from unassigned object", failure.detail);
    }
}

// ---------------------------------------------------------------------------------------------
// The two delete cascades

struct stCascadeFixture : stCommitFixture {
    // Adds both kinds of relation to the stored project. Order inherits from Customer through a
    // parent and a child object, and an association leads from Order to Customer, its field
    // joining customer_id to id.
    stCascadeFixture()
    {
        parent->SetBaseEntity(S(entity));
        child->SetInheritanceParent(S(parent));
        child->SetChildEntity(S(other));
        association->SetFromEntity(S(other));
        association->SetToEntity(S(entity));
        associationField->SetAssociation(S(association));
        associationField->SetFromField(S(target));
        associationField->SetToField(S(field));
        for (Orm::IOrmObject* pObject : std::vector<Orm::IOrmObject*>{
                 parent.pObject, child.pObject, association.pObject, associationField.pObject})
            manager.Attach(pObject);
        manager.Flush();
        Sent();
    }
    // Goes through Value and so clears the log as well.
    int Rows(const std::string& table) { return std::stoi(Value("SELECT count(*) FROM " + table)); }

    Held<OrmModel::CInheritanceParent> parent;
    Held<OrmModel::CInheritanceChild> child;
    Held<OrmModel::CAssociation> association;
    Held<OrmModel::CAssociationField> associationField;
};

TEST(ModelBehaviourCascade, TheOnlyInheritanceChildTakesItsParent)
{
    stCascadeFixture f;
    // Only the child is removed here; the parent's row goes because no other child refers to it.
    f.manager.Remove(f.child.pObject);
    f.manager.Flush();
    EXPECT_EQ(0, f.Rows("InheritanceChild"));
    EXPECT_EQ(0, f.Rows("InheritanceParent"));
}

TEST(ModelBehaviourCascade, OneOfTwoInheritanceChildrenLeavesTheParent)
{
    stCascadeFixture f;
    Held<OrmModel::CEntity> third;
    Held<OrmModel::CInheritanceChild> sibling;
    third->SetModule(S(f.module));
    third->SetName(WString(L"Invoice"));
    sibling->SetInheritanceParent(S(f.parent));
    sibling->SetChildEntity(S(third));
    f.manager.Attach(third.pObject);
    f.manager.Attach(sibling.pObject);
    // The sibling is stored before the first child is removed, so the parent really has two
    // children at that moment.
    f.manager.Flush();
    f.manager.Remove(f.child.pObject);
    f.manager.Flush();
    // Two children less one leaves one, so the parent is still needed and stays.
    EXPECT_EQ(1, f.Rows("InheritanceChild"));
    EXPECT_EQ(1, f.Rows("InheritanceParent"));
}

TEST(ModelBehaviourCascade, AnAssociationFieldTakesItsFromField)
{
    stCascadeFixture f;
    // Read before the removal, while the field still has its row.
    const int fromId = f.target->GetId();
    f.manager.Remove(f.associationField.pObject);
    f.manager.Flush();
    EXPECT_EQ(0, f.Rows("AssociationField"));
    EXPECT_EQ("0", f.Value("SELECT count(*) FROM Field WHERE id = " + std::to_string(fromId)));
    // Of id, name and customer_id only the last one goes. The field on the other end of the
    // association, id, belongs to Customer and stays.
    EXPECT_EQ(2, f.Rows("Field"));
}

TEST(ModelBehaviourCascade, AReplayCascadesNothing)
{
    stCascadeFixture f;
    // A replay brings each recorded step back by itself, so a cascade would remove objects a
    // second time. Only the two objects named below may go.
    f.journal.bReplaying = true;
    f.manager.Remove(f.child.pObject);
    f.manager.Remove(f.associationField.pObject);
    f.manager.Flush();
    EXPECT_EQ(0, f.Rows("InheritanceChild"));
    EXPECT_EQ(1, f.Rows("InheritanceParent"));
    EXPECT_EQ(0, f.Rows("AssociationField"));
    // All three fields remain, customer_id among them, which the previous test saw removed.
    EXPECT_EQ(3, f.Rows("Field"));
}

// ---------------------------------------------------------------------------------------------
// Deletion records

TEST(ModelBehaviourRecords, ADeletedEntityLeavesOneRecordInTheSameCommit)
{
    stCommitFixture f;
    f.SetProjectUnmodified();
    // Kept before the removal so the check doesn't rely on the removed entity.
    const int uid = f.other->GetUid();
    f.manager.Remove(f.other.pObject);
    f.manager.Flush();
    // The entity and its field, each with its uid, for the entity's project.
    const std::string project = std::to_string(f.project->GetId());
    // Only the entity was removed by hand, but its field goes with it and gets a record too. The
    // entity was created before the field and has the lower uid, so the sorted result is
    // "entity|field".
    EXPECT_EQ(std::to_string(uid) + "|" + std::to_string(f.target->GetUid()),
              f.Value("SELECT objectUid FROM DeletedObject WHERE OwnerProject_id = " + project +
                      " ORDER BY objectUid"));
    EXPECT_EQ("1", f.Value("SELECT tmpModifiedFlag FROM Project"));
}

TEST(ModelBehaviourRecords, TwoFieldsOfOneProjectAttachItOnce)
{
    stCommitFixture f;
    f.SetProjectUnmodified();
    f.manager.Remove(f.field.pObject);
    f.manager.Remove(f.second.pObject);
    f.manager.Flush();
    // Taken before the call of Value below, which would empty the log.
    const std::vector<std::string> sent = f.Sent();
    EXPECT_EQ("2", f.Value("SELECT count(*) FROM DeletedObject"));
    // Both removals mark the project, but the second finds it marked, so two records come with one
    // project update.
    EXPECT_EQ(1, f.Count(sent, "UPDATE [Project]") + f.Count(sent, "UPDATE Project"));
}

TEST(ModelBehaviourRecords, AProjectAlreadyMarkedIsNotAttached)
{
    stCommitFixture f;
    // The starting point of this test: the setup's inserts have left the flag set, and it is not
    // reset here.
    ASSERT_EQ(1, f.project->GetTmpModifiedFlag());
    f.manager.Remove(f.field.pObject);
    f.manager.Flush();
    const std::vector<std::string> sent = f.Sent();
    EXPECT_EQ("1", f.Value("SELECT count(*) FROM DeletedObject"));
    // The record is written all the same; only the update of the project is left out.
    EXPECT_EQ(0, f.Count(sent, "UPDATE [Project]") + f.Count(sent, "UPDATE Project"));
}

TEST(ModelBehaviourRecords, RecordsAndConfigurationObjectsRecordNothing)
{
    stCascadeFixture f;
    // Without this the cascade would remove the field customer_id too, and that field would leave
    // a record of its own.
    f.journal.bReplaying = true; // the association field alone
    Held<OrmModel::CDataType> dataType;
    dataType->SetProjectCfg(S(f.cfg));
    dataType->SetName(WString(L"int"));
    f.manager.Attach(dataType.pObject);
    f.manager.Flush();
    f.manager.Remove(f.associationField.pObject);
    f.manager.Remove(dataType.pObject);
    f.manager.Flush();
    // Neither an association field nor a data type leaves a record when it is removed.
    EXPECT_EQ("0", f.Value("SELECT count(*) FROM DeletedObject"));

    // The counterpart: removing a field does leave a record, even with the journal replaying. That
    // record is needed for the next step.
    f.manager.Remove(f.target.pObject);
    f.manager.Flush();
    ASSERT_EQ("1", f.Value("SELECT count(*) FROM DeletedObject"));
    OrmModel::CRepositoryAccessor accessor(&f.manager);
    TSingle<OrmModel::CDeletedObject> record = accessor.GetDeletedObjectRepository().GetById(
        std::stoi(f.Value("SELECT id FROM DeletedObject")));
    // Checked first because the holder is asked for its object below.
    ASSERT_FALSE(record.IsEmpty());
    f.manager.Remove(record.Get());
    f.manager.Flush();
    // Removing a record must not write a new one, or the table could never be emptied this way.
    EXPECT_EQ("0", f.Value("SELECT count(*) FROM DeletedObject"));
}

TEST(ModelBehaviourRecords, AnObjectWithoutProjectRecordsNothing)
{
    stCommitFixture f;
    // The field keeps its link to the entity and loses only the project it holds. That alone
    // decides that no record is written.
    f.second->SetOwnerProject(TSingle<OrmModel::CProject>());
    f.manager.Remove(f.second.pObject);
    EXPECT_NO_THROW(f.manager.Flush());
    EXPECT_EQ("0", f.Value("SELECT count(*) FROM DeletedObject"));
    // The missing project stops the record but not the removal: one of three fields is gone.
    EXPECT_EQ("2", f.Value("SELECT count(*) FROM Field"));
}

TEST(ModelBehaviourRecords, ARemovedProjectLeavesNoRowBehind)
{
    stCommitFixture f;
    // Makes one deletion record first, so the removal of the project has an older record to clear
    // as well.
    f.manager.Remove(f.second.pObject);
    f.manager.Flush();
    ASSERT_EQ("1", f.Value("SELECT count(*) FROM DeletedObject"));
    f.manager.Remove(f.project.pObject);
    f.manager.Flush();
    // The module, entities and fields below the project go with it, and their removal must not
    // leave records that point to a project which no longer exists.
    for (const char* table : {"Project", "Module", "Entity", "Field", "DeletedObject"})
        EXPECT_EQ("0", f.Value(std::string("SELECT count(*) FROM ") + table)) << table;
}

TEST(ModelBehaviourRecords, TakingTheUidsHandsThemOutOnce)
{
    stCommitFixture f;
    // Read while the field is still there, to be compared with the list below.
    const int uid = f.second->GetUid();
    f.manager.Remove(f.second.pObject);
    f.manager.Flush();
    // Empties the log, so that the DELETE counted below is the one sent by the repository call.
    f.Sent();
    OrmModel::CRepositoryAccessor accessor(&f.manager);
    OrmModel::CDeletedObjectRepository& repository = accessor.GetDeletedObjectRepository();
    std::list<int> uids;
    // Reads the uids of the project's records into the list and deletes those records, so a caller
    // has to keep the list: the uids can't be fetched again.
    EXPECT_TRUE(repository.TakeDeletedObjectUids(uids, f.project->GetId()));
    EXPECT_EQ(std::list<int>{uid}, uids);
    EXPECT_EQ(1, f.Count(f.Sent(), "DELETE"));
    EXPECT_EQ("0", f.Value("SELECT count(*) FROM DeletedObject"));

    std::list<int> again;
    // Finding nothing is still a success, with an empty list and no DELETE sent.
    EXPECT_TRUE(repository.TakeDeletedObjectUids(again, f.project->GetId()));
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(0, f.Count(f.Sent(), "DELETE"));

    // A list that holds values already makes the records go, found or not.
    std::list<int> held{7};
    EXPECT_TRUE(repository.TakeDeletedObjectUids(held, f.project->GetId()));
    // The values already in the list stay, and no uid is added because no record was left.
    EXPECT_EQ(std::list<int>{7}, held);
    EXPECT_EQ(1, f.Count(f.Sent(), "DELETE"));
}

// ---------------------------------------------------------------------------------------------
// Names unique in their parent

TEST(ModelBehaviourNames, ANameIsUniqueAmongTheChildrenOfItsParent)
{
    // The second project has a module of the same name, Sales, and an entity Stock. With it the
    // checks can tell a name used in the same project from one used elsewhere.
    stCommitFixture f;
    Held<OrmModel::CProjectCfg> otherCfg;
    Held<OrmModel::CProject> otherProject;
    Held<OrmModel::CModule> otherModule;
    Held<OrmModel::CEntity> elsewhere;
    otherCfg->SetMvc(S(f.mvc));
    otherCfg->SetOrm(S(f.orm));
    otherProject->SetProjectCfg(S(otherCfg));
    otherModule->SetProject(S(otherProject));
    otherModule->SetName(WString(L"Sales"));
    elsewhere->SetModule(S(otherModule));
    elsewhere->SetName(WString(L"Stock"));
    for (Orm::IOrmObject* pObject : std::vector<Orm::IOrmObject*>{
             otherCfg.pObject, otherProject.pObject, otherModule.pObject, elsewhere.pObject})
        f.manager.Attach(pObject);
    f.manager.Flush();
    // Clears the log for the check below that a call sends no statement.
    f.Sent();

    const char* entityTag = Orm::StaticTypeOf<OrmModel::ProjectModel::Entity>();
    const char* projectTag = Orm::StaticTypeOf<OrmModel::ProjectModel::Project>();
    // Fixes the type and the parent type, so the calls below differ only in the parent's id, the
    // object's id and the name.
    auto unique = [&](long parentId, long objectId, const wchar_t* name) {
        return Logic::IsObjectNameUniqueInParent(f.manager, entityTag, projectTag, parentId,
                                                 objectId, WString(name));
    };
    // Customer exists, yet the answer is true and nothing is sent: with neither a real parent id
    // nor a real object id there is no set of names to search.
    EXPECT_TRUE(unique(2147483646, 2147483646, L"Customer"));
    EXPECT_TRUE(f.Sent().empty());
    // An entity renamed to its own name, or to a name only another project uses.
    EXPECT_TRUE(unique(2147483646, f.entity->GetId(), L"Customer"));
    EXPECT_TRUE(unique(2147483646, f.entity->GetId(), L"Stock"));
    // No parent id is given here, so the project has to be found from the stored entity. Order
    // lies in the same project and is therefore taken.
    EXPECT_FALSE(unique(2147483646, f.entity->GetId(), L"Order"));
    // A new entity under a project.
    EXPECT_FALSE(unique(f.project->GetId(), 2147483646, L"Order"));
    // The same name with the other project as parent is free, since only Stock exists there.
    EXPECT_TRUE(unique(otherProject->GetId(), 2147483646, L"Order"));
    EXPECT_FALSE(unique(otherProject->GetId(), 2147483646, L"Stock"));

    // Entities reach the project through their module, while modules lie directly under it; the
    // same function has to answer for both depths.
    const char* moduleTag = Orm::StaticTypeOf<OrmModel::ProjectModel::Module>();
    EXPECT_TRUE(Logic::IsObjectNameUniqueInParent(f.manager, moduleTag, projectTag,
                                                  otherProject->GetId(), 2147483646,
                                                  WString(L"Purchases")));
    // Sales is the name of the second project's own module, so it is taken there.
    EXPECT_FALSE(Logic::IsObjectNameUniqueInParent(
        f.manager, moduleTag, projectTag, otherProject->GetId(), 2147483646, WString(L"Sales")));
}

} // namespace
