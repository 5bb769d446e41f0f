#pragma once

#include <qnOrm/qql/expressionobject.h>
#include <qnOrm/qql/selectcolumnalias.h>
#include <qnOrm/qql/selectcolumnobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// One selected expression with its alias.
class SelectColumn
    : public SelectColumnObject,
      public Quenta::Containers::CSinglesContainer2<ExpressionObject, SelectColumnAlias,
                                                    Quenta::Containers::DuplicateAllocator>
{
public:
    SelectColumn(const ExpressionObject& expression, const String::CSmartString<wchar_t>& alias);
    // The program's own expression text, verbatim.
    SelectColumn(const String::CSmartString<wchar_t>& expressionText,
                 const String::CSmartString<wchar_t>& alias);
    // The object name first.second (split at the last dot of first when second is empty).
    SelectColumn(const String::CSmartString<wchar_t>& first,
                 const String::CSmartString<wchar_t>& second,
                 const String::CSmartString<wchar_t>& alias);
    SelectColumn* Duplicate() const override { return new SelectColumn(*this); }
    const wchar_t* GetName() const override { return L"Column"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    void SetAlias(const String::CSmartString<wchar_t>& alias);
    ExpressionObject& GetExpression() const { return Part<0>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
