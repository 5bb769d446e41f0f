// The CakePHP importer on its fixture application through the project script service with the
// shipped archive: the files it scans, its warnings and the model the project loader reads.
#include "importfixture.h"

#include <support/mainlogrecorder.h>

#include <Logic/diagramLogic/diagramimagesinitter.h>
#include <Logic/diagramLogic/diagramserializerload.h>

#include <OrmModel/projectModel/project.h>

#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildmanytomanyrelation.h>
#include <Diagram/ERD/tablegroup.h>
#include <Diagram/Extension/managereditortbla.h>
#include <Diagram/Relation/objectrelationconnection.h>
#include <Diagram/Relation/objectrelationsingle.h>

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>

using namespace ImportTest;

namespace
{

std::string App() { return FixtureFolder("cakephp"); }

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Compares with the golden file beside the fixture; TOLVI_UPDATE_GOLDEN=1 rewrites it.
void ExpectGolden(const std::string& name, const std::string& actual)
{
    const std::string path = App() + "/expected/" + name;
    if (std::getenv("TOLVI_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
        return;
    }
    EXPECT_EQ(ReadBytes(path), actual) << "golden file " << path;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The tables and lines of the diagram that the export draws, before it is drawn: "table",
// "line from>to" and "m:n table|row".
std::multiset<std::string> DiagramOf(Quenta::Orm::IOrmEntityManager& manager, long projectId)
{
    auto* model = new Diagram::ERD::CModel;
    Diagram::Extension::CManagerEditorTbla editor(false);
    editor.SetModel(model, true);
    Logic::stDiagramImagesInitter().RegisterImages(model);
    Logic::CDiagramSerializerLoad::stLoaderSettings settings;
    settings.bReadOnly = true;
    Logic::CDiagramSerializerLoad loader(*model, manager, settings);
    loader.LoadFromProjectById(projectId);

    std::multiset<std::string> found;
    std::vector<Diagram::CObjectArea*> areas(model->GetAreas().GetChildren().begin(),
                                              model->GetAreas().GetChildren().end());
    while (!areas.empty()) {
        Diagram::CObjectArea* area = areas.back();
        areas.pop_back();
        if (auto* table = dynamic_cast<Diagram::ERD::CTable*>(area)) {
            const std::string name = table->GetName().toStdString();
            found.insert("table " + name);
            for (Diagram::ERD::CTableGroup* group : table->GetChildren()) {
                for (Diagram::ERD::CTableChild* child : group->GetChildren()) {
                    if (dynamic_cast<Diagram::ERD::CTableChildManyToManyRelation*>(child))
                        found.insert("m:n " + name + "|" + child->GetText().toStdString());
                }
            }
        }
        if (auto* nested = dynamic_cast<Diagram::IObjectChildren<Diagram::CObjectArea>*>(area))
            areas.insert(areas.end(), nested->GetChildren().begin(), nested->GetChildren().end());
    }
    for (Diagram::CObjectRelation* relation : model->GetRelations().GetChildren()) {
        auto* single = dynamic_cast<Diagram::CObjectRelationSingle*>(relation);
        auto end = [](Diagram::CObjectRelationConnection* connection) {
            auto* table = connection ? dynamic_cast<Diagram::ERD::CTable*>(connection->GetTarget())
                                     : nullptr;
            return table ? table->GetName().toStdString() : std::string("?");
        };
        if (single && dynamic_cast<Diagram::ERD::CForeignKey*>(relation))
            found.insert("line " + end(single->GetSource()) + ">" + end(single->GetTarget()));
    }
    return found;
}

class CakePhpImport : public testing::Test
{
protected:
    CImportFixture m_fixture;
};

} // namespace

TEST_F(CakePhpImport, ImportsTheFixtureApplicationWithItsWarnings)
{
    TolviTest::CMainLogRecorder log;
    m_fixture.LoadDocuments();
    const stImportRun run = m_fixture.Run(App(), L"CakePHP", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_TRUE(m_fixture.NothingPending());
    // The model without a table is left out with a note in the main log.
    const std::string note = "CakePHP model [Setting] of [" + App() +
                             "/app/Model/Setting.php] has no table ($useTable = false); it is "
                             "left out";
    EXPECT_EQ(1, std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
                  return line.find(note) == 0;
              }));
    // Model folders and schema files only: no behaviour, data source, AppModel, controller or
    // vendor class.
    EXPECT_EQ(17u, run.files.size());
    for (const std::string& file : run.files) {
        EXPECT_EQ(std::string::npos, file.find("Behavior")) << file;
        EXPECT_EQ(std::string::npos, file.find("AppModel")) << file;
        EXPECT_EQ(std::string::npos, file.find("Controller")) << file;
        EXPECT_EQ(std::string::npos, file.find("Vendor")) << file;
    }
    EXPECT_TRUE(HasLine(run.progress, "Skipping [" + App() +
                                          "/app/Model/Broken.php]: Program parser error, can't find [*/] (line 5)"))
        << Text(run.progress);
    // On standard error, once.
    EXPECT_EQ(1, std::count_if(run.warnings.begin(), run.warnings.end(), [](const std::string& line) {
                  return line == "Leaving out Address::$hasMany['Phone']['order'] of [" + App() +
                                     "/app/Model/Address.php]: its value can't be read "
                                     "(self::ORDER)";
              }))
        << Text(run.progress);
    EXPECT_TRUE(HasLine(run.progress, "Imported [16] of [17] schema files"))
        << Text(run.progress);
    ASSERT_EQ(1u, run.documents.size());
    ExpectGolden("project.tabula2", Normalised(run.documents[0], App(), "/app"));
    ExpectGolden("model.dump.txt", Text(m_fixture.ModelDump(App(), "/app")));
}

TEST_F(CakePhpImport, GivesTheSameModelWithTheOtherMvcFramework)
{
    m_fixture.LoadDocuments();
    const stImportRun run = m_fixture.Run(App(), L"CakePHP", L"Other");
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_EQ(ReadBytes(App() + "/expected/model.dump.txt"),
              Text(m_fixture.ModelDump(App(), "/app")));
}

TEST_F(CakePhpImport, AnApplicationWithoutModelsLoadsAnEmptyDocument)
{
    CFixtureCopy copy(App() + "/app/Controller", "empty");
    const stImportRun run = m_fixture.Run(copy.Path(), L"CakePHP", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_TRUE(run.files.empty());
    ASSERT_EQ(1u, run.documents.size());
    EXPECT_EQ(Normalised("<?xml version=\"1.0\" encoding=\"UTF-8\"?><tabula/>"),
              Normalised(run.documents[0]));
}

// Every entity of the fixture is a table of the diagram, every association a line, every
// many-to-many a row of its join table with lines to both sides.
TEST_F(CakePhpImport, TheExportedDiagramHoldsEveryTableAndLine)
{
    m_fixture.LoadDocuments();
    const stImportRun run = m_fixture.Run(App(), L"CakePHP", L"Other");
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    const std::multiset<std::string> diagram =
        DiagramOf(m_fixture.Manager(), m_fixture.Session()->GetProject()->GetId());
    std::string text;
    for (const std::string& item : diagram)
        text += item + "\n";
    ExpectGolden("diagram.txt", text);
    EXPECT_EQ(15u, std::count_if(diagram.begin(), diagram.end(), [](const std::string& item) {
                  return item.compare(0, 6, "table ") == 0;
              }));
    // Twelve associations, and the join tables' lines to their two sides.
    EXPECT_EQ(16u, std::count_if(diagram.begin(), diagram.end(), [](const std::string& item) {
                  return item.compare(0, 5, "line ") == 0;
              }));
    EXPECT_EQ(2u, std::count_if(diagram.begin(), diagram.end(), [](const std::string& item) {
                  return item.compare(0, 4, "m:n ") == 0;
              }));
}

// A CakePHP 1.x application: lower-case folders and file names, "var" members, an association
// named by a string, a plugin folder in underscores.
TEST_F(CakePhpImport, ImportsACakePhp1Application)
{
    m_fixture.LoadDocuments();
    const std::string app = FixtureFolder("cakephp1");
    const stImportRun run = m_fixture.Run(app, L"CakePHP", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_EQ(5u, run.files.size());
    EXPECT_TRUE(HasLine(run.progress, "Imported [5] of [5] schema files")) << Text(run.progress);
    const std::string dump = Text(m_fixture.ModelDump(app, "/app"));
    const std::string path = app + "/expected/model.dump.txt";
    if (std::getenv("TOLVI_UPDATE_GOLDEN"))
        std::ofstream(path, std::ios::binary | std::ios::trunc) << dump;
    else
        EXPECT_EQ(ReadBytes(path), dump);
}

// A file whose path the markup tools can't take is skipped with its reason; the rest imports.
TEST_F(CakePhpImport, AFileWhosePathTheMarkupToolsRefuseIsSkipped)
{
    CFixtureCopy copy(App(), "app");
    copy.Rename("app/Plugin/Forum", "app/Plugin/Fo$rum");
    const stImportRun run = m_fixture.Run(copy.Path(), L"CakePHP", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_TRUE(HasLine(run.progress, "Imported [13] of [17] schema files")) << Text(run.progress);
    const std::string skipped = "Skipping [" + copy.Path() + "/app/Plugin/Fo$rum/Model/Topic.php]: ";
    EXPECT_EQ(1, std::count_if(run.progress.begin(), run.progress.end(), [&](const std::string& line) {
                  return line.compare(0, skipped.size(), skipped) == 0;
              }))
        << Text(run.progress);
    ASSERT_EQ(1u, run.documents.size());
    EXPECT_EQ(std::string::npos, run.documents[0].find("Forum")) << run.documents[0];
    EXPECT_NE(std::string::npos, run.documents[0].find("<entity name=\"User\"")) << run.documents[0];
}

namespace
{

// The dump's lines that start with one of the prefixes ("field|", "association|", ...), in the
// dump's order.
std::vector<std::string> LinesOf(const std::vector<std::string>& dump,
                                 std::initializer_list<std::string> prefixes)
{
    std::vector<std::string> lines;
    for (const std::string& line : dump) {
        for (const std::string& prefix : prefixes) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

// Imports the fixture application into the fixture's project, read by the project loader; its
// model, the folder written "/app".
std::vector<std::string> ImportedModel(CImportFixture& fixture, const std::string& app,
                                       stImportRun& run)
{
    fixture.LoadDocuments();
    run = fixture.Run(app, L"CakePHP", nullptr);
    EXPECT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    return fixture.ModelDump(app, "/app");
}

} // namespace

// 'foreignKey' => false joins an association by its conditions alone: the association keeps
// both its ends and aliases, and neither model gets a key column for it, whether its columns
// come from the schema file (Order, Country) or from the associations (User, Login).
TEST_F(CakePhpImport, AnAssociationJoinedByItsConditionsAddsNoKeyColumn)
{
    stImportRun run;
    const std::vector<std::string> dump =
        ImportedModel(m_fixture, FixtureFolder("cakephp-conditions"), run);
    EXPECT_EQ((std::vector<std::string>{
                  "field|Country.id|integer|||||required,primary,auto-increment|",
                  "field|Country.iso_code|string|2||||required|",
                  "field|Country.name|string|80||||required|",
                  "field|Login.id|integer|||||required,primary,auto-increment|",
                  "field|Login.user_id|integer||||||",
                  "field|Order.country_code|string|2||||required|",
                  "field|Order.created|datetime||||||",
                  "field|Order.customer_id|integer|||||required|",
                  "field|Order.id|integer|||||required,primary,auto-increment|",
                  "field|Order.total|decimal|10|2|0.00||required|",
                  "field|User.id|integer|||||required,primary,auto-increment|",
              }),
              LinesOf(dump, {"field|"}))
        << Text(dump);
    EXPECT_EQ((std::vector<std::string>{
                  "association|Login>User|User|Login|user_id>id",
                  "association|Login>User||LastLogin|",
                  "association|Order>Country|Country|Order|",
                  "association|Order>User|Customer|Order|customer_id>id",
              }),
              LinesOf(dump, {"association|"}))
        << Text(dump);
}

// A join table that several pairs of models name is one table with each of its columns once:
// its first pair is its many-to-many, each further pair's model a line to it. A model joined
// to itself with the default keys uses one column for both sides.
TEST_F(CakePhpImport, AJoinTableIsOneTableWithEachColumnOnce)
{
    stImportRun run;
    const std::vector<std::string> dump =
        ImportedModel(m_fixture, FixtureFolder("cakephp-jointables"), run);
    EXPECT_EQ((std::vector<std::string>{
                  "entity|App|Article|",
                  "entity|App|Post|",
                  "entity|App|Tag|",
                  "entity|App|User|",
                  "entity|App|friends|",
                  "entity|App|tagged|",
              }),
              LinesOf(dump, {"entity|"}))
        << Text(dump);
    EXPECT_EQ((std::vector<std::string>{
                  "field|friends.user_id|integer|||||required|",
                  "field|tagged.foreign_key|integer|||||required|",
                  "field|tagged.id|integer|||||required,primary,auto-increment|",
                  "field|tagged.model|string|40||||required|",
                  "field|tagged.tag_id|integer|||||required|",
              }),
              LinesOf(dump, {"field|friends.", "field|tagged."}))
        << Text(dump);
    EXPECT_EQ((std::vector<std::string>{
                  "association|tagged>Post|||foreign_key>id",
                  "many-to-many|friends|User|inverse|Friend|user_id>id",
                  "many-to-many|friends|User|owning||user_id>id",
                  "many-to-many|tagged|Article|owning||foreign_key>id",
                  "many-to-many|tagged|Tag|inverse|Tag|tag_id>id",
              }),
              LinesOf(dump, {"association|", "many-to-many|"}))
        << Text(dump);
    EXPECT_EQ(std::vector<std::string>{"index|tagged.tagged_row|unique|model,foreign_key,tag_id"},
              LinesOf(dump, {"index|"}));
    // The document names the self-join's column once, not once for each side.
    ASSERT_EQ(1u, run.documents.size());
    const std::string& document = run.documents[0];
    size_t count = 0;
    for (size_t at = document.find("<field name=\"user_id\""); at != std::string::npos;
         at = document.find("<field name=\"user_id\"", at + 1))
        ++count;
    EXPECT_EQ(1u, count) << document;
}

namespace
{

// The model of the fixture with test folders, in the dump's order.
const std::vector<std::string> kTestFoldersModel = {
    "association|Photo>Recipe|Recipe||recipe_id>id",
    "association|Step>Recipe|Recipe|Step|recipe_id>id",
    "entity|App|Recipe|",
    "entity|App|Step|",
    "entity|Gallery|Photo|",
    "field|Photo.id|integer|||||required,primary,auto-increment|",
    "field|Photo.recipe_id|integer||||||",
    "field|Recipe.id|integer|||||required,primary,auto-increment|",
    "field|Recipe.title|string|120||||required|",
    "field|Step.body|text||||||",
    "field|Step.id|integer|||||required,primary,auto-increment|",
    "field|Step.position|integer|||0||required|",
    "field|Step.recipe_id|integer|||||required|",
};

} // namespace

// Test cases, their doubles and fixtures below the application are no part of its model,
// whatever the case of their folder's name.
TEST_F(CakePhpImport, TestFoldersBelowTheScannedFolderAreLeftOut)
{
    const std::string app = FixtureFolder("cakephp-test-folders");
    stImportRun run;
    const std::vector<std::string> dump = ImportedModel(m_fixture, app, run);
    EXPECT_EQ((std::vector<std::string>{
                  app + "/app/Config/Schema/schema.php",
                  app + "/app/Model/Recipe.php",
                  app + "/app/Model/Step.php",
                  app + "/app/Plugin/Gallery/Model/Photo.php",
              }),
              run.files);
    EXPECT_EQ(kTestFoldersModel, LinesOf(dump, {"entity|", "field|", "association|"}))
        << Text(dump);
}

// The folder given to the scan is read whatever its name.
TEST_F(CakePhpImport, AScannedFolderNamedTestIsRead)
{
    CFixtureCopy copy(FixtureFolder("cakephp-test-folders") + "/app", "Test");
    stImportRun run;
    EXPECT_EQ(kTestFoldersModel, LinesOf(ImportedModel(m_fixture, copy.Path(), run),
                                         {"entity|", "field|", "association|"}));
}

// CakePHP loads every class of a model folder, whatever it extends: a model whose parent comes
// with a library outside the scan is imported with its table, columns and associations, and so
// is a model below it; interfaces and behaviours are no models. The import names the missing
// parent once.
TEST_F(CakePhpImport, AModelWhoseParentIsOutsideTheApplicationIsImported)
{
    stImportRun run;
    const std::vector<std::string> dump =
        ImportedModel(m_fixture, FixtureFolder("cakephp-outside-parents"), run);
    EXPECT_EQ((std::vector<std::string>{
                  "entity|App|ChargebackRefund|",
                  "entity|App|JournalEntry|",
                  "entity|App|Member|",
                  "entity|App|Refund|",
              }),
              LinesOf(dump, {"entity|"}))
        << Text(dump);
    EXPECT_EQ((std::vector<std::string>{
                  "attribute|entity|ChargebackRefund|table=chargebacks",
                  "attribute|entity|JournalEntry|table=journal_lines",
                  "attribute|entity|Member|table=members",
                  "attribute|entity|Refund|table=refunds",
              }),
              LinesOf(dump, {"attribute|entity|ChargebackRefund|table=",
                             "attribute|entity|JournalEntry|table=",
                             "attribute|entity|Member|table=", "attribute|entity|Refund|table="}));
    EXPECT_EQ((std::vector<std::string>{
                  "field|JournalEntry.amount|decimal|12|2|0.00||required|",
                  "field|JournalEntry.booked|datetime|||||required|",
                  "field|JournalEntry.id|integer|||||required,primary,auto-increment|",
                  "field|JournalEntry.member_id|integer|||||required|",
                  "field|Member.id|integer|||||required,primary,auto-increment|",
                  "field|Member.nickname|string|40||||required|",
                  "field|Refund.entry_id|integer||||||",
                  "field|Refund.id|integer|||||required,primary,auto-increment|",
                  "field|Refund.member_id|integer||||||",
              }),
              LinesOf(dump, {"field|JournalEntry.", "field|Member.", "field|Refund."}))
        << Text(dump);
    EXPECT_EQ((std::vector<std::string>{
                  "association|JournalEntry>Member|Member|Entry|member_id>id",
                  "association|Refund>JournalEntry|Entry||entry_id>id",
                  "association|Refund>Member|Member|Refund|member_id>id",
              }),
              LinesOf(dump, {"association|"}))
        << Text(dump);
    const std::string note = "The parent classes [JournalModel] of CakePHP models are not in the "
                             "application; the models are read as CakePHP loads them";
    EXPECT_EQ(1, std::count(run.progress.begin(), run.progress.end(), note)) << Text(run.progress);
    // It only informs: the models are drawn as CakePHP reads them.
    EXPECT_EQ(0, std::count(run.warnings.begin(), run.warnings.end(), note)) << Text(run.warnings);
}

// An option whose value is a constant or another expression the reader can't evaluate is left
// out with a line naming it; the association and its other options stay.
TEST_F(CakePhpImport, AnOptionThatIsNoLiteralLeavesTheAssociation)
{
    const std::string app = FixtureFolder("cakephp-constant-options");
    stImportRun run;
    const std::vector<std::string> dump = ImportedModel(m_fixture, app, run);
    EXPECT_EQ((std::vector<std::string>{
                  "association|Page>Page|Parent|Child|parent_id>id",
                  "association|Page>Writer|Editor|EditedPage|editor_id>id",
                  "association|Revision>Page|Page|Revision|page_id>id",
              }),
              LinesOf(dump, {"association|"}))
        << Text(dump);
    EXPECT_EQ((std::vector<std::string>{
                  "field|Revision.id|integer|||||required,primary,auto-increment|",
                  "field|Revision.page_id|integer||||||",
              }),
              LinesOf(dump, {"field|Revision."}))
        << Text(dump);
    // Each on standard error once, and nothing else there.
    const std::string page = " of [" + app + "/app/Model/Page.php]: ";
    EXPECT_EQ((std::vector<std::string>{
                  "Leaving out Page::$belongsTo['Parent']['conditions']['Parent.status']" + page +
                      "its value can't be read (self::STATUS_PUBLISHED)",
                  "Leaving out Page::$belongsTo['Editor']['order']" + page +
                      "its value can't be read ('Editor.name ' . Writer::SORT_DIRECTION)",
                  "Leaving out Page::$hasMany['Child']['limit']" + page +
                      "its value can't be read (PAGES_PER_SECTION)",
                  "Leaving out Page::$hasMany['Revision']['conditions']['Revision.created >']" +
                      page + "its value can't be read (date('Y-m-d', strtotime('-1 year')))",
              }),
              run.warnings);
    EXPECT_EQ(run.progress.end(),
              std::find_if(run.progress.begin(), run.progress.end(), [](const std::string& line) {
                  return line.compare(0, 9, "Skipping ") == 0;
              }))
        << Text(run.progress);
}

namespace
{

// The lines of the progress that start with the text.
std::vector<std::string> ProgressLines(const stImportRun& run, const std::string& start)
{
    std::vector<std::string> lines;
    for (const std::string& line : run.progress) {
        if (line.compare(0, start.size(), start) == 0)
            lines.push_back(line);
    }
    return lines;
}

} // namespace

// CakePHP 1.3 finds a model in any subfolder of "models" but those of behaviours and data
// sources, and reads its schema from "config/schema" and from "config/sql" of the 1.2 days
// alike: every model of a subfolder is imported with its columns, and the associations to them
// find their targets.
TEST_F(CakePhpImport, ACakePhp1ApplicationKeepsModelsInSubfolders)
{
    const std::string app = FixtureFolder("cakephp1-subfolders");
    stImportRun run;
    const std::vector<std::string> dump = ImportedModel(m_fixture, app, run);
    EXPECT_EQ((std::vector<std::string>{
                  app + "/app/config/schema/schema.php",
                  app + "/app/config/sql/db_acl.php",
                  app + "/app/config/sql/schema.php",
                  app + "/app/models/account/account.php",
                  app + "/app/models/account/legacy/login.php",
                  app + "/app/models/objects/invoice.php",
                  app + "/app/models/objects/product.php",
                  app + "/app/models/order.php",
              }),
              run.files);
    EXPECT_EQ((std::vector<std::string>{
                  "association|Invoice>Order|Order|Invoice|order_id>id",
                  "association|Login>Account|Account|Login|account_id>id",
                  "association|Order>Account|Customer|Order|account_id>id",
                  "association|Order>Product|Product|Order|product_id>id",
                  "attribute|entity|Login|table=account_logins",
                  "entity|App|Account|",
                  "entity|App|Invoice|",
                  "entity|App|Login|",
                  "entity|App|Order|",
                  "entity|App|Product|",
                  // The columns of "config/sql" (Account, Login), of "config/schema" (Order,
                  // Product); Invoice has no table in either and takes its keys.
                  "field|Account.email|string|180||||required|",
                  "field|Account.id|integer|||||required,primary,auto-increment|",
                  "field|Invoice.id|integer|||||required,primary,auto-increment|",
                  "field|Invoice.order_id|integer||||||",
                  "field|Login.account_id|integer|||||required|",
                  "field|Login.created|datetime||||||",
                  "field|Login.id|integer|||||required,primary,auto-increment|",
                  "field|Order.account_id|integer|||||required|",
                  "field|Order.id|integer|||||required,primary,auto-increment|",
                  "field|Order.product_id|integer|||||required|",
                  "field|Order.quantity|integer|||1||required|",
                  "field|Product.id|integer|||||required,primary,auto-increment|",
                  "field|Product.price|float|8|2|0.00||required|",
                  "field|Product.title|string|120||||required|",
                  "index|Account.email|unique|email",
                  "module|App|cakephp-models|/app/app/models|",
              }),
              LinesOf(dump, {"entity|", "field|", "association|", "index|", "module|",
                             "attribute|entity|Login|table="}))
        << Text(dump);
    EXPECT_EQ(std::vector<std::string>{}, ProgressLines(run, "CakePHP model ["));
    EXPECT_EQ(std::vector<std::string>{}, run.warnings);
}

// A CakePHP 2 application names its further model folders with App::build in its bootstrap
// (and a plugin in its own): those inside the application are read, each for its own files,
// one outside is named and left out, a subfolder of Model that nothing names is not read, as
// CakePHP loads none of its classes. Every CakeSchema class of a schema folder gives columns:
// the plugin's second schema file holds two of its tables.
TEST_F(CakePhpImport, ACakePhp2ApplicationNamesItsModelFoldersInItsBootstrap)
{
    const std::string app = FixtureFolder("cakephp-model-paths");
    stImportRun run;
    const std::vector<std::string> dump = ImportedModel(m_fixture, app, run);
    EXPECT_EQ((std::vector<std::string>{
                  app + "/app/Config/Schema/schema.php",
                  app + "/app/Model/Account/Customer.php",
                  app + "/app/Model/Catalog/Product.php",
                  app + "/app/Model/Order.php",
                  app + "/app/Plugin/Crm/Config/Schema/schema.php",
                  app + "/app/Plugin/Crm/Config/Schema/schema_extra.php",
                  app + "/app/Plugin/Crm/Model/Contact.php",
                  app + "/app/Plugin/Crm/Model/Note.php",
                  app + "/app/Plugin/Crm/Model/Reports/DealReport.php",
              }),
              run.files);
    EXPECT_EQ((std::vector<std::string>{
                  "association|Contact>Customer|Customer|Contact|customer_id>id",
                  "association|DealReport>Contact|Contact|DealReport|contact_id>id",
                  "association|Note>Contact|Contact|Note|contact_id>id",
                  "association|Order>Customer|Customer|Order|customer_id>id",
                  "association|Order>Product|Product|Order|product_id>id",
                  "entity|App|Customer|",
                  "entity|App|Order|",
                  "entity|App|Product|",
                  "entity|Crm|Contact|",
                  "entity|Crm|DealReport|",
                  "entity|Crm|Note|",
                  "field|Contact.customer_id|integer|||||required|",
                  "field|Contact.email|string|180||||required|",
                  "field|Contact.id|integer|||||required,primary,auto-increment|",
                  "field|Customer.id|integer|||||required,primary,auto-increment|",
                  "field|Customer.name|string|100||||required|",
                  // DealReport and Note from schema_extra.php.
                  "field|DealReport.amount|decimal|10|2|0.00||required|",
                  "field|DealReport.contact_id|integer|||||required|",
                  "field|DealReport.id|integer|||||required,primary,auto-increment|",
                  "field|Note.body|text|||||required|",
                  "field|Note.contact_id|integer|||||required|",
                  "field|Note.created|datetime||||||",
                  "field|Note.id|integer|||||required,primary,auto-increment|",
                  "field|Order.customer_id|integer|||||required|",
                  "field|Order.id|integer|||||required,primary,auto-increment|",
                  "field|Order.product_id|integer|||||required|",
                  "field|Product.id|integer|||||required,primary,auto-increment|",
                  "field|Product.title|string|120||||required|",
                  "module|App|cakephp-models|/app/app/Model|",
                  "module|Crm|cakephp-models|/app/app/Plugin/Crm/Model|",
              }),
              LinesOf(dump, {"entity|", "field|", "association|", "module|"}))
        << Text(dump);
    // The folder outside the scan is a difference from the application: a warning, once.
    const std::vector<std::string> outside = {
        "Leaving out the model folder [/usr/share/php/acme-models] of App::build in [" + app +
        "/app/Config/bootstrap.php]: it is outside the scanned folder"};
    EXPECT_EQ(outside, ProgressLines(run, "Leaving out "));
    EXPECT_EQ(std::vector<std::string>{}, ProgressLines(run, "CakePHP model ["));
    EXPECT_EQ(outside, run.warnings);
}

// Exceptions, collections and dates kept in model files extend classes that PHP defines, or
// CakePHP's exceptions: none of them is a model, however their names are written, nor a class
// below one of them; a parent from a library outside the application still makes a model, and
// is the only one named.
TEST_F(CakePhpImport, AClassBelowOneOfPhpsOwnClassesIsNoModel)
{
    const std::string app = FixtureFolder("cakephp-php-parents");
    stImportRun run;
    const std::vector<std::string> dump = ImportedModel(m_fixture, app, run);
    EXPECT_EQ((std::vector<std::string>{
                  "association|Import>Supplier|Supplier|Import|supplier_id>id",
                  "association|Item>Import|Import|Item|import_id>id",
                  "entity|App|Import|",
                  "entity|App|Item|",
                  "entity|App|Supplier|",
                  "field|Import.file_name|string|255||||required|",
                  "field|Import.id|integer|||||required,primary,auto-increment|",
                  "field|Import.supplier_id|integer|||||required|",
                  "field|Item.id|integer|||||required,primary,auto-increment|",
                  "field|Item.import_id|integer|||||required|",
                  "field|Item.price|decimal|10|2|||required|",
                  "field|Supplier.id|integer|||||required,primary,auto-increment|",
              }),
              LinesOf(dump, {"entity|", "field|", "association|"}))
        << Text(dump);
    EXPECT_EQ((std::vector<std::string>{
                  "The parent classes [SoftDeletableModel] of CakePHP models are not in the "
                  "application; the models are read as CakePHP loads them"}),
              ProgressLines(run, "The parent classes ["));
    EXPECT_EQ(std::vector<std::string>{}, run.warnings);
}

// A bootstrap file that the parser can't read is skipped with its reason: the folders it names
// are unknown, and the rest of the application imports as before.
TEST_F(CakePhpImport, ABootstrapFileThatDoesNotParseIsSkipped)
{
    CFixtureCopy copy(FixtureFolder("cakephp-model-paths"), "shop");
    std::ofstream(copy.Path() + "/app/Config/bootstrap.php", std::ios::binary | std::ios::trunc)
        << "<?php\n/* App::build(array('Model' => array(APP . 'Model' . DS . 'Catalog' . DS)));\n";
    stImportRun run;
    const std::vector<std::string> dump = ImportedModel(m_fixture, copy.Path(), run);
    // Without the folders the bootstrap names, the models kept there are no models, and the
    // associations that name them say so.
    EXPECT_EQ((std::vector<std::string>{
                  "Skipping [" + copy.Path() + "/app/Config/bootstrap.php]: Program parser error, "
                  "can't find [*/] (line 2)",
                  "CakePHP model [Order]: belongsTo [Customer] names the class [Customer], which "
                  "is no model; left out",
                  "CakePHP model [Order]: belongsTo [Product] names the class [Product], which is "
                  "no model; left out",
                  "CakePHP model [Contact]: belongsTo [Customer] names the class [Customer], which "
                  "is no model; left out"}),
              run.warnings);
    EXPECT_EQ((std::vector<std::string>{
                  "entity|App|Order|",
                  "entity|Crm|Contact|",
                  "entity|Crm|DealReport|",
                  "entity|Crm|Note|",
              }),
              LinesOf(dump, {"entity|"}))
        << Text(dump);
}

// Texts of the literals that markup has to escape, that end a CDATA section, a tab, and
// characters outside the ASCII range travel through every document the import writes in
// between, and reach the model as written.
TEST_F(CakePhpImport, TextsThatMarkupEscapesReachTheModelAsWritten)
{
    stImportRun run;
    const std::vector<std::string> dump =
        ImportedModel(m_fixture, FixtureFolder("cakephp-odd-texts"), run);
    EXPECT_TRUE(run.warnings.empty()) << Text(run.warnings);
    EXPECT_EQ((std::vector<std::string>{
                  "association|Note>Box|Box|Note|box_id>id",
                  "attribute|entity|Note|display-field=t\u00eftle <b>&amp;</b> ]]> \"x\" \U0001F600",
                  "entity|App|Box|",
                  "entity|App|Note|Notes & <remarks> \U0001F600",
                  "field|Box.id|integer|||||required,primary,auto-increment|",
                  "field|Box.label|string|40||<none> & ]]>||required|",
                  "field|Note.body|text||||||Gr\u00f6\u00dfe in \u20ac & <cm>\t]]> \"quoted\"",
                  "field|Note.box_id|integer|||||required|",
                  "field|Note.id|integer|||||required,primary,auto-increment|",
              }),
              LinesOf(dump, {"association|", "attribute|entity|Note|display", "entity|", "field|"}))
        << Text(dump);
}
