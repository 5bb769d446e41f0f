#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The QQL type word of a column definition.
class CreateColumnDataType : public Quenta::Metadata::NammedStringObject
{
public:
    CreateColumnDataType()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"DataType"))
    {
    }
    explicit CreateColumnDataType(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"DataType"), value)
    {
    }
    CreateColumnDataType* Duplicate() const override { return new CreateColumnDataType(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
