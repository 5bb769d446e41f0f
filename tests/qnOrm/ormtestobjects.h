// Hand-written persistent objects over the test model (tests/qnOrm/ormtestmodel.h), built the
// way generated holders are: key, properties, associations, indexes, then the owner.
#pragma once

#include <tests/qnOrm/ormtestmodel.h>

#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/baseObject/generatedobjectbase.h>
#include <qnOrm/ormObject/indexes/index.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/ormObject/object/primarykey1.h>
#include <qnOrm/ormObject/object/primarykey2.h>
#include <qnOrm/ormObject/properties/propertyholder.h>
#include <qnOrm/utility/statictypeof.h>

#include <vector>

namespace OrmTestObjects
{

namespace Orm = Quenta::Orm;
using Orm::StaticTypeOf;
typedef String::CSmartString<wchar_t> WString;

// Parent: key, a case-insensitive name (unique key Uid) and a flag.
class CParentObject;
struct ParentHolder : public Orm::ObjectHolder {
    explicit ParentHolder(Orm::IOrmObject* pOwner) : Orm::ObjectHolder(pOwner)
    {
        SetObjectType(StaticTypeOf<OrmTestModel::Parent>());
        SetPrimaryKey(&key);
        AddProperty(&name);
        AddProperty(&flag);
        AddIndex(StaticTypeOf<OrmTestModel::Parent::Uid>()).AddPropertyPart(&name);
        GetAssociationList().SetOwnerObject(pOwner);
    }
    Orm::PrimaryKey1<int> key;
    Orm::PropertyHolder<WString, OrmTestModel::Parent::Name> name;
    Orm::PropertyHolder<bool, OrmTestModel::Parent::Flag> flag;
};
class CParentObject : public Orm::CGeneratedObjectBase<ParentHolder>
{
public:
    ParentHolder& H() { return TypedHolder(); }
};

// An association end that only answers a key: for objects whose key is made of other keys.
class CKeyAssociationStub : public Orm::IOrmObjectAssociation
{
public:
    CKeyAssociationStub(const char* tag, Orm::IOrmObjectPrimaryKey* pKey) : m_tag(tag), m_pKey(pKey)
    {
    }
    Orm::IOrmObjectPrimaryKey& GetKey(Orm::TenmSerializationMode) override { return *m_pKey; }
    Orm::IOrmObjectPrimaryKey& GetKeyForUpdate() override { return *m_pKey; }
    void SetOwnerObject(Orm::IOrmObject*) override {}
    bool IsModified() const override { return m_bModified; }
    void SetModified() override { m_bModified = true; }
    void AcceptChanges() override { m_bModified = false; }
    bool IsKeyNull() const override { return m_pKey->IsNull(); }
    bool IsKeyEmpty() const override { return m_pKey->IsNull(); }
    bool IsOwnerSide() const override { return true; }
    bool IsToMany() const override { return false; }
    const char* GetAssociationTag() const override { return m_tag; }
    bool IsSelfReferring() const override { return false; }
    bool IsRequired() const override { return true; }
    bool IsLoaded() const override { return true; }

    const char* m_tag;
    Orm::IOrmObjectPrimaryKey* m_pKey;
    bool m_bModified = false;
};

// Link: a two-column key taken from the keys its two key associations answer.
struct LinkHolder : public Orm::ObjectHolder {
    explicit LinkHolder(Orm::IOrmObject* pOwner) : Orm::ObjectHolder(pOwner)
    {
        SetObjectType(StaticTypeOf<OrmTestModel::Link>());
        SetPrimaryKey(&key);
        AddProperty(&weight);
        AddAssociation(&toParent);
        AddAssociation(&toChild);
        Orm::Index& pair = AddIndex(StaticTypeOf<OrmTestModel::Link::Pair>());
        pair.AddAssociationPart(&toParent);
        pair.AddAssociationPart(&toChild);
        AddPrimaryKeyAssociation(&toParent);
        AddPrimaryKeyAssociation(&toChild);
        GetAssociationList().SetOwnerObject(pOwner);
    }
    Orm::PrimaryKey2<int, int> key;
    Orm::PropertyHolder<double, OrmTestModel::Link::Weight> weight;
    Orm::PrimaryKey1<int> parentKey;
    Orm::PrimaryKey1<int> childKey;
    CKeyAssociationStub toParent{StaticTypeOf<OrmTestModel::Link::ToParent>(), &parentKey};
    CKeyAssociationStub toChild{StaticTypeOf<OrmTestModel::Link::ToChild>(), &childKey};
};
class CLinkObject : public Orm::CGeneratedObjectBase<LinkHolder>
{
public:
    LinkHolder& H() { return TypedHolder(); }
};

// Records what an object asks of the identity map it is filed in.
class CRecordingIdentityMap : public Orm::IOrmIdentityMap
{
public:
    void AddOrUpdateObject(Orm::IOrmObject*, Orm::TIdentityMapType) override {}
    void AddObject(Orm::IOrmObject* pObject, Orm::TIdentityMapType) override
    {
        pObject->SetOwnerIdentityMap(this);
    }
    bool HasObject(const char*, WString, Orm::TIdentityMapType) const override { return false; }
    bool HasObjectByIndex(const char*, const char*, WString, Orm::TIdentityMapType) const override
    {
        return false;
    }
    Orm::IOrmObject* GetObject(const char*, WString, Orm::TIdentityMapType, bool) const override
    {
        return nullptr;
    }
    Orm::IOrmObject* GetObjectByIndex(const char*, const char*, WString, Orm::TIdentityMapType,
                                      bool) const override
    {
        return nullptr;
    }
    void UpdateObjectKeys(Orm::IOrmObject*, Orm::TIdentityMapType) override {}
    void RemoveObject(Orm::IOrmObject* pObject) override
    {
        removed.push_back(pObject);
        pObject->ResetOwnerIdentityMap();
    }
    unsigned int GetCount() const override { return 0; }
    void Compact() override {}
    void Clear() override {}

    std::vector<Orm::IOrmObject*> removed;
};

} // namespace OrmTestObjects
