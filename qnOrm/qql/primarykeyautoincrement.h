#pragma once

#include <qnCore/qnDataStructures/metadata/nammedboolobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Whether the database generates the key value.
class PrimaryKeyAutoincrement : public Quenta::Metadata::NammedBoolObject
{
public:
    explicit PrimaryKeyAutoincrement(bool value = false)
        : Quenta::Metadata::NammedBoolObject(String::CSmartString<wchar_t>(L"AutoIncrement"), value)
    {
    }
    PrimaryKeyAutoincrement* Duplicate() const override
    {
        return new PrimaryKeyAutoincrement(*this);
    }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
