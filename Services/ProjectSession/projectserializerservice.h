// The service front for project files: opens a file into a new or an existing session, saves a
// session's project to a file or into a document, attaches module files to an open project,
// tells whether a project can be exported and prepares the export results datapack. It is also
// the project serializer that the script sessions hand to the project script object.
#pragma once

#include <Logic/tblaProjectSession/iprojectserializer.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <list>

namespace OrmModel
{
class CProjectCfg;
} // namespace OrmModel

namespace Quenta
{
class CGfsLoader;
class CXmlManipulator;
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
class CProjectPreloader;
class IConfigurationLocator;
} // namespace XmlSerialization

namespace Logic
{
class CTblaProjectSession;
} // namespace Logic

namespace Services
{

class CProjectSerializerService : public Quenta::Services::CService,
                                  public Logic::IProjectSerializer
{
public:
    typedef String::CSmartString<wchar_t> TString;
    typedef boost::shared_ptr<Logic::CTblaProjectSession> TSession;
    typedef std::list<Quenta::CFilePath> TFileList;

    CProjectSerializerService() = default;
    ~CProjectSerializerService() override;

    // The project file with its module files, loaded into the session's project (a new project
    // of the session's configuration when it has none).
    bool LoadProjectFromFile(const TSession& pSession, const Quenta::CFilePath& file,
                             bool bUpdate) override;
    bool LoadReadProject(const TSession& pSession, const Quenta::CFilePath& file,
                         Quenta::CXmlManipulator& read, bool bUpdate) override;
    // A new session with the configuration that the file's root names ("Without ORM" and
    // "Without MVC" for a missing name), its project loaded and marked not modified.
    TSession OpenProjectSession(Quenta::Orm::IOrmEntityManager& entityManager,
                                XmlSerialization::IConfigurationLocator& locator,
                                Quenta::CFilePath file, Quenta::CGfsLoader* pArchiveLoader,
                                bool bUpdate);
    // A new session of the given configuration with the file loaded; the modified flag stays as
    // the load left it.
    TSession
    OpenProjectSessionWithConfiguration(XmlSerialization::IConfigurationLocator& locator,
                                        OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
                                        Quenta::CFilePath file, Quenta::CGfsLoader* pArchiveLoader,
                                        bool bUpdate);

    // bKeepStoragePaths is the one-file save: every module inline in the project file.
    // bMarkSaved clears the modified flag after writing.
    bool SaveProject(const TSession& pSession, const Quenta::CFilePath& file,
                     bool bWithAttributeTypeDetails, bool bKeepStoragePaths, bool bSaveVisualData,
                     bool bMarkSaved) override;
    bool SaveProjectToItsFile(const TSession& pSession);
    // The saver's mode bits; the project is marked not modified afterwards.
    bool SaveProjectToDocument(const TSession& pSession, Quenta::CXmlManipulator& document,
                               unsigned char options);

    // Module files merged into the open project after the framework check ("mvc-orm") and the
    // project check ("path"), both raised as validator results before anything is loaded. An
    // empty list changes nothing.
    bool AttachExternalModuleFiles(const TSession& pSession, TFileList& files);
    bool AttachExternalModuleFile(const TSession& pSession, const TString& path);

    // False with a message when the configuration has no export function (bConfigurable false)
    // or no module has both an export format and an export path (bConfigurable true).
    bool TestIfProjectCanBeExported(const TSession& pSession, TString& message,
                                    bool& bConfigurable);
    // Columns "filename", "relativeFilename", "status", "statusCaption", "sortorder".
    void PrepareExportResultsDatapack(Quenta::Services::CDatapack& datapack);

    // The preloaded document into the session's project, or into a new project of the session's
    // configuration, flushed; the session then refers to it.
    bool LoadProjectIntoSession(const TSession& pSession,
                                XmlSerialization::CProjectPreloader& preloader);
    // A copy of the document, without its root's attributes and ORM attributes, loaded into the
    // session; bUpdate migrates the copy first.
    bool LoadProjectFromDocument(const TSession& pSession, Quenta::CXmlManipulator& document,
                                 bool bUpdate);
    // Every attribute of the root and its first "orm-attributes" child removed.
    bool StripProjectRootElement(Quenta::CXmlManipulator& document);
    // The flag cleared in the database and in memory, with no commit of the unit of work.
    void ResetProjectModifiedFlag(const TSession& pSession);
};

} // namespace Services
