#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/expressionobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The WHERE clause: one condition expression, several being combined in a group beforehand.
class WhereConditions
    : public CommandChildObject,
      public Quenta::Containers::CSinglesContainer1<ExpressionObject,
                                                    Quenta::Containers::DuplicateAllocator>
{
public:
    WhereConditions* Duplicate() const override { return new WhereConditions(*this); }
    const wchar_t* GetName() const override { return L"Where"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    // Stores a copy; the caller keeps its expression.
    void SetCondition(const ExpressionObject& condition) { Part<0>().Set(condition); }
    ExpressionObject& GetCondition() const { return Part<0>().Get(); }
    bool HasCondition() const { return Part<0>().IsSet(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
