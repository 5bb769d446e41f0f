/*
 * Keeps the row limit and row offset of a select as two numeric leaves in one tree node, written
 * and read through the setters and getters here.
 */
#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/selectlimitvalue.h>
#include <qnOrm/qql/selectoffsetvalue.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// LIMIT and OFFSET of a select; 2147483646 is "none" for either.
class SelectOffsetLimit
    : public CommandChildObject,
      public Quenta::Containers::CSinglesContainer2<SelectLimitValue, SelectOffsetValue,
                                                    Quenta::Containers::StaticAllocator>
{
public:
    // CQuery::kNoLimit has the same number, so passing either one to CQuery::ExecuteQuery leaves
    // the stored limit alone.
    static constexpr int kNone = 2147483646;

    // The offset comes first.
    explicit SelectOffsetLimit(int offset = kNone, int limit = kNone);
    SelectOffsetLimit* Duplicate() const override { return new SelectOffsetLimit(*this); }
    const wchar_t* GetName() const override { return L"SelectOffsetLimit"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    // Part<0> is the limit and Part<1> the offset, following the base's template list and not the
    // constructor's order: SelectOffsetLimit(20, 10) means offset 20, limit 10.
    void SetLimit(int limit) { Part<0>().Get().SetValue(limit); }
    void SetOffset(int offset) { Part<1>().Get().SetValue(offset); }
    int GetLimit() const { return Part<0>().Get().GetValue(); }
    int GetOffset() const { return Part<1>().Get().GetValue(); }
    bool HasLimit() const;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
