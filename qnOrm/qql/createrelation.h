/*
 * Describes one foreign key through four slots: constraint name, destination table, deferred flag
 * and column pairs. The constructors fill every slot, which lets the setters write without a test.
 * Column pairs are added one at a time, so a key over two columns needs two AddColumnPair calls.
 */
#pragma once

#include <qnOrm/qql/columnpairlist.h>
#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/createrelationdeferredtype.h>
#include <qnOrm/qql/createrelationdestinationtable.h>
#include <qnOrm/qql/createrelationname.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// A foreign-key constraint of a created table.
class CreateRelation
    : public CommandChildObject,
      public Quenta::Containers::CSinglesContainer4<
          CreateRelationName, CreateRelationDestinationTable, CreateRelationDeferredType,
          ColumnPairList, Quenta::Containers::StaticAllocator>
{
public:
    // The default argument makes this the default constructor too; the name leaf is then built
    // from a null pointer.
    explicit CreateRelation(const wchar_t* name = nullptr);
    // One pair (first, second) is added only when both names are given.
    CreateRelation(const wchar_t* name, const String::CSmartString<wchar_t>& destinationTable,
                   const wchar_t* first, const wchar_t* second);
    CreateRelation* Duplicate() const override { return new CreateRelation(*this); }
    const wchar_t* GetName() const override { return L"CreateRelation"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    void SetName(const String::CSmartString<wchar_t>& name) { Part<0>().Get().SetValue(name); }
    void SetDestinationTable(const String::CSmartString<wchar_t>& table)
    {
        Part<1>().Get().SetValue(table);
    }
    void SetDeferred(bool bDeferred) { Part<2>().Get().SetValue(bDeferred); }
    // Appends to the pairs already there, including one given to the constructor, and replaces
    // none.
    ColumnPair& AddColumnPair(const wchar_t* first, const wchar_t* second)
    {
        return GetColumnPairs().AddPair(first, second);
    }
    // Modifiable even through a const relation.
    ColumnPairList& GetColumnPairs() const { return Part<3>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
