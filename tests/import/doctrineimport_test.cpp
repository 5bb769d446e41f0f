// The Doctrine importers on their fixture applications and on the shipped sample: Doctrine 2
// annotations, YAML and XML mappings, and Doctrine 1 schemas, through the project script
// service with the shipped archive, each model compared with its golden dump.
#include "importfixture.h"

#include <support/privatefolder.h>


#include <OrmModel/projectModel/project.h>

#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Extension/managereditortbla.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace ImportTest;

namespace
{

std::string Checkout()
{
    return std::filesystem::canonical(FixtureFolder("") + "/../../..").string();
}

std::string Sample()
{
    return Checkout() + "/samples/acme-shop";
}

std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Compares the model with the golden file beside the fixture ("<fixture>.model.txt"); with
// TOLVI_UPDATE_GOLDEN set it writes the file instead.
void ExpectGolden(const std::string& fixture, const std::string& model)
{
    const std::string path = FixtureFolder(fixture) + ".model.txt";
    if (std::getenv("TOLVI_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << model;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(golden.str(), model) << path;
}

// The dump without the module lines (their folders and syntaxes differ) and without the lines
// that hold one of the texts: what two syntaxes of one model share.
std::vector<std::string> Comparable(const std::vector<std::string>& dump,
                                    const std::vector<std::string>& left = {})
{
    std::vector<std::string> lines;
    for (const std::string& line : dump) {
        bool bLeft = line.compare(0, 7, "module|") == 0;
        for (const std::string& part : left)
            bLeft = bLeft || line.find(part) != std::string::npos;
        if (!bLeft)
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Split(const std::string& row)
{
    std::vector<std::string> parts;
    std::stringstream stream(row);
    for (std::string part; std::getline(stream, part, '|');)
        parts.push_back(part);
    return parts;
}

std::string TableName(const Diagram::CObject* object)
{
    const auto* table = dynamic_cast<const Diagram::ERD::CTable*>(object);
    return table ? table->GetName().toStdString() : std::string("(no table)");
}

std::string Ends(std::string a, std::string b)
{
    if (b < a)
        std::swap(a, b);
    return a + "|" + b;
}

// What the diagram that the export draws holds of the project's model, each line a kind of
// object with the object's uid left out: "table|name", "association|a|b" (the two tables it
// joins in name order), "inheritance|a|b" and "many-to-many|table it stands in"; the objects
// that the diagram lacks or gives another type come out as "missing|" lines.
std::vector<std::string> DiagramOf(CImportFixture& fixture)
{
    const long projectId = fixture.Session()->GetProject()->GetId();
    auto* model = new Diagram::ERD::CModel;
    Diagram::Extension::CManagerEditorTbla editor(false);
    LoadDiagram(fixture, editor, model);
    const std::string project = std::to_string(projectId);
    std::vector<std::string> lines;
    // Each row: uid, then the names; the object of the uid must have the type.
    auto check = [&](const std::string& kind, int32_t type, const std::string& query,
                     auto describe) {
        for (const std::string& row : fixture.Database().Rows(query + project)) {
            const std::vector<std::string> parts = Split(row);
            Diagram::CObject* object = model->FindObjectById(std::stoi(parts[0]));
            if (!object || object->GetTypeCode() != type)
                lines.push_back("missing|" + kind + "|" + row);
            else
                lines.push_back(kind + "|" + describe(object, parts));
        }
    };
    auto relationEnds = [](Diagram::CObject* object, const std::vector<std::string>& parts) {
        auto* relation = dynamic_cast<Diagram::ERD::CErdRelation*>(object);
        const std::string drawn = relation ? Ends(TableName(relation->GetSourceTable()),
                                                  TableName(relation->GetTargetTable()))
                                           : std::string("(no relation)");
        const std::string expected = Ends(parts[1], parts[2]);
        return drawn == expected ? drawn : drawn + " instead of " + expected;
    };
    using Diagram::ERD::ErdType;
    check("table", ErdType::Entity, "SELECT uid, name FROM Entity WHERE ownerProject_id = ",
          [](Diagram::CObject* object, const std::vector<std::string>& parts) {
              return TableName(object) == parts[1] ? parts[1]
                                                   : TableName(object) + " instead of " + parts[1];
          });
    check("association", ErdType::Association,
          "SELECT a.uid, f.name, t.name FROM Association a JOIN Entity f ON f.id = "
          "a.fromEntity_id JOIN Entity t ON t.id = a.toEntity_id WHERE a.ownerProject_id = ",
          relationEnds);
    check("inheritance", ErdType::InheritanceChild,
          "SELECT c.uid, ce.name, be.name FROM InheritanceChild c JOIN Entity ce ON ce.id = "
          "c.childEntity_id JOIN InheritanceParent p ON p.id = c.inheritanceParent_id JOIN "
          "Entity be ON be.id = p.baseEntity_id WHERE c.ownerProject_id = ",
          relationEnds);
    check("many-to-many", ErdType::ManyToManyAssociation,
          "SELECT m.uid, e.name FROM ManyToManyAssociation m JOIN Entity e ON e.id = "
          "m.manyToManyEntity_id WHERE m.ownerProject_id = ",
          [](Diagram::CObject* object, const std::vector<std::string>& parts) {
              Diagram::CObject* holder = object->GetParent();
              while (holder && !dynamic_cast<Diagram::ERD::CTable*>(holder))
                  holder = holder->GetParent();
              return TableName(holder) == parts[1] ? parts[1]
                                                   : TableName(holder) + " instead of " + parts[1];
          });
    std::sort(lines.begin(), lines.end());
    return lines;
}

int Count(const std::vector<std::string>& lines, const std::string& kind)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.compare(0, kind.size() + 1, kind + "|") == 0;
    }));
}

class DoctrineImport : public testing::Test
{
protected:
    DoctrineImport() { m_fixture.LoadDocuments(); }

    // Imports the folder with the pair and answers the model, the folder written "/app".
    std::vector<std::string> Model(const std::string& folder, const wchar_t* orm = L"Doctrine2",
                                   const wchar_t* mvc = L"Symfony2")
    {
        m_run = m_fixture.Run(folder, orm, mvc);
        EXPECT_FALSE(m_run.failure.bThrown) << m_run.failure.message;
        return m_fixture.ModelDump(folder, "/app");
    }

    // Imports the fixture and compares its model with the golden file; nothing is left pending,
    // and the progress says that the file below the fixture was skipped for the reason.
    void ExpectGoldenModelSkipping(const std::string& fixture, const std::string& skipped,
                                   const std::string& reason, const wchar_t* orm = L"Doctrine2",
                                   const wchar_t* mvc = L"Symfony2")
    {
        const std::string folder = FixtureFolder(fixture);
        ExpectGolden(fixture, Text(Model(folder, orm, mvc)));
        EXPECT_TRUE(m_fixture.NothingPending());
        EXPECT_TRUE(HasLine(m_run.progress, "Skipping [" + folder + "/" + skipped + "]: " + reason))
            << Text(m_run.progress);
    }

    CImportFixture m_fixture;
    stImportRun m_run;
};

} // namespace

TEST_F(DoctrineImport, TheShippedSampleImportsItsAnnotatedEntities)
{
    const std::string model = Text(Model(Sample()));
    EXPECT_EQ(13u, m_run.files.size());
    ASSERT_EQ(1u, m_run.documents.size());
    EXPECT_TRUE(m_fixture.NothingPending());
    ExpectGolden("acme-shop", model);
    EXPECT_EQ("Imported [13] of [13] schema files", m_run.progress.back());
}

TEST_F(DoctrineImport, EveryMvcFrameworkGivesTheSampleTheSameModel)
{
    const std::vector<std::string> symfony = Model(Sample());
    for (const wchar_t* mvc : {static_cast<const wchar_t*>(nullptr), L"Other", L"Zend"})
        EXPECT_EQ(symfony, Model(Sample(), L"Doctrine2", mvc))
            << (mvc ? Narrow(TString(mvc)) : "none");
}

TEST_F(DoctrineImport, AnnotatedClassesOfTwoBundlesGiveTheirModel)
{
    // Found by the scan, refused by the parser; nothing of the vendor folder is offered.
    ExpectGoldenModelSkipping("doctrine2-annotations", "src/Fixture/CrmBundle/Entity/Broken.php",
                              "Can't find end of heredoc mark [TEXT] (line 21)");
    // Eleven classes of the store, eight of the CRM; no plain class, no PHP 8 attributes.
    EXPECT_EQ(19u, m_run.files.size());
    for (const std::string& file : m_run.files)
        EXPECT_EQ(std::string::npos, file.find("/vendor/")) << file;
    EXPECT_TRUE(HasLine(m_run.progress, "Entity of [store_tag] in module [FixtureStoreBundle] "
                                        "named [FixtureStoreBundle_Tag]: the name is taken by "
                                        "another module"))
        << Text(m_run.progress);
    EXPECT_EQ("Imported [18] of [19] schema files", m_run.progress.back());
}

// A generated application large enough that its annotated classes are read, and its project
// written, in parts side by side gives the model they give read whole (its golden file, written
// so): parents, mapped targets and discriminator maps lie in other parts than the classes that
// name them.
TEST_F(DoctrineImport, ClassesReadInPartsGiveTheModelOfTheWhole)
{
    const TolviTest::CPrivateFolder generated("tolvi-doctrine-parts");
    const std::string folder = generated / "app-200";
    const std::string command = BenchmarkGenerator() + " 200 " + folder + " >/dev/null";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
    ExpectGolden("generated-200", Text(Model(folder + "/app")));
    EXPECT_TRUE(m_fixture.NothingPending());
    EXPECT_EQ("Imported [200] of [200] schema files", m_run.progress.back());
}

TEST_F(DoctrineImport, YamlMappingsOfTwoBundlesGiveTheirModel)
{
    ExpectGoldenModelSkipping("doctrine2-yaml",
                              "src/Fixture/StoreBundle/Resources/config/doctrine/settings.orm.yml",
                              "no entity, mapped superclass or embeddable in it");
    // Eighteen mapping files and the three classes of the store whose hierarchy they leave to
    // PHP.
    EXPECT_EQ(21u, m_run.files.size());
    EXPECT_EQ("Imported [21] of [21] schema files", m_run.progress.back());
}

TEST_F(DoctrineImport, XmlMappingsOfTwoBundlesGiveTheirModel)
{
    ExpectGoldenModelSkipping("doctrine2-xml",
                              "src/Fixture/StoreBundle/Resources/config/doctrine/services.orm.xml",
                              "its root is no doctrine-mapping with a class");
    EXPECT_EQ(21u, m_run.files.size());
}

TEST_F(DoctrineImport, YamlAndXmlMappingsGiveOneModel)
{
    EXPECT_EQ(Comparable(Model(FixtureFolder("doctrine2-yaml"))),
              Comparable(Model(FixtureFolder("doctrine2-xml"))));
}

TEST_F(DoctrineImport, AnnotationsGiveTheModelOfTheMappingFilesButForTheClassHierarchy)
{
    // The PHP classes beside the mapping files put the columns of the mapped superclasses into
    // Product, as the annotations do. Only the annotated classes of the CRM tell that an
    // employee is a person.
    EXPECT_EQ(Comparable(Model(FixtureFolder("doctrine2-yaml")), {"inheritance-child|Employee>Contact"}),
              Comparable(Model(FixtureFolder("doctrine2-annotations")),
                         {"inheritance-child|Employee>Person", "inheritance-parent|Person|"}));
}

TEST_F(DoctrineImport, AMappingFileThatDoesNotParseIsSkippedWithTheParsersLineAndTheOthersLoad)
{
    const std::string folder = FixtureFolder("doctrine2-yaml-broken");
    const std::vector<std::string> model = Model(folder, L"Doctrine2", nullptr);
    EXPECT_EQ(1u, m_run.documents.size());
    EXPECT_TRUE(m_fixture.NothingPending());
    EXPECT_EQ(std::vector<std::string>{"Good"},
              m_fixture.Database().Rows("SELECT name FROM [Entity]"));
    EXPECT_EQ(std::vector<std::string>{"Skipping [" + folder +
                                       "/config/doctrine/Broken.orm.yml]: Error parsing YAML "
                                       "document. Error: yaml-cpp: error at line 5, column 1: end "
                                       "of sequence flow not found"},
              m_run.warnings);
    EXPECT_EQ(std::vector<std::string>{EndLine(1, 1, 1)}, m_run.printed);
}

TEST_F(DoctrineImport, SchemasOfTheApplicationAndOfAPluginGiveTheirModel)
{
    const std::string folder = FixtureFolder("doctrine1");
    ExpectGoldenModelSkipping("doctrine1", "config/doctrine/settings.yml",
                              "no model with columns, tableName or inheritance in it", L"Doctrine",
                              L"Symfony");
    // The application's and the plugin's; nothing of the vendor folder, no other YAML file.
    EXPECT_EQ(
        (std::vector<std::string>{folder + "/config/doctrine/schema.yml",
                                  folder + "/plugins/sfBlogPlugin/config/doctrine/schema.yml"}),
        m_run.files);
    EXPECT_EQ("Imported [2] of [2] schema files", m_run.progress.back());
}

// The diagram the export draws, made as the diagram generator makes it: one table per entity,
// one line per association and inheritance, each many-to-many line in its join table.
TEST_F(DoctrineImport, TheDiagramShowsEveryTableAndRelationOfEachFixture)
{
    const struct {
        std::string folder;
        const wchar_t* orm;
        const wchar_t* mvc;
        int tables, associations, inheritances, manyToMany;
    } cases[] = {
        {Sample(), L"Doctrine2", L"Symfony2", 14, 9, 3, 1},
        {FixtureFolder("doctrine2-annotations"), L"Doctrine2", L"Symfony2", 18, 9, 5, 2},
        {FixtureFolder("doctrine2-yaml"), L"Doctrine2", L"Symfony2", 18, 9, 5, 2},
        {FixtureFolder("doctrine2-xml"), L"Doctrine2", L"Symfony2", 18, 9, 5, 2},
        {FixtureFolder("doctrine1"), L"Doctrine", L"Symfony", 13, 8, 2, 1},
    };
    for (const auto& c : cases) {
        Model(c.folder, c.orm, c.mvc);
        const std::vector<std::string> diagram = DiagramOf(m_fixture);
        EXPECT_EQ(0, Count(diagram, "missing")) << c.folder << "\n" << Text(diagram);
        EXPECT_EQ(c.tables, Count(diagram, "table")) << c.folder;
        EXPECT_EQ(c.associations, Count(diagram, "association")) << c.folder;
        EXPECT_EQ(c.inheritances, Count(diagram, "inheritance")) << c.folder;
        EXPECT_EQ(c.manyToMany, Count(diagram, "many-to-many")) << c.folder;
        for (const std::string& line : diagram)
            EXPECT_EQ(std::string::npos, line.find(" instead of ")) << c.folder << ": " << line;
    }
}
