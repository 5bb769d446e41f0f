/*
 * Pairs a sort expression with its direction as the two parts of one tree node. The expression is
 * part 0 and the direction part 1, the order in which the container declares them.
 */
#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/expressionobject.h>
#include <qnOrm/qql/orderbydirection.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// One ORDER BY entry: the sort expression and its direction.
class OrderBy
    : public CommandChildObject,
      public Quenta::Containers::CSinglesContainer2<ExpressionObject, OrderByDirection,
                                                    Quenta::Containers::DuplicateAllocator>
{
public:
    OrderBy(const ExpressionObject& expression, bool ascending);
    // The program's own expression text, verbatim.
    OrderBy(const String::CSmartString<wchar_t>& expressionText, bool ascending);
    OrderBy* Duplicate() const override { return new OrderBy(*this); }
    const wchar_t* GetName() const override { return L"OrderBy"; }
    // Empty rather than null text: the content of this node lies in its two parts.
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    // Lets the direction be changed after construction, for example on the entry that a list hands
    // back.
    void SetDirection(bool ascending);
    ExpressionObject& GetExpression() const { return Part<0>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
