#pragma once

#include <OrmModel/projectConfiguration/basescriptfilerepository.h>

#include <vector>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

class CProjectCfg;
class CScriptFile;

// The repository of CScriptFile.
class CScriptFileRepository : public BaseObjects::CScriptFileBaseRepository
{
public:
    CScriptFileRepository() = default;
    ~CScriptFileRepository() override = default;

    // The entry of that name in the configuration, created, named, linked and attached when
    // there is none; never empty.
    TSingle<CScriptFile> GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                     String::CSmartString<wchar_t> name);
    // The worker of GetOrCreate over this class's repository of the entity manager.
    static Quenta::Orm::COrmObjectSingleContainer
    GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager, String::CSmartString<wchar_t> name,
                      TSingle<CProjectCfg> projectCfg);
    // The names of the script files of the configuration with that id; throws "Invalid
    // ProjectCfgId [%d]" when there is none.
    std::vector<String::CSmartString<wchar_t>> GetListOfScriptFiles(long projectCfgId);
    // The names of the configuration's script files in the order of its collection.
    std::vector<String::CSmartString<wchar_t>> GetScriptFileNames(TSingle<CProjectCfg> projectCfg);
};

} // namespace OrmModel
