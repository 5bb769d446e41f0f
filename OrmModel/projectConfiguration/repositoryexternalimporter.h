/*
 * Gives external importers a repository class of their own, with no data members beyond those of
 * the base.
 */
#pragma once

#include <OrmModel/projectConfiguration/baseexternalimporterrepository.h>

namespace OrmModel
{

// The repository of CExternalImporter.
class CExternalImporterRepository : public BaseObjects::CExternalImporterBaseRepository
{
public:
    CExternalImporterRepository() = default;
    ~CExternalImporterRepository() override = default;
};

} // namespace OrmModel
