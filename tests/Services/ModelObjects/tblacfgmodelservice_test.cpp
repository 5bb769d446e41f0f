#include "Services/servicestestsupport.h"

#include <Services/ModelObjects/tblacfgmodelservice.h>
#include <Services/ProjectSession/projectconfigurationservice.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

using namespace ServicesTest;
using Services::CTblaCfgModelService;

namespace
{

// Visual orders that tie and are missing, a framework without caption, pairs in both directions.
const char* const kCatalogue = R"(<tabula-configuration>
  <orm-configuration name="Propel" caption="Propel ORM" visual-order="2" image="gfs://p.png"/>
  <orm-configuration name="Doctrine2" caption="Doctrine 2" visual-order="1"/>
  <orm-configuration name="Doctrine" caption="Doctrine 1" visual-order="1"/>
  <orm-configuration name="CakePHP" visual-order="3"/>
  <mvc-configuration name="Zend" caption="Zend Framework" visual-order="2"/>
  <mvc-configuration name="Symfony" caption="Symfony" visual-order="1"/>
  <mvc-support-orm mvc-name="Symfony" orm-name="Doctrine"/>
  <mvc-support-orm mvc-name="Symfony" orm-name="Propel"/>
  <mvc-support-orm mvc-name="Zend" orm-name="Doctrine2"/>
</tabula-configuration>)";

class TblaCfgModelService : public testing::Test
{
protected:
    void SetUp() override
    {
        Services::CProjectConfigurationService().CreateBuiltInFrameworks(Manager());
        m_database.LoadCatalogue(kCatalogue);
        // The built-ins at the front of the visual order.
        m_database.Rows("UPDATE OrmFramework SET visualOrder = 0 WHERE name = 'Without ORM'");
        m_database.Rows("UPDATE MvcFramework SET visualOrder = 3 WHERE name = 'Without MVC'");
    }

    Quenta::Orm::IOrmEntityManager& Manager() { return m_database.EntityManager(); }

    long Id(const char* table, const char* name)
    {
        return std::stol(m_database.Rows(std::string("SELECT id FROM ") + table +
                                         " WHERE name = '" + name + "'")[0]);
    }

    std::vector<std::string> Orms(long mvcId, bool bEmptyRow, bool bWithoutOrm)
    {
        EXPECT_TRUE(m_service.GetOrmFrameworkListDatapack(Manager(), m_datapack, mvcId, bEmptyRow,
                                                          bWithoutOrm));
        return Rows(m_datapack, {L"name"});
    }

    std::vector<std::string> Mvcs(long ormId, bool bEmptyRow)
    {
        EXPECT_TRUE(m_service.GetMvcFrameworkListDatapack(Manager(), m_datapack, ormId, bEmptyRow));
        return Rows(m_datapack, {L"name"});
    }

    CModelDatabase m_database;
    CTblaCfgModelService m_service;
    Quenta::Services::CContainerDatapack m_datapack{true};
};

TEST_F(TblaCfgModelService, ListsEveryFrameworkByVisualOrderThenName)
{
    EXPECT_EQ((std::vector<std::string>{"Without ORM", "Doctrine", "Doctrine2", "Propel",
                                        "CakePHP"}),
              Orms(CTblaCfgModelService::NoFilter, false, true));
    EXPECT_EQ((std::vector<std::string>{"Symfony", "Zend", "Without MVC"}),
              Mvcs(CTblaCfgModelService::NoFilter, false));
    EXPECT_EQ((std::vector<std::string>{"id:1:2", "name:2:1", "caption:2:1", "image:2:1"}),
              Columns(m_datapack));
}

TEST_F(TblaCfgModelService, FillsTheFourColumnsAndLeavesMissingValuesEmpty)
{
    Orms(CTblaCfgModelService::NoFilter, true, false);
    EXPECT_EQ((std::vector<std::string>{
                  "-|-|-|-",
                  std::to_string(Id("OrmFramework", "Doctrine")) + "|Doctrine|Doctrine 1|-",
                  std::to_string(Id("OrmFramework", "Doctrine2")) + "|Doctrine2|Doctrine 2|-",
                  std::to_string(Id("OrmFramework", "Propel")) + "|Propel|Propel ORM|gfs://p.png",
                  std::to_string(Id("OrmFramework", "CakePHP")) + "|CakePHP|-|-"}),
              Rows(m_datapack, {L"id", L"name", L"caption", L"image"}));
}

TEST_F(TblaCfgModelService, LeavesOutWithoutOrmUnlessAskedButAlwaysListsWithoutMvc)
{
    EXPECT_EQ((std::vector<std::string>{"-", "Doctrine", "Doctrine2", "Propel", "CakePHP"}),
              Orms(CTblaCfgModelService::NoFilter, true, false));
    EXPECT_EQ((std::vector<std::string>{"-", "Symfony", "Zend", "Without MVC"}),
              Mvcs(CTblaCfgModelService::NoFilter, true));
}

TEST_F(TblaCfgModelService, FiltersByThePairsInBothDirections)
{
    EXPECT_EQ((std::vector<std::string>{"Doctrine", "Propel"}),
              Orms(Id("MvcFramework", "Symfony"), false, false));
    EXPECT_EQ((std::vector<std::string>{"Without ORM"}),
              Orms(Id("MvcFramework", "Without MVC"), false, true));
    EXPECT_EQ(std::vector<std::string>{}, Orms(Id("MvcFramework", "Without MVC"), false, false));
    EXPECT_EQ((std::vector<std::string>{"Zend"}), Mvcs(Id("OrmFramework", "Doctrine2"), false));
    EXPECT_EQ((std::vector<std::string>{"Without MVC"}),
              Mvcs(Id("OrmFramework", "Without ORM"), false));
    // An ORM framework that no pair names: only the empty first row.
    EXPECT_EQ((std::vector<std::string>{"-"}), Mvcs(Id("OrmFramework", "CakePHP"), true));
    EXPECT_EQ(std::vector<std::string>{}, Mvcs(0, false));
}

TEST_F(TblaCfgModelService, EmptiesTheDatapackAndKeepsColumnsItDefines)
{
    m_datapack.DefineColumn(TString(L"name"), Quenta::Services::enmColumnDataTypeString,
                            Quenta::Services::enmColumnTypeNormal, true, true);
    m_datapack.AddRow()->SetValue(TString(L"name"), TString(L"stale"));
    EXPECT_EQ((std::vector<std::string>{"Symfony", "Zend", "Without MVC"}),
              Mvcs(CTblaCfgModelService::NoFilter, false));
    EXPECT_EQ((std::vector<std::string>{"name:2:0", "id:1:2", "caption:2:1", "image:2:1"}),
              Columns(m_datapack));
}

} // namespace
