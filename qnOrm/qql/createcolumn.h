/*
 * Holds a column definition as six leaf objects in fixed slots, addressed by position. The
 * constructors fill every slot, so setters and getters go straight through Part<n>().Get() without
 * testing for an empty one. A setter overwrites the value inside the existing leaf and leaves the
 * leaf in place. The index in each accessor must follow the order of the container's template
 * arguments, so reordering those means renumbering here and in the constructor.
 */
#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/constants/qqlDataTypes/qqldatatypes.h>
#include <qnOrm/qql/createcolumnallowsnull.h>
#include <qnOrm/qql/createcolumncasesensitive.h>
#include <qnOrm/qql/createcolumndatasize.h>
#include <qnOrm/qql/createcolumndatatype.h>
#include <qnOrm/qql/createcolumndefault.h>
#include <qnOrm/qql/createcolumnname.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The definition of one table column; all six parts always exist.
class CreateColumn
    : public CommandChildObject,
      public Quenta::Containers::CSinglesContainer6<
          CreateColumnName, CreateColumnDataType, CreateColumnAllowsNull, CreateColumnDataSize,
          CreateColumnDefault, CreateColumnCaseSensitive, Quenta::Containers::StaticAllocator>
{
public:
    // Starts with nulls allowed, no size and case sensitive, the defaults of the leaf classes.
    CreateColumn();
    explicit CreateColumn(const String::CSmartString<wchar_t>& name);
    CreateColumn* Duplicate() const override { return new CreateColumn(*this); }
    const wchar_t* GetName() const override { return L"CreateColumn"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    void SetName(const String::CSmartString<wchar_t>& name) { Part<0>().Get().SetValue(name); }
    // Fails with "Unknown QQL datatype [...]" and leaves the column unchanged.
    void SetDataType(const wchar_t* dataTypeName);
    // Stores the word of the type, not its number. A value outside the enumeration fails before
    // the leaf is written.
    void SetDataType(DataTypes::TenmColumnDataType type);
    void SetAllowsNull(bool bAllowsNull) { Part<2>().Get().SetValue(bAllowsNull); }
    // 4294967295 (-1) for no size.
    void SetDataSize(unsigned int size) { Part<3>().Get().SetValue(size); }
    // A null text for no default.
    void SetDefault(const wchar_t* defaultText);
    void SetCaseSensitive(bool bCaseSensitive) { Part<5>().Get().SetValue(bCaseSensitive); }

    // The getters give read-only leaves, so changes have to go through the setters above.
    const CreateColumnName& GetColumnName() const { return Part<0>().Get(); }
    const CreateColumnDataType& GetDataType() const { return Part<1>().Get(); }
    const CreateColumnAllowsNull& GetAllowsNull() const { return Part<2>().Get(); }
    const CreateColumnDataSize& GetDataSize() const { return Part<3>().Get(); }
    const CreateColumnDefault& GetDefault() const { return Part<4>().Get(); }
    const CreateColumnCaseSensitive& GetCaseSensitive() const { return Part<5>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
