// The bridge between a project session and its configuration's scripts: the script session
// with the script files loaded, script functions run by name or type, the file scan, the
// import, external importers and module information.
#pragma once

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnString/smartstring.h>

#include <QtCore/QList>
#include <QtScript/QScriptValue>

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>

namespace OrmModel
{
class CProjectCfg;
} // namespace OrmModel

namespace Quenta
{
class CGfsLoader;
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
namespace Services
{
class CDatapack;
} // namespace Services
} // namespace Quenta

namespace XmlSerialization
{
class IConfigurationLocator;
} // namespace XmlSerialization

namespace Logic
{
class CTblaProjectSession;
} // namespace Logic

namespace Services
{

class CProjectSessionScriptService : public Quenta::Services::CService
{
public:
    typedef String::CSmartString<wchar_t> TString;
    typedef std::list<Quenta::CFilePath> TFileList;
    typedef std::map<TString, TString> TStringMap;

    // A new script session, the caller's, with the configuration's four function names and
    // every script file loaded; on a failure nothing is left behind.
    Logic::CTblaProjectScriptSession*
    CreateScriptSession(Quenta::Orm::IOrmEntityManager& entityManager,
                        XmlSerialization::IConfigurationLocator& locator,
                        Quenta::CGfsLoader* pArchiveLoader,
                        OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg);
    // Each script file of the configuration in order: located, taken only from the application
    // archive, read as UTF-8, syntax-checked and evaluated. The first failure stops the loading.
    void LoadTabulaScripts(Quenta::Orm::IOrmEntityManager& entityManager,
                           XmlSerialization::IConfigurationLocator& locator,
                           Logic::CTblaProjectScriptSession* pSession,
                           OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg);

    // A global function of the engine called with the arguments. An error value, an uncaught
    // exception and a failure a binding stored all fail the call.
    QScriptValue ExecuteScriptFunction(Logic::CTblaProjectScriptSession* pSession,
                                       const TString& name, QList<QScriptValue>& arguments);
    QScriptValue ExecuteScriptFunction(Logic::CTblaProjectScriptSession* pSession,
                                       const TString& name);
    QScriptValue ExecuteScriptFunction(Logic::CTblaProjectScriptSession* pSession,
                                       Logic::TenmScriptType type);

    // The file scanner over the directory: an array gives its elements, any other value one
    // path, null and undefined none.
    bool ScanForOrmSchemaFiles(Logic::CTblaProjectScriptSession* pSession,
                               const Quenta::CFilePath& directory, TFileList& files);
    // The import function with the project object and the files. The project's file name is
    // put back and everything committed afterwards; a failure discards what was pending.
    bool ImportOrmSchemaFiles(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                              TFileList& files);
    // The import function of the configuration's external importer of that name.
    bool ImportProjectFromExternal(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                                   const TString& importerName, const Quenta::CFilePath& path);
    // The module-information function with the two paths; the properties of the object it
    // answers are added to the map.
    bool GetModuleInfo(Logic::CTblaProjectScriptSession* pSession, const Quenta::CFilePath& first,
                       const Quenta::CFilePath& second, TStringMap& info);

    // True when the configuration has an export function; otherwise false with the message
    // naming the ORM framework and bConfigurable false. Both are left alone on true.
    bool TestIfProjectCanBeExported(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                                    TString& message, bool& bConfigurable);
    // The export function with the project object, the directory and the flag; its report goes
    // into the datapack when one is given.
    bool ExportProject(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                       const Quenta::CFilePath& directory, bool bFlag,
                       Quenta::Services::CDatapack* pDatapack);
    // One row for each object-valued property of the result: the file, its path relative to the
    // directory, the status with its caption, sort key and background colours.
    void ConvertExportScriptResultToDatapack(const Quenta::CFilePath& directory,
                                             QScriptValue& result,
                                             Quenta::Services::CDatapack& datapack);

private:
    // Runs the function with the project object first; restores the file name and commits.
    void RunProjectFunction(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                            const TString& function, const QScriptValue& argument);
};

// ImportOrmSchemaFiles of a service made for the one call.
bool ImportOrmSchemaFiles(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                          CProjectSessionScriptService::TFileList& files);
// ExportProject of a service made for the one call.
bool ExportProject(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                   const Quenta::CFilePath& directory, bool bFlag,
                   Quenta::Services::CDatapack* pDatapack);

} // namespace Services
