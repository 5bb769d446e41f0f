#include <Services/ProjectSession/projectconfigurationservice.h>

#include <Logic/xmlSerialization/configurationLoaders/cfgProject/projectcfgloader.h>
#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>
#include <Logic/xmlSerialization/configurationLocators/configurationdocument.h>
#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/tblaConfiguration/builtinframeworknames.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/mvcwithorm.h>
#include <OrmModel/tblaConfiguration/ormframework.h>
#include <OrmModel/tblaConfiguration/repositorymvcframework.h>
#include <OrmModel/tblaConfiguration/repositorymvcwithorm.h>
#include <OrmModel/tblaConfiguration/repositoryormframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <algorithm>
#include <limits>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> TString;

const wchar_t* const kLoadFailure = L"Can't load configuration xml file";

[[noreturn]] void ThrowNullFramework(const wchar_t* header)
{
    QN_THROW(Quenta::exception(true) << Quenta::errinfo_message_header(TString(header)));
}

// The name when it has text, else the built-in one.
TString NameOrDefault(const wchar_t* name, const wchar_t* builtIn)
{
    return TString(name != nullptr && *name != L'\0' ? name : builtIn);
}

TString FileNameOf(const XmlSerialization::TLocatedFile& file)
{
    return file ? file->GetFileName().GetPath() : TString();
}

// Ids are 32-bit in the model database, whatever the width of long.
int ClampId(long id)
{
    return static_cast<int>(std::clamp<long>(id, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

} // namespace

void CProjectConfigurationService::CreateBuiltInFrameworks(
    Quenta::Orm::IOrmEntityManager& entityManager)
{
    OrmModel::TSingle<OrmModel::CMvcFramework> mvc =
        OrmModel::FetchRepository<OrmModel::CMvcFrameworkRepository>(entityManager)
            .GetOrCreate(TString(OrmModel::kWithoutMvcFramework));
    OrmModel::TSingle<OrmModel::COrmFramework> orm =
        OrmModel::FetchRepository<OrmModel::COrmFrameworkRepository>(entityManager)
            .GetOrCreate(TString(OrmModel::kWithoutOrmFramework));
    OrmModel::FetchRepository<OrmModel::CMvcWithOrmRepository>(entityManager).GetOrCreate(mvc, orm);
}

void CProjectConfigurationService::LoadGlobalConfiguration(
    Quenta::Orm::IOrmEntityManager& entityManager, XmlSerialization::IConfigurationLocator& locator)
{
    XmlSerialization::TConfigurationFileList files;
    locator.GetConfigurationFiles(files);
    XmlSerialization::CTblaCfgLoader loader(entityManager);
    TString fileName;
    try {
        for (const XmlSerialization::TLocatedFile& file : files) {
            fileName = FileNameOf(file);
            Quenta::CXmlManipulator document;
            XmlSerialization::LoadConfigurationDocument(document, file);
            loader.LoadConfiguration(document);
        }
    } catch (Quenta::exception& e) {
        // The file at fault is named here too: the parser's own message often does not.
        e << Quenta::errinfo_message_caller(TString(kLoadFailure))
          << Quenta::errinfo_file_name(fileName);
        throw;
    }
}

OrmModel::TSingle<OrmModel::CProjectCfg>
CProjectConfigurationService::LoadAndCreateProjectConfiguration(
    Quenta::Orm::IOrmEntityManager& entityManager, XmlSerialization::IConfigurationLocator& locator,
    OrmModel::TSingle<OrmModel::COrmFramework> orm, OrmModel::TSingle<OrmModel::CMvcFramework> mvc)
{
    if (orm.IsEmpty())
        ThrowNullFramework(L"Can't use NULL ORM framework");
    if (mvc.IsEmpty())
        ThrowNullFramework(L"Can't use NULL MVC framework");

    QN_TRACEW_TO(L"operation", L"%ts",
                 QN_TRANSLATE(L"Loading ORM and MVC configurations").c_str());
    QN_TRACEW_TO(L"status", L"%ts", QN_TRANSLATE(L"Searching for configuration files").c_str());

    XmlSerialization::TConfigurationFileList files;
    locator.GetConfigurationFiles(files);
    XmlSerialization::CProjectCfgLoader loader(orm, mvc, entityManager);
    for (const XmlSerialization::TLocatedFile& file : files) {
        const TString fileName = FileNameOf(file);
        try {
            QN_TRACEW_TO(L"status", QN_TRANSLATE(L"Loading config file %ts.").c_str(),
                         fileName.c_str());
            Quenta::CXmlManipulator document;
            XmlSerialization::LoadConfigurationDocument(document, file);
            loader.LoadConfiguration(document);
        } catch (Quenta::exception& e) {
            e << Quenta::errinfo_message_caller(TString(kLoadFailure))
              << Quenta::errinfo_file_name(fileName);
            throw;
        }
    }
    return loader.GetProjectCfg();
}

OrmModel::TSingle<OrmModel::CProjectCfg>
CProjectConfigurationService::LoadAndCreateProjectConfiguration(
    Quenta::Orm::IOrmEntityManager& entityManager, XmlSerialization::IConfigurationLocator& locator,
    const wchar_t* ormName, const wchar_t* mvcName)
{
    OrmModel::TSingle<OrmModel::COrmFramework> orm;
    OrmModel::TSingle<OrmModel::CMvcFramework> mvc;
    FindFrameworks(entityManager, ormName, mvcName, orm, mvc);
    return LoadAndCreateProjectConfiguration(entityManager, locator, orm, mvc);
}

void CProjectConfigurationService::FindFrameworks(Quenta::Orm::IOrmEntityManager& entityManager,
                                                  const wchar_t* ormName, const wchar_t* mvcName,
                                                  OrmModel::TSingle<OrmModel::COrmFramework>& orm,
                                                  OrmModel::TSingle<OrmModel::CMvcFramework>& mvc)
{
    const TString mvcUsed = NameOrDefault(mvcName, OrmModel::kWithoutMvcFramework);
    const TString ormUsed = NameOrDefault(ormName, OrmModel::kWithoutOrmFramework);
    orm = OrmModel::FetchRepository<OrmModel::COrmFrameworkRepository>(entityManager)
              .GetByName(ormUsed);
    mvc = OrmModel::FetchRepository<OrmModel::CMvcFrameworkRepository>(entityManager)
              .GetByName(mvcUsed);
    if (orm.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Unknown ORM type.Orm type [%ts] doesn't exists", ormUsed.c_str()));
    }
    if (mvc.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Unknown MVC type. Mvc type [%ts] doesn't exists", mvcUsed.c_str()));
    }
}

OrmModel::TSingle<OrmModel::CProjectCfg>
CProjectConfigurationService::LoadAndCreateProjectConfiguration(
    Quenta::Orm::IOrmEntityManager& entityManager, XmlSerialization::IConfigurationLocator& locator,
    long ormId, long mvcId)
{
    const int orm32 = ClampId(ormId);
    const int mvc32 = ClampId(mvcId);
    OrmModel::TSingle<OrmModel::COrmFramework> orm =
        OrmModel::FetchRepository<OrmModel::COrmFrameworkRepository>(entityManager).GetById(orm32);
    OrmModel::TSingle<OrmModel::CMvcFramework> mvc =
        OrmModel::FetchRepository<OrmModel::CMvcFrameworkRepository>(entityManager).GetById(mvc32);
    if (orm.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Unknown ORM type. Orm id [%d] doesn't exists", orm32));
    }
    if (mvc.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Unknown MVC type. Mvc id [%d] doesn't exists", mvc32));
    }
    return LoadAndCreateProjectConfiguration(entityManager, locator, orm, mvc);
}

} // namespace Services
