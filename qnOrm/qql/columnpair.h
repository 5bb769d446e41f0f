#pragma once

#include <qnOrm/qql/columnname.h>
#include <qnOrm/qql/commandchildobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// A foreign-key column ("First") and the referenced column ("Second").
class ColumnPair : public CommandChildObject,
                   public Quenta::Containers::CSinglesContainer2<
                       Quenta::Containers::NammedObject<ColumnName, Quenta::Containers::stFirst>,
                       Quenta::Containers::NammedObject<ColumnName, Quenta::Containers::stSecond>,
                       Quenta::Containers::StaticAllocator>
{
public:
    // A null pointer gives a null column.
    ColumnPair(const wchar_t* first, const wchar_t* second);
    ColumnPair* Duplicate() const override { return new ColumnPair(*this); }
    const wchar_t* GetName() const override { return L"ColumnPair"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    const ColumnName& GetFirst() const { return Part<0>().Get(); }
    const ColumnName& GetSecond() const { return Part<1>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
