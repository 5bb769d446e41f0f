#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

namespace OrmModel
{
class CProject;
} // namespace OrmModel

namespace Logic
{

// A model object that belongs to one project (a project to itself).
class IOwnerProject
{
public:
    virtual ~IOwnerProject() = default;

    virtual OrmModel::TSingle<OrmModel::CProject> GetOwnerProject() const = 0;
};

} // namespace Logic
