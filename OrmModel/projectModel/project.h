#pragma once

#include <OrmModel/projectModel/baseproject.h>

namespace OrmModel
{

// The model class of entity Project.
class CProject : public BaseObjects::CBaseProject
{
public:
    CProject() = default;
    CProject(const CProject& source) = default;
    ~CProject() override = default;
};

} // namespace OrmModel
