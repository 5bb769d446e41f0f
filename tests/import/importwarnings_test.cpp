// What an import says on standard error: every difference between the drawing and the
// application once, with or without -verbose (a folder the scan leaves out that holds files of
// the framework's kind, a placeholder entity, a field without a type, an option left out),
// lines that only inform kept off it, and the reason of a file that is gone or holds a NUL byte.
#include "importfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>

using namespace ImportTest;

namespace
{

namespace fs = std::filesystem;

// Joins the lines for a failure message, so that a wrong list can be read whole.
std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The names of the entities of the session's project, sorted.
std::vector<std::string> Entities(CImportFixture& fixture)
{
    // The rows come from the database, not from the recorded documents, so a test has to call
    // LoadDocuments before Run to find its entities here. The query has no project filter and
    // counts on the fixture holding one project.
    return fixture.Database().Rows("SELECT name FROM [Entity] ORDER BY name");
}

// The name serves as both class and table: App\Entity with Product gives the class
// App\Entity\Product on the table Product. The ORM annotations are what make the file count as a
// mapping; a plain class in the same folder does not.
std::string AnnotatedEntity(const std::string& ns, const std::string& name)
{
    return "<?php\n\nnamespace " + ns + ";\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n"
           "/**\n * @ORM\\Entity\n * @ORM\\Table(name=\"" + name + "\")\n */\nclass " + name +
           "\n{\n    /** @ORM\\Id @ORM\\Column(type=\"integer\") */\n    private int $id;\n}\n";
}

// The namespace is fixed at App\Entity whatever folder the file is written to, so Sample is mapped
// as App\Entity\Sample even below tests.
std::string XmlEntity(const std::string& name)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doctrine-mapping "
           "xmlns=\"http://doctrine-project.org/schemas/orm/doctrine-mapping\">\n"
           "    <entity name=\"App\\Entity\\" + name + "\" table=\"" + name + "\">\n"
           "        <id name=\"id\" type=\"integer\"/>\n    </entity>\n</doctrine-mapping>\n";
}

// Used in two roles: as the good file beside a broken one, and as a mapping below node_modules
// that must not be reported.
const char* const kDoctrine2Yaml = "App\\Entity\\Product:\n"
                                   "  type: entity\n"
                                   "  table: product\n"
                                   "  id:\n"
                                   "    id: { type: integer }\n"
                                   "  fields:\n"
                                   "    name: { type: string, length: 120 }\n";

// The older schema form, keyed by the bare model name and with its columns under one key, where
// the mapping above is keyed by the full class name.
const char* const kDoctrine1Schema = "Product:\n"
                                     "  tableName: product\n"
                                     "  columns:\n"
                                     "    name: { type: string(120), notnull: true }\n";

const char* const kPropelSchema = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<database name=\"shop\" defaultIdMethod=\"native\">\n"
                                  "    <table name=\"product\">\n"
                                  "        <column name=\"id\" type=\"INTEGER\" primaryKey=\"true\"/>\n"
                                  "    </table>\n"
                                  "</database>\n";

// The text with a NUL byte between the two parts.
std::string WithNul(const std::string& before, const std::string& after)
{
    // The NUL is built with an explicit length, because a string literal added to a std::string is
    // read only up to its first NUL and would add nothing.
    return before + std::string(1, '\0') + after;
}

const char* const kCakeModel = "<?php\nclass Post extends AppModel {\n"
                               "\tpublic $displayField = 'title';\n}\n";

} // namespace

// The same folder is met in two ways: below the scanned application, where its name excludes it,
// and as the scan's own root, where the name doesn't matter.
TEST(ImportLeftOutFolders, AnApplicationsPluginNamedVendorIsNamedOnceAndCanBeImportedItself)
{
    const std::string folder = FixtureFolder("propel-vendor-plugin");
    {
        CImportFixture fixture;
        fixture.LoadDocuments();
        const stImportRun run = fixture.Run(folder, L"Propel", L"Symfony");
        ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
        // Still left out, but said; lib/vendor holds no schema and says nothing.
        EXPECT_EQ(std::vector<std::string>{"Left out [plugins/vendor]: 1 schema file in a folder "
                                           "the scan skips"},
                  run.warnings);
        // One file read, none skipped, one warning: a folder left out counts as a warning but not
        // as a skipped file.
        EXPECT_EQ(std::vector<std::string>{EndLine(1, 0, 1)}, run.printed);
        EXPECT_EQ(std::vector<std::string>{"PurchaseOrder"}, Entities(fixture));
    }
    // Pointed at the folder, the import reads it whatever its name.
    CImportFixture plugin;
    plugin.LoadDocuments();
    const stImportRun own = plugin.Run(folder + "/plugins/vendor", L"Propel", L"Symfony");
    ASSERT_FALSE(own.failure.bThrown) << own.failure.message;
    EXPECT_TRUE(own.warnings.empty()) << Text(own.warnings);
    // Only the plugin's own entity is there, since the scan began below the application's schema.
    EXPECT_EQ(std::vector<std::string>{"Vendor"}, Entities(plugin));
}

// Every case writes a small application, scans it with one importer and compares the complete list
// of warnings, so a folder reported without need fails as surely as one that is missed.
TEST(ImportLeftOutFolders, EachImporterCountsItsOwnKindOfFileAndComposersPackagesSayNothing)
{
    const struct {
        const char* name;
        const char* orm;
        // Relative path and content of each file. The first case counts 2 for tests: Probe.php and
        // Sample.orm.xml. Its composer.json keeps vendor quiet; in the second case
        // vendor/composer/installed.json does so, while lib/Vendor has no such sign and is
        // reported. In the last case the plugin's schema counts but the one in its test folder
        // doesn't, which gives 1 and not 2.
        std::vector<std::pair<std::string, std::string>> files;
        // One line for each reported folder, with its files summed by kind, as in "1 model file
        // and 1 schema file".
        std::vector<std::string> warnings;
    } cases[] = {
        {"doctrine2: annotated classes and mapping files of tests, Composer's vendor quiet",
         "Doctrine2",
         {{"composer.json", "{ \"require\": { \"doctrine/orm\": \"^2.14\" } }\n"},
          {"src/Entity/Product.php", AnnotatedEntity("App\\Entity", "Product")},
          {"tests/Entity/Probe.php", AnnotatedEntity("App\\Tests\\Entity", "Probe")},
          {"tests/config/Sample.orm.xml", XmlEntity("Sample")},
          // No mapping marker: not counted.
          {"tests/ProductTest.php", "<?php\n\nclass ProductTest\n{\n}\n"},
          // Doctrine's own package holds mappings of its tests and examples.
          {"vendor/doctrine/orm/docs/Address.orm.xml", XmlEntity("Address")},
          {"vendor/doctrine/orm/src/Example.php", AnnotatedEntity("Doctrine\\Example", "Example")},
          {"node_modules/schema/Thing.orm.yml", kDoctrine2Yaml},
          {"var/cache/dev/annotations.php", "<?php return [];\n"}},
         {"Left out [tests]: 2 mapping files in a folder the scan skips"}},
        {"doctrine2: a vendor folder that Composer filled, its composer.json elsewhere",
         "Doctrine2",
         {{"src/Entity/Product.php", AnnotatedEntity("App\\Entity", "Product")},
          {"vendor/composer/installed.json", "{ \"packages\": [] }\n"},
          {"vendor/acme/orm-extras/src/Entity/Extra.php",
           AnnotatedEntity("Acme\\Extras\\Entity", "Extra")},
          {"lib/Vendor/Entity/Supplier.php", AnnotatedEntity("App\\Vendor\\Entity", "Supplier")}},
         {"Left out [lib/Vendor]: 1 mapping file in a folder the scan skips"}},
        {"cakephp: models and a schema of a library, test cases none", "CakePHP",
         {{"app/Model/AppModel.php", "<?php\nclass AppModel extends Model {\n}\n"},
          {"app/Model/Post.php", kCakeModel},
          {"app/Model/User.php", "<?php\nclass User extends AppModel {\n}\n"},
          {"app/Test/Case/Model/PostTest.php",
           "<?php\nclass PostTest extends CakeTestCase {\n}\n"},
          {"app/Vendor/billing/Model/Invoice.php", "<?php\nclass Invoice extends AppModel {\n}\n"},
          {"app/Vendor/billing/Config/Schema/schema.php",
           "<?php\nclass BillingSchema extends CakeSchema {\n}\n"},
          {"vendors/tests/cases/models/post.test.php", "<?php\nclass PostTestCase {\n}\n"}},
         {"Left out [app/Vendor]: 1 model file and 1 schema file in a folder the scan skips"}},
        {"doctrine: a plugin's schema in lib/vendor, the library's own tests not looked into",
         "Doctrine",
         {{"config/doctrine/schema.yml", kDoctrine1Schema},
          {"lib/vendor/shopPlugin/config/doctrine/schema.yml",
           "Basket:\n  columns:\n    total: { type: decimal(10) }\n"},
          {"lib/vendor/shopPlugin/test/fixtures/schema.yml",
           "Probe:\n  columns:\n    name: { type: string(20) }\n"},
          {"cache/frontend/dev/config/settings.yml", "all: {}\n"}},
         {"Left out [lib/vendor]: 1 schema file in a folder the scan skips"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CApplicationFolder application;
        for (const auto& file : c.files)
            application.Write(file.first, file.second);
        // LoadDocuments isn't called, as these cases check only the messages and not the entities
        // drawn.
        CImportFixture fixture;
        // The wide string is a temporary that lives until the end of this full expression, so its
        // pointer holds for the whole call.
        const stImportRun run = fixture.Run(application.Path(), Wide(c.orm).c_str(), nullptr);
        ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
        EXPECT_EQ(c.warnings, run.warnings);
        ASSERT_EQ(1u, run.printed.size()) << Text(run.printed);
        // Only the tail of the line is compared, here ", skipped [0], [1] warnings.", because the
        // number of files read differs from case to case.
        EXPECT_NE(std::string::npos,
                  run.printed[0].find(", skipped [0], [" + std::to_string(c.warnings.size()) +
                                      "] warnings."))
            << run.printed[0];
    }
}

TEST(ImportWarnings, EveryDifferenceIsOnStandardErrorOnceAndANameChangedIsNot)
{
    // Four indexes name a column nothing maps; two entities name an interface nothing maps;
    // two bundles hold a Tag, and one is renamed.
    const std::string folder = FixtureFolder("doctrine2-repeated-faults");
    CImportFixture fixture;
    fixture.LoadDocuments();
    const stImportRun run = fixture.Run(folder, L"Doctrine2", L"Symfony2");
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
    // The six faults come down to two lines: one for the column that four indexes share and one
    // for the interface that two entities share.
    const std::vector<std::string> expected = {
        "Association target [Acme\\CrmBundle\\Model\\OwnerInterface] is an interface that "
        "neither resolve_target_entities nor a single implementing entity maps: it is drawn as an "
        "empty entity",
        "Entity [Setting] has no mapped field [legacy_key] that an index names: it is added "
        "without a type"};
    // The whole list is compared, so the rename would fail the test if it were sent to standard
    // error.
    EXPECT_EQ(expected, run.warnings);
    EXPECT_EQ(std::vector<std::string>{EndLine(3, 0, 2)}, run.printed);
    // Nor again among the progress lines that -verbose prints, where the rename is.
    for (const std::string& line : expected)
        EXPECT_EQ(1, std::count(run.progress.begin(), run.progress.end(), line)) << line;
    // One Tag keeps its name, the other gets its module's name and an underscore in front. Nothing
    // is lost from the drawing by that, so the line only informs.
    const std::string renamed = "Entity of [store_tag] in module [AcmeStoreBundle] named "
                                "[AcmeStoreBundle_Tag]: the name is taken by another module";
    // The progress holds warnings and informing lines together; a count of one shows that the
    // rename was said, and said once.
    EXPECT_EQ(1, std::count(run.progress.begin(), run.progress.end(), renamed))
        << Text(run.progress);
    // The model is as before: the type-less field and the placeholder are drawn.
    EXPECT_EQ((std::vector<std::string>{"AcmeStoreBundle_Tag", "OwnerInterface", "Setting",
                                        "Tag"}),
              Entities(fixture));
}

// Three kinds of fault meet in one run: an option whose value can't be read, an association to a
// class that is no model, and a file that doesn't parse. The first two leave out a detail and
// still read the file; the last loses the file.
TEST(ImportWarnings, CakePhpsLeftOutOptionAndAssociationAreWarningsBesideTheSkip)
{
    // The fixture is scanned in place, so the expected messages carry its full path.
    const std::string app = FixtureFolder("cakephp");
    CImportFixture fixture;
    const stImportRun run = fixture.Run(app, L"CakePHP", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
    // The associations are read in three passes; each fault is said once.
    EXPECT_EQ((std::vector<std::string>{
                  "Leaving out Address::$hasMany['Phone']['order'] of [" + app +
                      "/app/Model/Address.php]: its value can't be read (self::ORDER)",
                  "CakePHP model [Address]: hasMany [Phone] names the class [Phone], which is no "
                  "model; left out",
                  "Skipping [" + app + "/app/Model/Broken.php]: Program parser error, can't find "
                  "[*/] (line 5)"}),
              run.warnings);
    // Broken.php is the one skip and isn't among the 16 files read. The 3 warnings are that skip
    // and the two details left out.
    EXPECT_EQ(std::vector<std::string>{EndLine(16, 1, 3)}, run.printed);
}

// The paths go to Import directly, without a scan, which puts the importer where it would be if
// files had vanished after the scan found them.
TEST(ImportReasons, AFileGoneSinceTheScanIsSkippedAsGone)
{
    // Doctrine2 lists missing files of three kinds, PHP classes, YAML and XML, since each kind has
    // to give the same reason.
    const struct {
        const char* orm;
        std::string good, goodText;
        std::vector<std::string> gone;
    } cases[] = {
        {"Doctrine2", "src/Entity/Product.php", AnnotatedEntity("App\\Entity", "Product"),
         {"src/Entity/Order.php", "src/Entity/Refund.php", "config/doctrine/Invoice.orm.yml",
          "config/doctrine/Payment.orm.xml"}},
        {"Doctrine", "config/doctrine/schema.yml", kDoctrine1Schema,
         {"plugins/shopPlugin/config/doctrine/schema.yml"}},
        {"Propel", "config/schema.xml", kPropelSchema, {"lib/model/schema.xml"}},
        {"CakePHP", "app/Model/Post.php", kCakeModel, {"app/Model/Comment.php"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orm);
        CApplicationFolder application;
        // The one file that exists; with it the import has something to read and reaches its end
        // line.
        std::vector<std::string> paths = {application.Write(c.good, c.goodText)};
        std::vector<std::string> expected;
        // These paths are handed over but never written. Warnings are expected in the order of the
        // paths, as both lists grow in the same loop.
        for (const std::string& gone : c.gone) {
            paths.push_back(application.Path() + "/" + gone);
            expected.push_back("Skipping [" + paths.back() + "]: the file is gone");
        }
        CImportFixture fixture;
        const stImportRun run = fixture.Import(paths, Wide(c.orm).c_str(), nullptr);
        ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
        EXPECT_EQ(expected, run.warnings);
        const int skipped = static_cast<int>(c.gone.size());
        // Each missing file is both a skip and a warning: the four of Doctrine2 give "Read [1]
        // files, skipped [4], [4] warnings."
        EXPECT_EQ(std::vector<std::string>{EndLine(1, skipped, skipped)}, run.printed);
    }
}

TEST(ImportReasons, ANulByteInAYamlMappingIsNamedWithItsLine)
{
    // The line is counted from 1 and is the one that holds the NUL. In the first text the five
    // lines from the entity's name to label come before note, which makes it 6; in the second
    // three come before it, which makes it 4. The NUL stands inside a quoted value, with more text
    // after it.
    const struct {
        const char* orm;
        std::string good, goodText, bad, badText;
        int line;
    } cases[] = {
        {"Doctrine2", "config/doctrine/Product.orm.yml", kDoctrine2Yaml,
         "config/doctrine/Category.orm.yml",
         WithNul("App\\Entity\\Category:\n  type: entity\n  table: category\n  fields:\n"
                 "    label: { type: string, length: 80 }\n"
                 "    note: { type: text, options: { comment: 'a",
                 "l' } }\n"),
         6},
        {"Doctrine", "config/doctrine/schema.yml", kDoctrine1Schema,
         "plugins/shopPlugin/config/doctrine/schema.yml",
         WithNul("Category:\n  columns:\n    label: { type: string(80) }\n"
                 "    note: { type: clob, default: 'a",
                 "l' }\n"),
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orm);
        CApplicationFolder application;
        // The good mapping must still be read, which shows that the broken one costs only itself.
        application.Write(c.good, c.goodText);
        const std::string bad = application.Write(c.bad, c.badText);
        CImportFixture fixture;
        const stImportRun run = fixture.Run(application.Path(), Wide(c.orm).c_str(), nullptr);
        ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
        EXPECT_EQ(std::vector<std::string>{"Skipping [" + bad + "]: Error parsing YAML document. "
                                           "Error: the file holds a NUL byte at line " +
                                           std::to_string(c.line)},
                  run.warnings);
        EXPECT_EQ(std::vector<std::string>{EndLine(1, 1, 1)}, run.printed);
    }
}

// Three unusable files stand beside one good entity, and just one of them may be reported. The two
// FIFOs are alike except in name and folder, so it is the name doctrine.yaml that decides.
TEST(ImportReasons, AnUnusableYamlOrXmlFileIsSkippedOnlyWhenItsNameMakesItDoctrinesConfiguration)
{
    // Every YAML and XML file may hold Doctrine's configuration, so most are no source at
    // all: one of them that can't be read says nothing, doctrine.yaml that can't be does.
    CApplicationFolder application;
    application.Write("src/Entity/Product.php", AnnotatedEntity("App\\Entity", "Product"));
    // A well-formed document with a single run of text of 16777216 characters. It must give
    // neither a warning nor a skip.
    application.Write("public/data/export.xml",
                      "<rows>" + std::string(16 * 1024 * 1024, 'x') + "</rows>");
    // Write is used for the folders it makes and the path it returns; the empty file is replaced
    // below.
    const std::string feed = application.Write("public/data/feed.yml", "");
    const std::string named = application.Write("config/packages/doctrine.yaml", "");
    // The empty file has to go first, because mkfifo fails on a path that exists. Nothing ever
    // writes to these FIFOs, so an importer that simply opened one for reading would wait forever;
    // the file's type has to be found out without that.
    for (const std::string& path : {feed, named}) {
        fs::remove(path);
        ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600));
    }
    CImportFixture fixture;
    fixture.LoadDocuments();
    const stImportRun run = fixture.Run(application.Path(), L"Doctrine2", L"Symfony2");
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
    // The list has no entry for feed.yml or export.xml, though neither could be used.
    EXPECT_EQ(std::vector<std::string>{"Skipping [" + named +
                                       "]: it is a FIFO, not a regular file"},
              run.warnings);
    // Only Product.php is read and only doctrine.yaml is skipped; the two silent files appear in
    // none of the three numbers.
    EXPECT_EQ(std::vector<std::string>{EndLine(1, 1, 1)}, run.printed);
    // The entity is drawn all the same, so an unusable configuration file doesn't stop the import.
    EXPECT_EQ(std::vector<std::string>{"Product"}, Entities(fixture));
}
