/*
 * Gives import and export formats a repository class of their own, adding no data members to the
 * base.
 */
#pragma once

#include <OrmModel/projectConfiguration/baseimportexportformatrepository.h>

namespace OrmModel
{

// The repository of CImportExportFormat.
class CImportExportFormatRepository : public BaseObjects::CImportExportFormatBaseRepository
{
public:
    CImportExportFormatRepository() = default;
    ~CImportExportFormatRepository() override = default;
};

} // namespace OrmModel
