/*
 * Wraps the one expression of a GROUP BY entry as a single tree part. Both constructors fill that
 * part, and GetExpression reads it back.
 */
#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/expressionobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// One GROUP BY entry.
class GroupBy
    : public CommandChildObject,
      public Quenta::Containers::CSinglesContainer1<ExpressionObject,
                                                    Quenta::Containers::DuplicateAllocator>
{
public:
    // Takes any expression node by base reference; the duplicate allocator is there to copy a node
    // whose concrete class is not known here.
    explicit GroupBy(const ExpressionObject& expression) { Part<0>().Set(expression); }
    // The program's own expression text, verbatim.
    explicit GroupBy(const String::CSmartString<wchar_t>& expressionText);
    GroupBy* Duplicate() const override { return new GroupBy(*this); }
    const wchar_t* GetName() const override { return L"GroupBy"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    // Const, yet it gives a changeable reference to the held expression.
    ExpressionObject& GetExpression() const { return Part<0>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
