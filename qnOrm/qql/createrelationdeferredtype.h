#pragma once

#include <qnCore/qnDataStructures/metadata/nammedboolobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Whether a relation's constraint is checked at commit.
class CreateRelationDeferredType : public Quenta::Metadata::NammedBoolObject
{
public:
    explicit CreateRelationDeferredType(bool value = false)
        : Quenta::Metadata::NammedBoolObject(String::CSmartString<wchar_t>(L"Deferred"), value)
    {
    }
    CreateRelationDeferredType* Duplicate() const override
    {
        return new CreateRelationDeferredType(*this);
    }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
