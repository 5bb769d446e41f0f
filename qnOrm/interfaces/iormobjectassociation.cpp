/*
 * Supplies default bodies for the optional operations of an association end: each throws an ORM
 * exception until an implementing class overrides it. GetHeldObject is the one with work of its
 * own, built on the virtual GetAssociatedBaseObject.
 */
#include <qnOrm/interfaces/iormobjectassociation.h>

#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{

// The throw must leave the function, since the bodies that return a value have no return statement
// after it.
#define QN_ORM_NOT_IMPLEMENTED() QN_THROW(MakeOrmException(L"not implemented", L"not implemented"))

IOrmObjectAssociation::~IOrmObjectAssociation() = default;

COrmObjectSingleContainer IOrmObjectAssociation::GetAssociatedBaseObject(bool, bool)
{
    QN_ORM_NOT_IMPLEMENTED();
}

// An end that does not override GetAssociatedBaseObject throws from here too.
IOrmObject* IOrmObjectAssociation::GetHeldObject()
{
    // The end holds the object it gives, so it outlives the container.
    return GetAssociatedBaseObject(true, false).Get();
}

COrmObjectCollectionContainer IOrmObjectAssociation::GetAssociatedBaseObjectsArray(bool)
{
    QN_ORM_NOT_IMPLEMENTED();
}

void IOrmObjectAssociation::AttachAssociatedObject(IOrmObject*)
{
    QN_ORM_NOT_IMPLEMENTED();
}

void IOrmObjectAssociation::RemoveAssociatedObject(IOrmObject*)
{
    QN_ORM_NOT_IMPLEMENTED();
}

void IOrmObjectAssociation::RemoveAssociatedObject()
{
    QN_ORM_NOT_IMPLEMENTED();
}

bool IOrmObjectAssociation::HasAssociatedObject(IOrmObject*) const
{
    QN_ORM_NOT_IMPLEMENTED();
}

bool IOrmObjectAssociation::HasAssociatedObject() const
{
    QN_ORM_NOT_IMPLEMENTED();
}

bool IOrmObjectAssociation::HasAnyAssociatedObject() const
{
    QN_ORM_NOT_IMPLEMENTED();
}

#undef QN_ORM_NOT_IMPLEMENTED

} // namespace Orm
} // namespace Quenta
