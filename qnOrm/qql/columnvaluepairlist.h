#pragma once

#include <qnOrm/qql/columnvaluepair.h>
#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/qqllistcontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>
#include <qnCore/qnDataStructures/templateContainers/allocators/weakallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/mapholder.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The column/value pairs of an insert or update, with an index from column name to the pair
// last added under that name.
class ColumnValuePairList
    : public CommandChildObject,
      public QqlListContainer<ColumnValuePair, Quenta::Containers::NewAllocator>
{
public:
    ColumnValuePairList() = default;
    // The copy's index names the copy's own pairs, at the positions the source's index names.
    ColumnValuePairList(const ColumnValuePairList& other);
    ColumnValuePairList& operator=(const ColumnValuePairList&) = delete;
    ColumnValuePairList* Duplicate() const override { return new ColumnValuePairList(*this); }
    const wchar_t* GetName() const override { return L"ColumnValuePairList"; }

    // Appends a pair of a copy of the value and indexes it under the column name.
    ColumnValuePair& Add(const wchar_t* columnName, const ExpressionObject& value);
    // Fails with "Can't find item with specified name" for a name never added.
    ColumnValuePair& GetByColumn(const wchar_t* columnName) const;

private:
    Quenta::Containers::MapHolder<String::CSmartString<wchar_t>, ColumnValuePair,
                                  Quenta::Containers::WeakAllocator>
        m_index;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
