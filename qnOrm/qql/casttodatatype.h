#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The QQL type word a cast converts to.
class CastToDataType : public Quenta::Metadata::NammedStringObject
{
public:
    CastToDataType()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"DataType"))
    {
    }
    explicit CastToDataType(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"DataType"), value)
    {
    }
    CastToDataType* Duplicate() const override { return new CastToDataType(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
