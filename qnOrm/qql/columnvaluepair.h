#pragma once

#include <qnOrm/qql/columnname.h>
#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/expressionobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// One column of an insert or update with the expression of its value.
class ColumnValuePair
    : public CommandChildObject,
      public Quenta::Containers::CSinglesContainer2<ColumnName, ExpressionObject,
                                                    Quenta::Containers::DuplicateAllocator>
{
public:
    ColumnValuePair() = default;
    ColumnValuePair(const wchar_t* columnName, const ExpressionObject& value);
    ColumnValuePair* Duplicate() const override { return new ColumnValuePair(*this); }
    const wchar_t* GetName() const override { return L"ColumnValuePair"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    ColumnName& GetColumnName();
    void SetColumnName(const wchar_t* columnName);
    ExpressionObject& GetValue() const { return Part<1>().Get(); }
    void SetValue(const ExpressionObject& value) { Part<1>().Set(value); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
