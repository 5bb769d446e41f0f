#pragma once

#include <OrmModel/projectConfiguration/basescriptfilerepository.h>

namespace OrmModel
{

// The repository of CScriptFile.
class CScriptFileRepository : public BaseObjects::CScriptFileBaseRepository
{
public:
    CScriptFileRepository() = default;
    ~CScriptFileRepository() override = default;
};

} // namespace OrmModel
