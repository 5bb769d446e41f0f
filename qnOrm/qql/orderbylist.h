/*
 * Keeps ORDER BY entries as a list whose append order is the sort priority in SQL, so the first
 * entry added sorts first.
 */
#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/orderby.h>
#include <qnOrm/qql/qqllistcontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The ORDER BY entries in order.
class OrderByList : public CommandChildObject,
                    public QqlListContainer<OrderBy, Quenta::Containers::DuplicateAllocator>
{
public:
    OrderByList* Duplicate() const override { return new OrderByList(*this); }
    const wchar_t* GetName() const override { return L"OrderByList"; }

    OrderBy& AddOrderBy(const ExpressionObject& expression, bool ascending)
    {
        // Insert copies the temporary and answers the stored entry, so changes made through the
        // result reach the list.
        return Insert(OrderBy(expression, ascending));
    }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
