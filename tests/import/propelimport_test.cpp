// The Propel importer on its fixture applications: the stylesheet on its own, then the scan and
// import scripts through the project script service with the shipped archive.
#include "importfixture.h"

#include <Logic/diagramLogic/diagramimagesinitter.h>
#include <Logic/diagramLogic/diagramserializerload.h>

#include <OrmModel/projectModel/project.h>

#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Extension/managereditortbla.h>

#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace ImportTest;

namespace
{

// The main fixture application, without a trailing slash. Tests also use this path as the text to
// be replaced by "/app".
std::string Shop() { return FixtureFolder("propel") + "/shop"; }

// Reads in binary mode, so line ends arrive unchanged. A file that can't be opened gives an empty
// string, and the comparison with a golden text then fails.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Already normalised, so whatever is compared with it must go through Normalised too.
std::string Golden() { return Normalised(ReadBytes(FixtureFolder("propel") + "/expected/shop.tabula2")); }

// Taken byte for byte, unlike Golden, and compared with Text of a model dump, so every line in the
// file must end with a newline, the last one included.
std::string GoldenModel() { return ReadBytes(FixtureFolder("propel") + "/expected/shop.model.txt"); }

std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The length is passed on explicitly, so the copy doesn't depend on a terminating zero.
std::string SavedText(Quenta::CXmlManipulator& document)
{
    const String::CSmartString<char> bytes = document.SaveToBuffer(false);
    return std::string(bytes.c_str(), bytes.GetLength());
}

// A stylesheet that fails to load is recorded as a failure but doesn't stop the test. The result
// may be null, which is why the callers test it before use.
boost::shared_ptr<Quenta::CXmlManipulator>
Transform(const std::string& stylesheet, Quenta::CXmlManipulator& input,
          const Quenta::CXsltManipulator::TParameters& parameters)
{
    Quenta::CXsltManipulator xslt;
    EXPECT_TRUE(xslt.LoadFromFile(Wide(StylesheetFolder() + "/" + stylesheet).c_str()));
    return xslt.Transform(input, Quenta::CXsltManipulator::TParameters(), parameters);
}

// Tests choose the module by hand here, whereas the import run through the fixture works it out
// from the schema.
struct stSchema {
    std::string path;   // below the fixture
    std::string module;
};

// The project document of the schemas wrapped and merged as the import script does, the
// fixture's folder written as "/app".
std::string ProjectDocument(const std::vector<stSchema>& schemas, const std::string& output = "project")
{
    // Each schema is wrapped by import-source.xsl, and the wrapped roots are collected in order
    // below one merged root. Only then does propel-to-project.xsl run, once, over all of them. It
    // has to see them together: a clash of names between two modules can't be found in one schema
    // alone.
    Quenta::CXmlManipulator merged;
    merged.CreateNewDocument(L"merged-xml-file");
    for (const stSchema& schema : schemas) {
        Quenta::CXmlManipulator source;
        EXPECT_TRUE(source.LoadFromFile(Wide(Shop() + "/" + schema.path).c_str()));
        // For "config/schema.xml" the source path is "/app/config/schema.xml" and the import path
        // "/app/config". The fixed prefix guarantees that rfind meets a slash, even for a schema
        // at the top of the fixture.
        const std::string path = "/app/" + schema.path;
        const boost::shared_ptr<Quenta::CXmlManipulator> wrapped = Transform(
            "import-source.xsl", source,
            {{TString(L"source-path"), Wide(path)},
             {TString(L"import-path"), Wide(path.substr(0, path.rfind('/')))},
             {TString(L"module"), Wide(schema.module)}});
        // A schema that can't be wrapped fails the test here and is left out of the merge, so the
        // null pointer is not followed.
        EXPECT_TRUE(wrapped);
        if (wrapped)
            merged.AppendElementCopy(merged.GetRootElement(), wrapped->GetRootElement(), false);
    }
    // The output parameter selects the result: "project" for the document, "renamed" for the list
    // of entities that got another name. A failed transformation gives an empty string.
    const boost::shared_ptr<Quenta::CXmlManipulator> project = Transform(
        "propel-to-project.xsl", merged,
        {{TString(L"import-format"), TString(L"propel-xml")}, {TString(L"output"), Wide(output)}});
    return project ? SavedText(*project) : std::string();
}

// The text without the white space between elements.
std::string Compact(const std::string& text)
{
    // Only runs made up of white space between ">" and "<" go. In "<a>\n  <b>t</b>" the break
    // after "<a>" is removed and the text "t" stays.
    return std::regex_replace(text, std::regex(">\\s+<"), "><");
}

// The project document of merged sources given as text.
std::string ProjectDocumentOf(const std::string& merged)
{
    // The text goes straight to the second stylesheet, so it must already hold the merged root and
    // its import-source elements. Unlike that of ProjectDocument, the result is normalised.
    Quenta::CXmlManipulator input;
    EXPECT_TRUE(input.LoadFromMemory(merged.data(), static_cast<int>(merged.size()), L"merged"));
    const boost::shared_ptr<Quenta::CXmlManipulator> project = Transform(
        "propel-to-project.xsl", input, {{TString(L"import-format"), TString(L"propel-xml")}});
    return project ? Normalised(SavedText(*project)) : std::string();
}

// The tests take these by index, the shop first and the staff plugin second, so the order has to
// stay.
const std::vector<stSchema> kShopSchemas = {
    {"config/schema.xml", "shop"}, {"plugins/staffPlugin/config/staff_schema.xml", "staff"}};

// Compares whole lines, so a message that differs by one character isn't found.
bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Puts the break and an indent in front of each line, so that the list starts below the failure
// text, unlike Text.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

} // namespace

TEST(PropelStylesheet, TurnsTheMergedSchemasIntoTheProjectDocument)
{
    // Both sides are normalised. The import test of this application compares the document of the
    // scripts with the same golden text, which ties the two ways of producing it together.
    EXPECT_EQ(Golden(), Normalised(ProjectDocument(kShopSchemas)));
}

TEST(PropelStylesheet, ListsTheEntitiesItRenamed)
{
    // Both schemas have a category table, so the one of the staff plugin is renamed with its
    // module as prefix: "Category" in "staff" becomes "StaffCategory".
    const std::string renamed = Normalised(ProjectDocument(kShopSchemas, "renamed"));
    EXPECT_NE(std::string::npos,
              renamed.find("<renamed module=\"staff\" table=\"category\" name=\"StaffCategory\"/>"))
        << renamed;
    // Alone, the staff schema keeps its names.
    const std::string alone = ProjectDocument({kShopSchemas[1]}, "renamed");
    // With no second module there is no clash: the list is empty and the entity is plain
    // "Category".
    EXPECT_EQ(std::string::npos, alone.find("<renamed ")) << alone;
    EXPECT_NE(std::string::npos, ProjectDocument({kShopSchemas[1]}).find("<entity name=\"Category\""));
}

TEST(PropelStylesheet, DeclaresTablesThatNoSchemaHoldsAndSkipsOtherDocuments)
{
    // The order lines name the purchase orders and products of the shop schema, which is absent;
    // the XML schema document is left out.
    const std::string document =
        ProjectDocument({{"doc/schema.xml", "doc"}, {"config/schema.xml", "shop"}});
    EXPECT_EQ(std::string::npos, document.find("module name=\"doc\"")) << document;
    EXPECT_NE(std::string::npos, document.find("module name=\"shop\"")) << document;
    // Each module declares what its relations name.
    Quenta::CXmlManipulator project;
    // Parsed again so that references can be compared with declarations by XPath instead of by
    // text search.
    ASSERT_TRUE(project.LoadFromMemory(document.data(), static_cast<int>(document.size()), L"p"));
    // Gathers every kind of reference to an entity by name: both ends of associations, the
    // cross-reference entity, the entities of many-to-many relations and the base of an
    // inheritance.
    const auto named = project.SelectNodes(
        L"//association/@from | //association/@to | //many-to-many/@mn-entity | "
        L"//many-to-many-entity/@name | //inheritance-child/@derived-from");
    // Without this an empty selection would let the loop pass without checking anything.
    ASSERT_GT(named->GetCount(), 0);
    for (int i = 0; i < named->GetCount(); ++i) {
        const TString name = named->GetAt(i)->GetText();
        // Exactly one is wanted: none means that a relation points at an undeclared entity, two
        // that one was declared twice. The name is put between apostrophes in the XPath, so it
        // must not contain one itself.
        EXPECT_EQ(1, project.SelectNodes((L"//entity[@name = '" + std::wstring(name.c_str()) + L"']").c_str())
                         ->GetCount())
            << Narrow(name);
    }
}

TEST(PropelStylesheet, LeavesOutEntriesThatNameNothing)
{
    // The input leaves out one name after another: a table without a name, a column without one, a
    // foreign key without its table, a reference without its foreign column, and an index whose
    // only column is unnamed.
    const std::string document = ProjectDocumentOf(
        "<merged-xml-file><import-source root='database' root-namespace='' import-path='/app' "
        "module='m'><database name='d'>"
        "<table><column name='x'/></table>"
        "<table name='t'><column name='id' type='INTEGER' primaryKey='true'/><column/>"
        "<foreign-key><reference local='id' foreign='id'/></foreign-key>"
        "<foreign-key foreignTable='t'><reference local='id'/></foreign-key>"
        "<index><index-column/></index></table>"
        "</database></import-source></merged-xml-file>");
    // What remains of it: the nameless table, the nameless column and the foreign key without a
    // table are gone. The second foreign key still gives an association from T to T, but with no
    // pair of fields. The unnamed index gets the name "t_I_1", from the table name, and stays
    // without columns.
    EXPECT_EQ(Compact(Normalised(
                  "<?xml version='1.0' encoding='UTF-8'?>"
                  "<tabula><module name='m' import-format='propel-xml' import-path='/app'>"
                  "<entity name='T'><field name='id' type='INTEGER' primary='true'/>"
                  "<index name='t_I_1'/><orm-attributes><attribute name='table'>t</attribute>"
                  "<attribute name='class'>T</attribute></orm-attributes></entity>"
                  "<association from='T' to='T'/></module></tabula>")),
              Compact(document));
}

// Each test gets a fixture of its own. Those that read the model or the database after a run call
// LoadDocuments themselves first, so a new test of that kind has to do it too.
class PropelImport : public testing::Test
{
protected:
    CImportFixture m_fixture;
};

TEST_F(PropelImport, ScansTheApplicationsSchemasOnlyAndImportsThemAsTheStylesheetDoes)
{
    const stImportRun run = m_fixture.Run(Shop(), L"Propel", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
    // The exact list, in this order. The schema below doc was looked at and refused, and nothing
    // below vendor may appear.
    EXPECT_EQ((std::vector<std::string>{Shop() + "/config/schema.xml",
                                        Shop() + "/plugins/staffPlugin/config/staff_schema.xml"}),
              run.files);
    EXPECT_TRUE(HasLine(run.progress,
                        "Skipping [" + Shop() +
                            "/doc/schema.xml]: its root element is <schema> of the namespace "
                            "http://www.w3.org/2001/XMLSchema, not a Propel <database>"))
        << Lines(run.progress);
    // Libraries are passed over without a word, unlike the doc schema, for which a reason is
    // reported.
    for (const std::string& line : run.progress)
        EXPECT_EQ(std::string::npos, line.find("/vendor/")) << line;
    EXPECT_TRUE(HasLine(run.progress, "Found [2] schema files to import.")) << Lines(run.progress);
    EXPECT_TRUE(HasLine(run.progress, "Entity of [category] in module [staff] named "
                                      "[StaffCategory]: the name is taken by another module"))
        << Lines(run.progress);
    EXPECT_EQ("Imported [2] of [2] schema files", run.progress.back());

    ASSERT_EQ(1u, run.documents.size());
    // The real folder is replaced by "/app", which is how the golden document writes it.
    EXPECT_EQ(Golden(), Normalised(run.documents[0], Shop(), "/app"));
    // project.LoadProject(file): no update of the document.
    EXPECT_EQ(std::vector<bool>{false}, m_fixture.Serializer()->updates);
    EXPECT_TRUE(m_fixture.NothingPending());
}

TEST_F(PropelImport, GivesTheSameModelWhateverTheMvcFramework)
{
    m_fixture.LoadDocuments();
    // The cast gives all the elements one type. A bare nullptr has the type std::nullptr_t, and
    // the list could not be deduced. One fixture serves all four runs, so the golden dump must
    // also come out when the application is imported again.
    for (const wchar_t* mvc : {static_cast<const wchar_t*>(nullptr), L"Symfony", L"Symfony2", L"Other"}) {
        // The null case gets a name of its own, so that no TString is made from a null pointer.
        const std::string name = mvc ? Narrow(TString(mvc)) : "none";
        const stImportRun run = m_fixture.Run(Shop(), L"Propel", mvc);
        ASSERT_FALSE(run.failure.bThrown) << name << ": " << run.failure.message;
        ASSERT_EQ(1u, run.documents.size()) << name;
        EXPECT_EQ(Golden(), Normalised(run.documents[0], Shop(), "/app")) << name;
        EXPECT_EQ(GoldenModel(), Text(m_fixture.ModelDump(Shop(), "/app"))) << name;
    }
}

TEST_F(PropelImport, AMalformedSchemaIsSkippedWithTheXmlMessageAndTheValidOneLoads)
{
    const std::string broken = FixtureFolder("propel") + "/broken";
    // The parser's own words and line numbers are part of the expected text, so editing the broken
    // schema or changing the parser's wording means adapting this string.
    const std::string warning = "Skipping [" + broken +
                                "/lib/model/schema.xml]: XmlManipulator error: Couldn't find end "
                                "of Start Tag column line 4 (line 5)";
    // The scan reads every candidate, so it is the scan that skips it.
    m_fixture.LoadDocuments();
    const stImportRun run = m_fixture.Run(broken, L"Propel", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
    // The malformed schema doesn't reach the import: it is missing from the files found and shows
    // only as the one warning.
    EXPECT_EQ(std::vector<std::string>{broken + "/config/schema.xml"}, run.files);
    EXPECT_EQ(std::vector<std::string>{warning}, run.warnings);
    EXPECT_EQ(1u, run.documents.size());
    EXPECT_TRUE(m_fixture.NothingPending());
    // The valid schema was loaded all the same: its module is the only one in the database.
    EXPECT_EQ(std::vector<std::string>{"notes"},
              m_fixture.Database().Rows("SELECT name FROM Module"));

    // Handed to the import directly, after the valid schema, it is skipped there the same way.
    const stImportRun import = m_fixture.Import(
        {broken + "/config/schema.xml", broken + "/lib/model/schema.xml"}, L"Propel", nullptr);
    ASSERT_FALSE(import.failure.bThrown) << import.failure.message;
    EXPECT_EQ(std::vector<std::string>{warning}, import.warnings);
    EXPECT_EQ(std::vector<std::string>{EndLine(1, 1, 1)}, import.printed);
    EXPECT_EQ(1u, import.documents.size());
    EXPECT_TRUE(m_fixture.NothingPending());
}

TEST_F(PropelImport, AFileOfAnotherKindHandedToTheImportIsSkipped)
{
    // The unusable file comes first, so the test also shows that the import goes on to the next
    // one after skipping it.
    const stImportRun run = m_fixture.Import(
        {Shop() + "/doc/schema.xml", Shop() + "/config/schema.xml"}, L"Propel", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
    EXPECT_TRUE(HasLine(run.progress, "Skipping [" + Shop() +
                                          "/doc/schema.xml]: its root element is <schema> of the "
                                          "namespace http://www.w3.org/2001/XMLSchema, not a "
                                          "Propel <database>"))
        << Lines(run.progress);
    // The total counts the files handed over, hence 1 of 2. In a scanned run the same document is
    // refused before the import and doesn't count, which gives 2 of 2.
    EXPECT_EQ("Imported [1] of [2] schema files", run.progress.back());
    ASSERT_EQ(1u, run.documents.size());
    EXPECT_NE(std::string::npos, run.documents[0].find("<module name=\"shop\""));
    // The staff schema was not in the list, and the import doesn't go looking for it.
    EXPECT_EQ(std::string::npos, run.documents[0].find("<module name=\"staff\""));
}

// A folder name with a byte that is not UTF-8: the same model, and the module names the renamed
// folder.
TEST_F(PropelImport, FolderNamesThatAreNotUtf8ImportTheSameModel)
{
    // Works on a copy, because the rename below would otherwise change the fixture that the other
    // tests read.
    CFixtureCopy copy(Shop(), "shop-copy");
    // In UTF-8 the byte E9 opens a sequence of three bytes, and "P" can't continue it, so the name
    // is invalid as a whole. "P" is no hex digit either, so the escape ends where it should.
    const std::string renamed = "staff\xE9Plugin";
    copy.Rename("plugins/staffPlugin", "plugins/" + renamed);

    m_fixture.LoadDocuments();
    const stImportRun run = m_fixture.Run(copy.Path(), L"Propel", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    const std::string staffSchema = copy.Path() + "/plugins/" + renamed + "/config/staff_schema.xml";
    // The list of files keeps the bytes of the disk, so it is compared with the raw path and not
    // with ProgramText.
    EXPECT_EQ((std::vector<std::string>{copy.Path() + "/config/schema.xml", staffSchema}), run.files);
    ASSERT_EQ(1u, run.documents.size());

    // Inside the document the paths stand in the form that ProgramText gives, so that form is
    // searched for. The first pass replaces the copy's folder, the second turns the plugin folder
    // back into its usual name, after which the golden text applies unchanged.
    std::string document = Normalised(run.documents[0], ProgramText(copy.Path()), "/app");
    document = Normalised(document, ProgramText(renamed), "staffPlugin");
    EXPECT_EQ(Golden(), document);

    std::string text = Text(m_fixture.ModelDump(ProgramText(copy.Path()), "/app"));
    // ModelDump replaces just the application's folder, so the plugin's name is put back by hand.
    // The loop ends because "staffPlugin" doesn't contain the name it replaces.
    for (std::size_t at = text.find(ProgramText(renamed)); at != std::string::npos;
         at = text.find(ProgramText(renamed)))
        text.replace(at, ProgramText(renamed).size(), "staffPlugin");
    EXPECT_EQ(GoldenModel(), text);

    // The module's import path names the renamed folder on disk.
    const std::vector<std::string> paths = m_fixture.Database().Rows(
        "SELECT importExportPath FROM Module WHERE name = 'staff'");
    // Must stop the test, as paths[0] is read next.
    ASSERT_EQ(1u, paths.size());
    EXPECT_EQ(ProgramText(copy.Path() + "/plugins/" + renamed + "/config"), paths[0]);
    // The stored path has to lead back to the real file: the byte that isn't UTF-8 must survive
    // the way into the database and out again.
    EXPECT_TRUE(Quenta::CFileHelper::FileExists(
        Quenta::CFilePath(Wide(paths[0] + "/staff_schema.xml"))));
}

TEST_F(PropelImport, AnApplicationWithoutSchemasLoadsAnEmptyDocument)
{
    // Nothing but a library's schema, one whose path no XML document can hold and one whose
    // path the markup tools can't read.
    CFixtureCopy copy(Shop() + "/vendor", "app/vendor");
    // Only the vendor folder is copied, one level down, so its parent serves as an application
    // with no schema of its own.
    const std::string app = std::filesystem::path(copy.Path()).parent_path().string();
    // XML 1.0 allows the character U+0001 neither directly nor as a character reference, so no
    // document could carry this path.
    const std::string odd = app + "/odd\x01name";
    const std::string variable = app + "/$HOME";
    for (const std::string& folder : {odd, variable}) {
        std::filesystem::create_directory(folder);
        // A schema that imports well elsewhere, so that the path is the only reason left for
        // skipping it.
        std::filesystem::copy_file(Shop() + "/config/schema.xml", folder + "/schema.xml");
    }

    const stImportRun run = m_fixture.Run(app, L"Propel", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
    EXPECT_TRUE(run.files.empty());
    EXPECT_TRUE(HasLine(run.progress, "Skipping [" + odd +
                                          "/schema.xml]: its path holds characters that XML "
                                          "can't carry"))
        << Lines(run.progress);
    EXPECT_TRUE(HasLine(run.progress, "Skipping [" + variable +
                                          "/schema.xml]: its path holds \"$\", which the markup "
                                          "tools read as a variable"))
        << Lines(run.progress);
    // Finding nothing is not a failure: the run ends with its usual line and still loads one
    // document, whose root is empty.
    EXPECT_EQ("Imported [0] of [0] schema files", run.progress.back());
    ASSERT_EQ(1u, run.documents.size());
    EXPECT_EQ(Normalised("<?xml version=\"1.0\" encoding=\"UTF-8\"?><tabula/>"),
              Normalised(run.documents[0]));
}

// The document read by the project loader gives the model of the golden dump.
TEST_F(PropelImport, LoadsTheModelOfTheFixture)
{
    m_fixture.LoadDocuments();
    const stImportRun run = m_fixture.Run(Shop(), L"Propel", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_TRUE(m_fixture.NothingPending());
    const std::vector<std::string> dump = m_fixture.ModelDump(Shop(), "/app");
    std::string text;
    for (const std::string& line : dump)
        text += line + "\n";
    // The same comparison as with GoldenModel and Text, and likewise sensitive to the final
    // newline.
    EXPECT_EQ(ReadBytes(FixtureFolder("propel") + "/expected/shop.model.txt"), text);

    // Saved and opened again, the project holds the same model.
    CFixtureCopy folder(FixtureFolder("propel") + "/expected", "saved");
    // Saves into a copy of the expected folder, so that the golden shop.tabula2 is not
    // overwritten.
    const long reopened = m_fixture.SaveAndOpenAgain(folder.Path() + "/shop.tabula2");
    // The reopened project must have another id. Otherwise the dump below would read the project
    // still open in the session and prove nothing about the saved file.
    EXPECT_NE(m_fixture.Session()->GetProject()->GetId(), reopened);
    EXPECT_EQ(GoldenModel(), Text(m_fixture.ModelDump(reopened, Shop(), "/app")));
}

TEST(PropelStylesheet, MergesTheSchemasOfOneModule)
{
    // Both schemas in the shop's module: one module, and the two category tables are one entity.
    const std::string document =
        ProjectDocument({{kShopSchemas[0].path, "shop"}, {kShopSchemas[1].path, "shop"}});
    Quenta::CXmlManipulator project;
    ASSERT_TRUE(project.LoadFromMemory(document.data(), static_cast<int>(document.size()), L"p"));
    // The merged module keeps the import path of the first schema, "/app/config", and not that of
    // the plugin.
    EXPECT_EQ(1, project.SelectNodes(L"/tabula/module")->GetCount());
    EXPECT_EQ(TString(L"/app/config"), project.GetValueByXPath(L"/tabula/module/@import-path"));
    // Within one module the equal table names are no clash, so nothing is renamed, and the
    // association of Skill leads to the shared "Category".
    EXPECT_EQ(0, project.SelectNodes(L"//entity[@name = 'StaffCategory']")->GetCount());
    EXPECT_EQ(TString(L"Category"),
              project.GetValueByXPath(L"//association[@owner-alias = 'Skill']/@to"));
    EXPECT_EQ(std::string::npos,
              ProjectDocument({{kShopSchemas[0].path, "shop"}, {kShopSchemas[1].path, "shop"}},
                              "renamed")
                  .find("<renamed "));
}

// The module of a schema: its package, else the last part of its namespace, else the database's
// name; schemas of one module merge.
TEST_F(PropelImport, NamesModulesByPackageNamespaceOrDatabaseName)
{
    // Starts from a valid schema whose module is "notes", so that one of the schemas written below
    // has a module to join.
    CFixtureCopy copy(FixtureFolder("propel") + "/broken/config", "app/config");
    const std::string app = std::filesystem::path(copy.Path()).parent_path().string();
    // The first has a namespace and no package: "Acme\\Billing" gives "Billing", and the database
    // name "db" isn't used. The second has just its name. In the third the package "notes" wins
    // over the name "other".
    const struct {
        const char* folder;
        const char* database;
    } schemas[] = {
        {"billing", "<database name=\"db\" namespace=\"Acme\\Billing\">"},
        {"ledger", "<database name=\"ledger\">"},
        {"more", "<database name=\"other\" package=\"notes\">"},
    };
    // Numbers the tables t1, t2 and t3 across the schemas, so that no two entities clash and get
    // renamed.
    int n = 0;
    for (const auto& schema : schemas) {
        std::filesystem::create_directories(app + "/" + schema.folder);
        // The stream is a temporary, destroyed at the end of the statement. The file is therefore
        // written and closed before the run reads it.
        std::ofstream(app + "/" + schema.folder + "/schema.xml")
            << schema.database << "<table name=\"t" << ++n
            << "\"><column name=\"id\" type=\"INTEGER\" primaryKey=\"true\"/></table></database>";
    }
    const stImportRun run = m_fixture.Run(app, L"Propel", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
    ASSERT_EQ(1u, run.documents.size());
    Quenta::CXmlManipulator project;
    ASSERT_TRUE(project.LoadFromMemory(run.documents[0].data(),
                                       static_cast<int>(run.documents[0].size()), L"p"));
    std::vector<std::string> modules;
    const auto elements = project.SelectNodes(L"/tabula/module");
    for (int i = 0; i < elements->GetCount(); ++i) {
        // SelectNodes hands out plain nodes, and child elements and attributes need the element
        // type. The path selects elements only.
        const auto module = boost::dynamic_pointer_cast<Quenta::CXmlElement>(elements->GetAt(i));
        std::string entities;
        const auto children = module->GetChildElements(L"entity");
        for (const auto& entity : *children)
            entities += " " + Narrow(entity->GetAttribute(L"name"));
        modules.push_back(Narrow(module->GetAttribute(L"name")) + ":" + entities);
    }
    // Sorting takes the order of the modules out of the comparison. The entities within a module
    // are not sorted: "Note" of the existing schema must come before "T3" of the merged one.
    std::sort(modules.begin(), modules.end());
    EXPECT_EQ((std::vector<std::string>{"Billing: T1", "ledger: T2", "notes: Note T3"}), modules);
}

namespace
{

// Takes apart a database row, whose columns are joined by "|". An empty column in the middle is
// kept, but one at the end is lost: "a||b" gives three parts and "a|" only one. A name must not
// contain the bar.
std::vector<std::string> Split(const std::string& row)
{
    std::vector<std::string> parts;
    std::stringstream stream(row);
    for (std::string part; std::getline(stream, part, '|');)
        parts.push_back(part);
    return parts;
}

// A missing table becomes a text that matches no entity name, so the comparison fails with a
// readable message instead of a crash.
std::string TableName(const Diagram::ERD::CTable* table)
{
    return table ? table->GetName().toStdString() : std::string("(none)");
}

// The two tables a relation joins, in name order.
std::string Ends(Diagram::CObject* object)
{
    // The cast gives null for an object of another kind and for a null object alike, and both end
    // in the text below.
    auto* relation = dynamic_cast<Diagram::ERD::CErdRelation*>(object);
    if (!relation)
        return "(no relation)";
    std::string a = TableName(relation->GetSourceTable());
    std::string b = TableName(relation->GetTargetTable());
    // The direction of the line is deliberately not compared: a relation drawn from Product to
    // Category and one drawn the other way both give "Category|Product".
    if (b < a)
        std::swap(a, b);
    return a + "|" + b;
}

// The same form for two names read from the database, so that the results of both functions can be
// compared. The arguments are copies because they may be swapped.
std::string Ends(std::string a, std::string b)
{
    if (b < a)
        std::swap(a, b);
    return a + "|" + b;
}

} // namespace

// The diagram the export draws, made as the diagram generator makes it: one table per entity,
// one line per association and inheritance, the many-to-many line in the cross-reference table.
TEST_F(PropelImport, TheDiagramShowsEveryTableAndRelation)
{
    m_fixture.LoadDocuments();
    const stImportRun run = m_fixture.Run(Shop(), L"Propel", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message;
    const long projectId = m_fixture.Session()->GetProject()->GetId();

    auto* model = new Diagram::ERD::CModel;
    Diagram::Extension::CManagerEditorTbla editor(false);
    editor.SetModel(model, true);
    // The images are registered with the model before the loader fills it.
    Logic::stDiagramImagesInitter().RegisterImages(model);
    {
        // The loader lives only in this block and is gone before the objects are looked up.
        Logic::CDiagramSerializerLoad::stLoaderSettings settings;
        settings.bReadOnly = true;
        Logic::CDiagramSerializerLoad loader(*model, m_fixture.Manager(), settings);
        loader.LoadFromProjectById(projectId);
    }
    const std::string project = std::to_string(projectId);
    // The link between database and diagram: an object drawn for a row carries the row's uid as
    // its id. The uid arrives as text, and stoi throws if it isn't a number.
    auto objectOf = [&](const std::string& uid) { return model->FindObjectById(std::stoi(uid)); };
    using Diagram::ERD::ErdType;

    const std::vector<std::string> entities =
        m_fixture.Database().Rows("SELECT uid, name FROM Entity WHERE ownerProject_id = " + project);
    // The counts are fixed by the fixture. They also keep the loop from passing when the query
    // returns nothing.
    EXPECT_EQ(13u, entities.size());
    for (const std::string& row : entities) {
        const std::vector<std::string> e = Split(row);
        Diagram::CObject* table = objectOf(e[0]);
        // Stops before the pointer is used; the row in the message tells which entity was not
        // drawn.
        ASSERT_NE(nullptr, table) << row;
        EXPECT_EQ(ErdType::Entity, table->GetTypeCode()) << row;
        EXPECT_EQ(e[1], TableName(dynamic_cast<Diagram::ERD::CTable*>(table)));
    }

    // Entity is joined twice, once for each end, so a row reads uid, from, to.
    const std::vector<std::string> associations = m_fixture.Database().Rows(
        "SELECT a.uid, f.name, t.name FROM Association a JOIN Entity f ON f.id = a.fromEntity_id "
        "JOIN Entity t ON t.id = a.toEntity_id WHERE a.ownerProject_id = " + project);
    EXPECT_EQ(8u, associations.size());
    for (const std::string& row : associations) {
        const std::vector<std::string> a = Split(row);
        Diagram::CObject* line = objectOf(a[0]);
        ASSERT_NE(nullptr, line) << row;
        EXPECT_EQ(ErdType::Association, line->GetTypeCode()) << row;
        // Compares the ends in the database with the tables that the drawn line really joins.
        EXPECT_EQ(Ends(a[1], a[2]), Ends(line)) << row;
    }

    // The way to the base entity leads from the child over its inheritance parent. The uid is that
    // of the child, so there is one line for each derived entity and not one for each base.
    const std::vector<std::string> inheritances = m_fixture.Database().Rows(
        "SELECT c.uid, ce.name, be.name FROM InheritanceChild c JOIN Entity ce ON ce.id = "
        "c.childEntity_id JOIN InheritanceParent p ON p.id = c.inheritanceParent_id JOIN Entity "
        "be ON be.id = p.baseEntity_id WHERE c.ownerProject_id = " + project);
    EXPECT_EQ(2u, inheritances.size());
    for (const std::string& row : inheritances) {
        const std::vector<std::string> i = Split(row);
        Diagram::CObject* line = objectOf(i[0]);
        ASSERT_NE(nullptr, line) << row;
        EXPECT_EQ(ErdType::InheritanceChild, line->GetTypeCode()) << row;
        EXPECT_EQ(Ends(i[1], i[2]), Ends(line)) << row;
    }

    const std::vector<std::string> manyToMany = m_fixture.Database().Rows(
        "SELECT m.uid, e.name FROM ManyToManyAssociation m JOIN Entity e ON e.id = "
        "m.manyToManyEntity_id WHERE m.ownerProject_id = " + project);
    // Stops the test unless there is exactly one, since the row is read without a loop.
    ASSERT_EQ(1u, manyToMany.size());
    const std::vector<std::string> m = Split(manyToMany[0]);
    Diagram::CObject* relation = objectOf(m[0]);
    ASSERT_NE(nullptr, relation);
    EXPECT_EQ(ErdType::ManyToManyAssociation, relation->GetTypeCode());
    EXPECT_EQ("ProductCategory", m[1]);
    // It stands in the cross-reference table.
    Diagram::CObject* holder = relation->GetParent();
    // The relation need not sit directly in the table, so the parents are climbed until a table
    // turns up. If there is none, holder ends as null, TableName gives "(none)" and the comparison
    // fails.
    while (holder && !dynamic_cast<Diagram::ERD::CTable*>(holder))
        holder = holder->GetParent();
    EXPECT_EQ(m[1], TableName(dynamic_cast<Diagram::ERD::CTable*>(holder)));
}
