#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The SQL join keyword of a join, such as "LEFT JOIN".
class JoinTableType : public Quenta::Metadata::NammedStringObject
{
public:
    JoinTableType()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"JoinType"))
    {
    }
    explicit JoinTableType(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"JoinType"), value)
    {
    }
    JoinTableType* Duplicate() const override { return new JoinTableType(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
