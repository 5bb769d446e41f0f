#pragma once

#include <qnOrm/qql/tenmindextype.h>

#include <qnCore/qnDataStructures/metadata/nammedenumobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The kind of an index, printed "UNIQUE" or "INDEX".
class CreateIndexType : public Quenta::Metadata::NammedEnumObject<TenmIndexType>
{
public:
    explicit CreateIndexType(TenmIndexType type = enmIndexTypeIndex)
        : Quenta::Metadata::NammedEnumObject<TenmIndexType>(String::CSmartString<wchar_t>(L"Type"),
                                                            type)
    {
    }
    CreateIndexType* Duplicate() const override { return new CreateIndexType(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
