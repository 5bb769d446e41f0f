// Persistent objects of the test model linked through real association holders, and an entity
// manager that hands out a repository map and an identity map, for the holder, identity-map and
// serializer tests.
#pragma once

#include <tests/qnOrm/ormtestmodel.h>
#include <tests/qnOrm/ormtestrepositories.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/ormObject/associations/associationinversemanyholder.h>
#include <qnOrm/ormObject/associations/associationinverseoneholder.h>
#include <qnOrm/ormObject/associations/associationowneroneholder.h>
#include <qnOrm/ormObject/baseObject/generatedobjectbase.h>
#include <qnOrm/ormObject/indexes/index.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/ormObject/object/primarykey1.h>
#include <qnOrm/ormObject/object/primarykey2.h>
#include <qnOrm/ormObject/properties/propertyholder.h>
#include <qnOrm/repository/repositorymap.h>
#include <qnOrm/utility/statictypeof.h>

namespace OrmTestGraph
{

namespace Orm = Quenta::Orm;
namespace TM = OrmTestModel;
using Orm::StaticTypeOf;
typedef String::CSmartString<wchar_t> WString;
// The memory manager with which Held builds its root container.
typedef Quenta::SmartObject3::CMemoryManagerGraphImpl MM;

// Declared ahead because the holders refer to each other's classes: the parent to the child in its
// collection, and the child to the parent in its link.
class CGParent;
class CGChild;
class CGNode;
class CGLink;

struct GParentHolder : public Orm::ObjectHolder {
    explicit GParentHolder(Orm::IOrmObject* pOwner) : Orm::ObjectHolder(pOwner)
    {
        SetObjectType(StaticTypeOf<TM::Parent>());
        SetPrimaryKey(&key);
        AddProperty(&name);
        AddProperty(&flag);
        AddAssociation(&children);
        // The index has one part, the name property, so its value follows whatever the name holds.
        AddIndex(StaticTypeOf<TM::Parent::Uid>()).AddPropertyPart(&name);
        GetAssociationList().SetOwnerObject(pOwner);
    }
    Orm::PrimaryKey1<int> key;
    Orm::PropertyHolder<WString, TM::Parent::Name> name;
    Orm::PropertyHolder<bool, TM::Parent::Flag> flag;
    // The inverse side of the child's link: the foreign key is the child's, and the parent has
    // only the collection.
    Orm::AssociationInverseManyHolder<CGChild, TM::Child, TM::Parent::Children> children;
};
class CGParent : public Orm::CGeneratedObjectBase<GParentHolder>
{
public:
    GParentHolder& H() { return TypedHolder(); }
};

struct GChildHolder : public Orm::ObjectHolder {
    explicit GChildHolder(Orm::IOrmObject* pOwner) : Orm::ObjectHolder(pOwner)
    {
        SetObjectType(StaticTypeOf<TM::Child>());
        SetPrimaryKey(&key);
        AddProperty(&name);
        AddAssociation(&toParent);
        // The parts are added name first, then parent, so the index value depends on the linked
        // parent as well as on the child's own name.
        AddIndex(StaticTypeOf<TM::Child::NameAndParent>())
            .AddPropertyPart(&name)
            .AddAssociationPart(&toParent);
        GetAssociationList().SetOwnerObject(pOwner);
    }
    Orm::PrimaryKey1<int> key;
    Orm::PropertyHolder<WString, TM::Child::Name> name;
    Orm::AssociationOwnerOneHolder<CGParent, TM::Parent, TM::Child::ToParent> toParent;
};
class CGChild : public Orm::CGeneratedObjectBase<GChildHolder>
{
public:
    GChildHolder& H() { return TypedHolder(); }
};

// Node's collection of child nodes held as one object, for the inverse-one holder.
struct GNodeHolder : public Orm::ObjectHolder {
    // Both ends of one relation sit in this holder: parentNode looks up to the parent, firstChild
    // down to a child.
    explicit GNodeHolder(Orm::IOrmObject* pOwner) : Orm::ObjectHolder(pOwner)
    {
        SetObjectType(StaticTypeOf<TM::Node>());
        SetPrimaryKey(&key);
        AddProperty(&label);
        AddAssociation(&parentNode);
        AddAssociation(&firstChild);
        GetAssociationList().SetOwnerObject(pOwner);
    }
    Orm::PrimaryKey1<int> key;
    Orm::PropertyHolder<WString, TM::Node::Label> label;
    // Optional because a root node has no parent, and self-referring because the target is the
    // class that holds it. The key type is written out only because the policies come after it in
    // the template's arguments.
    Orm::AssociationOwnerOneHolder<CGNode, TM::Node, TM::Node::ParentNode, Orm::PrimaryKey1<int>,
                                   Orm::OptionalAssociation, Orm::SelfReferringAssociation>
        parentNode;
    // Carries the tag of the ChildNodes collection but holds a single object, so it suits tests
    // with at most one child per node.
    Orm::AssociationInverseOneHolder<CGNode, TM::Node, TM::Node::ChildNodes> firstChild;
};
class CGNode : public Orm::CGeneratedObjectBase<GNodeHolder>
{
public:
    GNodeHolder& H() { return TypedHolder(); }
};

// Link: key made of its two foreign keys, in key-column order.
struct GLinkHolder : public Orm::ObjectHolder {
    explicit GLinkHolder(Orm::IOrmObject* pOwner) : Orm::ObjectHolder(pOwner)
    {
        SetObjectType(StaticTypeOf<TM::Link>());
        SetPrimaryKey(&key);
        AddProperty(&weight);
        AddAssociation(&toParent);
        AddAssociation(&toChild);
        AddIndex(StaticTypeOf<TM::Link::Pair>())
            .AddAssociationPart(&toParent)
            .AddAssociationPart(&toChild);
        // The two associations are registered again as the sources of the key, parent first. A
        // link from parent 3 to child 7 has the key (3, 7). Both parts are int, so swapping these
        // two lines would still compile and would exchange the key columns.
        AddPrimaryKeyAssociation(&toParent);
        AddPrimaryKeyAssociation(&toChild);
        GetAssociationList().SetOwnerObject(pOwner);
    }
    // Not set on its own: its two parts belong to toParent and toChild, so both ends need their
    // keys before the link's key is complete.
    Orm::PrimaryKey2<int, int> key;
    Orm::PropertyHolder<double, TM::Link::Weight> weight;
    Orm::AssociationOwnerOneHolder<CGParent, TM::Parent, TM::Link::ToParent> toParent;
    Orm::AssociationOwnerOneHolder<CGChild, TM::Child, TM::Link::ToChild> toChild;
};
class CGLink : public Orm::CGeneratedObjectBase<GLinkHolder>
{
public:
    GLinkHolder& H() { return TypedHolder(); }
};

typedef OrmTestRepositories::CTestRepository<TM::Parent> CParentRepository;
typedef OrmTestRepositories::CTestRepository<TM::Child> CChildRepository;
typedef OrmTestRepositories::CTestRepository<TM::Node> CNodeRepository;

// Hands out a repository map with one test repository per entity; nothing else is used.
class CFakeEntityManager : public Orm::IOrmEntityManager
{
public:
    // The typed pointers are kept so that a test can reach a repository without a cast from the
    // map. Link has no repository here.
    CFakeEntityManager()
        : pParents(new CParentRepository()), pChildren(new CChildRepository()),
          pNodes(new CNodeRepository())
    {
        repositories.AddRepository(StaticTypeOf<TM::Parent>(), pParents);
        repositories.AddRepository(StaticTypeOf<TM::Child>(), pChildren);
        repositories.AddRepository(StaticTypeOf<TM::Node>(), pNodes);
    }

    // Defined in ormtestgraph.cpp, so that the class's tables are made there.
    void Attach(Orm::IOrmObject*) override;
    // Remove, Flush and ClearQueue do nothing, and GetObjectState gives the same answer whatever
    // was called before.
    void Remove(Orm::IOrmObject*) override {}
    // False for every object, since this manager keeps track of none.
    bool Detach(Orm::IOrmObject*) override { return false; }
    void Flush() override {}
    void ClearQueue() override {}
    Orm::TenmObjectState GetObjectState(Orm::IOrmObject*) const override
    {
        return Orm::ObjectStateUnmanaged;
    }
    // The holders never build queries; a builder over this manager has no static map and
    // refuses to be made.
    Orm::CQueryBuilder CreateQueryBuilder() override;
    const Orm::ModelMap::IModelStaticMap* GetModelStaticMap() override { return nullptr; }
    // Of the getters from here on, only GetRepositoryMap returns an object and the others return
    // null, so code run against this manager must need no more than repositories.
    Quenta::Database::CConnection* GetConnection() override { return nullptr; }
    Orm::DatabaseConfiguration* GetConfiguration() override { return nullptr; }
    Orm::stOrmModelBundle* GetOrmContext() override { return nullptr; }
    Orm::IOrmObjectRepositoryMap* GetRepositoryMap() override { return &repositories; }
    Orm::IOrmIdentityMap* GetIdentityMap() override { return nullptr; }
    Orm::IOrmObjectFactory* GetObjectFactory() override { return nullptr; }
    Orm::Qql::IQqlQueryGenerator* GetQueryGenerator() override { return nullptr; }
    Orm::IUnitOfWork* GetUnitOfWork() override { return nullptr; }
    // The transaction calls have no effect and keep no count, so an unpaired call goes unnoticed.
    void BeginTransaction() override {}
    void CommitTransaction() override {}
    void RollbackTransaction() override {}

    Orm::CRepositoryMap repositories;
    CParentRepository* pParents;
    CChildRepository* pChildren;
    CNodeRepository* pNodes;
};

// A new object held by a root container for the test's lifetime.
template <class T> struct Held {
    // The container is already constructed when the body runs, so the new object is attached at
    // once and is not left without a holder.
    Held() : pObject(new T()) { holder.Attach(pObject); }
    T* operator->() const { return pObject; }
    // A plain pointer for access only; it must not be deleted or used after this struct is gone,
    // as the container holds the object.
    T* pObject;
    // Names IOrmObject as the base type, so one template serves all the object classes above.
    Quenta::SmartObject3::CSingleContainer<T, MM, Orm::IOrmObject> holder;
};

} // namespace OrmTestGraph
