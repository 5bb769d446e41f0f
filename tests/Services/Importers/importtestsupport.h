// The import tests' fixture: the model database with the configurations of the shipped
// application data (packed from its source form), a project session of one ORM and MVC
// framework, and a project serializer that loads the generated project document with the
// project loader, keeping the document for a look.
#pragma once

#include "Logic/xmlSerialization/projectLoader/projectloadertestsupport.h"
#include "Services/servicestestsupport.h"

#include <Services/ProjectSession/projectconfigurationservice.h>
#include <Services/ProjectSession/projectcreatorservice.h>
#include <Services/ProjectSession/projectsessionscriptservice.h>
#include <Services/ProjectSession/projectsessionservice.h>

#include <Logic/tblaProjectSession/iprojectserializer.h>
#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>

#include <qnOrm/interfaces/iunitofwork.h>

#include <QtCore/QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ImportTest
{

using ServicesTest::Narrow;
using ServicesTest::Wide;
typedef String::CSmartString<wchar_t> TString;

inline void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_Services_Importers";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The checkout's folder, as the file enumerator writes it.
inline std::string SourceRoot()
{
    return std::filesystem::canonical(TolviTest::DataDir() + "/../..").string();
}
inline std::string ImportData() { return TolviTest::DataDir() + "/import"; }

// Every file that the archive's descriptor lists, under its entry name.
inline ConfigurationTest::TArchiveEntries ShippedArchiveEntries()
{
    const std::string root = SourceRoot() + "/data/gfs";
    const std::string descriptor = ReadText(root + "/tolvi.gfs.xml");
    ConfigurationTest::TArchiveEntries entries;
    const std::regex line("<file>([^<]+)</file>");
    for (std::sregex_iterator it(descriptor.begin(), descriptor.end(), line), end; it != end; ++it) {
        const std::string name = (*it)[1].str();
        entries.push_back({name, ReadText(root + "/files/" + name)});
    }
    return entries;
}

// Loads the generated document into the session's project as the serializer does, through the
// preloader and the project loader.
class CLoadingSerializer : public Logic::IProjectSerializer
{
public:
    bool LoadProjectFromFile(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                             const Quenta::CFilePath& file, bool) override
    {
        document = ReadText(Narrow(file.GetPath()));
        Quenta::CXmlManipulator source;
        if (!source.LoadFromFile(file.c_str())) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Can't load project file [%ts]", file.c_str()));
        }
        XmlSerialization::CProjectPreloader preloader;
        preloader.PreloadDocument(source, false);
        OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
        project->SetFullFileName(file.GetPath());
        XmlSerialization::CProjectLoader loader(pSession->GetEntityManager(), 0);
        loader.LoadProject(preloader, project, true);
        ++loads;
        return true;
    }

    std::string document;
    int loads = 0;
};

// The ORM attributes of entities, fields and associations, sorted.
inline std::string DumpOrmAttributes(Quenta::Orm::IOrmEntityManager& manager)
{
    const std::string attributes = " JOIN [Attribute] a ON a.attribute_id = o.attribute_id JOIN "
                                   "[AttributeType] t ON a.attributeType_id = t.id ORDER BY 1, 2";
    std::string text = LoaderTest::DumpTable(
        manager, "EntityAttribute", "SELECT o.name, t.name, a.value FROM [Entity] o" + attributes);
    text += LoaderTest::DumpTable(manager, "FieldAttribute",
                                  "SELECT e.name || '.' || o.name, t.name, a.value FROM [Field] o "
                                  "JOIN [Entity] e ON o.entity_id = e.id" +
                                      attributes);
    text += LoaderTest::DumpTable(
        manager, "AssociationAttribute",
        "SELECT fe.name || '->' || te.name || ' ' || o.ownerAlias, t.name, a.value FROM "
        "[Association] o JOIN [Entity] fe ON o.fromEntity_id = fe.id JOIN [Entity] te ON "
        "o.toEntity_id = te.id" +
            attributes);
    return text;
}

// Compares the text with the golden file; with TOLVI_UPDATE_GOLDEN set it writes the file.
inline void ExpectGolden(const std::string& golden, const std::string& text)
{
    const std::string path = ImportData() + "/" + golden;
    if (std::getenv("TOLVI_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(ReadText(path), text) << golden;
}

// The shipped configurations in a model database, and one import at a time.
class CImportFixture
{
public:
    CImportFixture() : m_archive(ShippedArchiveEntries()), m_locator(m_archive.Loader())
    {
        EnsureApplication();
        Services::CProjectConfigurationService service;
        service.CreateBuiltInFrameworks(Manager());
        service.LoadGlobalConfiguration(Manager(), m_locator);
    }

    Quenta::Orm::IOrmEntityManager& Manager() { return m_database.EntityManager(); }
    ServicesTest::CModelDatabase& Database() { return m_database; }

    // Scans the folder and imports what the scan found into a new project of the pair.
    void Import(const wchar_t* orm, const wchar_t* mvc, const std::string& folder)
    {
        OrmModel::TSingle<OrmModel::CProjectCfg> cfg =
            Services::CProjectConfigurationService().LoadAndCreateProjectConfiguration(
                Manager(), m_locator, orm, mvc);
        Manager().Flush();
        Services::stProjectCreatorParams params;
        params.strProjectName = TString(L"Imported");
        m_pSession = Services::CProjectSessionService().CreateNewProjectSessionWithoutTemplates(
            m_locator, cfg, &m_archive.Loader(), &params);
        Manager().Attach(m_pSession->GetProject().Get());
        Manager().Flush();
        m_pSession->GetScriptSession()->SetProjectSerializer(m_pSerializer);
        Services::CProjectSessionScriptService service;
        files.clear();
        service.ScanForOrmSchemaFiles(m_pSession->GetScriptSession(),
                                      Quenta::CFilePath(Wide(folder)), files);
        service.ImportOrmSchemaFiles(m_pSession, files);
    }

    // The model as text, the checkout's folder written "<root>".
    std::string Dump()
    {
        std::string text = LoaderTest::DumpModel(Manager()) + DumpOrmAttributes(Manager());
        const std::string root = SourceRoot();
        for (size_t at = text.find(root); at != std::string::npos; at = text.find(root, at))
            text.replace(at, root.size(), "<root>");
        return text;
    }
    bool NothingPending() { return Manager().GetUnitOfWork()->IsEmpty(); }
    CLoadingSerializer& Serializer() { return *m_pSerializer; }

    Services::CProjectSessionScriptService::TFileList files;

private:
    ServicesTest::CModelDatabase m_database;
    ConfigurationTest::CTestArchive m_archive;
    XmlSerialization::CGfsConfigurationLocator m_locator;
    boost::shared_ptr<CLoadingSerializer> m_pSerializer{new CLoadingSerializer()};
    boost::shared_ptr<Logic::CTblaProjectSession> m_pSession;
};

} // namespace ImportTest
