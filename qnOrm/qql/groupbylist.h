/*
 * Keeps GROUP BY entries as a list in the command tree, each new expression being wrapped in an
 * entry before it is appended.
 */
#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/groupby.h>
#include <qnOrm/qql/qqllistcontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The GROUP BY entries in order.
class GroupByList : public CommandChildObject,
                    public QqlListContainer<GroupBy, Quenta::Containers::DuplicateAllocator>
{
public:
    GroupByList* Duplicate() const override { return new GroupByList(*this); }
    const wchar_t* GetName() const override { return L"GroupByList"; }

    // The wrapped entry is a temporary; the returned reference is to the stored copy and not to
    // it.
    GroupBy& AddGroupBy(const ExpressionObject& expression) { return Insert(GroupBy(expression)); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
