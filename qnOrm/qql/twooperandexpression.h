#pragma once

#include <qnOrm/qql/expressionobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// A comparison of two operands, each a private copy of the expression it was given.
// Derived is the concrete comparison, which supplies its element name.
template <class Derived>
class TwoOperandExpression
    : public ExpressionObject,
      public Quenta::Containers::CSinglesContainer2<
          Quenta::Containers::NammedObject<ExpressionObject, Quenta::Containers::stFirst>,
          Quenta::Containers::NammedObject<ExpressionObject, Quenta::Containers::stSecond>,
          Quenta::Containers::DuplicateAllocator>
{
public:
    TwoOperandExpression(const ExpressionObject& first, const ExpressionObject& second)
    {
        this->template Part<0>().Set(first);
        this->template Part<1>().Set(second);
    }
    Quenta::Containers::ITreeObject* Duplicate() const override
    {
        return new Derived(static_cast<const Derived&>(*this));
    }

    ExpressionObject& GetFirst() const { return this->template Part<0>().Get(); }
    ExpressionObject& GetSecond() const { return this->template Part<1>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
