/*
 * Checks the framework and importer lists that the controllers read back from a small XML
 * catalogue. The fixture first stores the built-in frameworks, then loads the catalogue, so the
 * expected lists mix both sources. Tests send a named command with text parameters through Run, or
 * call the controller's list methods directly; either way the rows arrive in a datapack and are
 * compared by name and order. The last test builds its own archive and product, because it needs a
 * broken catalogue file.
 */
#include "Controllers/Application/controllerstestsupport.h"
#include "Logic/xmlSerialization/configurationtestsupport.h"
#include "Services/servicestestsupport.h"

#include <Controllers/Configurations/configurationscontroller.h>
#include <Controllers/Configurations/modeltblacfgcontroller.h>

#include <qnCore/qnServices/dataCommand/simpledatacommandcontext.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

using namespace ServicesTest;

namespace
{

// Passed where a framework id is expected; the list test below gets both catalogue ORMs with it,
// so it narrows nothing.
const long kNoFilter = 2147483646L;

// Symfony is paired with Propel alone and Doctrine with no MVC framework, so a filter that is
// ignored shows up as an extra Doctrine row.
const char* const kCatalogue = R"(<tabula-configuration>
  <orm-configuration name="Doctrine" visual-order="1"/>
  <orm-configuration name="Propel" visual-order="2"/>
  <mvc-configuration name="Symfony"/>
  <mvc-support-orm mvc-name="Symfony" orm-name="Propel"/>
  <external-importer name="Workbench" caption="MySQL Workbench"/>
</tabula-configuration>)";

// The product's controllers over a catalogue loaded from a small archive at start-up.
class ConfigurationControllers : public testing::Test
{
protected:
    ConfigurationControllers()
        : m_archive(ConfigurationTest::TArchiveEntries{{"cfg/catalogue.tbla2.cfg.xml", kCatalogue}})
    {
        // The built-ins supply "Without MVC" and "Without ORM", which the catalogue does not name
        // but the command tests expect.
        m_product.Get<Services::CConfigurationsController>().CreateBuiltInFrameworks();
        m_product.Get<Services::CConfigurationsController>().LoadGlobalConfiguration(
            m_archive.Loader());
    }

    Services::CModelTblaCfgController& Controller()
    {
        return m_product.Get<Services::CModelTblaCfgController>();
    }

    std::string Id(const char* table, const char* name)
    {
        // The name is pasted into the SQL between quotes, so it must not contain a quote itself.
        // The first row's id is returned as text, ready to be used as a command parameter.
        Quenta::Database::CConnection& connection =
            *m_product.context.GetEntityManager().GetConnection();
        EXPECT_TRUE(connection.ExecuteQuery(
            Wide(std::string("SELECT id FROM ") + table + " WHERE name = '" + name + "'").c_str()));
        return Narrow(connection.GetValue(0u, 0u));
    }

    // The names the command puts in the context's datapack; a null parameter is left out.
    std::vector<std::string> Run(const wchar_t* command,
                                 const std::vector<std::pair<const wchar_t*, const wchar_t*>>& params,
                                 bool bNullMvcId = false)
    {
        Quenta::Services::CContainerDatapack datapack(true);
        Quenta::Services::CSimpleDataCommandContext context(datapack);
        for (const auto& param : params)
            context.GetOwnParameters().SetValue(TString(param.first), TString(param.second));
        // A null mvcId is different from an absent one: null lists the ORMs of all MVC frameworks,
        // while a missing parameter makes the command fail. Hence the separate flag instead of a
        // null pointer in params.
        if (bNullMvcId)
            context.GetOwnParameters().SetValue(TString(L"mvcId"), Quenta::Services::MakeNullString());
        const Quenta::Services::CDataCommandResultHolder result =
            Controller().ProceedDynamicCommand(TString(command), context);
        // The command's own result stays empty; its rows go into the datapack that the context was
        // built on.
        EXPECT_TRUE(result.IsEmpty());
        return Rows(datapack, {L"name"});
    }

    ConfigurationTest::CTestArchive m_archive;
    ControllersTest::stProductContext m_product;
};

TEST_F(ConfigurationControllers, MvcCommandReadsAllowNullAsBoolText)
{
    // The expected order counts too, since whole vectors are compared. With allowNull the row "-"
    // comes ahead of these two.
    const std::vector<std::string> mvcs{"Symfony", "Without MVC"};
    std::vector<std::string> withEmptyRow{"-"};
    withEmptyRow.insert(withEmptyRow.end(), mvcs.begin(), mvcs.end());
    // Numbers other than 0 count as yes, as "7" shows, and upper case is accepted. Text that is
    // neither a known word nor a number, such as "abc", counts as no.
    for (const wchar_t* yes : {L"yes", L"YES", L"true", L"1", L"7"})
        EXPECT_EQ(withEmptyRow, Run(L"retrieveAvailableMvcDatapack", {{L"allowNull", yes}}))
            << Narrow(TString(yes));
    for (const wchar_t* no : {L"no", L"false", L"0", L"abc"})
        EXPECT_EQ(mvcs, Run(L"retrieveAvailableMvcDatapack", {{L"allowNull", no}}))
            << Narrow(TString(no));
}

TEST_F(ConfigurationControllers, OrmCommandFiltersByMvcIdAndIncludesWithoutOrm)
{
    EXPECT_EQ((std::vector<std::string>{"-", "Without ORM", "Doctrine", "Propel"}),
              Run(L"retrieveAvailableOrmDatapack", {{L"allowNull", L"yes"}}, true));
    // Ids are looked up by name because the database assigns them while the catalogue loads.
    const std::string symfony = Id("MvcFramework", "Symfony");
    EXPECT_EQ((std::vector<std::string>{"Propel"}),
              Run(L"retrieveAvailableOrmDatapack",
                  {{L"allowNull", L"no"}, {L"mvcId", Wide(symfony).c_str()}}));
    // The built-in pair behaves like a catalogue pair: filtering by "Without MVC" leaves just
    // "Without ORM". The temporary wide string lives until Run has returned, so the raw pointer in
    // the parameter list stays valid.
    EXPECT_EQ((std::vector<std::string>{"Without ORM"}),
              Run(L"retrieveAvailableOrmDatapack",
                  {{L"allowNull", L"no"}, {L"mvcId", Wide(Id("MvcFramework", "Without MVC")).c_str()}}));
    // A text that is no number filters by id 0, which no pair names.
    EXPECT_EQ(std::vector<std::string>{},
              Run(L"retrieveAvailableOrmDatapack", {{L"allowNull", L"no"}, {L"mvcId", L"abc"}}));
}

TEST_F(ConfigurationControllers, CommandsNeedTheirParameters)
{
    EXPECT_EQ("Datapack command context doesn't have param [allowNull]",
              FailureOf([&] { Run(L"retrieveAvailableMvcDatapack", {}); }).message);
    // allowNull is given here so that the missing mvcId is what the message reports.
    EXPECT_EQ("Datapack command context doesn't have param [mvcId]",
              FailureOf([&] { Run(L"retrieveAvailableOrmDatapack", {{L"allowNull", L"1"}}); })
                  .message);
}

TEST_F(ConfigurationControllers, UnknownCommandsFailWithTheirName)
{
    // Near misses: an extra letter, a capital first letter, all lower case and an empty name.
    // Command names must match exactly, including case.
    for (const wchar_t* command : {L"retrieveAvailableMvcDatapacks", L"RetrieveAvailableMvcDatapack",
                                   L"retrieveavailableormdatapack", L""}) {
        // Both parameters are supplied, so a failure can come from the name alone.
        const stFailure failure =
            FailureOf([&] { Run(command, {{L"allowNull", L"1"}, {L"mvcId", L"1"}}); });
        EXPECT_EQ("Unknown command [" + Narrow(TString(command)) + "]", failure.message);
        EXPECT_EQ("Unknown controller command", failure.header);
    }
}

TEST_F(ConfigurationControllers, RetrievesTheListsAndTheImporters)
{
    // One datapack serves all three calls, and each expectation holds just the latest rows, so
    // every call has to replace what the previous one left.
    Quenta::Services::CContainerDatapack datapack(true);
    EXPECT_TRUE(Controller().RetrieveAvailableOrmFrameworks(
        datapack, kNoFilter, false, false));
    EXPECT_EQ((std::vector<std::string>{"Doctrine", "Propel"}), Rows(datapack, {L"name"}));
    // Filters the other way round: from Propel's id to the MVC frameworks paired with it, with the
    // "-" row in front.
    EXPECT_TRUE(Controller().RetrieveAvailableMvcFrameworks(
        datapack, std::stol(Id("OrmFramework", "Propel")), true));
    EXPECT_EQ((std::vector<std::string>{"-", "Symfony"}), Rows(datapack, {L"name"}));
    EXPECT_TRUE(Controller().RetrieveExternalImporters(datapack));
    EXPECT_EQ((std::vector<std::string>{"Workbench|MySQL Workbench"}),
              Rows(datapack, {L"name", L"caption"}));
}

TEST(CConfigurationsController, StoresTheBuiltInsAndNamesTheBrokenArchiveFile)
{
    ConfigurationTest::CTestArchive archive(ConfigurationTest::TArchiveEntries{
        {"cfg/1.tbla2.cfg.xml", kCatalogue}, {"cfg/2.tbla2.cfg.xml", "<tabula-configuration"}});
    ControllersTest::stProductContext product;
    Services::CConfigurationsController& controller =
        product.Get<Services::CConfigurationsController>();
    // The second call must add nothing. The query below joins three counts as text, so one row in
    // each table reads "111"; a duplicate MVC framework would give "211".
    controller.CreateBuiltInFrameworks();
    controller.CreateBuiltInFrameworks();
    Quenta::Database::CConnection& connection = *product.context.GetEntityManager().GetConnection();
    ASSERT_TRUE(connection.ExecuteQuery(
        L"SELECT (SELECT COUNT(*) FROM MvcFramework) || (SELECT COUNT(*) FROM OrmFramework) || "
        L"(SELECT COUNT(*) FROM MvcWithOrm)"));
    EXPECT_EQ("111", Narrow(connection.GetValue(0u, 0u)));

    const stFailure failure =
        FailureOf([&] { controller.LoadGlobalConfiguration(archive.Loader()); });
    EXPECT_EQ("Can't load configuration xml file", failure.caller);
    EXPECT_EQ("gfs://cfg/2.tbla2.cfg.xml", failure.fileName);
}

} // namespace
