#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The table alias or table name of an object name.
class ObjectNameFirstPart : public Quenta::Metadata::NammedStringObject
{
public:
    ObjectNameFirstPart()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"first"))
    {
    }
    explicit ObjectNameFirstPart(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"first"), value)
    {
    }
    ObjectNameFirstPart* Duplicate() const override { return new ObjectNameFirstPart(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
