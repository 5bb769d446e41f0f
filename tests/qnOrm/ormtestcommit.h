// What the commit and entity-manager tests share: the test model grown by Owner and Pet (an
// optional link from Owner to a Pet that holds a mandatory link back, so that an owner is
// written before its pet and gets its favourite by a later UPDATE), their objects, repositories
// that log hooks, an object factory, and an SQLite configuration whose connections log what
// they send; Edge with two associations to Node, for joins.
#pragma once

#include <tests/qnOrm/ormtestgraph.h>
#include <tests/qnOrm/sqlitegenerator.h>

#include <qnOrm/dbConnection/connection/databaseconfiguration.h>
#include <qnOrm/dbConnection/connection/sqliteconnection.h>
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>
#include <qnOrm/entityManager/entitymanager.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/ormObject/associations/associationpolicies.h>
#include <qnOrm/queryCreator/databasecreator.h>
#include <qnOrm/utility/iormobjectfactory.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrmTestCommit
{

using namespace OrmTestGraph;
namespace MMap = Quenta::Orm::ModelMap;

// Nothing but tags: StaticTypeOf turns each into the text by which stCommitModel registers a field
// or alias and by which GOwnerHolder names its members, so both must use the same tag.
struct Owner {
    struct Id {
    };
    struct Name {
    };
    struct Pets {
    };
    struct Favourite {
    };
    // The model has a favourite_id column under this tag, while GOwnerHolder has no property for
    // it and reaches the value through its favourite association.
    struct FavouriteId {
    };
};
struct Pet {
    struct Id {
    };
    struct Name {
    };
    struct OwnerId {
    };
    struct ToOwner {
    };
};

// Two associations to one entity, Node: an edge from one node to another.
struct Edge {
    struct Id {
    };
    struct FromId {
    };
    struct ToId {
    };
    struct From {
    };
    struct To {
    };
    // OutEdges and InEdges name the collections seen from Node, the target of both associations,
    // although their tags are nested in Edge.
    struct OutEdges {
    };
    struct InEdges {
    };
};

// The two holders name each other's object class as a template argument, so both classes must be
// declared before either holder.
class CGOwner;
class CGPet;

struct GOwnerHolder : public Orm::ObjectHolder {
    explicit GOwnerHolder(Orm::IOrmObject* pOwner) : Orm::ObjectHolder(pOwner)
    {
        SetObjectType(StaticTypeOf<Owner>());
        // The base is given the addresses of members declared below. They are already constructed,
        // because the constructor body runs after member initialisation.
        SetPrimaryKey(&key);
        AddProperty(&name);
        AddAssociation(&pets);
        AddAssociation(&favourite);
        GetAssociationList().SetOwnerObject(pOwner);
    }
    Orm::PrimaryKey1<int> key;
    Orm::PropertyHolder<WString, Owner::Name> name;
    // The inverse side of Pet::ToOwner: the link is stored in the pet's owner_id column, so Owner
    // has no column for it.
    Orm::AssociationInverseManyHolder<CGPet, Pet, Owner::Pets> pets;
    // The owning side, with its foreign key in Owner. OptionalAssociation lets an owner exist
    // without a favourite, which breaks the circle: the pet needs its owner, and the owner can
    // wait for the pet. The key type has to be that of GPetHolder.
    Orm::AssociationOwnerOneHolder<CGPet, Pet, Owner::Favourite, Orm::PrimaryKey1<int>,
                                   Orm::OptionalAssociation>
        favourite;
};
class CGOwner : public Orm::CGeneratedObjectBase<GOwnerHolder>
{
public:
    GOwnerHolder& H() { return TypedHolder(); }
};

struct GPetHolder : public Orm::ObjectHolder {
    explicit GPetHolder(Orm::IOrmObject* pOwner) : Orm::ObjectHolder(pOwner)
    {
        SetObjectType(StaticTypeOf<Pet>());
        SetPrimaryKey(&key);
        AddProperty(&name);
        AddAssociation(&toOwner);
        GetAssociationList().SetOwnerObject(pOwner);
    }
    Orm::PrimaryKey1<int> key;
    Orm::PropertyHolder<WString, Pet::Name> name;
    // Uses the default policies, unlike GOwnerHolder::favourite, because a pet needs an owner.
    Orm::AssociationOwnerOneHolder<CGOwner, Owner, Pet::ToOwner> toOwner;
};
class CGPet : public Orm::CGeneratedObjectBase<GPetHolder>
{
public:
    GPetHolder& H() { return TypedHolder(); }
};

// A Parent that also holds its links, for cascades that reach Link objects.
struct GParentWithLinksHolder : public Orm::ObjectHolder {
    // Has the same type text as GParentHolder, so the model and the repositories take it for a
    // Parent. CTestObjectFactory makes a CGParent for that text, so a test that wants the links
    // must create this class itself.
    explicit GParentWithLinksHolder(Orm::IOrmObject* pOwner) : Orm::ObjectHolder(pOwner)
    {
        SetObjectType(StaticTypeOf<TM::Parent>());
        SetPrimaryKey(&key);
        AddProperty(&name);
        AddProperty(&flag);
        AddAssociation(&children);
        AddAssociation(&links);
        GetAssociationList().SetOwnerObject(pOwner);
    }
    Orm::PrimaryKey1<int> key;
    Orm::PropertyHolder<WString, TM::Parent::Name> name;
    Orm::PropertyHolder<bool, TM::Parent::Flag> flag;
    Orm::AssociationInverseManyHolder<CGChild, TM::Child, TM::Parent::Children> children;
    Orm::AssociationInverseManyHolder<CGLink, TM::Link, TM::Parent::Links> links;
};
class CGParentWithLinks : public Orm::CGeneratedObjectBase<GParentWithLinksHolder>
{
public:
    GParentWithLinksHolder& H() { return TypedHolder(); }
};

// The test model with Owner and Pet registered after the fixture's entities.
struct stCommitModel {
    // Both entities and their keys are added before the associations between them, because each
    // association needs the other entity's pointer and key field.
    stCommitModel()
    {
        MMap::CModuleMap& module = *model.pModule;
        pOwner = &module.AddEntity(L"Owner", StaticTypeOf<Owner>());
        // The reference is kept because the foreign key owner_id is declared below by the field it
        // points to.
        MMap::CFieldMap& ownerId = pOwner->AddPrimaryKeyField(L"id", L"integer", -1, false, true,
                                                              StaticTypeOf<Owner::Id>());
        pOwner->AddField(L"name", L"string", 255, true, OrmTestModel::NullText(),
                         StaticTypeOf<Owner::Name>());
        pPet = &module.AddEntity(L"Pet", StaticTypeOf<Pet>());
        MMap::CFieldMap& petId =
            pPet->AddPrimaryKeyField(L"id", L"integer", -1, false, true, StaticTypeOf<Pet::Id>());
        pPet->AddField(L"name", L"string", 255, true, OrmTestModel::NullText(),
                       StaticTypeOf<Pet::Name>());
        MMap::CAssociationMap& petToOwner = pPet->AddAssociation(pOwner, L"", 0);
        petToOwner.AddInverseAlias(L"Pets", StaticTypeOf<Owner::Pets>());
        petToOwner.AddOwnerAlias(L"Owner", StaticTypeOf<Pet::ToOwner>());
        petToOwner.AddField(L"owner_id", ownerId, StaticTypeOf<Pet::OwnerId>());
        // Points the other way from petToOwner, which closes the circle between the two entities.
        // It gets an owner alias only, so Pet has no collection of the owners that favour it.
        MMap::CAssociationMap& favourite = pOwner->AddAssociation(pPet, L"", 1);
        favourite.AddOwnerAlias(L"Favourite", StaticTypeOf<Owner::Favourite>());
        favourite.AddField(L"favourite_id", petId, StaticTypeOf<Owner::FavouriteId>());

        // Edge is there for queries only: it has no holder class, no repository in
        // stCommitFixture, and CTestObjectFactory returns null for it.
        pEdge = &module.AddEntity(L"Edge", StaticTypeOf<Edge>());
        pEdge->AddPrimaryKeyField(L"id", L"integer", -1, false, true, StaticTypeOf<Edge::Id>());
        // This association and the next have the same target entity and key field, so only their
        // aliases and columns tell them apart: From with from_id, To with to_id.
        MMap::CAssociationMap& from = pEdge->AddAssociation(model.pNode, L"", 0);
        from.AddInverseAlias(L"OutEdges", StaticTypeOf<Edge::OutEdges>());
        from.AddOwnerAlias(L"From", StaticTypeOf<Edge::From>());
        from.AddField(L"from_id", *model.pNodeId, StaticTypeOf<Edge::FromId>());
        MMap::CAssociationMap& to = pEdge->AddAssociation(model.pNode, L"", 0);
        to.AddInverseAlias(L"InEdges", StaticTypeOf<Edge::InEdges>());
        to.AddOwnerAlias(L"To", StaticTypeOf<Edge::To>());
        to.AddField(L"to_id", *model.pNodeId, StaticTypeOf<Edge::ToId>());
    }
    // The pointers below refer to entities that belong to this model's module, so they are valid
    // only as long as it lives.
    OrmTestModel::CTestModel model;
    MMap::CEntityMap* pOwner;
    MMap::CEntityMap* pPet;
    MMap::CEntityMap* pEdge;
};

// Logs "<hook> <entity> <temporary id>"; a hook may run a callback first, which may throw.
template <class Tag> class CHookRepository : public OrmTestRepositories::CTestRepository<Tag>
{
public:
    typedef std::function<void(Orm::IOrmObject*)> Callback;

    // Keeps a reference, so the log must outlive the repository. Repositories that share one log
    // show the order of hooks across entities.
    explicit CHookRepository(std::vector<std::string>& log) : m_log(log) {}

    // The six overrides only call Run and do not pass the call on to CTestRepository. The hook
    // name is given without "On", and callbacks must be registered under that same name.
    void OnBeforeInsert(Orm::IOrmObject* p) override { Run("BeforeInsert", p); }
    void OnAfterInsert(Orm::IOrmObject* p) override { Run("AfterInsert", p); }
    void OnBeforeUpdate(Orm::IOrmObject* p) override { Run("BeforeUpdate", p); }
    void OnAfterUpdate(Orm::IOrmObject* p) override { Run("AfterUpdate", p); }
    void OnBeforeDelete(Orm::IOrmObject* p) override { Run("BeforeDelete", p); }
    void OnAfterDelete(Orm::IOrmObject* p) override { Run("AfterDelete", p); }

    // Callbacks by hook name.
    std::vector<std::pair<std::string, Callback>> callbacks;

private:
    // For a Pet with temporary id 3, OnBeforeInsert logs "BeforeInsert", the type text of Pet and
    // "3", separated by spaces. The entry is written before the callbacks run, so it stays in the
    // log when one throws. Matching callbacks run in the order they were added, and an exception
    // skips the rest. A callback must not add to the callbacks vector, since that can invalidate
    // this loop's iterators.
    void Run(const char* hook, Orm::IOrmObject* pObject)
    {
        m_log.push_back(std::string(hook) + " " + Orm::StaticTypeOf<Tag>() + " " +
                        std::to_string(pObject->GetPrimaryKey().GetTemporaryId()));
        for (const auto& callback : callbacks) {
            if (callback.first == hook)
                callback.second(pObject);
        }
    }
    std::vector<std::string>& m_log;
};

// Creates the objects of the test model by entity tag text, counting what it made.
class CTestObjectFactory : public Orm::IOrmObjectFactory
{
public:
    // Compares the text and not the pointer, so any copy of a tag's text matches; typeName must
    // not be null. The factory keeps no pointer to the new object.
    Orm::IOrmObject* CreateOrmObject(const char* typeName) const override
    {
        // Counts calls, so a request for an unknown type raises the number too, although it ends
        // in null.
        ++objectsMade;
        if (std::strcmp(typeName, StaticTypeOf<TM::Parent>()) == 0)
            return new CGParent();
        if (std::strcmp(typeName, StaticTypeOf<TM::Child>()) == 0)
            return new CGChild();
        if (std::strcmp(typeName, StaticTypeOf<TM::Node>()) == 0)
            return new CGNode();
        if (std::strcmp(typeName, StaticTypeOf<TM::Link>()) == 0)
            return new CGLink();
        if (std::strcmp(typeName, StaticTypeOf<Owner>()) == 0)
            return new CGOwner();
        if (std::strcmp(typeName, StaticTypeOf<Pet>()) == 0)
            return new CGPet();
        return nullptr;
    }
    // With bRefuseArrays set, the call still raises arraysMade and records the type, then returns
    // null and leaves pLastArray at the array made before.
    TObjectArray* CreateOrmObjectArray(const char* typeName) const override
    {
        ++arraysMade;
        lastArrayType = typeName;
        if (bRefuseArrays)
            return nullptr;
        pLastArray = new TObjectArray();
        return pLastArray;
    }

    // The counters are mutable because the interface declares both creating methods const.
    mutable int objectsMade = 0;
    mutable int arraysMade = 0;
    // Holds the caller's pointer and not a copy, so it can be read only while that text exists.
    mutable const char* lastArrayType = nullptr;
    // For looking at the array just handed out. The factory does not own it, and the pointer is
    // not reset when the array is deleted.
    mutable TObjectArray* pLastArray = nullptr;
    bool bRefuseArrays = false;
};

// An SQLite connection that logs "send <text>" for everything it sends, marks left in.
class CLoggingSqliteConnection : public Quenta::Database::CSqliteConnection
{
public:
    // Both references lead into the CLoggingConfiguration that made the connection, so the
    // connection must be destroyed before it.
    CLoggingSqliteConnection(std::vector<std::string>& log, int& closed)
        : m_log(log), m_closed(closed)
    {
    }
    ~CLoggingSqliteConnection() override { ++m_closed; }

protected:
    // Logs before it sends, as the two methods below do, so a statement that fails is in the log
    // as well.
    bool SendQuery(const wchar_t* sql, Quenta::Containers::IInsertable<int>* pIds) override
    {
        m_log.push_back("send " + String::ConvertToStdString(sql));
        return CSqliteConnection::SendQuery(sql, pIds);
    }
    // Only the text is logged: the bound values do not appear, and tests have to check them
    // another way.
    bool SendBoundQuery(const wchar_t* sql,
                        const Quenta::Containers::IIterable<Orm::stVariable>& values,
                        Quenta::Containers::IInsertable<int>* pIds) override
    {
        m_log.push_back("send " + String::ConvertToStdString(sql));
        return CSqliteConnection::SendBoundQuery(sql, values, pIds);
    }
    // A batch makes one log entry with the joined text: two statements in a batch add one line,
    // not two.
    bool SendBoundBatch(const TBoundStatements& statements,
                        Quenta::Containers::IInsertable<int>* pIds) override
    {
        m_log.push_back("send " + String::ConvertToStdString(JoinBatchText(statements)));
        return CSqliteConnection::SendBoundBatch(statements, pIds);
    }

private:
    std::vector<std::string>& m_log;
    int& m_closed;
};

// Every connection a private in-memory database with the model's tables.
class CLoggingConfiguration : public Orm::DatabaseConfiguration
{
public:
    // The base is initialised before m_params, so at that point it gets only an address; the path
    // is filled in by the body, before CreateConnection can be called.
    CLoggingConfiguration(QnOrmTest::CSqliteGenerator& sqlite, Orm::stOrmModelBundle& bundle)
        : Orm::DatabaseConfiguration(&sqlite.adapter, &m_params, &sqlite.generator),
          m_sqlite(sqlite), m_bundle(bundle)
    {
        m_params.path = Quenta::CFilePath(L":memory:");
    }
    // Returns a raw pointer and keeps none. Rows written through one connection are not visible
    // through another, because SQLite gives each ":memory:" connection its own database.
    Quenta::Database::CConnection* CreateConnection() override
    {
        ++connectionsMade;
        auto* pConnection = new CLoggingSqliteConnection(log, connectionsClosed);
        pConnection->Open(m_params);
        // Has to follow Open, and is repeated for each connection because a new in-memory database
        // starts with no tables.
        Orm::CDatabaseCreator(m_sqlite.generator, *m_bundle.pModelMap, m_bundle.staticMap,
                              m_bundle.priorityLevels)
            .CreateTables(*pConnection, false);
        // Drops the statements that created the tables. The log is shared, so entries left by
        // earlier connections go as well.
        log.clear();
        return pConnection;
    }

    std::vector<std::string> log;
    int connectionsMade = 0;
    int connectionsClosed = 0;

private:
    Quenta::Database::SqliteConnectionParams m_params;
    QnOrmTest::CSqliteGenerator& m_sqlite;
    Orm::stOrmModelBundle& m_bundle;
};

// A model, its bundle with logging repositories, a configuration and an entity manager.
struct stCommitFixture {
    // Every repository gets the same hooks vector. The typed pointers are kept beside the map so
    // that a test can add callbacks to one repository.
    stCommitFixture()
        : parents(new CHookRepository<TM::Parent>(hooks)),
          children(new CHookRepository<TM::Child>(hooks)),
          nodes(new CHookRepository<TM::Node>(hooks)), links(new CHookRepository<TM::Link>(hooks)),
          owners(new CHookRepository<Owner>(hooks)), pets(new CHookRepository<Pet>(hooks))
    {
        repositories.AddRepository(StaticTypeOf<TM::Parent>(), parents);
        repositories.AddRepository(StaticTypeOf<TM::Child>(), children);
        repositories.AddRepository(StaticTypeOf<TM::Node>(), nodes);
        repositories.AddRepository(StaticTypeOf<TM::Link>(), links);
        repositories.AddRepository(StaticTypeOf<Owner>(), owners);
        repositories.AddRepository(StaticTypeOf<Pet>(), pets);
    }

    // The texts sent since the last call, transaction statements included.
    std::vector<std::string> TakeLog()
    {
        // The swap leaves the configuration's log empty, so the next call starts from here.
        std::vector<std::string> log;
        log.swap(configuration.log);
        return log;
    }
    // The rows of a query, one line a row, cells joined by "|".
    std::string Rows(const wchar_t* sql)
    {
        // Must use the manager's own connection, since any other would open a different, empty
        // database.
        Quenta::Database::CConnection& connection = *manager.GetConnection();
        connection.ExecuteQuery(sql);
        std::string text;
        // Two rows of two cells give "1|Ann", a newline, "2|Bob" and a newline; no rows give an
        // empty text.
        for (unsigned int row = 0; row < connection.GetRowCount(); ++row) {
            for (unsigned int column = 0; column < connection.GetColumnCount(); ++column)
                text += (column ? "|" : "") +
                        String::ConvertToStdString(connection.GetValue(row, column));
            text += "\n";
        }
        // Removes the query's own entry, and with it everything not yet fetched, so call TakeLog
        // before Rows when the statements matter.
        configuration.log.clear();
        return text;
    }
    int State(Orm::IOrmObject* pObject) const { return manager.GetObjectState(pObject); }

    // The order of the members matters: the bundle takes addresses of the model, factory and
    // repositories, the configuration refers to sqlite and the bundle, and the manager points to
    // the configuration and the bundle.
    stCommitModel commitModel;
    std::vector<std::string> hooks;
    Orm::CRepositoryMap repositories;
    CHookRepository<TM::Parent>* parents;
    CHookRepository<TM::Child>* children;
    CHookRepository<TM::Node>* nodes;
    CHookRepository<TM::Link>* links;
    CHookRepository<Owner>* owners;
    CHookRepository<Pet>* pets;
    CTestObjectFactory factory;
    Orm::stOrmModelBundle bundle{&commitModel.model.map, &factory, &repositories};
    QnOrmTest::CSqliteGenerator sqlite;
    CLoggingConfiguration configuration{sqlite, bundle};
    // Declared last and so destroyed first, while the configuration that holds the log and the
    // counters still exists.
    Orm::CEntityManager manager{&configuration, &bundle};
};

} // namespace OrmTestCommit
