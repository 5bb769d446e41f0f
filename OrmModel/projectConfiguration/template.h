#pragma once

#include <OrmModel/projectConfiguration/basetemplate.h>

namespace OrmModel
{

// The model class of entity Template.
class CTemplate : public BaseObjects::CBaseTemplate
{
public:
    CTemplate() = default;
    CTemplate(const CTemplate& source) = default;
    ~CTemplate() override = default;
};

} // namespace OrmModel
