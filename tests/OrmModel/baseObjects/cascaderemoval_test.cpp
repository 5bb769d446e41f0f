// Removing model objects through the entity manager on in-memory SQLite: what goes is exactly
// what the map's cascade marks reach from the removed object.
#include <tests/OrmModel/modelrepositories.h>
#include <tests/qnOrm/ormtestcommit.h>

#include <OrmModel/Behaviors/iundoredojournal.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/comment.h>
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
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/repository/repositorymap.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
namespace MM = Quenta::Orm::ModelMap;
using OrmModel::TSingle;
using OrmTestGraph::Held;

// The members are declared in the order they depend on each other: the bundle takes the address of
// the repositories, the configuration takes the generator and the bundle, and the manager takes
// both. Destruction runs the other way, so the manager goes before everything it points to.
struct stModelFixture {
    // This runs after all members are built. The manager already exists by then, but the bundle
    // holds only the address of the repository map, so what is added here is still reached through
    // it.
    stModelFixture() { OrmModelTest::AddEmptyRepositories(repositories, lookups); }

    int Rows(const std::string& table, int id)
    {
        // An in-memory SQLite database belongs to the connection that opened it, so the count has
        // to go through the manager's own connection.
        Quenta::Database::CConnection& connection = *manager.GetConnection();
        // The brackets quote the table name, which is needed because one of the tables is called
        // Index, an SQL keyword.
        const std::string sql =
            "SELECT count(*) FROM [" + table + "] WHERE id = " + std::to_string(id);
        connection.ExecuteQuery(String::ConvertToWide(sql.c_str(), -1, "UTF-8").c_str());
        return std::stoi(String::ConvertToStdString(connection.GetValue(0u, 0u)));
    }

    int lookups = 0;
    Orm::CRepositoryMap repositories;
    // The bundle takes a pointer to a non-const map, hence the cast. EntityMapOf asks the same
    // function for its map.
    Orm::stOrmModelBundle bundle{const_cast<MM::CModelMap*>(&OrmModel::BuildProjectModelMap()),
                                 OrmModel::RegisterProjectObjectFactory(), &repositories};
    QnOrmTest::CSqliteGenerator sqlite;
    OrmTestCommit::CLoggingConfiguration configuration{sqlite, bundle};
    Orm::CEntityManager manager{&configuration, &bundle};
};

// Gives the holder in the form that the link setters of the model classes take.
template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// Every column a value of its own, so that NOT NULL and unique columns take the rows.
void Fill(Orm::IOrmObject& object)
{
    // The counter is shared by all calls, so values differ between objects as well as between
    // columns. The first value written is 1001, and plain digits suit text and number columns
    // alike.
    static int next = 1000;
    for (Orm::IOrmObjectProperty* pProperty : object.GetPropertyList())
        pProperty->SetValueFromString(
            String::CSmartString<wchar_t>(std::to_wstring(++next).c_str()));
}

const MM::CEntityMap& EntityMapOf(const Orm::IOrmObject& object)
{
    // A linear search by static type. An object whose class is not in the map raises an exception,
    // so callers can use the reference without checking it.
    for (const MM::CEntityMap* pEntity : OrmModel::BuildProjectModelMap().GetEntities()) {
        if (pEntity->GetStaticType() == object.GetObjectType())
            return *pEntity;
    }
    throw std::runtime_error("no entity");
}

// Whether the map marks the alias of this end of an object's association to cascade removal.
bool Cascades(const MM::CEntityMap& entity, const Orm::IOrmObjectAssociation& end)
{
    // An entity can stand on the owner side of one association and on the inverse side of another,
    // so both lists are searched. An alias may be absent, which is why its presence is tested
    // before it is read. An end that matches no alias counts as not cascading.
    for (const MM::CAssociationMap* pAssociation : entity.GetOwnerAssociationList()) {
        if (pAssociation->HasOwnerAlias() &&
            pAssociation->GetOwnerAlias().GetStaticType() == end.GetAssociationTag())
            return pAssociation->GetOwnerAlias().bCascadeRemove;
    }
    for (const MM::CAssociationMap* pAssociation : entity.GetInverseAssociationList()) {
        if (pAssociation->HasInverseAlias() &&
            pAssociation->GetInverseAlias().GetStaticType() == end.GetAssociationTag())
            return pAssociation->GetInverseAlias().bCascadeRemove;
    }
    return false;
}

// What removing the object reaches along the cascading aliases, by the map's marks.
void Reach(Orm::IOrmObject* pObject, std::set<Orm::IOrmObject*>& reached)
{
    // The insertion doubles as the visited check. Links run both ways between objects, so without
    // it a cycle of cascading ends would recurse forever. A null object is simply an unset link.
    // The starting object is put in the set too, so a removal without cascades still reaches one
    // object.
    if (pObject == nullptr || !reached.insert(pObject).second)
        return;
    const MM::CEntityMap& entity = EntityMapOf(*pObject);
    for (Orm::IOrmObjectAssociation* pEnd : pObject->GetAssociationList()) {
        if (!Cascades(entity, *pEnd))
            continue;
        if (pEnd->IsToMany()) {
            // The collection is kept in a local variable so that it outlives the recursive calls
            // made while walking it.
            Orm::COrmObjectCollectionContainer members = pEnd->GetAssociatedBaseObjectsArray(false);
            for (const auto* pElement : members)
                Reach(pElement->m_pElement, reached);
        } else {
            Reach(pEnd->GetAssociatedBaseObject(true, false).Get(), reached);
        }
    }
}

// A project with two entities and every kind of record that hangs on the first.
struct stProjectGraph {
    // Links all objects first, then fills and attaches them, and writes everything with one flush
    // at the end. The manager has to be ready for use before the graph is constructed.
    explicit stProjectGraph(Orm::CEntityManager& manager)
    {
        cfg->SetMvc(S(mvc));
        cfg->SetOrm(S(orm));
        project->SetProjectCfg(S(cfg));
        module->SetProject(S(project));
        module->SetOwnerProject(S(project));
        for (auto* pEntity : {entity.pObject, target.pObject}) {
            pEntity->SetModule(S(module));
            pEntity->SetOwnerProject(S(project));
        }
        field->SetEntity(S(entity));
        // The two fields of the first entity have different users: the index and the many-to-many
        // side refer to field, the association to keyField. Both have to go with the entity.
        keyField->SetEntity(S(entity));
        targetField->SetEntity(S(target));
        for (auto* pField : {field.pObject, keyField.pObject, targetField.pObject})
            pField->SetOwnerProject(S(project));
        index->SetEntity(S(entity));
        index->SetOwnerProject(S(project));
        indexField->SetIndex(S(index));
        indexField->SetField(S(field));
        indexField->SetOwnerProject(S(project));
        association->SetFromEntity(S(entity));
        association->SetToEntity(S(target));
        association->SetOwnerProject(S(project));
        associationField->SetAssociation(S(association));
        associationField->SetFromField(S(keyField));
        associationField->SetToField(S(targetField));
        associationField->SetOwnerProject(S(project));
        parent->SetBaseEntity(S(entity));
        parent->SetOwnerProject(S(project));
        // The child record hangs on the parent record of the first entity but names the second
        // entity as its child. Removing the first entity therefore takes this record by way of the
        // parent.
        child->SetInheritanceParent(S(parent));
        child->SetChildEntity(S(target));
        child->SetOwnerProject(S(project));
        manyToMany->SetManyToManyEntity(S(entity));
        manyToMany->SetOwnerProject(S(project));
        // A chain three records deep: manyToMany belongs to the first entity, side to manyToMany
        // and sideField to side. The cascade has to follow every step to reach the last one.
        side->SetManyToManyAssociation(S(manyToMany));
        side->SetDestinationEntity(S(target));
        side->SetOwnerProject(S(project));
        sideField->SetManyToManyAssociationEntity(S(side));
        sideField->SetFromField(S(field));
        sideField->SetToField(S(targetField));
        sideField->SetOwnerProject(S(project));
        comment->SetModule(S(module));
        comment->SetOwnerProject(S(project));
        for (Orm::IOrmObject* pObject : All()) {
            Fill(*pObject);
            manager.Attach(pObject);
        }
        manager.Flush();
    }

    // Every object of the graph has to be listed, because this list decides what is attached, what
    // gets an id in Ids and whose row is checked. Referenced objects stand before those that refer
    // to them, such as cfg before project. The pointers are borrowed from the members below.
    std::vector<Orm::IOrmObject*> All() const
    {
        return {mvc.pObject,         orm.pObject,
                cfg.pObject,         project.pObject,
                module.pObject,      entity.pObject,
                target.pObject,      field.pObject,
                keyField.pObject,    targetField.pObject,
                index.pObject,       indexField.pObject,
                association.pObject, associationField.pObject,
                parent.pObject,      child.pObject,
                manyToMany.pObject,  side.pObject,
                sideField.pObject,   comment.pObject};
    }

    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    Held<OrmModel::CProjectCfg> cfg;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CEntity> entity, target;
    Held<OrmModel::CField> field, keyField, targetField;
    Held<OrmModel::CIndex> index;
    Held<OrmModel::CIndexField> indexField;
    Held<OrmModel::CAssociation> association;
    Held<OrmModel::CAssociationField> associationField;
    Held<OrmModel::CInheritanceParent> parent;
    Held<OrmModel::CInheritanceChild> child;
    Held<OrmModel::CManyToManyAssociation> manyToMany;
    Held<OrmModel::CManyToManyAssociationEntity> side;
    Held<OrmModel::CManyToManyAssociationField> sideField;
    Held<OrmModel::CComment> comment;
};

std::string Table(const Orm::IOrmObject& object)
{
    return String::ConvertToStdString(EntityMapOf(object).GetName());
}

// Reports a replay, so that only the map's cascade marks act, not the objects' own hooks.
class CReplayingJournal : public Logic::IUndoRedoJournal
{
public:
    // Registers itself as the current journal for as long as it lives, and its destructor clears
    // the registration again.
    CReplayingJournal() { SetInstance(this); }
    ~CReplayingJournal() override { SetInstance(nullptr); }
    bool IsReplaying() const override { return true; }
    bool IsUndoRedoEnabled(long) const override { return false; }
    void SaveObjectState(Orm::IOrmObject&, long, int) override {}
};

class CascadeRemoval : public testing::Test
{
protected:
    // The ids survive the objects' detaching, so they are taken before the removal.
    std::map<Orm::IOrmObject*, int> Ids()
    {
        // Keyed by object, since ids are only compared within one table. Only the first key
        // property is read, so each class in the graph is taken to have a single-column numeric
        // key.
        std::map<Orm::IOrmObject*, int> ids;
        for (Orm::IOrmObject* pObject : graph.All())
            ids[pObject] = std::stoi(String::ConvertToStdString(
                pObject->GetPrimaryKey().GetKeyProperties()[0]->GetValueAsString(
                    Orm::enmSerializationModeCurrent)));
        return ids;
    }

    // Removes the object; every row of the graph is gone exactly when the cascade reaches it.
    void Check(Orm::IOrmObject* pRemoved, const std::set<std::string>& expectedTables)
    {
        const std::map<Orm::IOrmObject*, int> ids = Ids();
        // Each row has to exist beforehand, or a count of 0 after the removal would prove nothing.
        for (Orm::IOrmObject* pObject : graph.All())
            ASSERT_EQ(1, f.Rows(Table(*pObject), ids.at(pObject))) << Table(*pObject);
        std::set<Orm::IOrmObject*> reached;
        // The walk follows live links between the objects, so it has to come before Remove, which
        // may take those links apart.
        Reach(pRemoved, reached);
        std::set<std::string> reachedTables;
        for (Orm::IOrmObject* pObject : reached)
            reachedTables.insert(Table(*pObject));
        // This compares the map's marks with the list written in the test, and the loop below
        // compares the database with the marks. A failure here points to the map, one below to the
        // removal itself. Both entities share one table name, so only the row checks treat them as
        // separate objects.
        EXPECT_EQ(expectedTables, reachedTables);

        f.manager.Remove(pRemoved);
        // The rows are counted only after the flush, when the removal has been written to the
        // database.
        f.manager.Flush();
        for (Orm::IOrmObject* pObject : graph.All()) {
            const std::string table = Table(*pObject);
            // A reached object must have no row left and any other must keep its one. When the
            // entity is removed, project, module and comment are outside the expected tables, so
            // each of them still has to count 1.
            EXPECT_EQ(reached.count(pObject) ? 0 : 1, f.Rows(table, ids.at(pObject))) << table;
        }
    }

    // The order matters: the journal is registered before the graph is built and stays registered
    // until the graph and the manager are gone, and the graph needs the manager inside f.
    CReplayingJournal journal;
    stModelFixture f;
    stProjectGraph graph{f.manager};
};

TEST_F(CascadeRemoval, AnEntityTakesItsRecordsAndNothingElse)
{
    Check(graph.entity.pObject,
          {"Entity", "Field", "Index", "IndexField", "Association", "AssociationField",
           "InheritanceParent", "InheritanceChild", "ManyToManyAssociation",
           "ManyToManyAssociationEntity", "ManyToManyAssociationField"});
}

// The comment is linked to a module and a project, yet neither table is in the list, so those
// links must not carry the removal upwards.
TEST_F(CascadeRemoval, ACommentTakesNothingElse)
{
    Check(graph.comment.pObject, {"Comment"});
}

// Both linked fields and the association itself have to stay, as neither Field nor Association is
// in the list.
TEST_F(CascadeRemoval, AnAssociationFieldTakesNothingElse)
{
    Check(graph.associationField.pObject, {"AssociationField"});
}

} // namespace
