#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>

#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/repositorymvcframework.h>
#include <OrmModel/tblaConfiguration/mvcwithorm.h>
#include <OrmModel/tblaConfiguration/repositorymvcwithorm.h>
#include <OrmModel/tblaConfiguration/newprojectimporter.h>
#include <OrmModel/tblaConfiguration/repositorynewprojectimporter.h>
#include <OrmModel/tblaConfiguration/ormframework.h>
#include <OrmModel/tblaConfiguration/repositoryormframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace XmlSerialization
{

namespace
{

typedef Quenta::CXmlManipulator::ElementList TElementList;

// A copy, so a range-for over the call keeps the list alive.
TElementList Select(const boost::shared_ptr<Quenta::CXmlElement>& root, const wchar_t* xpath)
{
    boost::shared_ptr<TElementList> elements = root->SelectElements(xpath);
    return elements ? *elements : TElementList();
}

} // namespace

CTblaCfgLoader::CTblaCfgLoader(Quenta::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager)
{
}

void CTblaCfgLoader::LoadConfiguration(Quenta::CXmlManipulator& document)
{
    QN_TRACEW(Quenta::Debug::TraceTypeLog, L"Loading TBLA configuration [%ts]\n",
              document.GetFileName(false).c_str());
    boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    if (root) {
        LoadMvcFrameworks(root);
        LoadOrmFrameworks(root);
        LoadMvcSupportOrm(root);
        LoadNewProjectImporters(root);
    }
    m_entityManager.Flush();
}

template <class TRepository>
void CTblaCfgLoader::LoadFrameworks(boost::shared_ptr<Quenta::CXmlElement>& root,
                                    const wchar_t* xpath)
{
    for (const boost::shared_ptr<Quenta::CXmlElement>& element : Select(root, xpath)) {
        const String::CSmartString<wchar_t> name = element->GetAttribute(L"name");
        const String::CSmartString<wchar_t> caption = element->GetAttribute(L"caption");
        const String::CSmartString<wchar_t> visualOrder = element->GetAttribute(L"visual-order");
        const Quenta::CFilePath image =
            MakePathAbsolute(Quenta::CFilePath(element->GetAttribute(L"image")), root);
        auto framework = OrmModel::FetchRepository<TRepository>(m_entityManager).GetOrCreate(name);
        if (!caption.IsNullOrEmpty())
            framework->SetCaption(caption);
        if (!image.IsEmpty())
            framework->SetImage(image.GetPath());
        if (!visualOrder.IsNullOrEmpty())
            framework->SetVisualOrder(ParseVisualOrder(visualOrder));
        // Queues a stored row for the update, so the values set reach the flush.
        m_entityManager.Attach(framework.Get());
    }
}

void CTblaCfgLoader::LoadMvcFrameworks(boost::shared_ptr<Quenta::CXmlElement> root)
{
    LoadFrameworks<OrmModel::CMvcFrameworkRepository>(root, L"mvc-configuration");
}

void CTblaCfgLoader::LoadOrmFrameworks(boost::shared_ptr<Quenta::CXmlElement> root)
{
    LoadFrameworks<OrmModel::COrmFrameworkRepository>(root, L"orm-configuration");
}

void CTblaCfgLoader::LoadMvcSupportOrm(boost::shared_ptr<Quenta::CXmlElement> root)
{
    for (const boost::shared_ptr<Quenta::CXmlElement>& element : Select(root, L"mvc-support-orm")) {
        const String::CSmartString<wchar_t> mvcName = element->GetAttribute(L"mvc-name");
        const String::CSmartString<wchar_t> ormName = element->GetAttribute(L"orm-name");
        auto mvc = OrmModel::FetchRepository<OrmModel::CMvcFrameworkRepository>(m_entityManager)
                       .GetOrCreate(mvcName);
        auto orm = OrmModel::FetchRepository<OrmModel::COrmFrameworkRepository>(m_entityManager)
                       .GetOrCreate(ormName);
        OrmModel::FetchRepository<OrmModel::CMvcWithOrmRepository>(m_entityManager)
            .GetOrCreate(mvc, orm);
    }
}

void CTblaCfgLoader::LoadNewProjectImporters(boost::shared_ptr<Quenta::CXmlElement> root)
{
    for (const boost::shared_ptr<Quenta::CXmlElement>& element :
         Select(root, L"//external-importer")) {
        const String::CSmartString<wchar_t> name = element->GetAttribute(L"name");
        const String::CSmartString<wchar_t> description = element->GetAttribute(L"description");
        const String::CSmartString<wchar_t> caption = element->GetAttribute(L"caption");
        const Quenta::CFilePath image =
            MakePathAbsolute(Quenta::CFilePath(element->GetAttribute(L"image")), root);
        auto importer =
            OrmModel::FetchRepository<OrmModel::CNewProjectImporterRepository>(m_entityManager)
                .GetOrCreate(name);
        if (!description.IsNullOrEmpty())
            importer->SetDescription(description);
        if (!caption.IsNullOrEmpty())
            importer->SetCaption(caption);
        if (!image.IsEmpty())
            importer->SetImage(image.GetPath());
        // Attached again as the frameworks are: a later document's values must reach the flush.
        m_entityManager.Attach(importer.Get());
    }
}

} // namespace XmlSerialization
