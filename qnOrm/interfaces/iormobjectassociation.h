#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/interfaces/ormtypes.h>

namespace Quenta
{
namespace Orm
{

class IOrmObject;
class IOrmObjectPrimaryKey;

// One end of one association of one object, as the association holders implement it. The
// operations past IsLoaded apply to some ends only; the others keep the throwing bodies.
class IOrmObjectAssociation
{
public:
    IOrmObjectAssociation() = default;
    IOrmObjectAssociation(const IOrmObjectAssociation&) = delete;
    IOrmObjectAssociation& operator=(const IOrmObjectAssociation&) = delete;
    virtual ~IOrmObjectAssociation();

    virtual IOrmObjectPrimaryKey& GetKey(TenmSerializationMode mode) = 0;
    virtual IOrmObjectPrimaryKey& GetKeyForUpdate() = 0;
    virtual void SetOwnerObject(IOrmObject* pOwner) = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified() = 0;
    virtual void AcceptChanges() = 0;
    virtual bool IsKeyNull() const = 0;
    // The same answer as IsKeyNull.
    virtual bool IsKeyEmpty() const = 0;
    virtual bool IsOwnerSide() const = 0;
    virtual bool IsToMany() const = 0;
    virtual const char* GetAssociationTag() const = 0;
    virtual bool IsSelfReferring() const = 0;
    virtual bool IsRequired() const = 0;
    // True while the end holds a key only: its object is not resolved yet.
    virtual bool IsLoaded() const = 0;

    virtual COrmObjectSingleContainer GetAssociatedBaseObject(bool bIdentityMapOnly, bool bForce);
    // The object GetAssociatedBaseObject(true, false) gives, without a reference of its own: for
    // a caller that keeps the object alive otherwise.
    virtual IOrmObject* GetHeldObject();
    virtual COrmObjectCollectionContainer GetAssociatedBaseObjectsArray(bool bForce);
    virtual void AttachAssociatedObject(IOrmObject* pObject);
    virtual void RemoveAssociatedObject(IOrmObject* pObject);
    virtual void RemoveAssociatedObject();
    virtual bool HasAssociatedObject(IOrmObject* pObject) const;
    virtual bool HasAssociatedObject() const;
    virtual bool HasAnyAssociatedObject() const;
};

} // namespace Orm
} // namespace Quenta
