#pragma once

#include <OrmModel/tblaConfiguration/basenewprojectimporter.h>

namespace OrmModel
{

// The model class of entity NewProjectImporter.
class CNewProjectImporter : public BaseObjects::CBaseNewProjectImporter
{
public:
    CNewProjectImporter() = default;
    CNewProjectImporter(const CNewProjectImporter& source) = default;
    ~CNewProjectImporter() override = default;
};

} // namespace OrmModel
