#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The table of an insert, update or delete command.
class CommandTableName : public Quenta::Metadata::NammedStringObject
{
public:
    CommandTableName()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Table"))
    {
    }
    explicit CommandTableName(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Table"), value)
    {
    }
    CommandTableName* Duplicate() const override { return new CommandTableName(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
