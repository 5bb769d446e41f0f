// The built archive read by the program's own loaders on an in-memory model database: what they
// store is what the shipped configuration reader of these tests expects.
#include "../Logic/xmlSerialization/modeldatabasesupport.h"
#include "appdatapaths.h"
#include "shippedconfiguration.h"

#include <Logic/xmlSerialization/configurationLoaders/cfgProject/projectcfgloader.h>
#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

// Has to agree with the WHERE clauses of the queries below: a name left out on one side only would
// make the two sets differ.
bool IsBuiltIn(const std::wstring& name) { return name == L"Without ORM" || name == L"Without MVC"; }

class ArchiveThroughTheLoaders : public testing::Test
{
protected:
    // The transformation is configured before the archive is read through it. If the archive can't
    // be read, the test bodies don't run.
    void SetUp() override
    {
        m_settings.AddStorage(new Quenta::CSettingsStorageMemory, true, false, false);
        Quenta::CGfsCryptoSettings::ConfigureTransformation(m_aes, &m_settings);
        m_loader = std::make_unique<Quenta::CGfsLoader>(&m_aes);
        ASSERT_TRUE(
            m_loader->LoadFromGfs(String::ConvertToWide(AppDataTest::ArchivePath()).c_str()));
    }

    // The shipped reader's view of every configuration document, in the archive's order.
    template <class TRead> void ReadShipped(TRead read)
    {
        // The callback is called once for each document, so an object it fills gathers the content
        // of all of them. A document that fails to load ends only this function; the test is
        // marked as failed, but the caller carries on.
        for (const Quenta::CFilePath& path : m_loader->FindFiles(L"*.tbla2.cfg.xml")) {
            Quenta::CXmlManipulator document;
            ASSERT_TRUE(
                document.LoadFromAbstractFile(Quenta::CGfsFile::Create(path.c_str(), *m_loader)));
            // The reader and its document live for one turn of the loop, so the callback must not
            // keep a reference to the reader.
            AppDataTest::CShippedConfiguration reader(
                document, Quenta::CGfsLoader::GetEntryName(path.c_str()).c_str());
            read(reader);
        }
    }

    void LoadCatalogue(ConfigurationTest::CModelDatabase& database)
    {
        XmlSerialization::CGfsConfigurationLocator locator(*m_loader);
        XmlSerialization::CTblaCfgLoader loader(database.EntityManager());
        ConfigurationTest::LoadAll(locator, loader);
    }

    // The order of the rows doesn't matter in the comparisons. Repeated rows vanish in the set,
    // which is why the tests also count rows where a duplicate would matter.
    static std::set<std::string> Set(const std::vector<std::string>& rows)
    {
        return std::set<std::string>(rows.begin(), rows.end());
    }

    // Destroyed from the last to the first, so the loader goes before the transformation whose
    // address it holds.
    Quenta::CSettings m_settings;
    Quenta::CGfsEncoderDecoredCryptoppAES m_aes;
    std::unique_ptr<Quenta::CGfsLoader> m_loader;
};

} // namespace

TEST_F(ArchiveThroughTheLoaders, CatalogueLoaderStoresTheShippedCatalogue)
{
    AppDataTest::stCatalogue expected;
    ReadShipped([&](AppDataTest::CShippedConfiguration& reader) { reader.ReadCatalogue(expected); });
    ConfigurationTest::CModelDatabase database;
    LoadCatalogue(database);

    // Joins the fields with "|" to match the rows of the database. The order name, caption, visual
    // order must stay that of the SELECT lists.
    auto frameworks = [](const std::map<std::wstring, AppDataTest::stFramework>& shipped) {
        std::set<std::string> rows;
        for (const auto& [name, framework] : shipped)
            if (!IsBuiltIn(name))
                rows.insert(AppDataTest::Narrow(name) + "|" + AppDataTest::Narrow(framework.caption) +
                            "|" + std::to_string(framework.visualOrder));
        return rows;
    };
    EXPECT_EQ(frameworks(expected.orms),
              Set(database.Rows("SELECT name, caption, visualOrder FROM OrmFramework "
                                "WHERE name <> 'Without ORM'")));
    EXPECT_EQ(frameworks(expected.mvcs),
              Set(database.Rows("SELECT name, caption, visualOrder FROM MvcFramework "
                                "WHERE name <> 'Without MVC'")));
    // Only the ORM's name is filtered, as in the query, so pairs with "Without MVC" on the other
    // side are compared too.
    std::set<std::string> pairs;
    for (const auto& [mvc, orm] : expected.pairs)
        if (!IsBuiltIn(orm))
            pairs.insert(AppDataTest::Narrow(mvc) + "|" + AppDataTest::Narrow(orm));
    // The link table holds only ids; the joins turn them into the names that the shipped reader
    // gives.
    EXPECT_EQ(pairs, Set(database.Rows(
                         "SELECT m.name, o.name FROM MvcWithOrm p JOIN MvcFramework m ON m.id = "
                         "p.mvcFramework_id JOIN OrmFramework o ON o.id = p.ormFramework_id "
                         "WHERE o.name <> 'Without ORM'")));
    // The set comparison above would not see an ORM stored twice; the number of rows does. The
    // four are those that the next test goes through.
    EXPECT_EQ(4u, database.Rows("SELECT id FROM OrmFramework WHERE name <> 'Without ORM'").size());
}

// Every ORM of the catalogue, without MVC, through the project configuration loader.
TEST_F(ArchiveThroughTheLoaders, ProjectConfigurationLoaderStoresEachShippedConfiguration)
{
    for (const wchar_t* orm : {L"Doctrine", L"Doctrine2", L"Propel", L"CakePHP"}) {
        // Names the ORM in each failure inside the loop, which would otherwise look the same for
        // all four.
        SCOPED_TRACE(AppDataTest::Narrow(orm));
        AppDataTest::stProjectConfiguration expected;
        // The sections for one ORM can be spread over several documents, so every document is
        // asked for every section path and all results go into the same object.
        ReadShipped([&](AppDataTest::CShippedConfiguration& reader) {
            for (const std::wstring& section : AppDataTest::SectionPaths(orm, L"Without MVC"))
                reader.ReadSection(section, expected);
        });

        // A new database for each ORM, as the queries below read whole tables and would otherwise
        // also find the rows of the previous one. The catalogue goes in before the project
        // configuration.
        ConfigurationTest::CModelDatabase database;
        LoadCatalogue(database);
        XmlSerialization::CProjectCfgLoader loader(String::CSmartString<wchar_t>(orm),
                                                   String::CSmartString<wchar_t>(L"Without MVC"),
                                                   database.EntityManager());
        XmlSerialization::CGfsConfigurationLocator locator(*m_loader);
        ConfigurationTest::LoadAll(locator, loader);

        std::set<std::string> dataTypes, inheritance, templates, attributes;
        for (const std::wstring& type : expected.dataTypes)
            dataTypes.insert(AppDataTest::Narrow(type));
        for (const auto& entry : expected.inheritanceTypes)
            inheritance.insert(AppDataTest::Narrow(entry.first) + "|" +
                               AppDataTest::Narrow(entry.second));
        // Only the three parts of the key are compared, not the content of the template.
        for (const auto& entry : expected.templates)
            templates.insert(AppDataTest::Narrow(std::get<0>(entry.first)) + "|" +
                             AppDataTest::Narrow(std::get<1>(entry.first)) + "|" +
                             AppDataTest::Narrow(std::get<2>(entry.first)));
        // Only the last part of the path is the stored name: "a/b/c" gives "c". Without a slash,
        // rfind returns npos, and adding 1 wraps to 0, so the whole path is kept.
        for (const auto& [path, type] : expected.attributeTypes)
            attributes.insert(AppDataTest::Narrow(path.substr(path.rfind(L'/') + 1)) + "|" +
                              AppDataTest::Narrow(type.elementClass) + "|" +
                              AppDataTest::Narrow(type.type));
        EXPECT_EQ(dataTypes, Set(database.Rows("SELECT name FROM DataType")));
        EXPECT_EQ(inheritance, Set(database.Rows("SELECT name, caption FROM InheritanceType")));
        EXPECT_EQ(templates, Set(database.Rows("SELECT element, useCase, selector FROM Template")));
        // A stored null type is read as empty text, so that it equals a shipped type that is
        // empty.
        EXPECT_EQ(attributes, Set(database.Rows("SELECT name, class, IFNULL(type, '') FROM "
                                                "AttributeType")));
        // However many documents and sections contribute, they must end up in a single project
        // configuration.
        EXPECT_EQ(1u, database.Rows("SELECT id FROM ProjectCfg").size());
    }
}
