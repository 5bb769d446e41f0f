#pragma once

#include <OrmModel/ormAttribute/baseattributetype.h>

namespace OrmModel
{

// The model class of entity AttributeType.
class CAttributeType : public BaseObjects::CBaseAttributeType
{
public:
    CAttributeType() = default;
    CAttributeType(const CAttributeType& source) = default;
    ~CAttributeType() override = default;
};

} // namespace OrmModel
