#pragma once

#include <qnOrm/qql/expressionobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// A test of one operand, a private copy of the expression it was given.
template <class Derived>
class OneOperandExpression
    : public ExpressionObject,
      public Quenta::Containers::CSinglesContainer1<
          Quenta::Containers::NammedObject<ExpressionObject, Quenta::Containers::stFirst>,
          Quenta::Containers::DuplicateAllocator>
{
public:
    explicit OneOperandExpression(const ExpressionObject& operand)
    {
        this->template Part<0>().Set(operand);
    }
    Quenta::Containers::ITreeObject* Duplicate() const override
    {
        return new Derived(static_cast<const Derived&>(*this));
    }

    ExpressionObject& GetOperand() const { return this->template Part<0>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
