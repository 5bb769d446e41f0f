#pragma once

#include <OrmModel/projectConfiguration/baseimportexportformat.h>

namespace OrmModel
{

// The model class of entity ImportExportFormat.
class CImportExportFormat : public BaseObjects::CBaseImportExportFormat
{
public:
    CImportExportFormat() = default;
    CImportExportFormat(const CImportExportFormat& source) = default;
    ~CImportExportFormat() override = default;
};

} // namespace OrmModel
