#include <Logic/xmlSerialization/configurationLoaders/cfgProject/projectcfgloader.h>

#include <Logic/xmlSerialization/configurationLoaders/cfgAttribute/tblaattributetypeloader.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/repositorymvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>
#include <OrmModel/tblaConfiguration/repositoryormframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmltextfunctions.h>

namespace XmlSerialization
{

namespace
{

[[noreturn]] void ThrowNullFramework(const wchar_t* header, const char* signature, const char* file,
                                     int line)
{
    Quenta::exception e(true);
    e << Quenta::errinfo_message_header(String::CSmartString<wchar_t>(header))
      << Quenta::MakeErrorMessage(L"%ts", header);
    Quenta::ThrowException(e, signature, file, line);
}

} // namespace

CProjectCfgLoader::CProjectCfgLoader(const TString& ormName, const TString& mvcName,
                                     Quenta::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager), m_ormName(ormName), m_mvcName(mvcName)
{
    m_orm = OrmModel::FetchRepository<OrmModel::COrmFrameworkRepository>(m_entityManager)
                .GetByName(m_ormName);
    m_mvc = OrmModel::FetchRepository<OrmModel::CMvcFrameworkRepository>(m_entityManager)
                .GetByName(m_mvcName);
    if (!m_orm)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Orm type [%ts] doesn't exists", m_ormName.c_str()));
    if (!m_mvc)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Mvc type [%ts] doesn't exists", m_mvcName.c_str()));
    CreateProjectCfg();
}

CProjectCfgLoader::CProjectCfgLoader(OrmModel::TSingle<OrmModel::COrmFramework> orm,
                                     OrmModel::TSingle<OrmModel::CMvcFramework> mvc,
                                     Quenta::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager), m_orm(orm), m_mvc(mvc)
{
    // An empty holder would otherwise get a new unnamed framework, stored with the
    // configuration.
    if (!m_orm)
        ThrowNullFramework(L"Can't use NULL ORM framework", BOOST_CURRENT_FUNCTION, __FILE__,
                           __LINE__);
    if (!m_mvc)
        ThrowNullFramework(L"Can't use NULL MVC framework", BOOST_CURRENT_FUNCTION, __FILE__,
                           __LINE__);
    m_mvcName = m_mvc->GetName();
    m_ormName = m_orm->GetName();
    CreateProjectCfg();
}

void CProjectCfgLoader::CreateProjectCfg()
{
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
    projectCfg.CreateIfEmpty();
    projectCfg->SetOrm(m_orm);
    projectCfg->SetMvc(m_mvc);
    m_entityManager.Attach(projectCfg.Get());
    m_projectCfg = projectCfg;
}

void CProjectCfgLoader::LoadConfiguration(Quenta::CXmlManipulator& document)
{
    QN_TRACEW(Quenta::Debug::TraceTypeLog, L"Loading Project configuration [%ts]\n",
              document.GetFileName(false).c_str());
    const TElement root = document.GetRootElement();
    if (root) {
        // The names go in as XPath literals, so no name widens or breaks the selection.
        const TString orm = Quenta::MakeXPathLiteral(m_ormName);
        const TString mvc = Quenta::MakeXPathLiteral(m_mvcName);
        LoadSection(root, L"//%ts", TString(L"global-configuration"));
        if (!m_ormName.IsNull())
            LoadSection(root, L"//%ts[@name=%ts]", TString(L"orm-configuration"), orm);
        if (!m_mvcName.IsNull())
            LoadSection(root, L"//%ts[@name=%ts]", TString(L"mvc-configuration"), mvc);
        if (!m_ormName.IsNull() && !m_mvcName.IsNull())
            LoadSection(root, L"//%ts[@mvc-name=%ts and @orm-name=%ts]",
                        TString(L"mvc-support-orm"), mvc, orm);
    }
    m_entityManager.Flush();
}

void CProjectCfgLoader::LoadSectionPath(TElement root, const TString& sectionPath)
{
    LoadDataTypes(root, sectionPath);
    LoadContainerDataTypes(root, sectionPath);
    LoadScriptFiles(root, sectionPath);
    LoadScriptFunctions(root, sectionPath, m_projectCfg.Get());
    LoadElementTemplates(root, sectionPath);
    LoadImportExportFormats(root, sectionPath);
    LoadInheritanceTypes(root, sectionPath);
    LoadExternalImporters(root, sectionPath);
    LoadCustomSettings(root, sectionPath);
    LoadDynamicWords(root, sectionPath);
    CTblaAttributeTypeLoader attributeTypes(m_entityManager, m_projectCfg);
    attributeTypes.LoadAttributeTypes(root, sectionPath);
}

} // namespace XmlSerialization
