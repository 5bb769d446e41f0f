#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The column name of an object name.
class ObjectNameSecondPart : public Quenta::Metadata::NammedStringObject
{
public:
    ObjectNameSecondPart()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"second"))
    {
    }
    explicit ObjectNameSecondPart(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"second"), value)
    {
    }
    ObjectNameSecondPart* Duplicate() const override { return new ObjectNameSecondPart(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
