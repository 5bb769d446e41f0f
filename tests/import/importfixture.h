// The import road below the command line, for the importers' fixture applications: the built
// archive's catalogue and the configuration of a framework pair, a new project session, then
// the scan and the import of the project script service. The project document that the import
// hands to the project loader is recorded as it was at that moment.
#pragma once

#include "Services/servicestestsupport.h"

#include <Services/ProjectSession/projectsessionscriptservice.h>

#include <Logic/tblaProjectSession/iprojectserializer.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnSettings/settings.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Diagram
{
namespace ERD
{
class CModel;
}
namespace Extension
{
class CManagerEditorTbla;
}
} // namespace Diagram

namespace ImportTest
{

using ServicesTest::Narrow;
using ServicesTest::TString;
using ServicesTest::Wide;

// The Qt application object that script engines and diagrams need, made once.
void EnsureApplication();

// Tolvi.gfs of the build.
std::string ArchivePath();
// data/gfs/files of the checkout: the archive's entries in source form.
std::string ArchiveFilesFolder();
// The benchmark's application generator of the build.
std::string BenchmarkGenerator();
inline std::string StylesheetFolder() { return ArchiveFilesFolder() + "/stylesheets"; }
// tests/data/import/<framework>.
std::string FixtureFolder(const std::string& framework);
// The archive's stylesheet of that name run on a document of the text, as the import runs it;
// null where the text or the stylesheet does not load, or the run gives no document.
boost::shared_ptr<Quenta::CXmlManipulator> TransformText(const std::string& stylesheet,
                                                         const std::string& text);

// Records every project file that a script loads, with its bytes; a load step set by the test
// then reads it into the session.
class CRecordingSerializer : public Logic::IProjectSerializer
{
public:
    typedef std::function<void(const boost::shared_ptr<Logic::CTblaProjectSession>&,
                               const Quenta::CFilePath&)>
        TLoad;

    bool LoadProjectFromFile(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                             const Quenta::CFilePath& file, bool bUpdate) override;

    std::vector<std::string> documents;
    std::vector<bool> updates;
    TLoad load;
};

// The lines of the "operation" and "status" sources while it lives, whether the program traced
// them itself or a script sent them by name, with the warnings for standard error in their
// place among them; and apart, the lines for standard output. Line ends are cut off.
class CProgressRecorder : public Quenta::MessageCenter::IMessageOutput
{
public:
    CProgressRecorder();
    ~CProgressRecorder() override;
    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override;

    std::vector<std::string> lines;
    // Of the lines, those that went to standard error.
    std::vector<std::string> warnings;
    std::vector<std::string> printed;

private:
    // Appends each message to its lists.
    class CSink : public Quenta::MessageCenter::IMessageOutput
    {
    public:
        explicit CSink(std::vector<std::string>& first, std::vector<std::string>* pSecond)
            : m_first(first), m_pSecond(pSecond)
        {
        }
        void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override;

    private:
        std::vector<std::string>& m_first;
        std::vector<std::string>* m_pSecond;
    };

    CSink m_errors{warnings, &lines};
    CSink m_output{printed, nullptr};
};

// What one scan and import gave.
struct stImportRun {
    std::vector<std::string> files;
    std::vector<std::string> progress;
    // Of the progress, the warnings (standard error) and the user's lines (standard output).
    std::vector<std::string> warnings;
    std::vector<std::string> printed;
    ServicesTest::stFailure failure;
    // Of a failure: where it happened (the file, for the XML layer) and the whole report.
    std::string location;
    std::string diagnostic;
    std::string scanFailure;
    // The documents the import loaded: one for an import that reached its end.
    std::vector<std::string> documents;
};

class CImportFixture
{
public:
    CImportFixture();
    CImportFixture(const CImportFixture&) = delete;
    CImportFixture& operator=(const CImportFixture&) = delete;
    ~CImportFixture();

    // Scans the folder with the pair's scanner and imports what it found into a new project.
    stImportRun Run(const std::string& directory, const wchar_t* orm, const wchar_t* mvc);
    // From now on the recorded documents are also read into the session's project by the
    // project preloader and loader, as a project file is opened.
    void LoadDocuments();
    // The model of the session's project as sorted lines, one per object ("entity|...",
    // "field|...", ...), every occurrence of the folder in a path written as the placeholder.
    std::vector<std::string> ModelDump(const std::string& folder = std::string(),
                                       const std::string& placeholder = std::string());
    // The same of any project.
    std::vector<std::string> ModelDump(long projectId, const std::string& folder,
                                       const std::string& placeholder);
    // Saves the session's project as one file at the path (bytes), then opens that file as a
    // new project of the session's configuration; its id.
    long SaveAndOpenAgain(const std::string& path);

    // Imports the files (paths as bytes) without a scan.
    stImportRun Import(const std::vector<std::string>& files, const wchar_t* orm,
                       const wchar_t* mvc);

    ServicesTest::CModelDatabase& Database() { return *m_pDatabase; }
    Quenta::Orm::IOrmEntityManager& Manager() { return m_pDatabase->EntityManager(); }
    bool NothingPending();
    boost::shared_ptr<Logic::CTblaProjectSession> Session() const { return m_pSession; }
    boost::shared_ptr<CRecordingSerializer> Serializer() const { return m_pSerializer; }
    XmlSerialization::IConfigurationLocator& Locator() { return *m_pLocator; }
    Quenta::CGfsLoader& ArchiveLoader() { return *m_pLoader; }

private:
    void CreateSession(const wchar_t* orm, const wchar_t* mvc);
    void RunImport(Services::CProjectSessionScriptService::TFileList& files, stImportRun& run);
    template <class TCall> void Capture(stImportRun& run, TCall call);

    Quenta::CSettings m_settings;
    Quenta::CGfsEncoderDecoredCryptoppAES m_aes;
    std::unique_ptr<Quenta::CGfsLoader> m_pLoader;
    std::unique_ptr<ServicesTest::CModelDatabase> m_pDatabase;
    std::unique_ptr<XmlSerialization::CGfsConfigurationLocator> m_pLocator;
    boost::shared_ptr<CRecordingSerializer> m_pSerializer;
    boost::shared_ptr<Logic::CTblaProjectSession> m_pSession;
    bool m_bLoadDocuments = false;
};

// The document as the XML layer writes it again, every occurrence of the folder replaced by
// the placeholder, so that documents of runs in different folders compare.
std::string Normalised(const std::string& document, const std::string& folder = std::string(),
                       const std::string& placeholder = std::string());

// Loads the diagram of the fixture's project into the model, read only and with the diagram
// images registered, as the export road does; the editor takes the model.
void LoadDiagram(CImportFixture& fixture, Diagram::Extension::CManagerEditorTbla& editor,
                 Diagram::ERD::CModel* model);

// A copy of a fixture folder in a temporary folder of its own, removed with the object.
class CFixtureCopy
{
public:
    // folderName is the name of the copy's root folder, as bytes.
    CFixtureCopy(const std::string& fixture, const std::string& folderName);
    CFixtureCopy(const CFixtureCopy&) = delete;
    CFixtureCopy& operator=(const CFixtureCopy&) = delete;
    ~CFixtureCopy();

    // The copy's root, as bytes.
    const std::string& Path() const { return m_path; }
    // Renames a folder below the root (relative paths as bytes).
    void Rename(const std::string& from, const std::string& to);

private:
    std::string m_base;
    std::string m_path;
};

// An application folder of its own in TMPDIR, removed with the object, for a test that writes
// its application's files itself.
class CApplicationFolder
{
public:
    CApplicationFolder();
    CApplicationFolder(const CApplicationFolder&) = delete;
    CApplicationFolder& operator=(const CApplicationFolder&) = delete;
    ~CApplicationFolder();

    // Writes the bytes into the file below the folder (folders made as needed); its path.
    std::string Write(const std::string& relative, const std::string& bytes) const;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The line that ends an import on standard output: files read, files skipped and warnings given
// (the skips among them).
inline std::string EndLine(int read, int skipped, int warnings)
{
    return "Read [" + std::to_string(read) + "] files, skipped [" + std::to_string(skipped) +
           "], [" + std::to_string(warnings) + "] warnings.";
}

// A path of bytes as the program names it (bytes that are not UTF-8 as their private-use
// characters), in UTF-8.
std::string ProgramText(const std::string& bytes);

} // namespace ImportTest
