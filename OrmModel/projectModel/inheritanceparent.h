#pragma once

#include <OrmModel/projectModel/baseinheritanceparent.h>

namespace OrmModel
{

// The model class of entity InheritanceParent.
class CInheritanceParent : public BaseObjects::CBaseInheritanceParent
{
public:
    CInheritanceParent() = default;
    CInheritanceParent(const CInheritanceParent& source) = default;
    ~CInheritanceParent() override = default;
};

} // namespace OrmModel
