// The generated lookups of the model's repositories on SQLite: every lookup finds a pending
// object in the identity map, a stored one with one query from a fresh entity manager, and
// nothing without a query when a NOT NULL part of its key is null.
#include <OrmModel/baseObjects/repositoryaccessor.h>

#include <tests/qnOrm/ormtestcommit.h>

#include <OrmModel/baseObjects/repositorymapinstance.h>
#include <OrmModel/ormAttribute/repositoryattribute.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>
#include <OrmModel/projectConfiguration/repositorycontainertype.h>
#include <OrmModel/projectConfiguration/repositorycustomsetting.h>
#include <OrmModel/projectConfiguration/repositorydatatype.h>
#include <OrmModel/projectConfiguration/repositorydynamicword.h>
#include <OrmModel/projectConfiguration/repositoryexternalimporter.h>
#include <OrmModel/projectConfiguration/repositoryimportexportformat.h>
#include <OrmModel/projectConfiguration/repositoryinheritancetype.h>
#include <OrmModel/projectConfiguration/repositoryprojectcfg.h>
#include <OrmModel/projectConfiguration/repositoryscriptfile.h>
#include <OrmModel/projectConfiguration/repositorytemplate.h>
#include <OrmModel/projectModel/repositoryassociation.h>
#include <OrmModel/projectModel/repositoryassociationfield.h>
#include <OrmModel/projectModel/repositorycomment.h>
#include <OrmModel/projectModel/repositorydeletedobject.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositoryindex.h>
#include <OrmModel/projectModel/repositoryindexfield.h>
#include <OrmModel/projectModel/repositoryinheritancechild.h>
#include <OrmModel/projectModel/repositoryinheritanceparent.h>
#include <OrmModel/projectModel/repositorymanytomanyassociation.h>
#include <OrmModel/projectModel/repositorymanytomanyassociationentity.h>
#include <OrmModel/projectModel/repositorymanytomanyassociationfield.h>
#include <OrmModel/projectModel/repositorymodule.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/projectModel/repositoryregion.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>
#include <OrmModel/tblaConfiguration/repositorymvcframework.h>
#include <OrmModel/tblaConfiguration/repositorymvcwithorm.h>
#include <OrmModel/tblaConfiguration/repositorynewprojectimporter.h>
#include <OrmModel/tblaConfiguration/repositoryormframework.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectConfiguration/containertype.h>
#include <OrmModel/projectConfiguration/customsetting.h>
#include <OrmModel/projectConfiguration/datatype.h>
#include <OrmModel/projectConfiguration/dynamicword.h>
#include <OrmModel/projectConfiguration/externalimporter.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/scriptfile.h>
#include <OrmModel/projectConfiguration/template.h>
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
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/mvcwithorm.h>
#include <OrmModel/tblaConfiguration/newprojectimporter.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/repository/repositoryparamlist.h>

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
namespace MM = Quenta::Orm::ModelMap;
using OrmModel::TSingle;
using OrmTestGraph::Held;
// The string type that the repositories' text arguments take. Database statements are logged as
// std::string, so the two kinds of text never mix here.
typedef String::CSmartString<wchar_t> WString;

// One below the largest 32-bit int. The lookups by uid take it as the null value and return
// nothing without a query, while GetById sends it to the database like any other number.
const int kNullInt = 2147483646;

// A null string is not an empty one: a lookup given this may stop before it queries, while
// WString(L"") is a value that is searched for.
WString NullString()
{
    // The cast gives the null pointer a definite type, so that the constructor from a character
    // pointer is the one chosen.
    return WString(static_cast<const wchar_t*>(nullptr));
}

// One database file shared by every entity manager of a test, its tables made once; every
// connection logs what it sends.
class CSharedConfiguration : public Orm::DatabaseConfiguration
{
public:
    // The base receives the address of m_params, which as a member is constructed only after the
    // base. That is why the path is filled in here in the body and not in the initialiser list.
    CSharedConfiguration(QnOrmTest::CSqliteGenerator& sqlite, Orm::stOrmModelBundle& bundle,
                         const QString& path)
        : Orm::DatabaseConfiguration(&sqlite.adapter, &m_params, &sqlite.generator),
          m_sqlite(sqlite), m_bundle(bundle)
    {
        m_params.path = Quenta::CFilePath(path.toStdWString().c_str());
    }
    Quenta::Database::CConnection* CreateConnection() override
    {
        // Each connection writes into the one log of this configuration, so statements of several
        // entity managers end up in the same list. The configuration therefore has to outlive
        // every connection it created.
        auto* pConnection = new OrmTestCommit::CLoggingSqliteConnection(log, m_closed);
        pConnection->Open(m_params);
        // A scratch file: nothing needs to survive a crash.
        pConnection->ExecuteNonQuery(L"PRAGMA synchronous = OFF");
        // Only the first connection creates the tables; a later one opens the same file and finds
        // them with their rows. The flag is set after CreateTables returns, so an exception there
        // leaves it false.
        if (!m_bCreated) {
            Orm::CDatabaseCreator(m_sqlite.generator, *m_bundle.pModelMap, m_bundle.staticMap,
                                  m_bundle.priorityLevels)
                .CreateTables(*pConnection, false);
            m_bCreated = true;
        }
        log.clear();
        return pConnection;
    }
    // The statements sent since the last call, transactions left out.
    std::vector<std::string> Take()
    {
        // A log of BEGIN, INSERT, COMMIT comes back as the one INSERT entry, and a second call
        // straight after returns an empty list.
        std::vector<std::string> sent;
        for (const std::string& entry : log) {
            // The words are looked for anywhere in the entry and in capitals only, so a table,
            // column or literal used in these tests must not contain one of them, or its statement
            // drops out of the count.
            if (entry.find("BEGIN") == std::string::npos &&
                entry.find("COMMIT") == std::string::npos &&
                entry.find("ROLLBACK") == std::string::npos &&
                entry.find("SAVEPOINT") == std::string::npos &&
                entry.find("RELEASE") == std::string::npos)
                sent.push_back(entry);
        }
        // Clears the skipped transaction entries too, so the next call starts from nothing.
        log.clear();
        return sent;
    }

    // Filled by the connections and emptied by Take and CreateConnection. Tests read it through
    // Take, which is what makes each count cover only the statements since the previous one.
    std::vector<std::string> log;

private:
    // Shared by the base, which holds its address, and by CreateConnection, which opens every
    // connection with it. All connections thus reach the same file.
    Quenta::Database::SqliteConnectionParams m_params;
    QnOrmTest::CSqliteGenerator& m_sqlite;
    Orm::stOrmModelBundle& m_bundle;
    int m_closed = 0;
    // Belongs to the configuration and not to a connection: one configuration means one file and
    // one creation of its tables.
    bool m_bCreated = false;
};

// The order of the members matters. The configuration is built last, from the folder's path, the
// bundle and the generator, and is destroyed first, before QTemporaryDir removes the folder with
// the database file. Every test owns one of these and so starts with an empty database.
struct stDatabase {
    QTemporaryDir folder;
    // The bundle wants a pointer to a map that is not const, while the builder hands out a const
    // one; the cast bridges the two.
    Orm::stOrmModelBundle bundle{const_cast<MM::CModelMap*>(&OrmModel::BuildProjectModelMap()),
                                 OrmModel::RegisterProjectObjectFactory(),
                                 OrmModel::GetRepositoryMapInstance()};
    QnOrmTest::CSqliteGenerator sqlite;
    CSharedConfiguration configuration{sqlite, bundle, folder.filePath("model.db")};
};

// Shortens the setter calls below, which take the typed container and not the Held wrapper. It is
// unrelated to the member S of CCall, which passes strings through.
template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// Every column a value of its own, so that NOT NULL and unique columns take the rows.
void Fill(Orm::IOrmObject& object)
{
    // The counter lives as long as the process and is shared by every object of every test: the
    // first property ever filled gets 1001, the next 1002. The values an object ends up with
    // depend on which tests ran before, so a test has to read them back through the getters and
    // never write them as constants.
    static int next = 1000;
    // Digits are a valid value for text and for integer columns alike, so one conversion serves
    // every property. Any value set earlier on a listed property is overwritten, so a special name
    // or uuid must be set after this call.
    for (Orm::IOrmObjectProperty* pProperty : object.GetPropertyList())
        pProperty->SetValueFromString(
            String::CSmartString<wchar_t>(std::to_wstring(++next).c_str()));
}

// Gives the key as numbers, in the order of the key properties, so that two objects from different
// entity managers can be compared by value. A composite key gives several entries. Every part must
// hold a number, because std::stoi throws on text without digits, such as that of an unset part.
std::vector<int> KeyOf(const Orm::IOrmObject& object)
{
    std::vector<int> key;
    for (const Orm::IOrmObjectProperty* pProperty : object.GetPrimaryKey().GetKeyProperties())
        key.push_back(std::stoi(String::ConvertToStdString(
            pProperty->GetValueAsString(Orm::enmSerializationModeCurrent))));
    return key;
}

// One object of every class, linked as the model requires.
struct stGraph {
    // Links first, values last. The links are chosen so that each lookup in the table has an
    // object with a non-null value for every part of its key.
    stGraph()
    {
        cfg->SetMvc(S(mvc));
        cfg->SetOrm(S(orm));
        pair->SetMvc(S(mvc));
        pair->SetOrm(S(orm));
        containerType->SetProjectCfg(S(cfg));
        dataType->SetProjectCfg(S(cfg));
        scriptFile->SetProjectCfg(S(cfg));
        format->SetProjectCfg(S(cfg));
        inheritanceType->SetProjectCfg(S(cfg));
        externalImporter->SetProjectCfg(S(cfg));
        elementTemplate->SetProjectCfg(S(cfg));
        dynamicWord->SetProjectCfg(S(cfg));
        customSetting->SetProjectCfg(S(cfg));
        attributeType->SetOwnerProjectCfg(S(cfg));
        childType->SetOwnerProjectCfg(S(cfg));
        // Gives childType a parent, so that the lookup by configuration, parent attribute type and
        // name can be run with all three parts present. That lookup is expected to return
        // childType and not attributeType.
        childType->SetParentAttributeType(S(attributeType));
        project->SetProjectCfg(S(cfg));
        attribute->SetAttributeType(S(attributeType));
        attribute->SetOwnerProject(S(project));
        // The owner is set after the project because linking a module to a project changes its
        // owner as well. Here both are the same project; one of the cases below separates them.
        module->SetProject(S(project));
        module->SetOwnerProject(S(project));
        // Two entities are needed because associations, inheritance and many-to-many links each
        // join one entity to another. Here entity is the starting side and target the other one.
        for (auto* pEntity : {entity.pObject, target.pObject}) {
            pEntity->SetModule(S(module));
            pEntity->SetOwnerProject(S(project));
        }
        field->SetEntity(S(entity));
        targetField->SetEntity(S(target));
        for (auto* pField : {field.pObject, targetField.pObject})
            pField->SetOwnerProject(S(project));
        index->SetEntity(S(entity));
        index->SetOwnerProject(S(project));
        indexField->SetIndex(S(index));
        indexField->SetField(S(field));
        indexField->SetOwnerProject(S(project));
        // The association runs from entity to target, and its field pair below follows the same
        // direction, from field to targetField.
        association->SetFromEntity(S(entity));
        association->SetToEntity(S(target));
        association->SetOwnerProject(S(project));
        associationField->SetAssociation(S(association));
        associationField->SetFromField(S(field));
        associationField->SetToField(S(targetField));
        associationField->SetOwnerProject(S(project));
        parent->SetBaseEntity(S(entity));
        parent->SetOwnerProject(S(project));
        child->SetInheritanceParent(S(parent));
        // The derived side is target, so GetByDerivedEntity(target) must return child, while
        // GetByBaseEntity(entity) must return parent.
        child->SetChildEntity(S(target));
        child->SetOwnerProject(S(project));
        manyToMany->SetManyToManyEntity(S(entity));
        manyToMany->SetOwnerProject(S(project));
        side->SetManyToManyAssociation(S(manyToMany));
        side->SetDestinationEntity(S(target));
        side->SetOwnerProject(S(project));
        // The pair runs from field to targetField. The direction is part of the lookup key, so a
        // second row with the two swapped can exist beside this one.
        sideField->SetManyToManyAssociationEntity(S(side));
        sideField->SetFromField(S(field));
        sideField->SetToField(S(targetField));
        sideField->SetOwnerProject(S(project));
        region->SetModule(S(module));
        region->SetOwnerProject(S(project));
        comment->SetModule(S(module));
        comment->SetOwnerProject(S(project));
        deletedObject->SetOwnerProject(S(project));
        // Runs after all the setters, once for each object, so that no two of them share a name,
        // uid or uuid and a lookup can match only the object it is meant to find.
        for (Orm::IOrmObject* pObject : All())
            Fill(*pObject);
    }

    // Lists every member once, and each object after the ones it links to: the frameworks before
    // the configuration, the project before its modules, the entities before their fields. A new
    // member has to be added here too, or it is neither filled nor attached.
    std::vector<Orm::IOrmObject*> All() const
    {
        return {mvc.pObject,
                orm.pObject,
                pair.pObject,
                importer.pObject,
                cfg.pObject,
                containerType.pObject,
                dataType.pObject,
                scriptFile.pObject,
                format.pObject,
                inheritanceType.pObject,
                externalImporter.pObject,
                elementTemplate.pObject,
                dynamicWord.pObject,
                customSetting.pObject,
                attributeType.pObject,
                childType.pObject,
                project.pObject,
                attribute.pObject,
                module.pObject,
                entity.pObject,
                target.pObject,
                field.pObject,
                targetField.pObject,
                index.pObject,
                indexField.pObject,
                association.pObject,
                associationField.pObject,
                parent.pObject,
                child.pObject,
                manyToMany.pObject,
                side.pObject,
                sideField.pObject,
                region.pObject,
                comment.pObject,
                deletedObject.pObject};
    }

    // Makes the manager know the objects without writing them; the rows are inserted only when the
    // test calls Flush. The manager must not outlive the graph, which is why the tests declare the
    // graph first.
    void AttachAll(Orm::IOrmEntityManager& manager) const
    {
        for (Orm::IOrmObject* pObject : All())
            manager.Attach(pObject);
    }

    // Each holder offers two views of its object: holder is the typed container given to setters
    // and lookups, and pObject is the plain pointer used for comparing identity and for the
    // untyped interface.
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    Held<OrmModel::CMvcWithOrm> pair;
    Held<OrmModel::CNewProjectImporter> importer;
    Held<OrmModel::CProjectCfg> cfg;
    Held<OrmModel::CContainerType> containerType;
    Held<OrmModel::CDataType> dataType;
    Held<OrmModel::CScriptFile> scriptFile;
    Held<OrmModel::CImportExportFormat> format;
    Held<OrmModel::CInheritanceType> inheritanceType;
    Held<OrmModel::CExternalImporter> externalImporter;
    Held<OrmModel::CTemplate> elementTemplate;
    Held<OrmModel::CDynamicWord> dynamicWord;
    Held<OrmModel::CCustomSetting> customSetting;
    // Two of a class stand wherever a link needs both ends or a lookup has to tell neighbours
    // apart: attribute types here, entities and fields further down.
    Held<OrmModel::CAttributeType> attributeType, childType;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CEntity> entity, target;
    Held<OrmModel::CField> field, targetField;
    Held<OrmModel::CIndex> index;
    Held<OrmModel::CIndexField> indexField;
    Held<OrmModel::CAssociation> association;
    Held<OrmModel::CAssociationField> associationField;
    Held<OrmModel::CInheritanceParent> parent;
    Held<OrmModel::CInheritanceChild> child;
    Held<OrmModel::CManyToManyAssociation> manyToMany;
    Held<OrmModel::CManyToManyAssociationEntity> side;
    Held<OrmModel::CManyToManyAssociationField> sideField;
    Held<OrmModel::CRegion> region;
    Held<OrmModel::CComment> comment;
    Held<OrmModel::CDeletedObject> deletedObject;
};

// What a row's call sees: the repositories of one entity manager, the graph's objects as that
// entity manager knows them, and whether the key's null part is to be passed null.
class CCall
{
public:
    // bFresh says that the manager has not seen the graph, so objects passed as arguments must
    // first be loaded into it. bNull selects the null pass. With both false the call uses the
    // graph's own objects and values.
    CCall(Orm::IOrmEntityManager& manager, CSharedConfiguration& configuration, bool bFresh,
          bool bNull)
        : a(&manager), m_manager(manager), m_configuration(configuration), m_bFresh(bFresh),
          m_bNull(bNull)
    {
    }

    // A part passed as it is, and the part passed null in the null pass.
    WString S(WString value) const { return value; }
    // Each row of the table wraps exactly one part of its key in NullS, NullI or NullO and the
    // rest in S or O. The same row therefore serves all passes: only the wrapped part changes when
    // m_bNull is set.
    WString NullS(WString value) const { return m_bNull ? NullString() : value; }
    // An int has no null of its own, so the reserved number kNullInt takes its place. With an id
    // of 1042, say, the normal pass sends 1042 and the null pass sends kNullInt.
    int NullI(int value) const { return m_bNull ? kNullInt : value; }
    template <class T> TSingle<T> O(const Held<T>& object) { return Counterpart(object); }
    // In the null pass the object is not even loaded; an empty container is passed instead. The
    // other object parts of the same row still go through O and are loaded.
    template <class T> TSingle<T> NullO(const Held<T>& object)
    {
        return m_bNull ? TSingle<T>() : Counterpart(object);
    }
    // Meant for keys of a single column, since it takes the first part only. It reads the key at
    // the time of the call, so the object must have its number by then.
    int Id(Orm::IOrmObject* pObject) const { return KeyOf(*pObject).at(0); }

    // The graph's object in this entity manager: loaded by its key from a fresh one, the
    // statements that costs left out of the count.
    template <class T> TSingle<T> Counterpart(const Held<T>& object)
    {
        // The graph's objects are already attached to this manager, so they can be passed as they
        // are and nothing has to be read.
        if (!m_bFresh)
            return object.holder;
        // Empties the log before and after the load, so the statement that fetches an argument is
        // never counted. Arguments are evaluated before the lookup they are passed to, so the
        // lookup's own query is logged afterwards and stays. A call made after the lookup would
        // wipe that query from the log.
        m_configuration.Take();
        Orm::CRepositoryParamList key;
        // The parts go in with the order that the key properties have, which a composite key
        // depends on.
        for (int part : KeyOf(*object.pObject))
            key.AddValue(Quenta::CVariantValue(part));
        Orm::IOrmObjectRepository& repository =
            m_manager.GetRepositoryMap()->GetRepositoryInterface(object.pObject->GetObjectType());
        // The repository is fetched by object type from the map and must be tied to this manager
        // before use, so that the object is loaded into the manager under test and not into
        // another one.
        repository.SetEntityManager(&m_manager);
        TSingle<T> loaded(repository.GetByPrimaryKey(key, false));
        m_configuration.Take();
        // Keeps a reference for as long as the call object lives, so the loaded argument is still
        // there when the lookup and the checks after it run.
        m_loaded.push_back(loaded);
        return loaded;
    }

    OrmModel::CRepositoryAccessor a;

private:
    Orm::IOrmEntityManager& m_manager;
    CSharedConfiguration& m_configuration;
    bool m_bFresh;
    bool m_bNull;
    std::vector<Orm::COrmObjectSingleContainer> m_loaded;
};

// One lookup to be tested. The object expected from it is given as a function of the graph,
// because the table is built once while every test makes a graph of its own.
struct stLookupRow {
    const char* name;
    Orm::IOrmObject* (*expected)(const stGraph&);
    // Returns the untyped container, so that lookups of different classes fit into one table.
    std::function<Orm::COrmObjectSingleContainer(CCall&, const stGraph&)> call;
    // GetById's int id has no NULL check of its own: its null still asks the database.
    bool bPrimaryKey = false;
};

// Drops the static type of a result. The checks that follow need only the pointer, the object type
// and the key.
template <class T> Orm::COrmObjectSingleContainer Untyped(const TSingle<T>& found)
{
    return Orm::COrmObjectSingleContainer(found);
}

// CALL is pasted into a lambda whose parameters are named c and g, and a row's expression has to
// use those names. Commas inside the parentheses of a call do not split the macro argument. The
// last member of the row is left at its default, false.
#define LOOKUP(NAME, OBJECT, CALL)                                                                 \
    stLookupRow                                                                                    \
    {                                                                                              \
        NAME, [](const stGraph& g) -> Orm::IOrmObject* { return g.OBJECT.pObject; },               \
            [](CCall& c, const stGraph& g) { return Untyped(CALL); }                               \
    }
// Takes the id from the key when the row runs, not when the table is built. The closing true marks
// the row as a primary key lookup: it skips the pass before the flush, and its null pass expects
// one query.
#define BY_ID(NAME, OBJECT, REPOSITORY)                                                            \
    stLookupRow                                                                                    \
    {                                                                                              \
        NAME, [](const stGraph& g) -> Orm::IOrmObject* { return g.OBJECT.pObject; },               \
            [](CCall& c, const stGraph& g) {                                                       \
                return Untyped(c.a.REPOSITORY().GetById(c.NullI(c.Id(g.OBJECT.pObject))));         \
            },                                                                                     \
            true                                                                                   \
    }
// The uid is read from the graph's object and swapped for kNullInt in the null pass, which must
// then return nothing without a query.
#define BY_UID(NAME, OBJECT, REPOSITORY)                                                           \
    LOOKUP(NAME, OBJECT, c.a.REPOSITORY().GetByUid(c.NullI(g.OBJECT->GetUid())))
#define BY_UUID(NAME, OBJECT, REPOSITORY)                                                          \
    LOOKUP(NAME, OBJECT, c.a.REPOSITORY().GetByUuid(c.NullS(g.OBJECT->GetUuid())))
// The name is the part that turns null; the configuration stays a real object in every pass,
// loaded first when the manager is fresh.
#define BY_NAME_AND_CFG(NAME, OBJECT, REPOSITORY)                                                  \
    LOOKUP(NAME, OBJECT,                                                                           \
           c.a.REPOSITORY().GetByNameAndProjectCfg(c.NullS(g.OBJECT->GetName()), c.O(g.cfg)))

// The static inside the function is built on first use, so the table is ready when the test suite
// is instantiated during static initialisation, whatever the order of the other globals.
const std::vector<stLookupRow>& LookupRows()
{
    // The position of a row is the parameter of its test, and its name becomes the test's name, so
    // names must be unique. Adding or removing a row also means changing the number in the
    // coverage test below.
    static const std::vector<stLookupRow> rows{
        // The project model.
        BY_ID("Association.GetById", association, GetAssociationRepository),
        BY_UID("Association.GetByUid", association, GetAssociationRepository),
        BY_UUID("Association.GetByUuid", association, GetAssociationRepository),
        BY_ID("AssociationField.GetById", associationField, GetAssociationFieldRepository),
        BY_UID("AssociationField.GetByUid", associationField, GetAssociationFieldRepository),
        BY_ID("Comment.GetById", comment, GetCommentRepository),
        BY_UID("Comment.GetByUid", comment, GetCommentRepository),
        BY_UUID("Comment.GetByUuid", comment, GetCommentRepository),
        BY_ID("DeletedObject.GetById", deletedObject, GetDeletedObjectRepository),
        BY_ID("Entity.GetById", entity, GetEntityRepository),
        BY_UID("Entity.GetByUid", entity, GetEntityRepository),
        BY_UUID("Entity.GetByUuid", entity, GetEntityRepository),
        LOOKUP("Entity.GetByNameAndModule", entity,
               c.a.GetEntityRepository().GetByNameAndModule(c.S(g.entity->GetName()),
                                                            c.NullO(g.module))),
        LOOKUP("Entity.GetByNameAndProject", entity,
               c.a.GetEntityRepository().GetByNameAndProject(c.NullS(g.entity->GetName()),
                                                             c.O(g.project))),
        BY_ID("Field.GetById", field, GetFieldRepository),
        BY_UID("Field.GetByUid", field, GetFieldRepository),
        BY_UUID("Field.GetByUuid", field, GetFieldRepository),
        LOOKUP("Field.GetByNameAndEntity", field,
               c.a.GetFieldRepository().GetByNameAndEntity(c.NullS(g.field->GetName()),
                                                           c.O(g.entity))),
        BY_ID("Index.GetById", index, GetIndexRepository),
        BY_UID("Index.GetByUid", index, GetIndexRepository),
        LOOKUP("Index.GetByNameAndEntity", index,
               c.a.GetIndexRepository().GetByNameAndEntity(c.S(g.index->GetName()),
                                                           c.NullO(g.entity))),
        BY_ID("IndexField.GetById", indexField, GetIndexFieldRepository),
        BY_UID("IndexField.GetByUid", indexField, GetIndexFieldRepository),
        LOOKUP("IndexField.GetByFieldAndIndex", indexField,
               c.a.GetIndexFieldRepository().GetByFieldAndIndex(c.O(g.field), c.NullO(g.index))),
        BY_ID("InheritanceChild.GetById", child, GetInheritanceChildRepository),
        BY_UID("InheritanceChild.GetByUid", child, GetInheritanceChildRepository),
        BY_UUID("InheritanceChild.GetByUuid", child, GetInheritanceChildRepository),
        LOOKUP("InheritanceChild.GetByDerivedEntity", child,
               c.a.GetInheritanceChildRepository().GetByDerivedEntity(c.NullO(g.target))),
        BY_ID("InheritanceParent.GetById", parent, GetInheritanceParentRepository),
        BY_UID("InheritanceParent.GetByUid", parent, GetInheritanceParentRepository),
        BY_UUID("InheritanceParent.GetByUuid", parent, GetInheritanceParentRepository),
        LOOKUP("InheritanceParent.GetByBaseEntity", parent,
               c.a.GetInheritanceParentRepository().GetByBaseEntity(c.NullO(g.entity))),
        BY_ID("ManyToManyAssociation.GetById", manyToMany, GetManyToManyAssociationRepository),
        BY_UID("ManyToManyAssociation.GetByUid", manyToMany, GetManyToManyAssociationRepository),
        BY_UUID("ManyToManyAssociation.GetByUuid", manyToMany, GetManyToManyAssociationRepository),
        LOOKUP("ManyToManyAssociation.GetByManyToManyEntity", manyToMany,
               c.a.GetManyToManyAssociationRepository().GetByManyToManyEntity(c.NullO(g.entity))),
        BY_ID("ManyToManyAssociationEntity.GetById", side,
              GetManyToManyAssociationEntityRepository),
        BY_UID("ManyToManyAssociationEntity.GetByUid", side,
               GetManyToManyAssociationEntityRepository),
        BY_UUID("ManyToManyAssociationEntity.GetByUuid", side,
                GetManyToManyAssociationEntityRepository),
        BY_ID("ManyToManyAssociationField.GetById", sideField,
              GetManyToManyAssociationFieldRepository),
        BY_UID("ManyToManyAssociationField.GetByUid", sideField,
               GetManyToManyAssociationFieldRepository),
        LOOKUP("ManyToManyAssociationField.GetByManyToManyEntityAndFromFieldAndToField", sideField,
               c.a.GetManyToManyAssociationFieldRepository()
                   .GetByManyToManyEntityAndFromFieldAndToField(c.O(g.field), c.O(g.targetField),
                                                                c.NullO(g.side))),
        BY_ID("Module.GetById", module, GetModuleRepository),
        BY_UID("Module.GetByUid", module, GetModuleRepository),
        BY_UUID("Module.GetByUuid", module, GetModuleRepository),
        LOOKUP("Module.GetByNameAndProject", module,
               c.a.GetModuleRepository().GetByNameAndProject(c.NullS(g.module->GetName()),
                                                             c.O(g.project))),
        BY_ID("Project.GetById", project, GetProjectRepository),
        BY_UID("Project.GetByUid", project, GetProjectRepository),
        BY_UUID("Project.GetByUuid", project, GetProjectRepository),
        BY_ID("Region.GetById", region, GetRegionRepository),
        BY_UID("Region.GetByUid", region, GetRegionRepository),
        BY_UUID("Region.GetByUuid", region, GetRegionRepository),
        // The project configuration.
        LOOKUP("Template.GetByElementAndUseCaseAndSelectorAndProjectCfg", elementTemplate,
               c.a.GetTemplateRepository().GetByElementAndUseCaseAndSelectorAndProjectCfg(
                   c.O(g.cfg), c.S(g.elementTemplate->GetElement()),
                   c.S(g.elementTemplate->GetUseCase()),
                   c.NullS(g.elementTemplate->GetSelector()))),
        BY_NAME_AND_CFG("ContainerType.GetByNameAndProjectCfg", containerType,
                        GetContainerTypeRepository),
        BY_NAME_AND_CFG("CustomSetting.GetByNameAndProjectCfg", customSetting,
                        GetCustomSettingRepository),
        BY_NAME_AND_CFG("DataType.GetByNameAndProjectCfg", dataType, GetDataTypeRepository),
        BY_NAME_AND_CFG("DynamicWord.GetByNameAndProjectCfg", dynamicWord,
                        GetDynamicWordRepository),
        BY_NAME_AND_CFG("ExternalImporter.GetByNameAndProjectCfg", externalImporter,
                        GetExternalImporterRepository),
        BY_NAME_AND_CFG("ImportExportFormat.GetByNameAndProjectCfg", format,
                        GetImportExportFormatRepository),
        BY_NAME_AND_CFG("InheritanceType.GetByNameAndProjectCfg", inheritanceType,
                        GetInheritanceTypeRepository),
        BY_NAME_AND_CFG("ScriptFile.GetByNameAndProjectCfg", scriptFile, GetScriptFileRepository),
        BY_ID("ImportExportFormat.GetById", format, GetImportExportFormatRepository),
        BY_ID("InheritanceType.GetById", inheritanceType, GetInheritanceTypeRepository),
        BY_ID("ProjectCfg.GetById", cfg, GetProjectCfgRepository),
        // The catalogue and the attributes.
        BY_ID("MvcFramework.GetById", mvc, GetMvcFrameworkRepository),
        LOOKUP("MvcFramework.GetByName", mvc,
               c.a.GetMvcFrameworkRepository().GetByName(c.NullS(g.mvc->GetName()))),
        BY_ID("OrmFramework.GetById", orm, GetOrmFrameworkRepository),
        LOOKUP("OrmFramework.GetByName", orm,
               c.a.GetOrmFrameworkRepository().GetByName(c.NullS(g.orm->GetName()))),
        LOOKUP("NewProjectImporter.GetByName", importer,
               c.a.GetNewProjectImporterRepository().GetByName(c.NullS(g.importer->GetName()))),
        LOOKUP("MvcWithOrm.GetById", pair,
               c.a.GetMvcWithOrmRepository().GetById(c.O(g.mvc), c.NullO(g.orm))),
        BY_ID("Attribute.GetById", attribute, GetAttributeRepository),
        BY_ID("AttributeType.GetById", attributeType, GetAttributeTypeRepository),
        LOOKUP("AttributeType.GetByProjectCfgAndParentAttributeAndName", childType,
               c.a.GetAttributeTypeRepository().GetByProjectCfgAndParentAttributeAndName(
                   c.NullO(g.cfg), c.O(g.attributeType), c.S(g.childType->GetName()))),
    };
    return rows;
}

// The parameter is an index into LookupRows and not the row itself.
class RepositoryLookup : public testing::TestWithParam<size_t>
{
};

// Joins the statements, one to a line. An empty list gives an empty string, so comparing with ""
// checks that nothing was sent and shows the unexpected SQL when the check fails.
std::string SelectsOf(const std::vector<std::string>& sent)
{
    std::string text;
    for (const std::string& entry : sent)
        text += entry + "\n";
    return text;
}

// Four passes over one graph, and their order matters: before the flush, after it, from a fresh
// manager, and with a null part. The later passes need the rows that the flush in the middle has
// written.
TEST_P(RepositoryLookup, FindsPendingStoredAndNoNullKey)
{
    const stLookupRow& row = LookupRows()[GetParam()];
    SCOPED_TRACE(row.name);
    stDatabase database;
    stGraph graph;
    // Declared after the database and the graph, so it is destroyed before both of them.
    Orm::CEntityManager manager(&database.configuration, &database.bundle);
    graph.AttachAll(manager);
    // Whatever attaching sent is dropped here, so the next count covers the lookup alone.
    database.configuration.Take();
    Orm::IOrmObject* pExpected = row.expected(graph);

    // Pending: the identity map knows the object by its unique keys before it is written.
    if (!row.bPrimaryKey) {
        CCall call(manager, database.configuration, false, false);
        // Compares pointers: the manager has to hand back the very instance that was attached, not
        // an equal copy.
        EXPECT_EQ(pExpected, row.call(call, graph).Get());
        EXPECT_EQ("", SelectsOf(database.configuration.Take()));
    }
    manager.Flush();
    // Drops the INSERT statements of the flush from the count.
    database.configuration.Take();
    {
        // The same check once the rows exist, now including the lookups by id. Finding the object
        // in the database would not be enough: the known instance must come back with no statement
        // sent.
        CCall call(manager, database.configuration, false, false);
        EXPECT_EQ(pExpected, row.call(call, graph).Get());
        EXPECT_EQ("", SelectsOf(database.configuration.Take()));
    }

    // Stored: a fresh entity manager asks the database once.
    {
        // This manager's identity map starts empty, so the lookup has no choice but to query.
        Orm::CEntityManager fresh(&database.configuration, &database.bundle);
        CCall call(fresh, database.configuration, true, false);
        Orm::COrmObjectSingleContainer found = row.call(call, graph);
        // Taken right after the call, before anything else can add to the log or clear it.
        const std::vector<std::string> sent = database.configuration.Take();
        // A fatal check, because the lines below dereference the result.
        ASSERT_TRUE(found.Get() != nullptr);
        // A different address proves that the object was read by the fresh manager and is not the
        // graph's instance; the type and the key then prove that it is the same row.
        EXPECT_NE(pExpected, found.Get());
        EXPECT_EQ(pExpected->GetObjectType(), found->GetObjectType());
        EXPECT_EQ(KeyOf(*pExpected), KeyOf(*found));
        // Fatal as well, since sent[0] is read next. For Entity.GetByNameAndProject the load of
        // the project is already out of the log, which leaves the one SELECT for the entity.
        ASSERT_EQ(1u, sent.size()) << SelectsOf(sent);
        EXPECT_NE(std::string::npos, sent[0].find("SELECT"));
        EXPECT_NE(std::string::npos, sent[0].find("LIMIT 1")) << sent[0];
    }

    // A null part that the key's column refuses: nothing, and no query but for a primary key.
    {
        // Another new manager, so that the objects found in the previous pass cannot answer from
        // its identity map.
        Orm::CEntityManager fresh(&database.configuration, &database.bundle);
        CCall call(fresh, database.configuration, true, true);
        EXPECT_TRUE(row.call(call, graph).IsEmpty());
        // For Field.GetByNameAndEntity the entity is loaded and left out of the count, the name is
        // null, and the count must be 0. For Field.GetById the null number goes to the database,
        // matches no row, and the count is 1.
        EXPECT_EQ(row.bPrimaryKey ? 1u : 0u, database.configuration.Take().size());
    }
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so "Entity.GetById"
// becomes "Entity_GetById".
std::string RowName(const testing::TestParamInfo<size_t>& info)
{
    std::string name = LookupRows()[info.param].name;
    for (char& c : name) {
        if (c == '.')
            c = '_';
    }
    return name;
}

// The end of the range is excluded: with 73 rows the indices run from 0 to 72, and each row
// becomes a test that can be run by its name.
INSTANTIATE_TEST_SUITE_P(EveryGeneratedLookup, RepositoryLookup,
                         testing::Range(size_t(0), LookupRows().size()), RowName);

// Fails when a row is added or lost without this number being changed. It counts rows only and
// does not compare them with the repositories.
TEST(RepositoryLookups, CoverEveryLookupOfTheTables)
{
    // 52 of the project model, 12 of the configuration, 9 of the catalogue and the attributes.
    EXPECT_EQ(73u, LookupRows().size());
}

// The special cases, each on a stored graph seen from a fresh entity manager.
class RepositoryLookupCases : public testing::Test
{
protected:
    // The change runs before the flush, so whatever it alters is part of the first INSERT. Extra
    // objects must be attached inside the change to be written along with the graph. The log is
    // empty on return.
    void Store(const std::function<void()>& change = [] {})
    {
        change();
        graph.AttachAll(manager);
        manager.Flush();
        database.configuration.Take();
    }
    template <class T> TSingle<T> Load(Orm::IOrmEntityManager& into, const Held<T>& object)
    {
        // The call object ends with this function, so the caller must hold on to the returned
        // container for as long as the object is needed. The load itself does not show up in the
        // count.
        CCall call(into, database.configuration, true, false);
        return call.Counterpart(object);
    }
    // Empties the log as it reads it, so consecutive calls each count only what came in between.
    std::vector<std::string> Sent() { return database.configuration.Take(); }

    // Declared in the order of dependence, since members are destroyed in reverse: the manager
    // goes first, then the graph, then the database with its file.
    stDatabase database;
    stGraph graph;
    Orm::CEntityManager manager{&database.configuration, &database.bundle};
};

TEST_F(RepositoryLookupCases, AnIndexWithoutNameIsFoundByIsNull)
{
    Held<OrmModel::CIndex> unnamed;
    Store([&] {
        // The graph's own index loses its name too. Two nameless indexes now exist, one on entity
        // and one on target, so only a query that also compares the entity can return the right
        // one.
        graph.index->SetName(NullString());
        unnamed->SetEntity(S(graph.target));
        unnamed->SetOwnerProject(S(graph.project));
        Fill(*unnamed.pObject);
        // The name has to be cleared again after Fill, which gives every property a value.
        unnamed->SetName(NullString());
        manager.Attach(unnamed.pObject);
    });
    Orm::CEntityManager fresh(&database.configuration, &database.bundle);
    TSingle<OrmModel::CEntity> target = Load(fresh, graph.target);
    OrmModel::CRepositoryAccessor a(&fresh);
    // The key still has a usable part, the entity, so unlike a null entity a null name does not
    // end the lookup early.
    TSingle<OrmModel::CIndex> found =
        a.GetIndexRepository().GetByNameAndEntity(NullString(), target);
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ(KeyOf(*unnamed.pObject), KeyOf(*found));
    ASSERT_EQ(1u, sent.size());
    // In SQL a comparison with NULL by the equals sign is never true, so the statement needs IS
    // NULL to match the row.
    EXPECT_NE(std::string::npos, sent[0].find("IS NULL")) << sent[0];
}

TEST_F(RepositoryLookupCases, AnEntityWithoutNameOrModuleIsNeverQueried)
{
    Store();
    Orm::CEntityManager fresh(&database.configuration, &database.bundle);
    // Loaded beforehand, so that the null name alone can be the reason for the empty result of the
    // first lookup.
    TSingle<OrmModel::CModule> module = Load(fresh, graph.module);
    OrmModel::CRepositoryAccessor a(&fresh);
    EXPECT_TRUE(a.GetEntityRepository().GetByNameAndModule(NullString(), module).IsEmpty());
    EXPECT_TRUE(a.GetEntityRepository()
                    .GetByNameAndModule(graph.entity->GetName(), TSingle<OrmModel::CModule>())
                    .IsEmpty());
    // A module that is not stored yet has no key to query with.
    Held<OrmModel::CModule> pending;
    // The module is neither attached nor flushed. The name is a real one that exists in the table,
    // so the empty result comes from the module alone.
    EXPECT_TRUE(
        a.GetEntityRepository().GetByNameAndModule(graph.entity->GetName(), S(pending)).IsEmpty());
    // One check for all three lookups: none of them may have reached the database.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(RepositoryLookupCases, TheNullUidIsNotQueriedButTheNullIdIs)
{
    Store();
    Orm::CEntityManager fresh(&database.configuration, &database.bundle);
    OrmModel::CRepositoryAccessor a(&fresh);
    // The three lookups differ only in the number and the key used. A null uid gives no query, a
    // null id gives one, and an ordinary uid that no row is expected to hold gives one as well.
    EXPECT_TRUE(a.GetEntityRepository().GetByUid(kNullInt).IsEmpty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(a.GetEntityRepository().GetById(kNullInt).IsEmpty());
    EXPECT_EQ(1u, Sent().size());
    EXPECT_TRUE(a.GetEntityRepository().GetByUid(987654).IsEmpty());
    EXPECT_EQ(1u, Sent().size());
}

TEST_F(RepositoryLookupCases, TheEmptyUuidIsAValueAndIsQueried)
{
    // Only this field gets the empty uuid; targetField keeps the number that Fill gave it, so the
    // lookup has a single possible match.
    Store([&] { graph.field->SetUuid(WString(L"")); });
    Orm::CEntityManager fresh(&database.configuration, &database.bundle);
    OrmModel::CRepositoryAccessor a(&fresh);
    TSingle<OrmModel::CField> found = a.GetFieldRepository().GetByUuid(WString(L""));
    // Exactly one query shows that the empty string was searched for, where a null uuid would have
    // ended the lookup without one.
    EXPECT_EQ(1u, Sent().size());
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ(KeyOf(*graph.field.pObject), KeyOf(*found));
}

TEST_F(RepositoryLookupCases, SwappedFieldsFindTheOtherDirection)
{
    // Belongs to the same side as sideField and joins the same two fields, only the other way
    // round. The two keys differ in nothing but the order of the fields.
    Held<OrmModel::CManyToManyAssociationField> back;
    Store([&] {
        back->SetManyToManyAssociationEntity(S(graph.side));
        back->SetFromField(S(graph.targetField));
        back->SetToField(S(graph.field));
        back->SetOwnerProject(S(graph.project));
        Fill(*back.pObject);
        manager.Attach(back.pObject);
    });
    OrmModel::CRepositoryAccessor pending(&manager);
    OrmModel::CManyToManyAssociationFieldRepository& repository =
        pending.GetManyToManyAssociationFieldRepository();
    // The arguments go from field, to field, association entity, although the method's name puts
    // the entity first. From and to have the same type, so the compiler does not notice when they
    // are swapped.
    EXPECT_EQ(graph.sideField.pObject, repository
                                           .GetByManyToManyEntityAndFromFieldAndToField(
                                               S(graph.field), S(graph.targetField), S(graph.side))
                                           .Get());
    EXPECT_EQ(back.pObject, repository
                                .GetByManyToManyEntityAndFromFieldAndToField(
                                    S(graph.targetField), S(graph.field), S(graph.side))
                                .Get());

    // The same question is now put to the database, since this manager knows neither of the two
    // rows.
    Orm::CEntityManager fresh(&database.configuration, &database.bundle);
    TSingle<OrmModel::CField> from = Load(fresh, graph.field);
    TSingle<OrmModel::CField> to = Load(fresh, graph.targetField);
    TSingle<OrmModel::CManyToManyAssociationEntity> side = Load(fresh, graph.side);
    OrmModel::CRepositoryAccessor a(&fresh);
    // Passing to before from asks for the reverse direction, so the row of back is expected and
    // not that of sideField.
    TSingle<OrmModel::CManyToManyAssociationField> found =
        a.GetManyToManyAssociationFieldRepository().GetByManyToManyEntityAndFromFieldAndToField(
            to, from, side);
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ(KeyOf(*back.pObject), KeyOf(*found));
}

TEST_F(RepositoryLookupCases, AModuleIsFoundByItsOwnerProjectNotByItsProject)
{
    Held<OrmModel::CProject> other;
    Held<OrmModel::CProjectCfg> otherCfg;
    // Afterwards the module's project is other and its owner is graph.project. With two different
    // projects the test can tell which of the two links the lookup compares.
    Store([&] {
        // A configuration belongs to one project.
        otherCfg->SetMvc(S(graph.mvc));
        otherCfg->SetOrm(S(graph.orm));
        Fill(*otherCfg.pObject);
        manager.Attach(otherCfg.pObject);
        other->SetProjectCfg(S(otherCfg));
        Fill(*other.pObject);
        // Linking a module to a project makes it the owner too: the owner is set back after.
        graph.module->SetProject(S(other));
        graph.module->SetOwnerProject(S(graph.project));
        manager.Attach(other.pObject);
    });
    Orm::CEntityManager fresh(&database.configuration, &database.bundle);
    TSingle<OrmModel::CProject> owner = Load(fresh, graph.project);
    TSingle<OrmModel::CProject> project = Load(fresh, other);
    OrmModel::CRepositoryAccessor a(&fresh);
    // The owner leads to the module even though the module's project link points elsewhere.
    TSingle<OrmModel::CModule> found =
        a.GetModuleRepository().GetByNameAndProject(graph.module->GetName(), owner);
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ(KeyOf(*graph.module.pObject), KeyOf(*found));
    // The name matches and the module does link to this project, but the result is empty because
    // the key holds the owner.
    EXPECT_TRUE(
        a.GetModuleRepository().GetByNameAndProject(graph.module->GetName(), project).IsEmpty());
}

TEST_F(RepositoryLookupCases, ANameDifferingInCaseFindsThePendingObject)
{
    Store();
    Held<OrmModel::CDataType> pendingType;
    // Attached without a flush, so the type exists only in the manager's identity map and needs no
    // values beyond the two parts of its key.
    pendingType->SetProjectCfg(S(graph.cfg));
    pendingType->SetName(WString(L"Int"));
    manager.Attach(pendingType.pObject);
    OrmModel::CRepositoryAccessor a(&manager);
    EXPECT_EQ(
        pendingType.pObject,
        a.GetDataTypeRepository().GetByNameAndProjectCfg(WString(L"int"), S(graph.cfg)).Get());
    // Had the identity map compared the names exactly, "int" would have missed "Int" and the
    // lookup would have gone on to the database, which would show here.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(RepositoryLookupCases, ANameHoldingSqlIsOnlyAValue)
{
    // The text holds a closing quote and a statement of its own, so it would change the SQL if it
    // were pasted into it.
    const WString name(L"'); DROP TABLE x; --");
    Store([&] { graph.entity->SetName(name); });
    Orm::CEntityManager fresh(&database.configuration, &database.bundle);
    TSingle<OrmModel::CProject> project = Load(fresh, graph.project);
    OrmModel::CRepositoryAccessor a(&fresh);
    TSingle<OrmModel::CEntity> found = a.GetEntityRepository().GetByNameAndProject(name, project);
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(found.IsEmpty());
    // The row comes back under its full name, which shows that the text was stored and compared
    // unchanged.
    EXPECT_EQ(KeyOf(*graph.entity.pObject), KeyOf(*found));
    ASSERT_EQ(1u, sent.size());
    // The logged statement does not contain the name, so the value travels beside the SQL text and
    // not within it.
    EXPECT_EQ(std::string::npos, sent[0].find("DROP")) << sent[0];
}

} // namespace
