// Builds the project configuration of one ORM and one MVC framework from configuration
// documents: their global, ORM, MVC and pair sections merged into one configuration.
#pragma once

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
class CXmlElement;
class CXmlManipulator;
namespace Orm
{
class IOrmEntityManager;
class IOrmObject;
} // namespace Orm
} // namespace Quenta

namespace XmlSerialization
{

class CProjectCfgLoader
{
public:
    typedef String::CSmartString<wchar_t> TString;
    typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

    // Throws "Orm type [%ts] doesn't exists" or "Mvc type [%ts] doesn't exists" for a name the
    // catalogue does not hold.
    CProjectCfgLoader(const TString& ormName, const TString& mvcName,
                      Quenta::Orm::IOrmEntityManager& entityManager);
    CProjectCfgLoader(OrmModel::TSingle<OrmModel::COrmFramework> orm,
                      OrmModel::TSingle<OrmModel::CMvcFramework> mvc,
                      Quenta::Orm::IOrmEntityManager& entityManager);

    // The sections of one document that apply to the pair, then a flush.
    void LoadConfiguration(Quenta::CXmlManipulator& document);
    // The section path formatted from the format and the arguments, then every element loader.
    template <class... TArgs>
    void LoadSection(TElement root, const wchar_t* format, const TArgs&... args)
    {
        LoadSectionPath(root, String::FormatString(format, args.c_str()...));
    }

    OrmModel::TSingle<OrmModel::CProjectCfg> GetProjectCfg() const { return m_projectCfg; }

    // The element loaders of a section, each given the document's root and the section path.
    void LoadDataTypes(TElement root, const TString& path);
    void LoadContainerDataTypes(TElement root, const TString& path);
    void LoadScriptFiles(TElement root, const TString& path);
    void LoadScriptFunctions(TElement root, const TString& path, Quenta::Orm::IOrmObject* pTarget);
    void LoadElementTemplates(TElement root, const TString& path);
    void LoadImportExportFormats(TElement root, const TString& path);
    void LoadInheritanceTypes(TElement root, const TString& path);
    void LoadExternalImporters(TElement root, const TString& path);
    void LoadCustomSettings(TElement root, const TString& path);
    void LoadDynamicWords(TElement root, const TString& path);

    // A script path resolved against the document's folder ("gfs://" documents inside the
    // archive); a "$" variable fails, an empty path gives the folder itself.
    static Quenta::CFilePath MakeRelativePathsAbsolute(const TString& documentPath,
                                                       const TString& path);

private:
    void CreateProjectCfg();
    void LoadSectionPath(TElement root, const TString& sectionPath);

    Quenta::Orm::IOrmEntityManager& m_entityManager;
    OrmModel::TSingle<OrmModel::CProjectCfg> m_projectCfg;
    TString m_ormName;
    TString m_mvcName;
    OrmModel::TSingle<OrmModel::COrmFramework> m_orm;
    OrmModel::TSingle<OrmModel::CMvcFramework> m_mvc;
};

} // namespace XmlSerialization
