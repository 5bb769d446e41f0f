/*
 * Labels a text value "Name", giving the name of an index its own leaf type for slot 0 of
 * CreateIndex.
 */
#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The name of an index.
class CreateIndexName : public Quenta::Metadata::NammedStringObject
{
public:
    // Sets the label alone and leaves the initial value to the base class.
    CreateIndexName() : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Name"))
    {
    }
    explicit CreateIndexName(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Name"), value)
    {
    }
    CreateIndexName* Duplicate() const override { return new CreateIndexName(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
