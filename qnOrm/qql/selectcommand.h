#pragma once

#include <qnOrm/qql/commandobject.h>
#include <qnOrm/qql/fromsource.h>
#include <qnOrm/qql/resultmodificators.h>
#include <qnOrm/qql/selectcolumnlist.h>
#include <qnOrm/qql/whereconditions.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// SELECT columns FROM source WHERE condition, then GROUP BY, ORDER BY and LIMIT.
class SelectCommand
    : public CommandObject,
      public Quenta::Containers::CSinglesContainer4<SelectColumnList, FromSource, WhereConditions,
                                                    ResultModificators,
                                                    Quenta::Containers::NewAllocator>
{
public:
    SelectCommand* Duplicate() const override { return new SelectCommand(*this); }
    const wchar_t* GetName() const override { return L"SelectCommand"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }
    // Get-or-create of the WHERE part.
    virtual WhereConditions& GetWhereConditions();

    // Get-or-create of the other parts.
    SelectColumnList& GetColumnList();
    FromSource& GetFromSource();
    ResultModificators& GetResultModificators();
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
