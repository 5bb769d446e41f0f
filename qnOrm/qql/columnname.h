#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// A column named by a pair, a key or an index.
class ColumnName : public Quenta::Metadata::NammedStringObject
{
public:
    ColumnName() : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Column")) {}
    explicit ColumnName(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Column"), value)
    {
    }
    // A column leaf under another name (the two columns of a column pair).
    ColumnName(const String::CSmartString<wchar_t>& name,
               const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(name, value)
    {
    }
    ColumnName* Duplicate() const override { return new ColumnName(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
