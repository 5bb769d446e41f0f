// Opens project sessions for the console: imports a PHP application's model from its source
// directory into a new project, creates a new empty project session for a framework pair, and
// opens and saves project files.
#pragma once

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
class CGfsLoader;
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

class CNewProjectSessionController : public CQnOrmControllerBase
{
public:
    typedef String::CSmartString<wchar_t> TString;
    typedef boost::shared_ptr<Logic::CTblaProjectSession> TSession;

    explicit CNewProjectSessionController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CNewProjectSessionController() override;

    // What an import can refuse before it reads anything: a source that is no directory
    // ("Can't find directory [%ts]: " and the system's reason), one that can't be listed
    // ("Can't read directory [%ts]: " and the reason), an ORM or MVC name that no framework has.
    void CheckImportArguments(const wchar_t* ormName, const wchar_t* mvcName,
                              const Quenta::CFilePath& directory);
    // A null MVC name means no MVC framework. It fails as CheckImportArguments before any
    // session is made.
    TSession ImportProjectFromDirectory(const wchar_t* ormName, const wchar_t* mvcName,
                                        Quenta::CFilePath directory);
    // The second half of that import: the session's framework scans the directory and its
    // import reads the files found into the session's project.
    void ImportDirectoryIntoSession(const TSession& pSession, const Quenta::CFilePath& directory);
    // Over the application data archive.
    TSession CreateNewProjectSession(const wchar_t* ormName, const wchar_t* mvcName,
                                     TString directory, TString projectName, bool bApplyTemplates);
    TSession CreateNewProjectSession(XmlSerialization::IConfigurationLocator& locator,
                                     const wchar_t* ormName, const wchar_t* mvcName,
                                     TString directory, TString projectName, bool bApplyTemplates);
    // A missing file fails with "Can't find project [%ts]".
    TSession LoadProject(TString path);
    // One file with visual data, marked saved afterwards.
    void SaveProject(TSession pSession, TString path);

    // The application data archive, handed in by the application when its context is made; it
    // lives above this library. Not owned.
    void SetArchiveLoader(Quenta::CGfsLoader* pLoader) { m_pArchiveLoader = pLoader; }
    Quenta::CGfsLoader* GetArchiveLoader() const { return m_pArchiveLoader; }

private:
    // Fails with "Application data archive isn't loaded" without one.
    Quenta::CGfsLoader& ArchiveLoader() const;

    Quenta::CGfsLoader* m_pArchiveLoader = nullptr;
};

} // namespace Services
