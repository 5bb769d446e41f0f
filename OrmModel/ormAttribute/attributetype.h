#pragma once

#include <OrmModel/ormAttribute/baseattributetype.h>

namespace Logic
{
class COrmAttributeDataType;
} // namespace Logic

namespace OrmModel
{

// The type of an ORM attribute: a node of its configuration's tree of attribute types.
class CAttributeType : public BaseObjects::CBaseAttributeType
{
public:
    CAttributeType() = default;
    CAttributeType(const CAttributeType& source) = default;
    ~CAttributeType() override = default;

    // The class and type texts as a data type; throws for texts the data type does not know.
    Logic::COrmAttributeDataType GetDataType() const;
    // A parent gives this type its configuration first; an empty container only unlinks the
    // present parent and keeps the configuration.
    void SetParentAttributeType(TSingle<CAttributeType> parent);
    // The names from the topmost ancestor down to this type, joined by "/".
    String::CSmartString<wchar_t> GetFullPath() const;
};

} // namespace OrmModel
