#pragma once

#include <qnOrm/qql/expressionobject.h>
#include <qnOrm/qql/jointabledefobject.h>
#include <qnOrm/qql/tabledefobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// A join of a table under a condition; its children are the join keyword, the table and the
// condition.
class JoinTableByExpr
    : public JoinTableDefObject,
      public Quenta::Containers::CSinglesContainer2<TableDefObject, ExpressionObject,
                                                    Quenta::Containers::DuplicateAllocator>
{
public:
    // A null join type leaves the keyword leaf null.
    JoinTableByExpr(const TableDefObject& table, const ExpressionObject& condition,
                    const String::CSmartString<wchar_t>& joinType);
    JoinTableByExpr* Duplicate() const override { return new JoinTableByExpr(*this); }
    const wchar_t* GetName() const override { return L"Join"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    unsigned int GetChildCount() const override { return kPartCount + 1; }
    Quenta::Containers::ITreeObject* GetChildObject(unsigned int index) const override;
    bool HasChildObject(unsigned int index) const override;

    TableDefObject& GetTable() const { return Part<0>().Get(); }
    ExpressionObject& GetCondition() const { return Part<1>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
