/*
 * Turns a project of the model database into XML texts and, for a save to disk, replaces the files
 * that hold them. The public save methods all run SaveTblaProjectInternal, which caches the
 * attributes, builds the root, adds project, modules and visual data, and appends the project's
 * text to the file list last. Only SaveTblaProject passes that list on to WriteFiles, which checks
 * all targets, writes all new files and then commits them in list order. The mode bits decide
 * whether modules stay inline and whether visual data is written.
 */
#include <Logic/xmlSerialization/projectSaver/projectsaver.h>

#include <Logic/xmlSerialization/projectUpdater/projectupdater.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/repositoryattribute.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/replacingfile.h>
#include <qnCore/qnServices/controller/applicationaccess.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace XmlSerialization
{

namespace
{

typedef CProjectSaver::WString WString;

// The version this release writes when no application object is registered (tests, tools).
const wchar_t* const kDefaultApplicationVersion = L"1.0.2.18";

WString Translated(const Quenta::stLocationInfo& location, const wchar_t* text)
{
    return Quenta::CTranslations::Instance().Translate(location, text);
}

void TraceTo(const char* source, const WString& text)
{
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), source, L"%ts", text.c_str());
}

// The format must hold exactly one %ts, since a single argument is passed. Callers rely on it not
// returning and carry on below without an else.
[[noreturn]] void ThrowSaveError(const wchar_t* format, const wchar_t* argument)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(format, argument));
}

// The path with symbolic links of its existing part resolved, so that a link to a folder
// elsewhere counts as elsewhere.
std::wstring RealPath(const Quenta::CFilePath& path)
{
    // The overload with an error code reports failure instead of throwing; the path as given is
    // then used, only normalised. If /p/mods links to /shared, /p/mods/a.xml becomes
    // /shared/a.xml, even when a.xml doesn't exist yet.
    boost::system::error_code error;
    const boost::filesystem::path real =
        boost::filesystem::weakly_canonical(path.GetFileSystemPath(), error);
    Quenta::CFilePath result = error ? path : Quenta::CFilePath(real);
    result.NormalizePath();
    return result.c_str();
}

// A plain text comparison, so both paths have to come from RealPath. The closing "/" keeps
// neighbours apart: /work/app becomes /work/app/, which /work/app2/a.xml doesn't start with. The
// folder itself doesn't count as inside.
bool IsInsideFolder(const std::wstring& folder, const std::wstring& path)
{
    const std::wstring prefix = folder.empty() || folder.back() != L'/' ? folder + L"/" : folder;
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

// A file this save may replace outside the project's folder: a module file of this format.
bool IsModuleFile(const Quenta::CFilePath& path)
{
    // A missing file gives false as well, so a save can replace a module file outside the folder
    // but not create one there.
    if (Quenta::CFileHelper::GetPathType(path) != Quenta::CFileHelper::PATH_TYPE_FILE)
        return false;
    try {
        Quenta::CXmlManipulator document;
        if (!document.LoadFromFile(path.c_str()))
            return false;
        const boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
        if (!root || root->GetName() != L"tabula")
            return false;
        const boost::shared_ptr<Quenta::CXmlElement::ElementList> modules =
            root->GetChildElements(L"module");
        // Exactly one module is required: a root with none or with two is refused.
        return modules && modules->GetCount() == 1;
    } catch (const std::exception&) {
        // A file that can't be read as XML is no module file; the caller then refuses the target
        // instead of failing with a parser error.
        return false;
    }
}

// One file of a save on its way through WriteFiles. The checking pass sets target and bytes, and
// file stays null until the writing pass. If an exception ends the save, destroying the entries
// drops the files not yet committed.
struct stStagedFile {
    Quenta::CFilePath target;
    // Written and not yet in place; dropped unfinished, it leaves the old file.
    std::unique_ptr<Quenta::CReplacingFile> file;
    String::CSmartString<char> bytes;
};

[[noreturn]] void ThrowWriteError(const stStagedFile& entry, const wchar_t* reason)
{
    QN_THROW(Quenta::exception(true)
             << Quenta::MakeErrorMessage(L"Can't write file [%ts]. Error: %ts",
                                         entry.target.c_str(), reason));
}

} // namespace

// The entity manager is kept by reference and must outlive the saver.
CProjectSaver::CProjectSaver(Quenta::Orm::IOrmEntityManager& entityManager,
                             OrmModel::TSingle<OrmModel::CProject> project, int mode)
    : m_entityManager(entityManager), m_project(project),
      m_attributeCache(new Quenta::SmartObject3::CNonUniformHeapContainer<
                       Quenta::SmartObject3::CMemoryManagerGraphImpl>()),
      m_mode(mode), m_visualSerializer(entityManager)
{
    TraceTo("operation", Translated(QN_LOCATION_INFO(), L"Saving Tabula  project"));
}

CProjectSaver::~CProjectSaver() = default;

// Falls back to the built-in version in three cases: no application is registered, the registered
// one is of another class, or its version text is empty.
CProjectSaver::WString CProjectSaver::GetApplicationVersionText()
{
    if (Quenta::IApplicationAccess::HasInstance()) {
        Quenta::CApplication* pApplication =
            dynamic_cast<Quenta::CApplication*>(&Quenta::IApplicationAccess::Instance());
        if (pApplication != nullptr) {
            const WString version = pApplication->GetApplicationVersion();
            if (!version.IsNullOrEmpty())
                return version;
        }
    }
    return WString(kDefaultApplicationVersion);
}

void CProjectSaver::SaveTblaProject(const Quenta::CFilePath& path)
{
    TraceTo("status", Translated(QN_LOCATION_INFO(), L"Serializing project to XML files"));
    TFileList files;
    {
        // The block ends the life of the XML tree before anything is written; from there on only
        // the texts in files are needed.
        Quenta::CXmlManipulator document;
        SaveTblaProjectInternal(document, files);
    }
    WriteFiles(files, path);
}

void CProjectSaver::SaveTblaProjectToDocument(Quenta::CXmlManipulator& document)
{
    // The flag is added for this call only and the old mode restored on both ways out, so a later
    // save with this object still splits its files as first asked. Mode 4 becomes 6 here and 4
    // again afterwards. The texts in files are dropped, as the result is the document itself.
    const int mode = m_mode;
    m_mode |= SaveAsOneFile;
    try {
        TFileList files;
        SaveTblaProjectInternal(document, files);
    } catch (...) {
        m_mode = mode;
        throw;
    }
    m_mode = mode;
}

void CProjectSaver::SaveTblaProjectToFileList(TFileList& files)
{
    Quenta::CXmlManipulator document;
    SaveTblaProjectInternal(document, files);
}

void CProjectSaver::SaveTblaProjectInternal(Quenta::CXmlManipulator& document, TFileList& files)
{
    PreSaveOptimizations();
    CreateRootElement(document);
    const TElement root = document.GetRootElement();
    SaveProject(root);
    SaveModules(files, root, (m_mode & SaveAsOneFile) != 0);
    // The attributes are released once the modules are done. An empty container replaces the old
    // one instead of a null pointer, because the next PreSaveOptimizations adds to it without a
    // check.
    m_attributeCache.reset(new Quenta::SmartObject3::CNonUniformHeapContainer<
                           Quenta::SmartObject3::CMemoryManagerGraphImpl>());
    if ((m_mode & SaveWithoutVisualData) == 0) {
        TraceTo("status", Translated(QN_LOCATION_INFO(), L"Saving visual data"));
        m_visualSerializer.SaveProjectVisualData(root);
    }
    // Must stay the last step: the text is taken from the tree as it stands now, so anything added
    // to root later would be lost. The empty path marks the project file for WriteFiles, and its
    // place at the end of the list makes it the last to be committed.
    AddXmlFileToList(files, document, WString(L""));
}

// Fetches the attributes of the whole project with one repository call and holds them while
// project and modules are saved. A project without attributes leaves the cache empty.
void CProjectSaver::PreSaveOptimizations()
{
    TraceTo("status", Translated(QN_LOCATION_INFO(), L"Caching all attributes"));
    OrmModel::TCollection<OrmModel::CAttribute> attributes =
        OrmModel::FetchRepository<OrmModel::CAttributeRepository>(m_entityManager)
            .GetAllByProject(m_project);
    for (unsigned int i = 0; i < attributes.GetCount(); ++i)
        m_attributeCache->Add(attributes.Get(i).Get());
}

void CProjectSaver::CreateRootElement(Quenta::CXmlManipulator& document)
{
    // IsModuleFile looks for the same root name in files outside the project's folder, so the two
    // must change together.
    document.CreateNewDocument(L"tabula");
    const TElement root = document.GetRootElement();
    root->SetAttribute(L"version", GetApplicationVersionText().c_str());
    root->SetAttribute(L"format-version", std::to_wstring(FormatVersion).c_str());
}

void CProjectSaver::AddXmlFileToList(TFileList& files, Quenta::CXmlManipulator& document,
                                     const WString& path)
{
    files.push_back(std::make_pair(path, document.SaveToString(false)));
}

CProjectSaver::WString CProjectSaver::GetCorrectRelativePath(TModule module, const WString& path,
                                                             bool bFilePath, bool bModuleFile)
{
    const Quenta::CFilePath target(path);
    if (!target.IsAbsolute())
        ThrowSaveError(L"Error, module path is relative [%ts].", path.c_str());
    Quenta::CFilePath base;
    if (bModuleFile) {
        const Quenta::CFilePath storage(module->GetExternalStoragePath());
        if (!storage.IsAbsolute())
            ThrowSaveError(L"Error, module storage path is relative! Can't create correct "
                           L"relative path for [%ts].",
                           path.c_str());
        base = storage.GetParentPath();
    } else {
        // A project that has no file name yet offers no folder to start from, so a path can't be
        // written for it.
        const WString projectFile = m_project->GetFullFileName();
        if (projectFile.IsNullOrEmpty())
            ThrowSaveError(L"Project root path isn't set. Can't create correct relative path for "
                           L"[%ts].",
                           path.c_str());
        const Quenta::CFilePath projectPath(projectFile);
        if (!projectPath.IsAbsolute())
            ThrowSaveError(L"Error, project root path is relative! Can't create correct relative "
                           L"path for [%ts].",
                           path.c_str());
        base = projectPath.GetParentPath();
    }
    const Quenta::CFilePath relative = bFilePath ? base.GetRelativePathDirToFile(target)
                                                 : base.GetRelativePathHelper(target, true);
    return relative.GetPathWithForwardSlashes().GetPath();
}

// Goes over the files in three passes: check and convert, write beside the targets, commit. A path
// refused in the first pass, even that of the last file, ends the save before any folder or file
// has been made.
void CProjectSaver::WriteFiles(const TFileList& files, const Quenta::CFilePath& projectPath)
{
    Quenta::CFilePath projectFile(projectPath);
    // Made absolute first, because the folder taken from it is the base for relative module paths
    // and for the inside test.
    if (!projectFile.IsAbsolute())
        projectFile.MakeAbsolute();
    projectFile.NormalizePath();
    const Quenta::CFilePath folder = projectFile.GetParentPath();
    const std::wstring realFolder = RealPath(folder);

    std::vector<stStagedFile> staged;
    std::set<std::wstring> targets;
    for (const auto& file : files) {
        stStagedFile entry;
        // The project file skips the folder test, since its own place defines the folder.
        if (file.first.IsNullOrEmpty()) {
            entry.target = projectFile;
        } else {
            const Quenta::CFilePath stored(file.first);
            entry.target = stored.IsAbsolute() ? stored : Quenta::CombinePaths(folder, stored);
            entry.target.NormalizePath();
            // Module files shared between projects may lie elsewhere; only such a file is
            // replaced there, nothing else is made or replaced outside the project's folder.
            if (!IsInsideFolder(realFolder, RealPath(entry.target)) && !IsModuleFile(entry.target))
                ThrowSaveError(L"Module file [%ts] lies outside the project folder and isn't a "
                               L"module file",
                               entry.target.c_str());
        }
        // Compares resolved paths, so two spellings of one file, or a link and its target, collide
        // here. As the project file is in the list too, a module stored under the project's own
        // path is caught as well.
        if (!targets.insert(RealPath(entry.target)).second)
            ThrowSaveError(L"File [%ts] would be written twice by one save", entry.target.c_str());
        // A target that doesn't exist yet is fine and will be created; a folder or anything else
        // that isn't a file is refused.
        const int type = Quenta::CFileHelper::GetPathType(entry.target);
        if (type != Quenta::CFileHelper::PATH_TYPE_FILE &&
            type != Quenta::CFileHelper::PATH_TYPE_NOT_FOUND)
            ThrowSaveError(L"Can't replace [%ts]: it isn't a file", entry.target.c_str());
        // Converted before writing, so the length passed on later is that of the UTF-8 text, not
        // of the wide one.
        entry.bytes = String::ConvertToNarrow(file.second, "UTF-8");
        staged.push_back(std::move(entry));
    }

    // Every file is written beside its target first; the old files stay until all are written.
    for (stStagedFile& entry : staged) {
        TraceTo("status", String::FormatString(
                              Translated(QN_LOCATION_INFO(), L"Saving XML file %ts").c_str(),
                              entry.target.c_str()));
        try {
            // The folder has to exist before the new file is opened, since that file is written
            // next to its target.
            Quenta::CDirectoryHelper::CreateDirectories(entry.target.GetParentPath());
        } catch (const Quenta::exception&) {
            // Listed before the general handler so that the library's own exceptions keep their
            // type and message; other standard exceptions are turned into the "Can't write file"
            // error.
            throw;
        } catch (const std::exception& e) {
            // The file-system layer reports some failures as its own exceptions.
            ThrowWriteError(entry, String::ConvertToWide(e.what(), -1, "UTF-8").c_str());
        }
        // The steps run in order and stop at the first that fails, so the reason read afterwards
        // belongs to that step.
        entry.file = std::make_unique<Quenta::CReplacingFile>(entry.target);
        if (!entry.file->Open() ||
            !entry.file->Write(entry.bytes.c_str(),
                               static_cast<std::size_t>(entry.bytes.GetLength())) ||
            !entry.file->Seal())
            ThrowWriteError(entry, entry.file->GetReason().c_str());
    }
    // Module files first, the project file last, each in one rename.
    for (stStagedFile& entry : staged) {
        // A failure ends the loop: targets committed before it stay replaced, while those after it
        // keep their old content. With the project file last, a failed module file leaves the old
        // project file in place.
        if (!entry.file->Commit())
            ThrowWriteError(entry, entry.file->GetReason().c_str());
    }
}

} // namespace XmlSerialization
