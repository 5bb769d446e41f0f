// Import failures name the user's file, also where the import reads a mapping through a
// document of its own: a YAML mapping saved in Latin-1, and one with a scalar too long for the
// XML layer, each beside a good mapping.
#include "importfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

using namespace ImportTest;

namespace
{

namespace fs = std::filesystem;

const char* const kProduct = "App\\Entity\\Product:\n"
                             "  type: entity\n"
                             "  table: product\n"
                             "  id:\n"
                             "    id: { type: integer, generator: { strategy: AUTO } }\n"
                             "  fields:\n"
                             "    name: { type: string, length: 120 }\n";

const char* const kSchema = "Product:\n"
                            "  tableName: product\n"
                            "  columns:\n"
                            "    name: { type: string(120), notnull: true }\n";

} // namespace

TEST(ImportFailureNames, AYamlMappingTheImportCannotReadIsSkippedNamingItsFile)
{
    const std::string huge(10000001, 'x');
    const struct {
        const char* orm;
        const char* mvc;
        std::string good, goodText, bad, badText, detail;
    } cases[] = {
        // An editor that saved the file in Latin-1: "Catégorie" in a key and in a value.
        {"Doctrine2", "Symfony2", "src/Resources/config/doctrine/Product.orm.yml", kProduct,
         "src/Resources/config/doctrine/Category.orm.yml",
         "App\\Entity\\Category:\n  type: entity\n  table: category\n  fields:\n"
         "    libell\xE9: { type: string, options: { comment: 'Cat\xE9gorie' } }\n",
         "is not UTF-8 text"},
        {"Doctrine2", "Symfony2", "src/Resources/config/doctrine/Product.orm.yml", kProduct,
         "src/Resources/config/doctrine/Category.orm.yml",
         "App\\Entity\\Category:\n  type: entity\n  table: category\n  fields:\n"
         "    title: { type: text, options: { comment: '" + huge + "' } }\n",
         "is longer than 8388608 bytes"},
        {"Doctrine", "Symfony", "config/doctrine/schema.yml",
         kSchema, "plugins/shopPlugin/config/doctrine/schema.yml",
         "Category:\n  columns:\n    libell\xE9: { type: string(80) }\n", "is not UTF-8 text"},
        {"Doctrine", "Symfony", "config/doctrine/schema.yml", kSchema,
         "plugins/shopPlugin/config/doctrine/schema.yml",
         "Category:\n  columns:\n    title: { type: clob, default: '" + huge + "' }\n",
         "is longer than 8388608 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.orm) + " " + c.detail);
        CApplicationFolder application;
        application.Write(c.good, c.goodText);
        const std::string bad = application.Write(c.bad, c.badText);
        CImportFixture fixture;
        const stImportRun run =
            fixture.Run(application.Path(), Wide(c.orm).c_str(), Wide(c.mvc).c_str());
        // Skipped with one warning that names it and says why; the good file is imported.
        ASSERT_FALSE(run.failure.bThrown) << run.failure.message.substr(0, 300);
        ASSERT_EQ(1u, run.warnings.size());
        EXPECT_EQ(0u, run.warnings[0].find("Skipping [" + bad + "]: Error parsing YAML document"))
            << run.warnings[0].substr(0, 300);
        EXPECT_NE(std::string::npos, run.warnings[0].find(c.detail))
            << run.warnings[0].substr(0, 300);
        EXPECT_EQ(1u, run.documents.size());
        EXPECT_TRUE(fixture.NothingPending());
    }
}
