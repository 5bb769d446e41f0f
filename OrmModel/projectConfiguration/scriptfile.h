#pragma once

#include <OrmModel/projectConfiguration/basescriptfile.h>

namespace OrmModel
{

// The model class of entity ScriptFile.
class CScriptFile : public BaseObjects::CBaseScriptFile
{
public:
    CScriptFile() = default;
    CScriptFile(const CScriptFile& source) = default;
    ~CScriptFile() override = default;
};

} // namespace OrmModel
