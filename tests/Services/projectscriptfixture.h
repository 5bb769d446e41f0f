// The project scripts of the service tests: the fixture configuration and its scripts packed
// into a test archive, the catalogue and configurations loaded from it, and a project
// serializer substitute that records its loads.
#pragma once

#include "Logic/xmlSerialization/configurationtestsupport.h"
#include "Services/servicestestsupport.h"

#include <Services/ProjectSession/projectconfigurationservice.h>

#include <Logic/tblaProjectSession/iprojectserializer.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>

#include <qnOrm/interfaces/iunitofwork.h>

#include <QtCore/QCoreApplication>

#include <fstream>
#include <sstream>

namespace ServicesTest
{

inline void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_Services";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

inline std::string ScriptFixtureDir() { return TolviTest::DataDir() + "/Services/projectScripts"; }

inline std::string ReadFixture(const std::string& name)
{
    std::ifstream in(ScriptFixtureDir() + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(in.good() || in.eof()) << name;
    return text.str();
}

inline ConfigurationTest::TArchiveEntries ScriptArchiveEntries()
{
    ConfigurationTest::TArchiveEntries entries;
    for (const char* name :
         {"test.tbla2.cfg.xml", "scripts/common.js", "scripts/import.js", "scripts/syntaxerror.js",
          "scripts/incomplete.js", "scripts/toplevelthrow.js", "scripts/toplevelthrowtext.js",
          "scripts/marker.js", "scripts/generate.js", "scripts/schema2project.xsl"})
        entries.push_back({name, ReadFixture(name)});
    return entries;
}

// Loads the project file into the session's project as the serializer would: the project takes
// the file's name and gains a module, both pending. A name with "fail" fails after the module
// was attached, as a load that breaks off half-way.
class CRecordingSerializer : public Logic::IProjectSerializer
{
public:
    bool LoadProjectFromFile(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                             const Quenta::CFilePath& file, bool) override
    {
        const std::string name = Narrow(file.GetPath());
        loads.push_back(name);
        OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
        project->SetFullFileName(file.GetPath());
        pSession->GetEntityManager().Attach(project.Get());
        OrmModel::TSingle<OrmModel::CModule> module;
        module.CreateIfEmpty()->SetName(Wide("Loaded from " + name));
        module->SetProject(project);
        module->SetOwnerProject(project);
        pSession->GetEntityManager().Attach(module.Get());
        if (name.find("fail") != std::string::npos) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Can't load project file [%ts]", file.c_str()));
        }
        return true;
    }

    std::vector<std::string> loads;
};

// The model database with the fixture's catalogue and the built-ins, over the test archive.
class CScriptFixture
{
public:
    CScriptFixture() : m_archive(ScriptArchiveEntries()), m_locator(m_archive.Loader())
    {
        EnsureApplication();
        Services::CProjectConfigurationService service;
        service.CreateBuiltInFrameworks(Manager());
        service.LoadGlobalConfiguration(Manager(), m_locator);
    }

    Quenta::Orm::IOrmEntityManager& Manager() { return m_database.EntityManager(); }
    CModelDatabase& Database() { return m_database; }
    XmlSerialization::CGfsConfigurationLocator& Locator() { return m_locator; }
    Quenta::CGfsLoader& Loader() { return m_archive.Loader(); }

    // The stored configuration of the ORM framework's sections.
    OrmModel::TSingle<OrmModel::CProjectCfg> Configuration(const wchar_t* orm)
    {
        OrmModel::TSingle<OrmModel::CProjectCfg> cfg =
            Services::CProjectConfigurationService().LoadAndCreateProjectConfiguration(
                Manager(), m_locator, orm, nullptr);
        Manager().Flush();
        return cfg;
    }

    bool NothingPending() { return Manager().GetUnitOfWork()->IsEmpty(); }

private:
    CModelDatabase m_database;
    ConfigurationTest::CTestArchive m_archive;
    XmlSerialization::CGfsConfigurationLocator m_locator;
};

} // namespace ServicesTest
