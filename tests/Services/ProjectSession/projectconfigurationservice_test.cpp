#include "Services/servicestestsupport.h"

#include <Services/ProjectSession/projectconfigurationservice.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <gtest/gtest.h>

using namespace ServicesTest;
using Services::CProjectConfigurationService;

namespace
{

const char* const kCatalogue = R"(<tabula-configuration>
  <orm-configuration name="Doctrine"/>
  <orm-configuration name="Propel"/>
  <mvc-configuration name="Symfony"/>
  <mvc-support-orm mvc-name="Symfony" orm-name="Doctrine"/>
</tabula-configuration>)";

// A section for the pair and a global data type, so a configuration shows what it merged.
const char* const kDoctrineSections = R"(<tabula-configuration>
  <global-configuration><data-types><data-type name="string"/></data-types></global-configuration>
  <orm-configuration name="Doctrine"><data-types><data-type name="decimal"/></data-types></orm-configuration>
</tabula-configuration>)";

class ProjectConfigurationService : public testing::Test
{
protected:
    Quenta::Orm::IOrmEntityManager& Manager() { return m_database.EntityManager(); }

    std::vector<std::string> Frameworks()
    {
        std::vector<std::string> rows = m_database.Rows("SELECT name FROM MvcFramework");
        for (const std::string& row : m_database.Rows("SELECT name FROM OrmFramework"))
            rows.push_back("orm " + row);
        for (const std::string& row : m_database.Rows(
                 "SELECT m.name, o.name FROM MvcWithOrm p JOIN MvcFramework m ON "
                 "m.id = p.mvcFramework_id JOIN OrmFramework o ON o.id = p.ormFramework_id"))
            rows.push_back("pair " + row);
        return rows;
    }

    std::string FrameworksOf(const OrmModel::TSingle<OrmModel::CProjectCfg>& cfg)
    {
        return Narrow(cfg->GetOrm(false)->GetName()) + "/" + Narrow(cfg->GetMvc(false)->GetName());
    }

    CModelDatabase m_database;
    CProjectConfigurationService m_service;
};

TEST_F(ProjectConfigurationService, CreatesTheBuiltInFrameworksOnce)
{
    m_service.CreateBuiltInFrameworks(Manager());
    // Before anything is stored the second call finds the attached objects.
    m_service.CreateBuiltInFrameworks(Manager());
    Manager().Flush();
    m_service.CreateBuiltInFrameworks(Manager());
    Manager().Flush();
    EXPECT_EQ((std::vector<std::string>{"Without MVC", "orm Without ORM",
                                        "pair Without MVC|Without ORM"}),
              Frameworks());
}

TEST_F(ProjectConfigurationService, LoadsTheCatalogueOfEveryFileInOrder)
{
    CDocumentLocator locator({{"gfs://a.tbla2.cfg.xml", kCatalogue},
                              {"gfs://b.tbla2.cfg.xml", R"(<tabula-configuration>
  <orm-configuration name="CakePHP"/>
  <mvc-support-orm mvc-name="Symfony" orm-name="CakePHP"/>
</tabula-configuration>)"}});
    m_service.LoadGlobalConfiguration(Manager(), locator);
    EXPECT_EQ((std::vector<std::string>{"Symfony", "orm Doctrine", "orm Propel", "orm CakePHP",
                                        "pair Symfony|Doctrine", "pair Symfony|CakePHP"}),
              Frameworks());
}

TEST_F(ProjectConfigurationService, ABrokenFileStopsTheCatalogueAndKeepsWhatCameBefore)
{
    CDocumentLocator locator({{"gfs://1.tbla2.cfg.xml", kCatalogue},
                              {"gfs://2.tbla2.cfg.xml", "<tabula-configuration><orm-config"},
                              {"gfs://3.tbla2.cfg.xml", R"(<tabula-configuration>
  <orm-configuration name="CakePHP"/></tabula-configuration>)"}});
    const stFailure failure = FailureOf([&] { m_service.LoadGlobalConfiguration(Manager(), locator); });
    ASSERT_TRUE(failure.bThrown);
    EXPECT_EQ("Can't load configuration xml file", failure.caller);
    EXPECT_EQ("gfs://2.tbla2.cfg.xml", failure.fileName);
    EXPECT_FALSE(locator.WasRead("gfs://3.tbla2.cfg.xml"));
    EXPECT_EQ((std::vector<std::string>{"Symfony", "orm Doctrine", "orm Propel",
                                        "pair Symfony|Doctrine"}),
              Frameworks());
}

TEST_F(ProjectConfigurationService, NoFilesAddNothingAndStillGiveAConfiguration)
{
    m_service.CreateBuiltInFrameworks(Manager());
    CDocumentLocator empty;
    m_service.LoadGlobalConfiguration(Manager(), empty);
    OrmModel::TSingle<OrmModel::CProjectCfg> first =
        m_service.LoadAndCreateProjectConfiguration(Manager(), empty, nullptr, nullptr);
    OrmModel::TSingle<OrmModel::CProjectCfg> second =
        m_service.LoadAndCreateProjectConfiguration(Manager(), empty, nullptr, nullptr);
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first.Get(), second.Get());
    Manager().Flush();
    EXPECT_EQ((std::vector<std::string>{"Without ORM|Without MVC", "Without ORM|Without MVC"}),
              m_database.Rows("SELECT o.name, m.name FROM ProjectCfg c JOIN OrmFramework o ON "
                              "o.id = c.ormFramework_id JOIN MvcFramework m ON "
                              "m.id = c.mvcFramework_id ORDER BY c.id"));
    EXPECT_EQ(std::vector<std::string>{"0"}, m_database.Rows("SELECT COUNT(*) FROM DataType"));
}

TEST_F(ProjectConfigurationService, NullAndEmptyNamesStandForTheBuiltIns)
{
    m_service.CreateBuiltInFrameworks(Manager());
    CDocumentLocator empty;
    EXPECT_EQ("Without ORM/Without MVC",
              FrameworksOf(m_service.LoadAndCreateProjectConfiguration(Manager(), empty, nullptr, L"")));
    EXPECT_EQ("Without ORM/Without MVC",
              FrameworksOf(m_service.LoadAndCreateProjectConfiguration(Manager(), empty, L"", nullptr)));
}

TEST_F(ProjectConfigurationService, FindsFrameworksByNameWithoutRegardToCase)
{
    m_service.CreateBuiltInFrameworks(Manager());
    m_database.LoadCatalogue(kCatalogue);
    CDocumentLocator locator(TDocuments{{"gfs://doctrine.tbla2.cfg.xml", kDoctrineSections}});
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg =
        m_service.LoadAndCreateProjectConfiguration(Manager(), locator, L"doctrine", L"symfony");
    EXPECT_EQ("Doctrine/Symfony", FrameworksOf(cfg));
    Manager().Flush();
    EXPECT_EQ((std::vector<std::string>{"decimal", "string"}),
              m_database.Rows("SELECT name FROM DataType ORDER BY name"));
}

TEST_F(ProjectConfigurationService, ReportsAnUnknownOrmBeforeAnUnknownMvc)
{
    m_service.CreateBuiltInFrameworks(Manager());
    m_database.LoadCatalogue(kCatalogue);
    CDocumentLocator locator(TDocuments{{"gfs://doctrine.tbla2.cfg.xml", kDoctrineSections}});
    struct stCase {
        const wchar_t* orm;
        const wchar_t* mvc;
        const char* message;
    };
    for (const stCase& c : std::vector<stCase>{
             {L"Hibernate", L"Rails", "Unknown ORM type.Orm type [Hibernate] doesn't exists"},
             {L"Doctrine", L"Rails", "Unknown MVC type. Mvc type [Rails] doesn't exists"},
             {L"Hibernate", nullptr, "Unknown ORM type.Orm type [Hibernate] doesn't exists"},
         }) {
        const stFailure failure = FailureOf(
            [&] { m_service.LoadAndCreateProjectConfiguration(Manager(), locator, c.orm, c.mvc); });
        EXPECT_EQ(c.message, failure.message);
    }
    // Nothing is read before both names are known.
    EXPECT_FALSE(locator.WasRead("gfs://doctrine.tbla2.cfg.xml"));
}

TEST_F(ProjectConfigurationService, FindsFrameworksByIdAndNamesUnknownIds)
{
    m_service.CreateBuiltInFrameworks(Manager());
    m_database.LoadCatalogue(kCatalogue);
    const long doctrine = std::stol(m_database.Rows("SELECT id FROM OrmFramework WHERE name = 'Doctrine'")[0]);
    const long symfony = std::stol(m_database.Rows("SELECT id FROM MvcFramework WHERE name = 'Symfony'")[0]);
    CDocumentLocator empty;
    EXPECT_EQ("Doctrine/Symfony",
              FrameworksOf(m_service.LoadAndCreateProjectConfiguration(Manager(), empty, doctrine, symfony)));
    EXPECT_EQ("Unknown ORM type. Orm id [999] doesn't exists",
              FailureOf([&] {
                  m_service.LoadAndCreateProjectConfiguration(Manager(), empty, 999L, 998L);
              }).message);
    EXPECT_EQ("Unknown MVC type. Mvc id [998] doesn't exists",
              FailureOf([&] {
                  m_service.LoadAndCreateProjectConfiguration(Manager(), empty, doctrine, 998L);
              }).message);
    // No id form has defaults: the no-value marker names no framework.
    EXPECT_EQ("Unknown ORM type. Orm id [2147483646] doesn't exists",
              FailureOf([&] {
                  m_service.LoadAndCreateProjectConfiguration(Manager(), empty, 2147483646L, symfony);
              }).message);
}

TEST_F(ProjectConfigurationService, RefusesEmptyFrameworkHoldersOrmFirst)
{
    CDocumentLocator empty;
    OrmModel::TSingle<OrmModel::COrmFramework> orm;
    OrmModel::TSingle<OrmModel::CMvcFramework> mvc;
    EXPECT_EQ("Can't use NULL ORM framework", FailureOf([&] {
                  m_service.LoadAndCreateProjectConfiguration(Manager(), empty, orm, mvc);
              }).header);
    orm.CreateIfEmpty();
    EXPECT_EQ("Can't use NULL MVC framework", FailureOf([&] {
                  m_service.LoadAndCreateProjectConfiguration(Manager(), empty, orm, mvc);
              }).header);
}

TEST_F(ProjectConfigurationService, ABrokenFileFailsTheProjectConfigurationWithItsName)
{
    m_database.LoadCatalogue(kCatalogue);
    CDocumentLocator locator({{"gfs://1.tbla2.cfg.xml", kDoctrineSections},
                              {"gfs://2.tbla2.cfg.xml", "<tabula-configuration>"},
                              {"gfs://3.tbla2.cfg.xml", kDoctrineSections}});
    const stFailure failure = FailureOf([&] {
        m_service.LoadAndCreateProjectConfiguration(Manager(), locator, L"Doctrine", L"Symfony");
    });
    EXPECT_EQ("Can't load configuration xml file", failure.caller);
    EXPECT_EQ("gfs://2.tbla2.cfg.xml", failure.fileName);
    EXPECT_FALSE(locator.WasRead("gfs://3.tbla2.cfg.xml"));
}

TEST_F(ProjectConfigurationService, TracesItsProgressToOperationAndStatus)
{
    m_database.LoadCatalogue(kCatalogue);
    CDocumentLocator locator(TDocuments{{"gfs://1.tbla2.cfg.xml", kDoctrineSections}});
    CProgressRecorder progress;
    m_service.LoadAndCreateProjectConfiguration(Manager(), locator, L"Doctrine", L"Symfony");
    EXPECT_EQ((std::vector<std::string>{"Loading ORM and MVC configurations",
                                        "Searching for configuration files",
                                        "Loading config file gfs://1.tbla2.cfg.xml."}),
              progress.lines);
}

} // namespace
