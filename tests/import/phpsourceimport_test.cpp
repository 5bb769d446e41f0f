// The Doctrine 2 import on applications written as PHP is written today: each fixture holds a
// Target entity and a Subject entity with an id, a name and a many-to-one to Target, with one
// construct of the language placed before and after the mapped properties.
#include "importfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ImportTest;

namespace
{

// Joins the lines for failure messages. GoogleTest evaluates what is streamed after an assertion
// only when that assertion fails, so passing tests never build this text.
std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The lines of the model that name the entity.
std::vector<std::string> LinesOf(const std::vector<std::string>& dump, const std::string& entity)
{
    // An entity name counts only between separators: "|" or ">" before it and "|", "." or ">"
    // after it, as tested below. "association|Subject>Target|target||target_id>id" holds both
    // "|Subject>" and ">Target|", so it is listed for either entity, while the lower-case
    // "target_id" matches neither. The lines keep the order of the dump.
    std::vector<std::string> lines;
    for (const std::string& line : dump) {
        if (line.find("|" + entity + "|") != std::string::npos ||
            line.find("|" + entity + ".") != std::string::npos ||
            line.find("|" + entity + ">") != std::string::npos ||
            line.find(">" + entity + "|") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

// Holds bare pointers, so a case must be built from string literals or other text that outlives
// the test run.
struct stConstructCase {
    const char* fixture;
    // Where Target is declared, and the module the import makes of that namespace.
    const char* targetNamespace;
    // Not always the namespace itself: "App\\Entity" gives "App", while "App\\Model" stays whole.
    const char* targetModule;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as the raw bytes of its pointers.
void PrintTo(const stConstructCase& c, std::ostream* out)
{
    *out << c.fixture;
}

class PhpSourceImport : public testing::TestWithParam<stConstructCase>
{
protected:
    // GoogleTest builds a new object for each case, so no case sees the model that another one
    // imported.
    PhpSourceImport() { m_fixture.LoadDocuments(); }

    CImportFixture m_fixture;
};

} // namespace

TEST_P(PhpSourceImport, GivesTheWholeSubject)
{
    // The case name is also the folder name below "php-modern".
    const stConstructCase& c = GetParam();
    const std::string folder = FixtureFolder(std::string("php-modern/") + c.fixture);
    const stImportRun run = m_fixture.Run(folder, L"Doctrine2", L"Symfony2");
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_EQ(2u, run.files.size()) << Text(run.progress);
    // Must stop the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(run.progress.empty());
    EXPECT_EQ("Imported [2] of [2] schema files", run.progress.back()) << Text(run.progress);

    const std::vector<std::string> dump = m_fixture.ModelDump(folder, "/app");
    // The whole list is compared, order included, so a property that is lost, doubled or misread
    // fails the test. The many-to-one shows up three times: as the association, as the field
    // target_id, and as the attribute that ties this field to the PHP property target.
    EXPECT_EQ((std::vector<std::string>{
                  "association|Subject>Target|target||target_id>id",
                  "attribute|entity|Subject|class=App\\Entity\\Subject",
                  "attribute|entity|Subject|table=subject",
                  "attribute|field|Subject.target_id|property=target",
                  "entity|App|Subject|",
                  "field|Subject.id|integer|||||required,primary,auto-increment|",
                  "field|Subject.name|string|100||||required|",
                  "field|Subject.target_id|integer||||||",
              }),
              LinesOf(dump, "Subject"))
        << Text(dump);
    // The association is expected again because it ends at Target. For the group-use case the
    // class line becomes "App\\Model\\Target" and the entity line names the module "App\\Model".
    EXPECT_EQ((std::vector<std::string>{
                  "association|Subject>Target|target||target_id>id",
                  "attribute|entity|Target|class=" + std::string(c.targetNamespace) + "\\Target",
                  "attribute|entity|Target|table=target",
                  "entity|" + std::string(c.targetModule) + "|Target|",
                  "field|Target.id|integer|||||required,primary,auto-increment|",
              }),
              LinesOf(dump, "Target"))
        << Text(dump);
}

// A new construct needs a fixture folder of the same name and a line here.
INSTANTIATE_TEST_SUITE_P(
    Constructs, PhpSourceImport,
    testing::Values(stConstructCase{"constants", "App\\Entity", "App"},
                    stConstructCase{"readonly-property", "App\\Entity", "App"},
                    stConstructCase{"readonly-class", "App\\Entity", "App"},
                    stConstructCase{"function-imports", "App\\Entity", "App"},
                    stConstructCase{"group-use", "App\\Model", "App\\Model"},
                    stConstructCase{"opening-tag", "App\\Entity", "App"},
                    stConstructCase{"attributes", "App\\Entity", "App"},
                    stConstructCase{"control-characters", "App\\Entity", "App"},
                    stConstructCase{"latin1-bytes", "App\\Entity", "App"},
                    stConstructCase{"php8-syntax", "App\\Entity", "App"}),
    [](const testing::TestParamInfo<stConstructCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so
        // "readonly-property" becomes "readonly_property". Two fixtures that differ only in "-"
        // against "_" would clash.
        std::string name;
        for (const char* p = info.param.fixture; *p != 0; ++p)
            name += (*p == '-') ? '_' : *p;
        return name;
    });

// Names leave the import as UTF-8, whether the file was saved in UTF-8 or in Latin-1.
TEST(PhpSourceBytes, NamesOfLatin1AndUtf8FilesAreUtf8)
{
    CImportFixture fixture;
    fixture.LoadDocuments();
    const std::string folder = FixtureFolder("doctrine2-byte-names");
    const stImportRun run = fixture.Run(folder, L"Doctrine2", L"Symfony2");
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_TRUE(run.warnings.empty()) << Text(run.warnings);
    const std::vector<std::string> dump = fixture.ModelDump(folder, "/app");
    std::vector<std::string> model;
    for (const std::string& line : dump) {
        // The lengths 6 and 12 cover the prefix with its bar. Entity and attribute lines are
        // dropped, as only the names of fields and associations matter here.
        if (line.compare(0, 6, "field|") == 0 || line.compare(0, 12, "association|") == 0)
            model.push_back(line);
    }
    // The literals are split after \x9f because a hexadecimal escape takes in every hex digit that
    // follows, and the "e" of the name would become part of it. Joining the two pieces breaks the
    // expected text.
    EXPECT_EQ((std::vector<std::string>{
                  "association|Kunde>Ort|wohnort||wohnort_id>id",
                  "field|Kunde.gr\xc3\xb6\xc3\x9f" "e|integer|||||required|",
                  "field|Kunde.id|integer|||||required,primary,auto-increment|",
                  "field|Kunde.wohnort_id|integer||||||",
                  "field|Ort.id|integer|||||required,primary,auto-increment|",
                  "field|Ort.stra\xc3\x9f" "e|string|80||||required|",
              }),
              model)
        << Text(dump);
}
