#pragma once

#include <OrmModel/projectConfiguration/baseexternalimporter.h>

namespace OrmModel
{

// The model class of entity ExternalImporter.
class CExternalImporter : public BaseObjects::CBaseExternalImporter
{
public:
    CExternalImporter() = default;
    CExternalImporter(const CExternalImporter& source) = default;
    ~CExternalImporter() override = default;
};

} // namespace OrmModel
