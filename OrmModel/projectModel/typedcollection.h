// Query results handed out as lists of one model class.
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

namespace OrmModel
{

// A new list of T with the objects of an untyped result, in its order; an object of another
// class is refused by the list.
template <class T>
TCollection<T> ToTypedCollection(Quenta::Orm::COrmObjectCollectionContainer objects)
{
    TCollection<T> typed;
    typed.GetInner();
    for (unsigned int i = 0; i < objects.GetCount(); ++i)
        typed.Add(objects.Get(i).Get());
    return typed;
}

} // namespace OrmModel
