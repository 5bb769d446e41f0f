/*
 * Derives a repository class that declares no lookups itself; what it can query is what
 * CNewProjectImporterBaseRepository gives it.
 */
#pragma once

#include <OrmModel/tblaConfiguration/basenewprojectimporterrepository.h>

namespace OrmModel
{

// The repository of CNewProjectImporter.
class CNewProjectImporterRepository : public BaseObjects::CNewProjectImporterBaseRepository
{
public:
    CNewProjectImporterRepository() = default;
    ~CNewProjectImporterRepository() override = default;
};

} // namespace OrmModel
