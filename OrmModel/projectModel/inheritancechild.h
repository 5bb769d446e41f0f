#pragma once

#include <OrmModel/projectModel/baseinheritancechild.h>

namespace OrmModel
{

// The model class of entity InheritanceChild.
class CInheritanceChild : public BaseObjects::CBaseInheritanceChild
{
public:
    CInheritanceChild() = default;
    CInheritanceChild(const CInheritanceChild& source) = default;
    ~CInheritanceChild() override = default;
};

} // namespace OrmModel
