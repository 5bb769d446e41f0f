/*
 * Runs CProjectCfgLoader on small XML documents and checks with SQL what it stored in the
 * in-memory model database. The fixture first loads a catalogue through CTblaCfgLoader, because a
 * project loader made from names needs those frameworks to exist already. A test then makes a
 * loader for one ORM and MVC pair, feeds it documents in order, and compares rows or the failure's
 * message. Loaders made in the same test share that test's database, and each of them adds a
 * configuration of its own.
 */
#include "../modeldatabasesupport.h"

#include <support/mainlogrecorder.h>

#include <Logic/xmlSerialization/configurationLoaders/cfgProject/projectcfgloader.h>
#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <OrmModel/projectConfiguration/projectcfg.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ConfigurationTest;
using XmlSerialization::CProjectCfgLoader;

namespace
{

// The third ORM name holds both an apostrophe and double quotes, so a lookup by name has to cope
// with either kind of quote inside it.
const char* const kCatalogue = R"(<tabula-configuration>
  <orm-configuration name="Doctrine"/>
  <orm-configuration name="Propel"/>
  <orm-configuration name="O'Reilly &quot;ORM&quot;"/>
  <mvc-configuration name="Symfony"/>
  <mvc-configuration name="Zend"/>
  <mvc-support-orm mvc-name="Symfony" orm-name="Doctrine"/>
</tabula-configuration>)";

// A model database whose catalogue holds the frameworks above.
class ProjectConfiguration : public testing::Test
{
protected:
    // Google Test makes a new fixture object for each test, so the catalogue goes into a fresh
    // database every time.
    void SetUp() override { LoadCatalogue(kCatalogue); }

    // The return type has to be void for ASSERT_TRUE, which leaves the function at once, so a
    // document that failed to parse does not reach the loader.
    void LoadCatalogue(const std::string& text)
    {
        Quenta::CXmlManipulator document;
        ASSERT_TRUE(
            document.LoadFromString(Wide(text).c_str(), L"gfs://00-catalogue.tbla2.cfg.xml"));
        XmlSerialization::CTblaCfgLoader(m_database.EntityManager()).LoadConfiguration(document);
    }

    // The framework names are looked up while the loader is constructed, so an unknown name throws
    // out of this call and not out of a later load.
    std::unique_ptr<CProjectCfgLoader> Loader(const char* orm = "Doctrine",
                                              const char* mvc = "Symfony")
    {
        return std::unique_ptr<CProjectCfgLoader>(new CProjectCfgLoader(
            String::CSmartString<wchar_t>(Wide(orm).c_str()),
            String::CSmartString<wchar_t>(Wide(mvc).c_str()), m_database.EntityManager()));
    }

    // Loads the documents in order, each under its archive name; answers the failure's message
    // or "loaded".
    std::string Load(CProjectCfgLoader& loader,
                     const std::vector<std::pair<std::string, std::string>>& documents)
    {
        // One try block spans all documents: the first failure ends the run and the documents
        // after it are not read.
        try {
            for (const auto& named : documents) {
                Quenta::CXmlManipulator document;
                EXPECT_TRUE(
                    document.LoadFromString(Wide(named.second).c_str(), Wide(named.first).c_str()));
                loader.LoadConfiguration(document);
            }
        } catch (const Quenta::exception& e) {
            // Work that the failed load left in the queue is dropped, so it cannot be written
            // along with a later load on the same manager.
            m_database.EntityManager().ClearQueue();
            return Message(e);
        }
        return "loaded";
    }

    std::string LoadOne(const std::string& body)
    {
        std::unique_ptr<CProjectCfgLoader> loader = Loader();
        return Load(*loader, {{"gfs://orm/doctrine.tbla2.cfg.xml", "<c>" + body + "</c>"}});
    }

    std::vector<std::string> Rows(const std::string& sql) { return m_database.Rows(sql); }

    CModelDatabase m_database;
};

std::string Global(const std::string& content)
{
    return "<global-configuration>" + content + "</global-configuration>";
}

} // namespace

TEST_F(ProjectConfiguration, UnknownFrameworkNamesFailBeforeAnyDocument)
{
    // The last row has two unknown names and expects the ORM message, which fixes the order of the
    // checks: ORM first, then MVC.
    const struct {
        const char* orm;
        const char* mvc;
        const char* message;
    } cases[] = {
        {"Hibernate", "Symfony", "Orm type [Hibernate] doesn't exists"},
        {"Doctrine", "Rails", "Mvc type [Rails] doesn't exists"},
        {"Hibernate", "Rails", "Orm type [Hibernate] doesn't exists"},
    };
    for (const auto& c : cases) {
        try {
            // The returned loader is thrown away, since construction alone is expected to throw.
            Loader(c.orm, c.mvc);
            ADD_FAILURE() << c.orm << " " << c.mvc;
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(c.message, Message(e));
        }
    }
    // A refused pair must not leave a configuration row behind.
    EXPECT_TRUE(Rows("SELECT id FROM ProjectCfg").empty());
}

TEST_F(ProjectConfiguration, ConfigurationIsLinkedToItsFrameworks)
{
    std::unique_ptr<CProjectCfgLoader> loader = Loader();
    // The document has no sections at all, yet the configuration and its links to the frameworks
    // are stored.
    EXPECT_EQ("loaded", Load(*loader, {{"gfs://a.tbla2.cfg.xml", "<c/>"}}));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The columns of a row are joined with '|'.
    EXPECT_EQ((std::vector<std::string>{"Doctrine|Symfony"}),
              Rows("SELECT o.name, m.name FROM ProjectCfg c JOIN OrmFramework o ON o.id = "
                   "c.ormFramework_id JOIN MvcFramework m ON m.id = c.mvcFramework_id"));
    const OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg = loader->GetProjectCfg();
    ASSERT_TRUE(projectCfg);
    EXPECT_EQ("Doctrine", Narrow(projectCfg->GetOrm(false)->GetName()));

    // From framework objects, as the configuration service makes it.
    CProjectCfgLoader fromObjects(projectCfg->GetOrm(false), projectCfg->GetMvc(false),
                                  m_database.EntityManager());
    EXPECT_EQ("loaded", Load(fromObjects, {{"gfs://a.tbla2.cfg.xml", "<c/>"}}));
    // The second loader has the same frameworks but does not reuse the first configuration, so
    // there are two rows.
    EXPECT_EQ(2u, Rows("SELECT id FROM ProjectCfg").size());
}

TEST_F(ProjectConfiguration, SectionsMergeInDocumentAndSectionOrder)
{
    CTestArchive archive(TArchiveEntries{
        {"00-catalogue.tbla2.cfg.xml", kCatalogue},
        {"orm/doctrine.tbla2.cfg.xml",
         "<c><orm-configuration name='Doctrine'>"
         "<data-types><data-type name='string'/><data-type name='integer'/></data-types>"
         "<specific-settings><setting name='/orm/naming' value='camel'/></specific-settings>"
         "<script-settings><script-file name='../scripts/common.js'/><script-file "
         "name='doctrine.js'/>"
         "<function name='doctrineImport' type='import-function'/></script-settings>"
         "</orm-configuration>"
         "<mvc-support-orm mvc-name='Symfony' orm-name='Doctrine'>"
         "<inheritances-types><inheritance-type name='single' caption='Single "
         "table'/></inheritances-types>"
         "<specific-settings><setting name='/orm/naming' value='snake'/></specific-settings>"
         "</mvc-support-orm>"
         "<orm-configuration name='Propel'><data-types><data-type name='propelOnly'/></data-types>"
         "</orm-configuration></c>"},
        {"zz-later.tbla2.cfg.xml",
         "<c><global-configuration><data-types><data-type name='string'/></data-types>"
         "<inheritances-types><inheritance-type name='single'/></inheritances-types>"
         "<script-settings><script-file name='scripts\\common.js'/></script-settings>"
         "</global-configuration>"
         "<group><global-configuration><data-types><container-type name='array'/>"
         "<data-type name='text'/></data-types></global-configuration></group></c>"},
    });
    // The recorder has to exist before the load, as the log lines checked at the end are written
    // during it.
    TolviTest::CMainLogRecorder log;
    std::unique_ptr<CProjectCfgLoader> loader = Loader();
    XmlSerialization::CGfsConfigurationLocator locator(archive.Loader());
    LoadAll(locator, *loader);

    // One row for a name in two documents; a later value wins; a later global section clears the
    // caption a pair section set.
    EXPECT_EQ((std::vector<std::string>{"integer", "string", "text"}),
              Rows("SELECT name FROM DataType ORDER BY name"));
    EXPECT_EQ((std::vector<std::string>{"array"}), Rows("SELECT name FROM ContainerType"));
    EXPECT_EQ((std::vector<std::string>{"1|doctrineImport"}),
              Rows("SELECT isDatatypeContainerSupport, scriptFunctionImport FROM ProjectCfg"));
    EXPECT_EQ((std::vector<std::string>{"/orm/naming|snake"}),
              Rows("SELECT name, value FROM CustomSetting"));
    EXPECT_EQ((std::vector<std::string>{"single|(NULL)"}),
              Rows("SELECT name, caption FROM InheritanceType"));
    // Relative to each document's folder inside the archive; either separator gives one key.
    EXPECT_EQ((std::vector<std::string>{"gfs://orm/doctrine.js|gfs://orm/doctrine.js",
                                        "gfs://scripts/common.js|gfs://scripts/common.js"}),
              Rows("SELECT name, storageFile FROM ScriptFile ORDER BY name"));

    // Both global sections of the last document are read as one: every data type first.
    const std::vector<std::string> expected = {
        "Loading Project configuration [gfs://zz-later.tbla2.cfg.xml]",
        "  - Loading data types",
        "     - string",
        "     - text",
        "  - Loading container types",
        "     - array",
        "  - Loading script files",
        "     - gfs://scripts/common.js",
        "  - Loading inheritance types",
        "     - single [(NULL)]",
    };
    // The log also holds the lines of the earlier documents, so the loop keeps those from the last
    // document's heading onwards. The lines are copied because their trailing newlines are cut off
    // before the comparison.
    std::vector<std::string> lines;
    bool bLast = false;
    for (std::string line : log.lines) {
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        // Once the heading is seen the flag stays set. If it is not seen, the list stays empty and
        // the comparison fails.
        bLast = bLast || line == expected.front();
        if (bLast)
            lines.push_back(line);
    }
    // Comparing the whole list also catches extra lines logged after the last section.
    EXPECT_EQ(expected, lines);
}

TEST_F(ProjectConfiguration, ScriptFunctionsFillTheirColumns)
{
    // The function's type picks the column: 'file-scanner-function' fills
    // scriptFunctionFileScanner. The Doctrine section is read after the global one and names an
    // import function alone, so "imp" becomes "imp2" while the other three columns keep their
    // values.
    EXPECT_EQ("loaded", LoadOne(Global("<script-settings>"
                                       "<function name='imp' type='import-function'/>"
                                       "<function name='exp' type='export-function'/>"
                                       "<function name='scan' type='file-scanner-function'/>"
                                       "<function name='info' type='get-module-info-function'/>"
                                       "</script-settings>") +
                                "<orm-configuration name='Doctrine'><script-settings>"
                                "<function name='imp2' type='import-function'/></script-settings>"
                                "</orm-configuration>"));
    EXPECT_EQ((std::vector<std::string>{"imp2|exp|scan|info"}),
              Rows("SELECT scriptFunctionImport, scriptFunctionExport, scriptFunctionFileScanner, "
                   "scriptFunctionGetModuleInfo FROM ProjectCfg"));
}

TEST_F(ProjectConfiguration, BadScriptFunctionsAreRefused)
{
    // The type needs the ending '-function', and what stands before it becomes part of a field
    // name, so 'foo-function' leads to scriptFunctionFoo, which does not exist. An external
    // importer accepts fewer functions than a configuration: the file scanner type that is valid
    // above is refused inside one. An importer that has script files but no import function is
    // refused as well.
    const struct {
        std::string body;
        const char* message;
    } cases[] = {
        {Global("<script-settings><function name='f' type='import'/></script-settings>"),
         "Invalid script function def. Postfix `-function` required"},
        {Global("<script-settings><function name='f'/></script-settings>"),
         "Invalid script function def. Postfix `-function` required"},
        {Global("<script-settings><function name='f' type='foo-function'/></script-settings>"),
         "Can't set script name to field [scriptFunctionFoo]"},
        {Global("<external-importer name='csv'><script-settings>"
                "<function name='scan' "
                "type='file-scanner-function'/></script-settings></external-importer>"),
         "Can't set script name to field [scriptFunctionFileScanner]"},
        {Global("<external-importer name='csv'><script-settings>"
                "<script-file name='csv.js'/></script-settings></external-importer>"),
         "Missing import function of external importer [csv]"},
    };
    // All cases run on one database, so this relies on Load clearing the queue after each failure.
    for (const auto& c : cases)
        EXPECT_EQ(c.message, LoadOne(c.body)) << c.body;
}

TEST_F(ProjectConfiguration, ImportersKeepTheirOwnFunctionsAndFiles)
{
    EXPECT_EQ("loaded",
              LoadOne(Global(
                  "<external-importer name='csv'><script-settings>"
                  "<function name='importCsv' type='import-function'/>"
                  "<script-file name='importers/csv.js'/></script-settings></external-importer>"
                  "<external-importer name='xml'><script-settings>"
                  "<function name='importXml' type='import-function'/></script-settings>"
                  "</external-importer>")));
    EXPECT_EQ((std::vector<std::string>{"csv|importCsv", "xml|importXml"}),
              Rows("SELECT name, scriptFunctionImport FROM ExternalImporter ORDER BY name"));
    EXPECT_EQ((std::vector<std::string>{"gfs://orm/importers/csv.js"}),
              Rows("SELECT name FROM ScriptFile"));
    // The configuration's own function column is not touched.
    EXPECT_EQ((std::vector<std::string>{"(NULL)"}),
              Rows("SELECT scriptFunctionImport FROM ProjectCfg"));
}

TEST_F(ProjectConfiguration, ScriptPathWithVariableFails)
{
    // The variable is not kept as literal text: the whole load fails with the message from the
    // path conversion.
    EXPECT_EQ(
        "Can't translate variable [$ROOT] in file path",
        LoadOne(Global("<script-settings><script-file name='$ROOT/x.js'/></script-settings>")));
}

TEST_F(ProjectConfiguration, TemplatesFormatsAndSettings)
{
    EXPECT_EQ(
        "loaded",
        LoadOne(Global(
            "<element-templates>"
            "<template element='entity' use-case='new'><entity "
            "name='Entity'><field/></entity><second/></template>"
            "<template element='field' use-case='new' selector=''><field name='id'/></template>"
            "<template name='Blog' use-case='new-project'><project name='Blog'/></template>"
            "<template name='id' use-case='other'><field name='id'/></template>"
            "</element-templates>"
            "<import-export-formats><import-export-format name='yaml' type='file'/>"
            "<import-export-format name='db' type='File' caption='Database'/>"
            "<import-export-format name='none'/></import-export-formats>"
            "<specific-settings><setting name='a' value='v'/><setting name='b' value=''>text "
            "<i>inside</i></setting>"
            "</specific-settings>"
            "<dynamic-words><dynamic-word name='w'>word</dynamic-word></dynamic-words>")));
    // The content is the template's first child element saved as a document of its own, so
    // <second/> is lost. Without a selector "none" is stored, while an empty one stays empty. A
    // template with a name and no element takes the element from its content, the name as selector
    // and "wizard-create" as use case, whatever use-case it states: 'new-project' and 'other' end
    // up the same.
    EXPECT_EQ(
        (std::vector<std::string>{
            "entity|new|none|<?xml version=\"1.0\"?>\n<entity name=\"Entity\"><field/></entity>\n",
            "field|new||<?xml version=\"1.0\"?>\n<field name=\"id\"/>\n",
            "field|wizard-create|id|<?xml version=\"1.0\"?>\n<field name=\"id\"/>\n",
            "project|wizard-create|Blog|<?xml version=\"1.0\"?>\n<project name=\"Blog\"/>\n",
        }),
        Rows("SELECT element, useCase, selector, content FROM Template ORDER BY element, useCase"));
    // The type is compared with its case, so 'file' sets isFile and 'File' does not. A format
    // without a caption gets its name as caption.
    EXPECT_EQ(
        (std::vector<std::string>{"db|0|Database", "none|0|none", "yaml|1|yaml"}),
        // A false bool is the ORM's null value: a new row stores it as NULL.
        Rows("SELECT name, COALESCE(isFile, 0), caption FROM ImportExportFormat ORDER BY name"));
    // An empty value attribute makes way for the element's text, which includes the text of nested
    // elements: "text " and "inside" give "text inside".
    EXPECT_EQ((std::vector<std::string>{"a|v", "b|text inside"}),
              Rows("SELECT name, value FROM CustomSetting ORDER BY name"));
    EXPECT_EQ((std::vector<std::string>{"w|word"}), Rows("SELECT name, value FROM DynamicWord"));
}

TEST_F(ProjectConfiguration, TemplateWithoutElementOrUseCaseIsRefused)
{
    // This template has an element but neither a use case nor a name, so it fits neither of the
    // two accepted forms.
    EXPECT_EQ("Invalid <template> element, missing `element` or `use-case`",
              LoadOne(Global("<element-templates><template element='entity'><entity/></template>"
                             "</element-templates>")));
}

TEST_F(ProjectConfiguration, OnlyTheSectionsOfThePairAreRead)
{
    // Each section holds one data type named after the case it stands for, so the stored names
    // tell which sections were read. 'lowercase' checks that framework names are compared with
    // their case, and 'prefix' that "O'Reilly" is not taken for the longer name that starts with
    // it. 'nested' lies in a global section below <group>, which is still found.
    const std::string body =
        Global("<data-types><data-type name='global'/></data-types>") + "<group>" +
        Global("<data-types><data-type name='nested'/></data-types>") +
        "</group>"
        "<orm-configuration name='Doctrine'><data-types><data-type "
        "name='doctrine'/></data-types></orm-configuration>"
        "<orm-configuration name='doctrine'><data-types><data-type "
        "name='lowercase'/></data-types></orm-configuration>"
        "<orm-configuration name='Propel'><data-types><data-type "
        "name='propel'/></data-types></orm-configuration>"
        "<orm-configuration name=\"O'Reilly &quot;ORM&quot;\"><data-types><data-type "
        "name='quoted'/></data-types></orm-configuration>"
        "<orm-configuration name=\"O'Reilly\"><data-types><data-type "
        "name='prefix'/></data-types></orm-configuration>"
        "<mvc-configuration name='Symfony'><data-types><data-type "
        "name='symfony'/></data-types></mvc-configuration>"
        "<mvc-support-orm mvc-name='Symfony' orm-name='Doctrine'><data-types><data-type "
        "name='pair'/></data-types></mvc-support-orm>"
        "<mvc-support-orm mvc-name='Zend' orm-name='Doctrine'><data-types><data-type "
        "name='zend'/></data-types></mvc-support-orm>";
    // In the second case neither pair section applies: the one for Zend names Doctrine, and both
    // names have to match. The catalogue lists no support for this pair either, and the load still
    // succeeds.
    const struct {
        const char* orm;
        const char* mvc;
        std::vector<std::string> dataTypes;
    } cases[] = {
        {"Doctrine", "Symfony", {"doctrine", "global", "nested", "pair", "symfony"}},
        {"O'Reilly \"ORM\"", "Zend", {"global", "nested", "quoted"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CProjectCfgLoader> loader = Loader(c.orm, c.mvc);
        // A failed load ends the test here, before the configuration's id is used.
        ASSERT_EQ("loaded", Load(*loader, {{"gfs://a.tbla2.cfg.xml", "<c>" + body + "</c>"}}));
        // The rows of the first case are still in the database, so the query is limited to the
        // configuration of the current loader.
        const int id = loader->GetProjectCfg()->GetId();
        EXPECT_EQ(c.dataTypes, Rows("SELECT name FROM DataType WHERE projectCfg_id = " +
                                    std::to_string(id) + " ORDER BY name"))
            << c.orm;
    }
}
