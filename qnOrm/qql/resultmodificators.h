#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/groupbylist.h>
#include <qnOrm/qql/orderbylist.h>
#include <qnOrm/qql/selectoffsetlimit.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// LIMIT/OFFSET, ORDER BY and GROUP BY of a select, each optional.
class ResultModificators
    : public CommandChildObject,
      public Quenta::Containers::CSinglesContainer3<SelectOffsetLimit, OrderByList, GroupByList,
                                                    Quenta::Containers::DuplicateAllocator>
{
public:
    ResultModificators* Duplicate() const override { return new ResultModificators(*this); }
    const wchar_t* GetName() const override { return L"ResultModificators"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    // Get-or-create: a new limit part has neither limit nor offset.
    SelectOffsetLimit& GetOffsetLimit();
    OrderByList& GetOrderByList();
    GroupByList& GetGroupByList();
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
