#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The table of a create or drop command.
class CreateTableName : public Quenta::Metadata::NammedStringObject
{
public:
    CreateTableName()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Table"))
    {
    }
    explicit CreateTableName(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Table"), value)
    {
    }
    CreateTableName* Duplicate() const override { return new CreateTableName(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
