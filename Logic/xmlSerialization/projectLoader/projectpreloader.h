// The first stage of opening a project: reads the project file and every module file it refers
// to, migrates each document and merges them into one document for the project loader.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <boost/shared_ptr.hpp>

#include <list>
#include <set>

namespace Quenta
{
class CXmlElement;
} // namespace Quenta

namespace XmlSerialization
{

class CProjectPreloader
{
public:
    typedef String::CSmartString<wchar_t> WString;
    // Ordered by the string library's comparison (UTF-16 code units, the null text first).
    typedef std::set<WString> TNameSet;

    CProjectPreloader();
    CProjectPreloader(const CProjectPreloader&) = delete;
    CProjectPreloader& operator=(const CProjectPreloader&) = delete;

    // Opens a project file with its module files; bUpdate runs the full format update too.
    void PreloadProject(Quenta::CFilePath file, bool bUpdate);
    // The same for a project file whose text is already read into read, the document a load
    // of the file gives; read is taken, left empty.
    void PreloadReadProject(Quenta::CFilePath file, Quenta::CXmlManipulator& read, bool bUpdate);
    void LoadAllProjectFiles(Quenta::CFilePath file, bool bPreupdate);
    // Appends the module file's "module" element and its visual data to the document.
    // The file's module goes in the place of reference when there is one, else at the end.
    void LoadAndAttachModuleFile(
        Quenta::CFilePath moduleFile,
        const boost::shared_ptr<Quenta::CXmlElement>& reference = boost::shared_ptr<Quenta::CXmlElement>());
    // A fresh document of the module files alone, for attaching them to an open project.
    void AttachModuleFiles(Quenta::CFilePath referringFile,
                           std::list<Quenta::CFilePath> moduleFiles);
    // Takes over a document already in memory.
    void PreloadDocument(Quenta::CXmlManipulator& source, bool bUpdate);
    void ReadFrameworkNames(const boost::shared_ptr<Quenta::CXmlElement>& root);

    WString GetMvcName() const { return m_mvcName; }
    WString GetOrmName() const { return m_ormName; }
    Quenta::CFilePath GetProjectFilePath() const { return m_projectFilePath; }
    // The attached module files' names joined with ", "; empty when none was attached.
    WString GetOrmNamesText() const;
    WString GetMvcNamesText() const;
    const TNameSet& GetOrmNames() const { return m_ormNames; }
    const TNameSet& GetMvcNames() const { return m_mvcNames; }
    // An attached file turned out to be a whole project.
    bool IsProjectFound() const { return m_bProjectFound; }

    // The merged document; callers may change it before it is loaded.
    Quenta::CXmlManipulator& GetDocument() { return m_document; }

private:
    // pRead, when given, holds the file's text already read and is taken.
    void Preload(Quenta::CFilePath file, bool bUpdate, Quenta::CXmlManipulator* pRead);
    void LoadAllProjectFiles(Quenta::CFilePath file, bool bPreupdate, Quenta::CXmlManipulator* pRead);
    void ResetDocument();
    static WString JoinNames(const TNameSet& names);

    WString m_mvcName;
    WString m_ormName;
    Quenta::CFilePath m_projectFilePath;
    TNameSet m_ormNames;
    TNameSet m_mvcNames;
    Quenta::CXmlManipulator m_document;
    bool m_bProjectFound = false;
    // Normalised paths of the module files merged into the current document: a file listed
    // twice would create its regions and comments twice.
    std::set<Quenta::CFilePath> m_attachedModuleFiles;
};

} // namespace XmlSerialization
