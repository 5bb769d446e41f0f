/*
 * Checks CTblaCfgLoader by feeding it XML documents and reading the framework, pair and importer
 * tables back with plain SQL. The helpers below turn each table into sorted text rows, so an
 * expectation covers stored values and NULLs alike. The first test goes through an archive and its
 * locator, while the others hand the loader one document at a time. What differs between them is
 * the origin of the document, because relative image paths are resolved against it.
 */
#include "../modeldatabasesupport.h"

#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ConfigurationTest;
using XmlSerialization::CTblaCfgLoader;

namespace
{

// The importer inside global-configuration is loaded, but the two frameworks inside group are not:
// the expected rows hold neither Nested nor NestedOrm. The leading blank in Symfony's visual-order
// is accepted and gives 7.
const char* const kCatalogue = R"(<tabula-configuration>
  <orm-configuration name="Doctrine" caption="Doctrine 1" visual-order="3" image="img/doctrine.png"/>
  <orm-configuration name="Propel" caption="Propel" visual-order="12abc"/>
  <mvc-configuration name="Symfony" caption="Symfony" image="symfony.png" visual-order=" 7"/>
  <mvc-support-orm mvc-name="Symfony" orm-name="Doctrine"/>
  <global-configuration>
    <external-importer name="MySQL" description="first" caption="MySQL database" image="mysql.png"/>
  </global-configuration>
  <group><mvc-configuration name="Nested"/><orm-configuration name="NestedOrm"/></group>
</tabula-configuration>)";

// Read after the catalogue, so it exercises merging. Doctrine's empty caption and visual-order
// leave "Doctrine 1" and 3 in place. Propel's "abc" is not empty, so it does overwrite, and is
// stored as 0. The pair nested in Doctrine2 is not picked up.
const char* const kDoctrine = R"(<configuration>
  <orm-configuration name="Doctrine" caption="" visual-order="" image="../img/doctrine2.png"/>
  <orm-configuration name="Propel" caption="Propel ORM" visual-order="abc"/>
  <mvc-support-orm mvc-name="Zend" orm-name="Propel"/>
  <orm-configuration name="Doctrine2"><mvc-support-orm mvc-name="Symfony" orm-name="Doctrine2"/></orm-configuration>
  <external-importer name="MySQL" description="second"/>
</configuration>)";

// Sorting by name keeps the expectations independent of insertion order.
std::vector<std::string> Orms(CModelDatabase& database)
{
    return database.Rows(
        "SELECT name, caption, image, visualOrder FROM OrmFramework ORDER BY name");
}

std::vector<std::string> Mvcs(CModelDatabase& database)
{
    return database.Rows(
        "SELECT name, caption, image, visualOrder FROM MvcFramework ORDER BY name");
}

// The inner joins drop a link whose framework row is missing, so a listed pair also proves that
// both of its sides exist.
std::vector<std::string> Pairs(CModelDatabase& database)
{
    return database.Rows(
        "SELECT m.name, o.name FROM MvcWithOrm p JOIN MvcFramework m ON m.id = p.mvcFramework_id "
        "JOIN OrmFramework o ON o.id = p.ormFramework_id ORDER BY m.name, o.name");
}

std::vector<std::string> Importers(CModelDatabase& database)
{
    return database.Rows(
        "SELECT name, description, caption, image FROM NewProjectImporter ORDER BY name");
}

} // namespace

TEST(CTblaCfgLoader, CatalogueIsTheMergeOfEveryArchiveDocument)
{
    // The merge depends on reading order, and the entry names fix it: 00-catalogue sorts before
    // orm/doctrine. The last entry has no known element and must add no rows.
    CTestArchive archive(TArchiveEntries{
        {"00-catalogue.tbla2.cfg.xml", kCatalogue},
        {"orm/doctrine.tbla2.cfg.xml", kDoctrine},
        {"zz-empty.tbla2.cfg.xml", "<configuration><unknown name='x'/></configuration>"},
    });
    CModelDatabase database;
    XmlSerialization::CGfsConfigurationLocator locator(archive.Loader());
    CTblaCfgLoader loader(database.EntityManager());
    LoadAll(locator, loader);

    // A later non-empty value wins; an empty or missing one keeps the earlier; a relative image
    // resolves inside the archive, next to its document.
    EXPECT_EQ((std::vector<std::string>{
                  "Doctrine|Doctrine 1|gfs://img/doctrine2.png|3",
                  "Doctrine2|(NULL)|(NULL)|(NULL)",
                  "Propel|Propel ORM|(NULL)|0",
              }),
              Orms(database));
    // A pair may name a framework that no document describes; it is created with its name.
    EXPECT_EQ((std::vector<std::string>{
                  "Symfony|Symfony|gfs://symfony.png|7",
                  "Zend|(NULL)|(NULL)|(NULL)",
              }),
              Mvcs(database));
    // Symfony with Doctrine2 is absent because that pair sits inside another element.
    EXPECT_EQ((std::vector<std::string>{"Symfony|Doctrine", "Zend|Propel"}), Pairs(database));
    // Found inside a section too; the later description reaches the database.
    EXPECT_EQ((std::vector<std::string>{"MySQL|second|MySQL database|gfs://mysql.png"}),
              Importers(database));
}

TEST(CTblaCfgLoader, EveryDocumentIsFlushedWhenItIsRead)
{
    CModelDatabase database;
    CTblaCfgLoader loader(database.EntityManager());
    Quenta::CXmlManipulator document;
    // The second argument names the document's origin. The catalogue has relative images, so
    // loading it without a name would throw.
    ASSERT_TRUE(
        document.LoadFromString(Wide(kCatalogue).c_str(), L"gfs://00-catalogue.tbla2.cfg.xml"));
    loader.LoadConfiguration(document);
    // The test never flushes by itself, so rows visible to SQL here were written by
    // LoadConfiguration.
    EXPECT_EQ(2u, Orms(database).size());
    EXPECT_EQ((std::vector<std::string>{"Symfony|Doctrine"}), Pairs(database));

    // Nothing to read changes nothing.
    Quenta::CXmlManipulator empty;
    ASSERT_TRUE(empty.LoadFromString(L"<configuration/>", L"gfs://empty.tbla2.cfg.xml"));
    loader.LoadConfiguration(empty);
    EXPECT_EQ(2u, Orms(database).size());
    EXPECT_EQ(1u, Mvcs(database).size());
}

TEST(CTblaCfgLoader, DiskDocumentResolvesImagesInItsFolder)
{
    const std::string folder = MakeFolder("catalogue");
    const std::string path = folder + "/Configurations/a.tbla2.cfg.xml";
    WriteFile(path, "<c><mvc-configuration name='Zend' image='icons/zend.png'/>"
                    "<orm-configuration name='Propel' image='/usr/share/propel.png'/>"
                    "<orm-configuration name='CakePHP' image='gfs://cake.png'/></c>");
    CModelDatabase database;
    CTblaCfgLoader loader(database.EntityManager());
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(Wide(path).c_str()));
    loader.LoadConfiguration(document);
    EXPECT_EQ((std::vector<std::string>{"Zend|(NULL)|" + folder +
                                        "/Configurations/icons/zend.png|(NULL)"}),
              Mvcs(database));
    EXPECT_EQ((std::vector<std::string>{"CakePHP|(NULL)|gfs://cake.png|(NULL)",
                                        "Propel|(NULL)|/usr/share/propel.png|(NULL)"}),
              Orms(database));
}

TEST(CTblaCfgLoader, RelativeImageOfADocumentWithoutNameFails)
{
    CModelDatabase database;
    CTblaCfgLoader loader(database.EntityManager());
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(
        document.LoadFromString(L"<c><orm-configuration name='Propel' image='p.png'/></c>"));
    // Caught by hand rather than with a throw assertion, because the message is compared too.
    try {
        loader.LoadConfiguration(document);
        ADD_FAILURE() << "loaded";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't convert to absolute path, XML document's origin path isn't set",
                  Message(e));
    }
    // The document's flush never ran.
    EXPECT_TRUE(Orms(database).empty());
    // Drops whatever the failed load left queued, so that no later flush of this manager can write
    // it.
    database.EntityManager().ClearQueue();
}
