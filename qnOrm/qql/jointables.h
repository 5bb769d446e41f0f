#pragma once

#include <qnOrm/qql/fromsourcedefobject.h>
#include <qnOrm/qql/jointablebyexpr.h>
#include <qnOrm/qql/qqllistcontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The joins of a FROM source in append order.
class JoinTables : public FromSourceDefObject,
                   public QqlListContainer<JoinTableByExpr, Quenta::Containers::NewAllocator>
{
public:
    JoinTables* Duplicate() const override { return new JoinTables(*this); }
    const wchar_t* GetName() const override { return L"JoinTables"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
