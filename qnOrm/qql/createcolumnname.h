/*
 * Labels a text value "Column", so that the name of a column definition is a leaf type of its own
 * in the container's slot.
 */
#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The name of a column definition.
class CreateColumnName : public Quenta::Metadata::NammedStringObject
{
public:
    // Passes only the label; the initial value is left to the base class.
    CreateColumnName()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Column"))
    {
    }
    explicit CreateColumnName(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Column"), value)
    {
    }
    CreateColumnName* Duplicate() const override { return new CreateColumnName(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
