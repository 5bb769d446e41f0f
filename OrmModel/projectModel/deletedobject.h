#pragma once

#include <OrmModel/projectModel/basedeletedobject.h>

namespace OrmModel
{

// The model class of entity DeletedObject.
class CDeletedObject : public BaseObjects::CBaseDeletedObject
{
public:
    CDeletedObject() = default;
    CDeletedObject(const CDeletedObject& source) = default;
    ~CDeletedObject() override = default;
};

} // namespace OrmModel
