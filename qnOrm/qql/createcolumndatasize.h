#pragma once

#include <qnCore/qnDataStructures/metadata/nammedsizeobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The size of a defined column; 4294967295 for none.
class CreateColumnDataSize : public Quenta::Metadata::NammedSizeObject
{
public:
    explicit CreateColumnDataSize(unsigned int value = kNullValue)
        : Quenta::Metadata::NammedSizeObject(String::CSmartString<wchar_t>(L"DataSize"), value)
    {
    }
    CreateColumnDataSize* Duplicate() const override { return new CreateColumnDataSize(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
