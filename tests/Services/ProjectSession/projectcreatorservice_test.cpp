#include "Services/projectloaderstandin.h"
#include "Services/servicestestsupport.h"

#include <Services/ProjectSession/projectconfigurationservice.h>
#include <Services/ProjectSession/projectcreatorservice.h>
#include <Services/ProjectSession/projectexternalimportersservice.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumndefinition.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace ServicesTest;
using Services::CProjectCreatorService;
using Services::stProjectCreatorParams;

namespace
{

// A new folder below the test process's private HOME.
std::string MakeFolder()
{
    std::string pattern = TolviTest::TempHome() + "/creator-XXXXXX";
    char* made = mkdtemp(&pattern[0]);
    return made ? std::string(made) : std::string();
}

void Touch(const std::string& path) { std::ofstream(path).put('x'); }

stProjectCreatorParams Params(const wchar_t* name, const std::string& directory, bool bAssign)
{
    stProjectCreatorParams params;
    params.strProjectName = TString(name);
    params.pathProjectDirectory = Quenta::CFilePath(Wide(directory));
    params.bAssignFileName = bAssign;
    return params;
}

std::string FileNameFor(const stProjectCreatorParams* pParams)
{
    return Narrow(CProjectCreatorService::MakeProjectFileName(pParams).GetPath());
}

TEST(CProjectCreatorService, MakesFileNamesFromProjectNames)
{
    const std::string folder = MakeFolder();
    struct stCase {
        const wchar_t* name;
        const char* file;
    };
    for (const stCase& c : std::vector<stCase>{
             {L"my shop-db 2", "MyShopDb2.tabula2"},
             {L"", "unnamed.tabula2"},
             {nullptr, "unnamed.tabula2"},
             {L"***", "unnamed.tabula2"},
             {L"Shop", "Shop.tabula2"},
             {L"order_items", "OrderItems.tabula2"},
             {L" -shop", "Shop.tabula2"},
             {L"Café Übersicht", "CaféÜbersicht.tabula2"},
         }) {
        const stProjectCreatorParams params = Params(c.name, folder, true);
        EXPECT_EQ(folder + "/" + c.file, FileNameFor(&params)) << Narrow(TString(c.name));
    }
}

TEST(CProjectCreatorService, NumbersTheFileNameWhenTheFileExists)
{
    const std::string folder = MakeFolder();
    const stProjectCreatorParams shop = Params(L"Shop", folder, true);
    Touch(folder + "/Shop.tabula2");
    EXPECT_EQ(folder + "/Shop-1.tabula2", FileNameFor(&shop));
    Touch(folder + "/Shop-1.tabula2");
    EXPECT_EQ(folder + "/Shop-2.tabula2", FileNameFor(&shop));
    // Only a regular file counts as taken.
    std::filesystem::create_directory(folder + "/Other.tabula2");
    const stProjectCreatorParams other = Params(L"Other", folder, true);
    EXPECT_EQ(folder + "/Other.tabula2", FileNameFor(&other));
}

TEST(CProjectCreatorService, UsesTheDocumentsFolderWithoutCreatingIt)
{
    const std::string folder = TolviTest::TempHome() + "/Documents/Tolvi";
    EXPECT_EQ(folder, Narrow(CProjectCreatorService::GetDefaultProjectDirectory().GetPath()));
    EXPECT_EQ(folder + "/unnamed.tabula2", FileNameFor(nullptr));
    const stProjectCreatorParams named = Params(L"Shop", "", true);
    EXPECT_EQ(folder + "/Shop.tabula2", FileNameFor(&named));
    EXPECT_FALSE(std::filesystem::exists(folder));

    std::filesystem::create_directories(folder);
    Touch(folder + "/unnamed.tabula2");
    EXPECT_EQ(folder + "/unnamed-1.tabula2", FileNameFor(nullptr));
    Touch(folder + "/unnamed-1.tabula2");
    EXPECT_EQ(folder + "/unnamed-2.tabula2", FileNameFor(nullptr));
    std::filesystem::remove_all(folder);
}

class ProjectCreatorService : public testing::Test
{
protected:
    void SetUp() override
    {
        Services::CProjectConfigurationService().CreateBuiltInFrameworks(Manager());
        m_database.LoadCatalogue(R"(<tabula-configuration>
  <orm-configuration name="Doctrine"/><mvc-configuration name="Symfony"/>
</tabula-configuration>)");
    }

    Quenta::Orm::IOrmEntityManager& Manager() { return m_database.EntityManager(); }

    OrmModel::TSingle<OrmModel::CProjectCfg> Configuration()
    {
        return Services::CProjectConfigurationService().LoadAndCreateProjectConfiguration(
            Manager(), m_locator, L"Doctrine", L"Symfony");
    }

    // Name, file name and the frameworks of the stored projects.
    std::vector<std::string> StoredProjects()
    {
        return m_database.Rows(
            "SELECT p.name, p.fullFileName, o.name, m.name FROM Project p JOIN ProjectCfg c ON "
            "c.id = p.projectCfg_id JOIN OrmFramework o ON o.id = c.ormFramework_id JOIN "
            "MvcFramework m ON m.id = c.mvcFramework_id ORDER BY p.id");
    }

    CModelDatabase m_database;
    CDocumentLocator m_locator;
    CProjectCreatorService m_service;
    // The new-project template is loaded through the project loader.
    LoaderStandIn::stRegistered m_loader;
};

TEST_F(ProjectCreatorService, CreatesAnUnnamedProjectAttachedButNotFlushed)
{
    OrmModel::TSingle<OrmModel::CProject> project =
        m_service.CreateNewProject(Configuration(), false, nullptr);
    ASSERT_FALSE(project.IsEmpty());
    EXPECT_EQ("Unnamed project", Narrow(project->GetName()));
    EXPECT_TRUE(project->GetFullFileName().IsNull());
    EXPECT_TRUE(StoredProjects().empty());
    Manager().Flush();
    EXPECT_EQ(std::vector<std::string>{"Unnamed project|(NULL)|Doctrine|Symfony"}, StoredProjects());
}

TEST_F(ProjectCreatorService, AppliesTheParameters)
{
    const std::string folder = MakeFolder();
    const stProjectCreatorParams named = Params(L"my shop", folder, false);
    const stProjectCreatorParams assigned = Params(L"***", folder, true);
    const stProjectCreatorParams unnamed = Params(L"", folder, true);
    m_service.CreateNewProject(Configuration(), false, &named);
    m_service.CreateNewProject(Configuration(), false, &assigned);
    m_service.CreateNewProject(Configuration(), false, &unnamed);
    Manager().Flush();
    EXPECT_EQ((std::vector<std::string>{
                  "my shop|(NULL)|Doctrine|Symfony",
                  "***|" + folder + "/unnamed.tabula2|Doctrine|Symfony",
                  "Unnamed project|" + folder + "/unnamed.tabula2|Doctrine|Symfony"}),
              StoredProjects());
}

TEST_F(ProjectCreatorService, TheFrameworkFormsBuildTheirConfigurationFirst)
{
    const stProjectCreatorParams named = Params(L"Shop", "", false);
    m_service.CreateNewProject(Manager(), m_locator, nullptr, nullptr, &named);
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg = Configuration();
    m_service.CreateNewProject(Manager(), m_locator, cfg->GetOrm(false), cfg->GetMvc(false),
                               nullptr);
    Manager().Flush();
    EXPECT_EQ((std::vector<std::string>{"Shop|(NULL)|Without ORM|Without MVC",
                                        "Unnamed project|(NULL)|Doctrine|Symfony"}),
              StoredProjects());
    EXPECT_EQ("Unknown ORM type.Orm type [Hibernate] doesn't exists",
              FailureOf([&] {
                  m_service.CreateNewProject(Manager(), m_locator, L"Hibernate", nullptr, nullptr);
              }).message);
}

TEST_F(ProjectCreatorService, AppliesTheNewProjectTemplateWhenAsked)
{
    CDocumentLocator locator(TDocuments{{"templates.tbla2.cfg.xml", R"(<tabula-configuration>
  <global-configuration><element-templates>
    <template element="project" use-case="create" selector="new-project">
      <project><module name="Main"/><module name="Shared"/></project>
    </template>
  </element-templates></global-configuration>
</tabula-configuration>)"}});
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg =
        Services::CProjectConfigurationService().LoadAndCreateProjectConfiguration(
            Manager(), locator, L"Doctrine", L"Symfony");
    OrmModel::TSingle<OrmModel::CProject> project = m_service.CreateNewProject(cfg, true, nullptr);
    EXPECT_EQ("<project><module name=\"Main\"/><module name=\"Shared\"/></project>",
              LoaderStandIn::Loads().xml.back());
    // The template's objects are flushed with the project.
    EXPECT_EQ((std::vector<std::string>{"Main|" + std::to_string(project->GetId()),
                                        "Shared|" + std::to_string(project->GetId())}),
              m_database.Rows("SELECT name, project_id FROM Module ORDER BY id"));
    // Without templates nothing is loaded; a configuration without the template loads the
    // bare project element.
    const std::size_t loads = LoaderStandIn::Loads().xml.size();
    m_service.CreateNewProject(cfg, false, nullptr);
    EXPECT_EQ(loads, LoaderStandIn::Loads().xml.size());
    m_service.CreateNewProject(Configuration(), true, nullptr);
    EXPECT_EQ("<project/>", LoaderStandIn::Loads().xml.back());
}

TEST_F(ProjectCreatorService, RefusesAConfigurationWithoutEntityManager)
{
    EXPECT_EQ("Object doesn't have EntityManager",
              FailureOf([&] {
                  m_service.CreateNewProject(OrmModel::TSingle<OrmModel::CProjectCfg>(), false,
                                             nullptr);
              }).message);
}


TEST_F(ProjectCreatorService, ListsTheImportersByName)
{
    Quenta::Services::CContainerDatapack datapack(true);
    Services::CProjectExternalImportersService importers;
    EXPECT_TRUE(importers.RetrieveImportersDatapack(Manager(), datapack));
    const std::vector<std::string> columns{"id:1:2", "name:2:1", "caption:2:1",
                                           "description:2:1", "image:2:1"};
    EXPECT_EQ(columns, Columns(datapack));
    EXPECT_EQ(0u, datapack.GetRowsCount());

    m_database.LoadCatalogue(R"(<tabula-configuration>
  <external-importer name="MySQL Workbench" caption="Workbench" description="From a model"
                     image="gfs://img/wb.png"/>
  <external-importer name="Cake schema"/>
</tabula-configuration>)");
    EXPECT_TRUE(importers.RetrieveImportersDatapack(Manager(), datapack));
    EXPECT_EQ(columns, Columns(datapack));
    EXPECT_EQ((std::vector<std::string>{
                  "Cake schema|-|-|-",
                  "MySQL Workbench|Workbench|From a model|gfs://img/wb.png"}),
              Rows(datapack, {L"name", L"caption", L"description", L"image"}));
    EXPECT_EQ(Rows(datapack, {L"id"}),
              m_database.Rows("SELECT id FROM NewProjectImporter ORDER BY name"));
}

} // namespace
