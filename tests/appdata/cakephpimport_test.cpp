// The CakePHP importer of the shipped data over the fixture application: the scanner's choice of
// files, the project document that the script and the stylesheet make of it, and the model that
// the project loader reads from that document.
#include "../Logic/xmlSerialization/modeldatabasesupport.h"
#include "../Logic/xmlSerialization/projectLoader/projectloadertestsupport.h"
#include "appdatapaths.h"

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>
#include <Logic/xmlSerialization/configurationLoaders/cfgProject/projectcfgloader.h>
#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnString/stringconversions.h>

#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>
#include <QtScript/QScriptEngine>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace
{

// The path has no trailing slash; Scan counts on that when it strips the folder plus "/" from the
// names it returns.
std::string FixtureDir() { return TolviTest::DataDir() + "/import/cakephp"; }

// Binary mode keeps the line ends as they are on disk, so golden files are compared byte for byte.
// A file that can't be opened reads as empty text, so a missing golden file shows up as a mismatch
// and not as an error here.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text to replace must not be empty: an empty string is found at every position.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::string::size_type at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Compares with the golden file beside the fixture; TOLVI_UPDATE_GOLDEN=1 rewrites it.
void ExpectGolden(const std::string& name, const std::string& actual)
{
    const std::string path = FixtureDir() + "/expected/" + name;
    // The variable only has to be set; its value is not looked at, so "0" rewrites the files too.
    // Such a run compares nothing.
    if (std::getenv("TOLVI_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
        return;
    }
    EXPECT_EQ(ReadText(path), actual) << "golden file " << path;
}

// Qt allows one application object per process, so one that exists already is used as it is.
void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    // QGuiApplication keeps a reference to argc and the pointer to argv for as long as it lives,
    // hence the static storage. The name is a char array because argv takes writable strings.
    static int argc = 1;
    static char name[] = "test_appdata";
    static char* argv[] = {name, nullptr};
    // It is never deleted, so it outlives every test and is not torn down among the other statics.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// A script session over the built archive with the shipped CakePHP script evaluated.
class CakePhpScript : public testing::Test
{
protected:
    // The steps build on each other: the settings configure the transformation, the loader reads
    // the archive through it, and the script session works on that loader. A failed ASSERT here
    // keeps the test body from running, so no test meets a null session.
    void SetUp() override
    {
        EnsureApplication();
        m_settings.AddStorage(new Quenta::CSettingsStorageMemory, true, false, false);
        Quenta::CGfsCryptoSettings::ConfigureTransformation(m_aes, &m_settings);
        m_loader = std::make_unique<Quenta::CGfsLoader>(&m_aes);
        ASSERT_TRUE(
            m_loader->LoadFromGfs(String::ConvertToWide(AppDataTest::ArchivePath()).c_str()));
        m_session = std::make_unique<Logic::CTblaProjectScriptSession>(m_loader.get());
        // The scripts come from the data folder and not out of the archive. They run one after the
        // other in the same engine, so what an earlier one defines is there for the next.
        for (const char* script : {"common.js", "cakephp.js", "cakephp-bootstrap.js"})
            Eval(ReadText(AppDataTest::DataFolder() + "/gfs/files/scripts/" + script));
        std::string pattern = TolviTest::TempHome() + "/cakephp-XXXXXX";
        // mkdtemp replaces the six X's in place, which is why it gets the string's own buffer;
        // afterwards the pattern holds the real name. Each test so has a folder of its own.
        ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
        m_folder = pattern;
    }

    QScriptValue Eval(const std::string& script)
    {
        QScriptValue value = Quenta::QtScript::CQtScriptHelper::EvaluateScript(
            m_session->GetScriptEngine(), String::ConvertToWide(script.c_str(), -1, "UTF-8"));
        // This comes before the check of the value, so that a failure the session has stored is
        // raised as such and is not hidden behind whatever the script returned.
        m_session->RethrowStoredFailure();
        // The check doesn't end the test: the error object is still returned, and Text then gives
        // its message, which the caller's comparison shows.
        EXPECT_FALSE(value.isError()) << value.toString().toStdString();
        return value;
    }

    // The conversion is the script's own, so null reads as "null" and true as "true"; the expected
    // values are written that way.
    std::string Text(const std::string& script) { return Eval(script).toString().toStdString(); }

    // Hands a text over as a global variable instead of pasting it into the script source, so
    // quotes, backslashes and line breaks in it need no escaping. A later call with the same name
    // overwrites the value.
    void Set(const char* name, const std::string& value)
    {
        m_session->GetScriptEngine()->globalObject().setProperty(QString::fromLatin1(name),
                                                                 QString::fromUtf8(value.c_str()));
    }

    // The scanner's files below the fixture, relative to it.
    std::vector<std::string> Scan(const std::string& dir)
    {
        Set("scanned", dir);
        std::vector<std::string> files;
        // The order is that of the scanner's result; nothing is sorted here, so a comparison with
        // this list checks the order as well.
        for (const QString& file : Eval("CakePhpScan(scanned)").toVariant().toStringList())
            files.push_back(Replaced(file.toStdString(), dir + "/", ""));
        return files;
    }

    // The project document the import loads, with the fixture's folder as "@FIXTURE@"; the
    // project object keeps a copy of it.
    std::string BuildDocument(const std::string& dir)
    {
        Set("scanned", dir);
        m_document = m_folder + "/project.xml";
        Set("document", m_document);
        // The import gets a small script object in place of a project. Its only method copies the
        // file it is handed to the path in the global "document", which therefore has to be set
        // first. If the import never calls it, there is no file and the returned text is empty.
        Eval("CakePhpImport({ LoadProjectDocument: function (held) {"
             "                  FileTools.CopyFile(held.GetFileName(), document); } },"
             "              CakePhpScan(scanned))");
        // Only the returned text has the placeholder. The file itself keeps the real paths, and
        // the model test loads that file.
        return Replaced(ReadText(m_document), dir, "@FIXTURE@");
    }

    // Members are destroyed from the last to the first, so the session goes before the loader it
    // was given, and the loader before the transformation whose address it got. Keep this order
    // when adding members.
    Quenta::CSettings m_settings;
    Quenta::CGfsEncoderDecoredCryptoppAES m_aes;
    std::unique_ptr<Quenta::CGfsLoader> m_loader;
    std::unique_ptr<Logic::CTblaProjectScriptSession> m_session;
    std::string m_folder;
    std::string m_document;
};

} // namespace

TEST_F(CakePhpScript, ScannerTakesTheModelFoldersAndSchemaFilesOnly)
{
    // Broken.php is in the list because files are chosen by their place and not by their content;
    // it is only dropped when the import parses it. These 17 files are the total that the import's
    // closing message names.
    EXPECT_EQ((std::vector<std::string>{
                  "app/Config/Schema/schema.php",
                  "app/Model/Address.php",
                  "app/Model/Administrator.php",
                  "app/Model/Broken.php",
                  "app/Model/Category.php",
                  "app/Model/Comment.php",
                  "app/Model/Group.php",
                  "app/Model/LogEntry.php",
                  "app/Model/Person.php",
                  "app/Model/Post.php",
                  "app/Model/Profile.php",
                  "app/Model/Setting.php",
                  "app/Model/Tag.php",
                  "app/Model/User.php",
                  "app/Plugin/Forum/Config/Schema/schema.php",
                  "app/Plugin/Forum/Model/Reply.php",
                  "app/Plugin/Forum/Model/Topic.php",
              }),
              Scan(FixtureDir()));
}

TEST_F(CakePhpScript, InflectionAndLiteralsFollowCakePhp)
{
    // Array.map calls Tableize without an object and with the index and the array as further
    // arguments, so it must work from its first argument alone.
    EXPECT_EQ("categories people log_entries addresses boxes wishes replies children users "
              "sheep news_items statuses",
              Text("['Category', 'Person', 'LogEntry', 'Address', 'Box', 'Wish', 'Reply', "
                   "'Child', 'User', 'Sheep', 'NewsItem', 'Status']"
                   ".map(CakePhpImporter.Tableize).join(' ')"));
    // Writes an array as "[key:value,...]" in the order of its items and anything else as plain
    // text, so that keys, order and nesting can be compared in one string.
    Eval("function show(v) {"
         "  if (!CakePhpImporter.IsArray(v)) return String(v);"
         "  return '[' + v.items.map(function (i) { return i.key + ':' + show(i.value); })"
         "      .join(',') + ']'; }");
    Set("literal", "array('a' => 1, 'b' => array('x' => TRUE), /* c */ 'c' => ['y' => null,],"
                   " [1, -2.5], 'n' => ['k' => 'it\\'s', \"t\\tab\"], 7 => 'x', 'y')");
    // The keys follow PHP's counting. The list after 'c' is the first item without a key and gets
    // 0; 'y' follows the key 7 and gets 8; the nested 'n' counts on its own, so its second item
    // gets 0 again. The double-quoted \t becomes a tab, while the single-quoted \' becomes a bare
    // quote.
    EXPECT_EQ("[a:1,b:[x:true],c:[y:null],0:[0:1,1:-2.5],n:[k:it's,0:t\tab],7:x,8:y]",
              Text("show(CakePhpImporter.ParseLiteral(literal))"));
    // A constant, a class constant, a missing bracket, a variable inside double quotes and an
    // operator after the array: each must throw, since ParseLiteral has no partial result. The
    // tolerant reading is that of Property, tested below.
    for (const char* bad : {"array('a' => FOO)", "array('a' => self::ORDER)", "array('a' => 1",
                            "['k' => \"$name\"]", "array(1) + array(2)"}) {
        Set("bad", bad);
        EXPECT_EQ("failed", Text("try { CakePhpImporter.ParseLiteral(bad); 'parsed' } "
                                 "catch (e) { 'failed' }"))
            << bad;
    }
}

// A model property keeps every item it can read: an item whose key or value is an expression
// (brackets, strings and comments in it included) is left out alone; a property that is no
// literal at all is still left out whole.
TEST_F(CakePhpScript, APropertyLeavesOutOnlyTheItemsThatAreNoLiterals)
{
    // Null is tested first because Property answers null for a property that is left out whole.
    // The class record is made by hand with just a name, a path and the declaration's text, so no
    // file is read.
    Eval("function show(v) {"
         "  if (v === null || !CakePhpImporter.IsArray(v)) return String(v);"
         "  return '[' + v.items.map(function (i) { return i.key + ':' + show(i.value); })"
         "      .join(',') + ']'; }"
         "var reader = new CakePhpImporter.Import([]);"
         "function property(text) {"
         "  return show(reader.Property({ name: 'Page', path: '/app/Model/Page.php',"
         "                                vars: { p: 'public $p = ' + text + ';' } }, 'p')); }");
    // The item left out ends at the next comma of its own level: the comma and bracket inside
    // fn(1, [2, ')'], "x,y") don't count, nor do commas in comments. An unreadable list item still
    // uses up its index, so array(1, FOO, 3) keeps the keys 0 and 2. Only the innermost item goes:
    // 'A' stays with its 'limit' when its 'order' can't be read.
    const struct {
        const char* literal;
        const char* kept;
    } cases[] = {
        {"array('A' => array('order' => self::ORDER, 'limit' => 5))", "[A:[limit:5]]"},
        {"array('a' => fn(1, [2, ')'], \"x,y\"), 'b' => 2)", "[b:2]"},
        {"array('a' => 'x' . Y /* , 'c' => 3 */, 'b' => 2)", "[b:2]"},
        {"array('a' => 'x' . Y // , 'c' => 3\n, 'b' => 2)", "[b:2]"},
        {"array('a' => -1, 'b' => array(1, FOO, 3), 'c' => true && X)", "[a:-1,b:[0:1,2:3]]"},
        {"array(self::KEY => 'x', 'y' => [1] + [2], 'z' => 'ok')", "[z:ok]"},
        {"array('Tag', Configure::read('Tags.model'), 'Comment')", "[0:Tag,2:Comment]"},
        {"self::DEFAULTS", "null"},
        {"array('a' => 'unterminated)", "null"},
    };
    for (const auto& c : cases) {
        Set("literal", c.literal);
        EXPECT_EQ(c.kept, Text("property(literal)")) << c.literal;
    }
}

TEST_F(CakePhpScript, FixtureGivesTheExpectedDocumentAndModel)
{
    // The recorder has to be attached before BuildDocument runs, as the messages checked below are
    // sent during the import.
    LoaderTest::CProgressRecorder progress;
    // A skipped file is a warning of the error source (standard error), with its line end.
    Quenta::MessageCenter::CMessageCenter& center = Quenta::MessageCenter::CMessageCenter::Instance();
    center.AttachMessageSourceChannelOutput(
        *center.GetOrCreateNamedSource(Quenta::Debug::kErrorSourceName),
        center.GetBuiltIns().m_directChannel, progress);
    const std::string document = BuildDocument(FixtureDir());
    ExpectGolden("project.xml", document);

    const std::string fixture = FixtureDir();
    // The messages carry the real folder, since the placeholder is only put into the document's
    // text. The import goes on after the file that can't be parsed.
    EXPECT_TRUE(progress.Has("?: Skipping [" + fixture + "/app/Model/Broken.php]: " +
                             "Program parser error, can't find [*/] (line 5)\n"));
    // An option left out is a warning of the error source too, given once.
    int literalWarnings = 0;
    // Counted line by line, because Has would not tell one warning from two.
    for (const std::string& line : progress.lines)
        literalWarnings += line == "?: Leaving out Address::$hasMany['Phone']['order'] of [" +
                                       fixture + "/app/Model/Address.php]: its value can't be "
                                       "read (self::ORDER)\n";
    EXPECT_EQ(1, literalWarnings);
    // One less than the scanner found: Broken.php is the file missing.
    EXPECT_TRUE(progress.Has("operation: Imported [16] of [17] schema files"));

    // The model's project takes the shipped CakePHP configuration, as an import's does.
    LoaderTest::CLoaderModel model;
    // The catalogue is loaded first and the configuration for CakePHP without MVC second, both
    // into the model's own database. The model must have its configuration before the document is
    // loaded.
    XmlSerialization::CGfsConfigurationLocator locator(*m_loader);
    XmlSerialization::CTblaCfgLoader catalogue(model.Manager());
    ConfigurationTest::LoadAll(locator, catalogue);
    XmlSerialization::CProjectCfgLoader configuration(String::CSmartString<wchar_t>(L"CakePHP"),
                                                      String::CSmartString<wchar_t>(L"Without MVC"),
                                                      model.Manager());
    ConfigurationTest::LoadAll(locator, configuration);
    model.cfg = configuration.GetProjectCfg();
    // An exception of the loaders is turned into a failure with its message, so the log shows why
    // the document was refused.
    try {
        LoaderTest::LoadDocument(model, ReadText(m_document), "/projects/cakephp.tabula2");
    } catch (const Quenta::exception& e) {
        FAIL() << LoaderTest::Message(e);
    }
    std::string dump = model.Dump();
    // Adds the ORM attributes of the entities to the dump. Sorting by entity and attribute type
    // keeps the golden file stable, whatever order the rows were stored in. Entities without
    // attributes don't appear.
    dump += LoaderTest::DumpTable(model.Manager(), "OrmAttribute",
                        "SELECT e.name, t.name, c.value FROM [Entity] e "
                        "JOIN [Attribute] c ON c.attribute_id = e.attribute_id "
                        "JOIN [AttributeType] t ON c.attributeType_id = t.id ORDER BY 1, 2");
    // The document was loaded with real paths, so the dump needs the placeholder too; otherwise
    // the golden file would only fit one machine's folder.
    ExpectGolden("model.txt", Replaced(dump, fixture, "@FIXTURE@"));
}

// The path expressions of App::build work out from the bootstrap file's place as CakePHP's
// constants do; anything else is no folder.
TEST_F(CakePhpScript, AppBuildPathsFollowCakePhpsConstants)
{
    // A closing separator is dropped and ".." is resolved, so '/Model/x/../y' ends in Model/y.
    // dirname(__FILE__, 2) climbs from app/Config/bootstrap.php over Config to app. The expected
    // "null" stands for a relative path, a method call, a variable, the CAKE constant and a
    // missing dot.
    const struct {
        const char* bootstrap;
        const char* expression;
        const char* folder;
    } cases[] = {
        {"/srv/shop/app/Config/bootstrap.php", "APP . 'Model' . DS . 'Catalog' . DS",
         "/srv/shop/app/Model/Catalog"},
        {"/srv/shop/app/Config/bootstrap.php",
         "ROOT . DS . APP_DIR . DS . 'Model' . DS . 'Account' . DS", "/srv/shop/app/Model/Account"},
        {"/srv/shop/app/Config/bootstrap.php", "dirname(__DIR__) . \"/Lib/Model/\"",
         "/srv/shop/app/Lib/Model"},
        {"/srv/shop/app/Config/bootstrap.php", "dirname(dirname(__FILE__)) . '/Model/x/../y'",
         "/srv/shop/app/Model/y"},
        {"/srv/shop/app/Config/bootstrap.php", "dirname(__FILE__, 2) . DS . 'Model'",
         "/srv/shop/app/Model"},
        {"/srv/shop/app/Config/bootstrap.php", "(APPLIBS . 'Model')", "/srv/shop/app/Lib/Model"},
        // A plugin's bootstrap: APP is still the application's folder.
        {"/srv/shop/app/Plugin/Crm/Config/bootstrap.php", "APP . 'Model' . DS . 'Crm'",
         "/srv/shop/app/Model/Crm"},
        {"/srv/shop/app/Plugin/Crm/Config/bootstrap.php",
         "dirname(__FILE__) . DS . '..' . DS . 'Model' . DS . 'Reports' . DS",
         "/srv/shop/app/Plugin/Crm/Model/Reports"},
        {"/srv/shop/app/config/bootstrap.php", "MODELS . 'objects' . DS",
         "/srv/shop/app/models/objects"},
        {"/srv/shop/app/Config/bootstrap.php", "'/usr/share/php/models/'", "/usr/share/php/models"},
        {"/srv/shop/app/Config/bootstrap.php", "'Model/Catalog/'", "null"},
        {"/srv/shop/app/Config/bootstrap.php", "App::pluginPath('Crm') . 'Model' . DS", "null"},
        {"/srv/shop/app/Config/bootstrap.php", "APP . $folder", "null"},
        {"/srv/shop/app/Config/bootstrap.php", "CAKE . 'Model' . DS", "null"},
        {"/srv/shop/app/Config/bootstrap.php", "APP . 'Model' DS", "null"},
    };
    for (const auto& c : cases) {
        Set("bootstrap", c.bootstrap);
        Set("expression", c.expression);
        // String() turns a null result into "null", so both outcomes are compared as text.
        EXPECT_EQ(c.folder, Text("String(CakePhpImporter.EvaluatePath(expression, bootstrap))"))
            << c.expression;
    }
}

// A file is a model file by its folder: any below a 1.x "models" folder but for behaviours and
// data sources, a 2.x "Model" folder's own files and those of the folders App::build names.
TEST_F(CakePhpScript, ModelFilesAreThoseOfTheFoldersCakePhpLoadsModelsFrom)
{
    // A "folder" entry covers only the files directly in it: Catalog/Product.php is a model file,
    // Catalog/Old/Product.php is not. Below the "tree" entry a deeper file counts as well.
    Eval("var built = { '/a/app/Model/Catalog': 'folder', '/a/app/Lib/models': 'tree' };");
    // Lying below "Model" is not enough: Archive is no folder named in "built", so its Order.php
    // is refused. AppModel.php is refused although it lies directly in "Model", being the
    // application's base class.
    const struct {
        const char* path;
        bool model;
    } cases[] = {
        {"/a/app/models/post.php", true},
        {"/a/app/models/objects/item.php", true},
        {"/a/app/models/account/legacy/login.php", true},
        {"/a/app/models/behaviors/auditable.php", false},
        {"/a/app/models/datasources/soap_source.php", false},
        {"/a/app/plugins/forum/models/board/topic.php", true},
        {"/a/app/Model/Post.php", true},
        {"/a/app/Model/Catalog/Product.php", true},
        {"/a/app/Model/Catalog/Old/Product.php", false},
        {"/a/app/Model/Archive/Order.php", false},
        {"/a/app/Model/Behavior/TreeBehavior.php", false},
        {"/a/app/Lib/models/deep/stock.php", true},
        {"/a/app/Model/AppModel.php", false},
        {"/a/app/Controller/PostsController.php", false},
    };
    for (const auto& c : cases) {
        Set("path", c.path);
        // Compared as text, so undefined or null would not pass for false.
        EXPECT_EQ(c.model ? "true" : "false",
                  Text("String(CakePhpImporter.IsModelFile(path, built))"))
            << c.path;
    }
    // A folder named "models" above the scanned one holds the application, not its models.
    EXPECT_EQ("false", Text("String(CakePhpImporter.IsModelFile("
                            "'/srv/models/shop/app/Controller/PostsController.php', {}, "
                            "'/srv/models/shop'))"));
    // The scanned folder itself may be the "models" folder, given with a closing slash; only the
    // folders above it are ignored.
    EXPECT_EQ("true", Text("String(CakePhpImporter.IsModelFile("
                           "'/srv/models/objects/item.php', {}, '/srv/models/'))"));
}
