/*
 * Builds one merged project document in memory from a project file and the module files its root
 * refers to. A load frees the old document, reads the root file and copies the content of the
 * module files into the same tree. Module files are pre-updated one by one before the merge, while
 * the full update runs afterwards on the merged tree. m_projectFilePath must be set before
 * references are resolved, because relative ones start from its folder. AttachModuleFiles and
 * PreloadDocument fill the same document without reading a project file.
 */
#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>

#include <Logic/xmlSerialization/projectUpdater/projectupdater.h>

#include <qnPlugins/CrashHandler/Logic/crashhandler.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlnodeorder.h>

namespace XmlSerialization
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

// Project and module files offered with a crash report.
const int kReportFileKindProject = 3;

// A progress line: the translated text followed directly by a path, never read as a format.
void TraceStatus(const WString& text, const WString& detail)
{
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status", L"%ts%ts",
                                 text.c_str(), detail.c_str());
}

const WString kNullText(static_cast<const wchar_t*>(nullptr));

} // namespace

CProjectPreloader::CProjectPreloader() : m_mvcName(kNullText), m_ormName(kNullText)
{
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "operation", L"%ts",
                                 QN_TRANSLATE(L"Preparing Tabula project").c_str());
}

void CProjectPreloader::PreloadProject(Quenta::CFilePath file, bool bUpdate)
{
    Preload(file, bUpdate, nullptr);
}

void CProjectPreloader::PreloadReadProject(Quenta::CFilePath file, Quenta::CXmlManipulator& read,
                                           bool bUpdate)
{
    Preload(file, bUpdate, &read);
}

void CProjectPreloader::Preload(Quenta::CFilePath file, bool bUpdate, Quenta::CXmlManipulator* pRead)
{
    m_projectFilePath = file;
    LoadAllProjectFiles(file, bUpdate, pRead);
    // Runs on the merged tree, so elements that came from module files are updated together with
    // the project's own. The names are read after it and therefore show what the update left in
    // the root.
    if (bUpdate)
        CProjectUpdater().UpdateTblaProjectFile(m_document);
    ReadFrameworkNames(m_document.GetRootElement());
}

// Leaves m_projectFilePath as it is: relative module paths resolve against the path an earlier
// call stored, not against file.
void CProjectPreloader::LoadAllProjectFiles(Quenta::CFilePath file, bool bPreupdate)
{
    LoadAllProjectFiles(file, bPreupdate, nullptr);
}

void CProjectPreloader::LoadAllProjectFiles(Quenta::CFilePath file, bool bPreupdate,
                                            Quenta::CXmlManipulator* pRead)
{
    try {
        // Affects the status line only; a .tmp file is still loaded, and named in errors, by its
        // real path.
        const WString displayName =
            file.GetExtension(true) == L".tmp" ? WString(L"with project") : file.GetPath();
        TraceStatus(QN_TRANSLATE(L"Loading file"), displayName);
        Quenta::CrashHandler::Instance().AddReportFile(file, kReportFileKindProject);
        // Also empties the set of attached paths. Without that, a second load would take its
        // modules for already merged and leave them out of the new tree.
        ResetDocument();
        if (pRead != nullptr)
            m_document.TakeDocumentFrom(*pRead);
        else
            m_document.LoadFromFile(file.c_str());
        // Comes before the search for references, which therefore sees the pre-updated tree.
        if (bPreupdate)
            CProjectUpdater().PreupdateTblaProjectFile(m_document);

        const boost::shared_ptr<Quenta::CXmlElement> root = m_document.GetRootElement();
        if (!root)
            return;
        // A snapshot: the module elements merged below are no "external-module" elements.
        const boost::shared_ptr<Quenta::CXmlElement::ElementList> references =
            root->GetChildElements(L"external-module", true);
        if (!references)
            return;
        for (const boost::shared_ptr<Quenta::CXmlElement>& reference : *references) {
            // With the project at /p/app.xml, "modules/user.xml" becomes /p/modules/user.xml; an
            // absolute path is used unchanged.
            Quenta::CFilePath modulePath(reference->GetAttribute(L"storage-path"));
            if (!modulePath.IsAbsolute())
                modulePath = Quenta::CombinePaths(m_projectFilePath.GetParentPath(), modulePath);
            LoadAndAttachModuleFile(modulePath, reference);
        }
    } catch (Quenta::exception& e) {
        // The exception is extended in place and rethrown as the same object. An error inside a
        // module file passes both handlers, so its trace names the module file first and then the
        // root file.
        e << Quenta::errinfo_message_caller(WString(L"Error loading project XML"));
        Quenta::AddExceptionTrace(e, L"Error while loading root file [%ts]", file.c_str());
        throw;
    }
}

void CProjectPreloader::LoadAndAttachModuleFile(
    Quenta::CFilePath moduleFile, const boost::shared_ptr<Quenta::CXmlElement>& reference)
{
    if (!Quenta::CFileHelper::FileExists(moduleFile))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't find external module [%ts] referred from file [%ts].",
                     moduleFile.c_str(), m_projectFilePath.c_str()));
    // The normalised path is the key for duplicates: /p/a/../m.xml and /p/m.xml count as one file.
    // The key is recorded before the file is read.
    Quenta::CFilePath normalized(moduleFile);
    normalized.NormalizePath();
    if (!m_attachedModuleFiles.insert(normalized).second) {
        QN_TRACEW(Quenta::Debug::TraceTypeLog,
                  L"External module file [%ts] is listed twice; merged once\n", normalized.c_str());
        return;
    }
    try {
        TraceStatus(QN_TRANSLATE(L"Loading {{module}} file"), moduleFile.GetPath());
        Quenta::CrashHandler::Instance().AddReportFile(moduleFile, kReportFileKindProject);
        Quenta::CXmlManipulator moduleDocument;
        moduleDocument.LoadFromFile(moduleFile.c_str());
        // Done whatever the caller's bPreupdate says, and while the module is still a document of
        // its own, since its elements are copied into the main tree below.
        CProjectUpdater().PreupdateTblaProjectFile(moduleDocument);
        TraceStatus(QN_TRANSLATE(L"Attaching external module file"), moduleFile.GetPath());

        const boost::shared_ptr<Quenta::CXmlElement> moduleRoot = moduleDocument.GetRootElement();
        if (!moduleRoot)
            return;
        m_ormNames.insert(moduleRoot->GetAttribute(L"orm"));
        m_mvcNames.insert(moduleRoot->GetAttribute(L"mvc"));
        if (moduleRoot->HasAttribute(L"name"))
            m_bProjectFound = true;

        boost::shared_ptr<Quenta::CXmlElement> target = m_document.GetRootElement();
        const boost::shared_ptr<Quenta::CXmlElement::ElementList> children =
            moduleRoot->GetChildElements();
        if (!children || !target)
            return;
        // Becomes true once a module has moved in front of its reference. Two modules A and B end
        // up as A, B, reference, so their order in the file is kept.
        bool bPlaced = false;
        for (const boost::shared_ptr<Quenta::CXmlElement>& child : *children) {
            const WString name = child->GetName();
            if (name == L"module") {
                // Set on the source element before the copy is made, so the merged module carries
                // the path of the file it came from.
                child->SetAttribute(L"storage-path", normalized.c_str());
                const boost::shared_ptr<Quenta::CXmlElement> merged =
                    m_document.AppendElementCopy(target, child, false);
                // In the place of its reference: the module order survives a save and a load.
                if (reference && merged && Quenta::MoveNodeBefore(*merged, *reference))
                    bPlaced = true;
            } else if (name == L"visual-data") {
                // Visual data of all module files is collected under a single element of the root,
                // which the first file to need it creates.
                boost::shared_ptr<Quenta::CXmlElement> visualData =
                    target->GetFirstChildElement(L"visual-data", true);
                if (!visualData)
                    visualData = target->AddChildElement(L"visual-data");
                m_document.AppendElementCopy(visualData, child, true);
            } else if (name == L"external-module") {
                // References inside a module file are not followed; only those under the project's
                // root are loaded.
                continue;
            } else if (name == L"project") {
                // Only sets the flag for IsProjectFound; the element itself is not copied.
                m_bProjectFound = true;
            } else {
                // Elements handled before this one are already in m_document when the exception
                // leaves.
                QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                             L"Unknown element [%ts] found in external module file [%ts]",
                             name.c_str(), moduleFile.c_str()));
            }
        }
        // The reference goes only after a module has taken its place. Without a reference bPlaced
        // stays false, so the null pointer is not used here.
        if (bPlaced)
            reference->Remove();
    } catch (Quenta::exception& e) {
        Quenta::AddExceptionTrace(e, L"Error while loading external file [%ts]",
                                  moduleFile.c_str());
        throw;
    }
}

void CProjectPreloader::AttachModuleFiles(Quenta::CFilePath referringFile,
                                          std::list<Quenta::CFilePath> moduleFiles)
{
    // Serves the error text for a missing file here; the listed paths are used as given and not
    // combined with it. No reference is passed, so modules are appended in list order.
    m_projectFilePath = referringFile;
    ResetDocument();
    m_document.CreateNewDocument(L"tabula");
    for (const Quenta::CFilePath& moduleFile : moduleFiles)
        LoadAndAttachModuleFile(moduleFile);
    ReadFrameworkNames(m_document.GetRootElement());
    moduleFiles.clear();
}

void CProjectPreloader::PreloadDocument(Quenta::CXmlManipulator& source, bool bUpdate)
{
    ResetDocument();
    // Works from memory alone: external-module references in the source are not loaded or merged
    // on this path, and m_projectFilePath keeps its value.
    m_document.CreateFromElement(source, source.GetRootElement());
    if (bUpdate) {
        CProjectUpdater updater;
        updater.PreupdateTblaProjectFile(m_document);
        updater.UpdateTblaProjectFile(m_document);
    }
    ReadFrameworkNames(m_document.GetRootElement());
}

void CProjectPreloader::ReadFrameworkNames(const boost::shared_ptr<Quenta::CXmlElement>& root)
{
    // Overwrites both names at each call, with the null text when there is no root, unlike the
    // name sets, which collect one entry per distinct module value.
    m_mvcName = root ? root->GetAttribute(L"mvc") : kNullText;
    m_ormName = root ? root->GetAttribute(L"orm") : kNullText;
}

CProjectPreloader::WString CProjectPreloader::GetOrmNamesText() const
{
    return JoinNames(m_ormNames);
}

CProjectPreloader::WString CProjectPreloader::GetMvcNamesText() const
{
    return JoinNames(m_mvcNames);
}

// The separator goes before every name but the first: {"A", "B"} gives "A, B", and an empty set
// gives an empty text.
CProjectPreloader::WString CProjectPreloader::JoinNames(const TNameSet& names)
{
    WString text(L"");
    bool bFirst = true;
    for (const WString& name : names) {
        if (!bFirst)
            text += L", ";
        text += name;
        bFirst = false;
    }
    return text;
}

void CProjectPreloader::ResetDocument()
{
    m_document.FreeDocument();
    m_attachedModuleFiles.clear();
}

} // namespace XmlSerialization
