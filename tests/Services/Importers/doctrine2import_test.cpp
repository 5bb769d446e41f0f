#include "importtestsupport.h"

#include "Logic/xmlSerialization/mainlogrecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace ImportTest;

namespace
{

class Doctrine2Import : public testing::Test, protected CImportFixture
{
};

// The dump without the lines that hold one of the texts, with the folders of the modules and
// the load order of the entities left out: what two syntaxes of one model share.
std::string Comparable(const std::string& dump, const std::vector<std::string>& left = {})
{
    std::istringstream lines(dump);
    std::string text;
    bool bModules = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.back() == ':')
            bModules = line == "Module:";
        bool bLeft = false;
        for (const std::string& part : left)
            bLeft = bLeft || line.find(part) != std::string::npos;
        if (bLeft)
            continue;
        if (bModules && line.back() != ':')
            line = line.substr(0, line.find('|'));
        text += std::regex_replace(line, std::regex("^(  [^|]+\\|[^|]*\\|)[0-9]+\\|"), "$1#|") + "\n";
    }
    return text;
}

} // namespace

TEST_F(Doctrine2Import, TheShippedSampleImportsItsAnnotatedEntities)
{
    LoaderTest::CProgressRecorder progress;
    Import(L"doctrine2", L"symfony2", SourceRoot() + "/samples/acme-shop");
    EXPECT_EQ(13u, files.size());
    EXPECT_EQ(1, Serializer().loads);
    EXPECT_TRUE(NothingPending());
    ExpectGolden("acme-shop.dump.txt", Dump());
    EXPECT_TRUE(progress.Has("operation: Imported 13 of 13 schema files"));
}

TEST_F(Doctrine2Import, AnnotatedClassesOfTwoBundlesGiveTheirModel)
{
    LoaderTest::CProgressRecorder progress;
    ConfigurationTest::CMainLogRecorder log;
    Import(L"doctrine2", L"symfony2", ImportData() + "/doctrine2-annotations");
    ExpectGolden("doctrine2-annotations.dump.txt", Dump());
    EXPECT_TRUE(NothingPending());
    // Found by the scan, refused by the parser; nothing of the vendor folder is offered.
    const std::string broken = ImportData() + "/doctrine2-annotations/src/Fixture/CrmBundle/Entity/Broken.php";
    EXPECT_TRUE(progress.Has("status: Skipping [" + broken + "]: the PHP parser cannot parse it"));
    // Eleven classes of the store, eight of the CRM; no plain class, no PHP 8 attributes.
    EXPECT_EQ(19u, files.size());
    const std::string renamed = "Entity names taken by another class, the module prefixed: "
                                "Fixture\\StoreBundle\\Entity\\Tag as FixtureStoreBundle_Tag";
    EXPECT_EQ(1, std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
                  return line.find(renamed) == 0;
              }));
    for (const Quenta::CFilePath& file : files)
        EXPECT_EQ(std::string::npos, Narrow(file.GetPath()).find("/vendor/")) << Narrow(file.GetPath());
}

TEST_F(Doctrine2Import, YamlMappingsOfTwoBundlesGiveTheirModel)
{
    LoaderTest::CProgressRecorder progress;
    Import(L"doctrine2", L"symfony2", ImportData() + "/doctrine2-yaml");
    ExpectGolden("doctrine2-yaml.dump.txt", Dump());
    EXPECT_TRUE(NothingPending());
    const std::string settings = ImportData() +
        "/doctrine2-yaml/src/Fixture/StoreBundle/Resources/config/doctrine/settings.orm.yml";
    EXPECT_TRUE(progress.Has("status: Skipping [" + settings +
                             "]: no entity, mapped superclass or embeddable in it"));
    EXPECT_EQ(18u, files.size());
    EXPECT_TRUE(progress.Has("operation: Imported 18 of 18 schema files"));
}

TEST_F(Doctrine2Import, XmlMappingsOfTwoBundlesGiveTheirModel)
{
    LoaderTest::CProgressRecorder progress;
    Import(L"doctrine2", L"symfony2", ImportData() + "/doctrine2-xml");
    ExpectGolden("doctrine2-xml.dump.txt", Dump());
    EXPECT_TRUE(NothingPending());
    const std::string services = ImportData() +
        "/doctrine2-xml/src/Fixture/StoreBundle/Resources/config/doctrine/services.orm.xml";
    EXPECT_TRUE(progress.Has("status: Skipping [" + services +
                             "]: its root is no doctrine-mapping with a class"));
    EXPECT_EQ(18u, files.size());
}

// One model database at a time: each import in a fixture of its own.
std::string DumpOfImport(const std::string& fixture)
{
    CImportFixture import;
    import.Import(L"doctrine2", L"symfony2", ImportData() + "/" + fixture);
    return import.Dump();
}

TEST(Doctrine2Syntaxes, YamlAndXmlMappingsGiveOneModel)
{
    EXPECT_EQ(Comparable(DumpOfImport("doctrine2-yaml")), Comparable(DumpOfImport("doctrine2-xml")));
}

TEST(Doctrine2Syntaxes, AnnotationsGiveTheModelOfTheMappingFilesButForTheClassHierarchy)
{
    // The mapping files make entities of the mapped superclasses, which the classes extending
    // them do not name; the class hierarchy puts their columns into Product instead. Only the
    // annotations know that an employee is a person.
    EXPECT_EQ(Comparable(DumpOfImport("doctrine2-yaml"),
                         {"TimestampedEntity", "AuditedEntity",
                          "Contact|Employee|contact|SINGLE_TABLE|kind|employee"}),
              Comparable(DumpOfImport("doctrine2-annotations"),
                         {"Product.created_", "Product.updated_at",
                          "Person|Employee|(NULL)|(NULL)|(NULL)|employee"}));
}

TEST_F(Doctrine2Import, AMappingFileThatDoesNotParseFailsTheImportAndCommitsNothing)
{
    const ServicesTest::stFailure failure = ServicesTest::FailureOf(
        [&] { Import(L"doctrine2", L"symfony2", ImportData() + "/doctrine2-yaml-broken"); });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_EQ("Error parsing YAML document", failure.header);
    EXPECT_EQ(ImportData() + "/doctrine2-yaml-broken/config/doctrine/Broken.orm.yml",
              failure.fileName);
    EXPECT_EQ(0, Serializer().loads);
    EXPECT_TRUE(NothingPending());
    EXPECT_TRUE(Database().Rows("SELECT name FROM [Entity]").empty());
}
