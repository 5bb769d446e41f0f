#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The direction of an ORDER BY entry: "ASC" or "DESC".
class OrderByDirection : public Quenta::Metadata::NammedStringObject
{
public:
    OrderByDirection()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"OrderDirection"))
    {
    }
    explicit OrderByDirection(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"OrderDirection"),
                                               value)
    {
    }
    OrderByDirection* Duplicate() const override { return new OrderByDirection(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
