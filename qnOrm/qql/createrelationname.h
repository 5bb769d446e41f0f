/*
 * Labels a text value "Name", giving the constraint name its own leaf type for slot 0 of
 * CreateRelation.
 */
#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The constraint name of a relation.
class CreateRelationName : public Quenta::Metadata::NammedStringObject
{
public:
    // Sets the label alone; the initial value comes from the base class.
    CreateRelationName()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Name"))
    {
    }
    explicit CreateRelationName(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Name"), value)
    {
    }
    CreateRelationName* Duplicate() const override { return new CreateRelationName(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
