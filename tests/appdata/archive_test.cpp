// The archive the build packs: it holds the listed files unchanged, offers the configuration
// files in their merge order, and what start-up, the self-check and the import read from it.
#include "appdatapaths.h"
#include "shippedconfiguration.h"

#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using AppDataTest::Narrow;

namespace
{

namespace fs = std::filesystem;

// One expected ORM framework. The three lists are compared as sets with what the configuration
// files yield, so their order and any duplicates do not matter. The integer type has to be one of
// the data types as well, because the primary key template is checked against both.
struct stOrmExpectation {
    std::wstring name;
    std::wstring caption;
    std::vector<std::wstring> dataTypes;
    std::vector<std::wstring> inheritanceTypes;
    std::wstring integerType;
    std::vector<std::wstring> importFormats;
};

// The position in this list is significant: the catalogue test expects index plus one as the
// visual order, so Doctrine must have 1 and CakePHP 4. Inserting a row in the middle shifts the
// expected order of those after it.
const std::vector<stOrmExpectation>& ExpectedOrms()
{
    // Built on the first call and then shared. Callers take begin() and end() from separate calls,
    // which works only because each call returns a reference to this same vector.
    static const std::vector<stOrmExpectation> orms = {
        {L"Doctrine",
         L"Doctrine 1",
         {L"string", L"integer", L"float", L"decimal", L"boolean", L"date", L"time", L"timestamp",
          L"clob", L"blob", L"enum", L"array", L"object", L"gzip"},
         {L"column_aggregation", L"simple", L"concrete"},
         L"integer",
         {L"doctrine-yaml"}},
        {L"Doctrine2",
         L"Doctrine 2",
         {L"string", L"text", L"integer", L"smallint", L"bigint", L"boolean", L"decimal", L"float",
          L"date", L"time", L"datetime", L"datetimetz", L"object", L"array", L"simple_array",
          L"json_array", L"guid", L"blob"},
         {L"SINGLE_TABLE", L"JOINED", L"TABLE_PER_CLASS"},
         L"integer",
         {L"doctrine2-annotations", L"doctrine2-xml", L"doctrine2-yaml"}},
        {L"Propel",
         L"Propel",
         {L"BOOLEAN",     L"TINYINT",   L"SMALLINT",      L"INTEGER", L"BIGINT",    L"DOUBLE",
          L"FLOAT",       L"REAL",      L"DECIMAL",       L"NUMERIC", L"CHAR",      L"VARCHAR",
          L"LONGVARCHAR", L"CLOB",      L"DATE",          L"TIME",    L"TIMESTAMP", L"BLOB",
          L"BINARY",      L"VARBINARY", L"LONGVARBINARY", L"ENUM",    L"OBJECT",    L"ARRAY"},
         {L"single"},
         L"INTEGER",
         {L"propel-xml"}},
        {L"CakePHP",
         L"CakePHP",
         {L"string", L"text", L"integer", L"biginteger", L"float", L"decimal", L"boolean", L"date",
          L"datetime", L"timestamp", L"time", L"binary", L"uuid"},
         {},
         L"integer",
         {L"cakephp-models"}},
    };
    return orms;
}

// Name and caption of each MVC framework. As with the ORM list, the position gives the expected
// visual order, here from 1 for Symfony to 5 for Other.
const std::vector<std::pair<std::wstring, std::wstring>>& ExpectedMvcs()
{
    static const std::vector<std::pair<std::wstring, std::wstring>> mvcs = {
        {L"Symfony", L"Symfony 1"},
        {L"Symfony2", L"Symfony 2"},
        {L"Zend Framework", L"Zend Framework"},
        {L"Zend", L"Zend"},
        {L"Other", L"Other MVC framework"}};
    return mvcs;
}

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps line endings and other bytes as they are on disk, which the byte for byte
    // comparison with the archive needs. A file that cannot be opened gives an empty string, not
    // an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool EqualsNoCase(const std::wstring& a, const std::wstring& b)
{
    // The sizes are compared first because this form of std::equal takes no end for the second
    // range and would read past a shorter b. It also means that only whole names match, never
    // prefixes.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// The archive opened as start-up opens it: the AES transformation from the settings, whose
// defaults are the build's.
class TolviArchive : public testing::Test
{
protected:
    // Runs once for each suite that uses the fixture, so the archive is opened once for the plain
    // tests and again for the parameterized ones derived from it.
    static void SetUpTestSuite()
    {
        s_settings = std::make_unique<Quenta::CSettings>();
        // Nothing is stored here before the transformation is configured, so no setting overrides
        // the default values.
        s_settings->AddStorage(new Quenta::CSettingsStorageMemory, true, false, false);
        s_aes = std::make_unique<Quenta::CGfsEncoderDecoredCryptoppAES>();
        Quenta::CGfsCryptoSettings::ConfigureTransformation(*s_aes, s_settings.get());
        s_loader = std::make_unique<Quenta::CGfsLoader>(s_aes.get());
        // The result is only kept here; SetUp turns it into a failure of each test, with the
        // archive's path in the message.
        s_loaded = s_loader->LoadFromGfs(String::ConvertToWide(AppDataTest::ArchivePath()).c_str());
    }

    static void TearDownTestSuite()
    {
        // Reverse order of creation: the loader was given a raw pointer to the AES transformation,
        // so it goes before the object it points to.
        s_loader.reset();
        s_aes.reset();
        s_settings.reset();
    }

    // A fatal failure in SetUp makes the framework skip the test body, so the tests and helpers
    // can use s_loader without checking it again.
    void SetUp() override { ASSERT_TRUE(s_loaded) << AppDataTest::ArchivePath(); }

    // Keeps the order in which the loader finds the files and does not sort them. The merge order
    // test compares this very list, and Documents() reads the files in the same sequence.
    static std::vector<std::wstring> ConfigurationFiles()
    {
        std::vector<std::wstring> files;
        for (const Quenta::CFilePath& path : s_loader->FindFiles(L"*.tbla2.cfg.xml"))
            files.push_back(path.c_str());
        return files;
    }

    // Every configuration document of the archive, in the locator's order, with its entry name.
    static std::vector<std::pair<std::unique_ptr<Quenta::CXmlManipulator>, std::wstring>>
    Documents()
    {
        // Each document is held by pointer, so it stays at one address while the vector grows and
        // moves its pairs. The caller has to keep the vector alive while a reader refers to a
        // document in it.
        std::vector<std::pair<std::unique_ptr<Quenta::CXmlManipulator>, std::wstring>> documents;
        for (const std::wstring& path : ConfigurationFiles()) {
            auto document = std::make_unique<Quenta::CXmlManipulator>();
            // EXPECT is used because the ASSERT macros return without a value and so do not
            // compile in a function that returns one. A document that fails to load is reported
            // and still added to the list.
            EXPECT_TRUE(
                document->LoadFromAbstractFile(Quenta::CGfsFile::Create(path.c_str(), *s_loader)))
                << Narrow(path);
            documents.emplace_back(std::move(document),
                                   Quenta::CGfsLoader::GetEntryName(path.c_str()).c_str());
        }
        return documents;
    }

    // The catalogue as start-up builds it: the built-ins, then every file in order.
    static AppDataTest::stCatalogue Catalogue(std::vector<std::string>* problems = nullptr)
    {
        AppDataTest::stCatalogue catalogue;
        // Indexing creates a default entry. The catalogue test expects these two built-ins to have
        // an empty caption and no visual order.
        catalogue.mvcs[L"Without MVC"];
        catalogue.orms[L"Without ORM"];
        catalogue.pairs.insert({L"Without MVC", L"Without ORM"});
        // One catalogue passes through a new reader for each document, so what the files declare
        // accumulates in merge order on top of the built-ins.
        for (auto& [document, entry] : Documents()) {
            AppDataTest::CShippedConfiguration reader(*document, entry);
            reader.ReadCatalogue(catalogue);
            // Problems are appended, so the caller gets those of all documents together. Without a
            // list they are dropped, which suits tests that only look up names.
            if (problems)
                problems->insert(problems->end(), reader.GetProblems().begin(),
                                 reader.GetProblems().end());
        }
        return catalogue;
    }

    static std::unique_ptr<Quenta::CSettings> s_settings;
    static std::unique_ptr<Quenta::CGfsEncoderDecoredCryptoppAES> s_aes;
    static std::unique_ptr<Quenta::CGfsLoader> s_loader;
    static bool s_loaded;
};

std::unique_ptr<Quenta::CSettings> TolviArchive::s_settings;
std::unique_ptr<Quenta::CGfsEncoderDecoredCryptoppAES> TolviArchive::s_aes;
std::unique_ptr<Quenta::CGfsLoader> TolviArchive::s_loader;
bool TolviArchive::s_loaded = false;

} // namespace

TEST_F(TolviArchive, HoldsEveryListedFileUnchanged)
{
    const fs::path data(AppDataTest::DataFolder());
    Quenta::CXmlManipulator descriptor;
    ASSERT_TRUE(descriptor.LoadFromFile(
        String::ConvertToWide((data / "gfs" / "tolvi.gfs.xml").string()).c_str()));
    std::vector<std::wstring> listed;
    const auto files = descriptor.GetRootElement()->GetChildElements(L"file");
    for (const auto& file : *files)
        listed.push_back(file->GetText().c_str());
    // Both lists are sorted because the archive need not return its entries in the descriptor's
    // order. They stay vectors rather than sets, so an entry listed twice but packed once would
    // still make the comparison fail.
    std::sort(listed.begin(), listed.end());

    std::vector<std::wstring> packed;
    for (const Quenta::CFilePath& path : s_loader->FindFiles(L"*"))
        packed.push_back(Quenta::CGfsLoader::GetEntryName(path.c_str()).c_str());
    std::sort(packed.begin(), packed.end());
    EXPECT_EQ(packed, listed);

    for (const std::wstring& entry : listed) {
        const auto file = Quenta::CGfsFile::Create((L"gfs://" + entry).c_str(), *s_loader);
        ASSERT_TRUE(file->IsOpen()) << Narrow(entry);
        // The string below is built with the explicit length, so a zero byte inside a file does
        // not cut the comparison short.
        const String::CSmartString<char> content = file->ReadAllData();
        EXPECT_EQ(std::string(content.c_str(), content.GetLength()),
                  ReadFile(data / "gfs" / "files" / Narrow(entry)))
            << Narrow(entry);
    }
}

TEST_F(TolviArchive, OffersTheConfigurationFilesInTheirMergeOrder)
{
    // Compared without sorting, since the order itself is under test. It agrees with plain
    // character order: digits come before the letters of orm/, and doctrine.tbla2 comes before
    // doctrine2.tbla2 because a full stop sorts before the digit 2.
    const std::vector<std::wstring> expected = {
        L"gfs://config/00-catalogue.tbla2.cfg.xml",  L"gfs://config/10-global.tbla2.cfg.xml",
        L"gfs://config/orm/cakephp.tbla2.cfg.xml",   L"gfs://config/orm/doctrine.tbla2.cfg.xml",
        L"gfs://config/orm/doctrine2.tbla2.cfg.xml", L"gfs://config/orm/propel.tbla2.cfg.xml"};
    EXPECT_EQ(ConfigurationFiles(), expected);
}

TEST_F(TolviArchive, CatalogueIsExactlyTheShippedFrameworksBesideTheBuiltIns)
{
    std::vector<std::string> problems;
    const AppDataTest::stCatalogue catalogue = Catalogue(&problems);
    EXPECT_TRUE(problems.empty());

    // Each framework is flattened to name, caption and visual order, with -1 standing for no
    // order. Doctrine becomes (Doctrine, Doctrine 1, 1), and the built-in entry (Without ORM,
    // empty, -1).
    std::vector<std::tuple<std::wstring, std::wstring, int>> orms;
    for (const auto& [name, framework] : catalogue.orms)
        orms.emplace_back(name, framework.caption,
                          framework.hasVisualOrder ? framework.visualOrder : -1);
    std::vector<std::tuple<std::wstring, std::wstring, int>> expectedOrms = {
        {L"Without ORM", L"", -1}};
    // The order counts from 1, so Propel at index 2 is expected with 3.
    for (std::size_t i = 0; i < ExpectedOrms().size(); ++i)
        expectedOrms.emplace_back(ExpectedOrms()[i].name, ExpectedOrms()[i].caption, int(i) + 1);
    // Sorting both sides leaves the result independent of the catalogue's iteration order and of
    // the order of the rows above. Equality then also rules out any extra framework.
    std::sort(orms.begin(), orms.end());
    std::sort(expectedOrms.begin(), expectedOrms.end());
    EXPECT_EQ(orms, expectedOrms);

    std::vector<std::tuple<std::wstring, std::wstring, int>> mvcs;
    for (const auto& [name, framework] : catalogue.mvcs)
        mvcs.emplace_back(name, framework.caption,
                          framework.hasVisualOrder ? framework.visualOrder : -1);
    std::vector<std::tuple<std::wstring, std::wstring, int>> expectedMvcs = {
        {L"Without MVC", L"", -1}};
    for (std::size_t i = 0; i < ExpectedMvcs().size(); ++i)
        expectedMvcs.emplace_back(ExpectedMvcs()[i].first, ExpectedMvcs()[i].second, int(i) + 1);
    std::sort(mvcs.begin(), mvcs.end());
    std::sort(expectedMvcs.begin(), expectedMvcs.end());
    EXPECT_EQ(mvcs, expectedMvcs);

    // The complete set of allowed combinations: the built-in pair, each of the four ORMs with
    // Without MVC and with Other, and the eight framework pairs below, 17 in all. CakePHP
    // therefore goes with no named MVC framework, and Other is not paired with Without ORM.
    std::set<std::pair<std::wstring, std::wstring>> pairs = {{L"Without MVC", L"Without ORM"}};
    for (const stOrmExpectation& orm : ExpectedOrms()) {
        pairs.insert({L"Without MVC", orm.name});
        pairs.insert({L"Other", orm.name});
    }
    for (const auto& pair :
         std::vector<std::pair<std::wstring, std::wstring>>{{L"Symfony", L"Doctrine"},
                                                            {L"Symfony", L"Propel"},
                                                            {L"Symfony2", L"Doctrine2"},
                                                            {L"Symfony2", L"Propel"},
                                                            {L"Zend Framework", L"Doctrine"},
                                                            {L"Zend Framework", L"Doctrine2"},
                                                            {L"Zend", L"Doctrine"},
                                                            {L"Zend", L"Doctrine2"}})
        pairs.insert(pair);
    EXPECT_EQ(catalogue.pairs, pairs);
    EXPECT_TRUE(catalogue.importers.empty());
}

TEST_F(TolviArchive, HoldsTheFrameworksThatTheSelfCheckLooksFor)
{
    const AppDataTest::stCatalogue catalogue = Catalogue();
    // Non-fatal checks, so one run names each framework that is missing.
    for (const wchar_t* orm : {L"Doctrine", L"Doctrine2", L"Propel", L"CakePHP"})
        EXPECT_TRUE(catalogue.orms.count(orm))
            << "Can't find ORM framework [" << Narrow(orm) << "]";
    for (const wchar_t* mvc : {L"Symfony", L"Zend Framework"})
        EXPECT_TRUE(catalogue.mvcs.count(mvc))
            << "Can't find MVC framework [" << Narrow(mvc) << "]";
}

// Every ORM name of the help text with every MVC name of it and with none, written as the help
// writes them: each reaches its catalogue entry and gets its framework's configuration.
class TolviArchiveProjectConfiguration
    : public TolviArchive,
      public testing::WithParamInterface<std::tuple<std::wstring, std::wstring>>
{
};

TEST_P(TolviArchiveProjectConfiguration, HasTheFrameworksTypesTemplatesAndAttributes)
{
    const auto& [ormArgument, mvcArgument] = GetParam();
    const AppDataTest::stCatalogue catalogue = Catalogue();

    // The catalogue's name lookup ignores letter case; no MVC argument means "Without MVC".
    auto lookUp = [](const auto& frameworks, const std::wstring& argument) {
        // All matches are collected instead of the first, so the size checks below fail for an
        // unknown name and also for two names that differ only in case. The argument zend finds
        // Zend but not Zend Framework.
        std::vector<std::wstring> found;
        for (const auto& entry : frameworks)
            if (EqualsNoCase(entry.first, argument))
                found.push_back(entry.first);
        return found;
    };
    const std::vector<std::wstring> orms = lookUp(catalogue.orms, ormArgument);
    const std::vector<std::wstring> mvcs =
        lookUp(catalogue.mvcs, mvcArgument.empty() ? L"Without MVC" : mvcArgument);
    ASSERT_EQ(orms.size(), 1u) << "Unknown ORM type.Orm type [" << Narrow(ormArgument) << "]";
    ASSERT_EQ(mvcs.size(), 1u) << "Unknown MVC type. Mvc type [" << Narrow(mvcArgument) << "]";
    // The search uses the catalogue's spelling in orms[0], not the argument: doctrine2 has already
    // been resolved to Doctrine2.
    const auto expected =
        std::find_if(ExpectedOrms().begin(), ExpectedOrms().end(),
                     [&](const stOrmExpectation& e) { return e.name == orms[0]; });
    ASSERT_NE(expected, ExpectedOrms().end());

    AppDataTest::stProjectConfiguration configuration;
    std::vector<std::string> problems;
    // Documents form the outer loop and sections the inner one, and both fill the same
    // configuration. The result is thus the merge of every section for this ORM and MVC over all
    // files, in merge order.
    for (auto& [document, entry] : Documents()) {
        AppDataTest::CShippedConfiguration reader(*document, entry);
        for (const std::wstring& section : AppDataTest::SectionPaths(orms[0], mvcs[0]))
            reader.ReadSection(section, configuration);
        problems.insert(problems.end(), reader.GetProblems().begin(), reader.GetProblems().end());
    }
    EXPECT_TRUE(problems.empty());

    EXPECT_EQ(configuration.dataTypes,
              std::set<std::wstring>(expected->dataTypes.begin(), expected->dataTypes.end()));
    EXPECT_TRUE(configuration.containerTypes.empty());
    std::set<std::wstring> inheritance;
    for (const auto& [name, caption] : configuration.inheritanceTypes) {
        inheritance.insert(name);
        EXPECT_FALSE(caption.empty()) << Narrow(name);
    }
    EXPECT_EQ(inheritance, std::set<std::wstring>(expected->inheritanceTypes.begin(),
                                                  expected->inheritanceTypes.end()));
    std::set<std::wstring> formats;
    for (const auto& [name, format] : configuration.formats) {
        formats.insert(name);
        EXPECT_FALSE(format.isFile) << Narrow(name) << ": modules import from a folder";
    }
    EXPECT_EQ(formats, std::set<std::wstring>(expected->importFormats.begin(),
                                              expected->importFormats.end()));

    // The key that the association completion adds, of the framework's own integer type.
    const auto key = configuration.templates.find({L"field", L"create", L"primary-field"});
    // Fatal, because the iterator is dereferenced below.
    ASSERT_NE(key, configuration.templates.end());
    Quenta::CXmlManipulator field;
    ASSERT_TRUE(field.LoadFromString(key->second.c_str()));
    const auto fieldRoot = field.GetRootElement();
    EXPECT_EQ(std::wstring(fieldRoot->GetName().c_str()), L"field");
    EXPECT_EQ(std::wstring(fieldRoot->GetAttribute(L"name").c_str()), L"id");
    EXPECT_EQ(std::wstring(fieldRoot->GetAttribute(L"type").c_str()), expected->integerType);
    // The key's type must be among the types the framework offers, not merely equal the expected
    // spelling, which is INTEGER for Propel and integer for the other three.
    EXPECT_TRUE(configuration.dataTypes.count(fieldRoot->GetAttribute(L"type").c_str()));
    for (const wchar_t* flag : {L"primary", L"auto-increment", L"required"})
        EXPECT_EQ(std::wstring(fieldRoot->GetAttribute(flag).c_str()), L"true") << Narrow(flag);

    const auto project = configuration.templates.find({L"project", L"create", L"new-project"});
    ASSERT_NE(project, configuration.templates.end());
    Quenta::CXmlManipulator projectTemplate;
    ASSERT_TRUE(projectTemplate.LoadFromString(project->second.c_str()));
    const auto projectRoot = projectTemplate.GetRootElement();
    EXPECT_EQ(std::wstring(projectRoot->GetName().c_str()), L"project");
    const auto modules = projectRoot->GetChildElements();
    // Fatal, so that GetAt(0) is reached only when there is exactly one module. A new project
    // starts with that single module, Main, and nothing in it.
    ASSERT_EQ(modules->GetCount(), 1);
    EXPECT_EQ(std::wstring(modules->GetAt(0)->GetName().c_str()), L"module");
    EXPECT_EQ(std::wstring(modules->GetAt(0)->GetAttribute(L"name").c_str()), L"Main");
    EXPECT_FALSE(modules->GetAt(0)->HasChildElements());

    // The ORM attributes that every importer writes.
    const auto& types = configuration.attributeTypes;
    // Gives the element class and type found at a path. An absent path yields the class (missing),
    // so the comparison fails with a readable value and the end iterator is never dereferenced.
    auto typeOf = [&](const std::wstring& path) {
        const auto found = types.find(path);
        return found == types.end()
                   ? std::make_pair(std::wstring(L"(missing)"), std::wstring())
                   : std::make_pair(found->second.elementClass, found->second.type);
    };
    using Type = std::pair<std::wstring, std::wstring>;
    for (const wchar_t* root : {L"ENTITY", L"FIELD", L"ASSOCIATION"})
        EXPECT_EQ(typeOf(root), Type(L"struct", L"")) << Narrow(root);
    EXPECT_EQ(typeOf(L"ENTITY/table"), Type(L"attribute", L"string"));
    EXPECT_EQ(typeOf(L"ENTITY/class"), Type(L"attribute", L"string"));
    EXPECT_EQ(typeOf(L"FIELD/column"), Type(L"attribute", L"string"));
    EXPECT_EQ(typeOf(L"ASSOCIATION/on-delete"), Type(L"attribute", L"enum"));
    // Compared as one string, so the order of the values and the commas without spaces count too.
    EXPECT_EQ(types.at(L"ASSOCIATION/on-delete").enumValues,
              L"CASCADE,SET NULL,RESTRICT,NO ACTION");
    // A container takes two paths: the container itself, and its items under the same path with
    // /value appended.
    EXPECT_EQ(typeOf(L"ASSOCIATION/cascade"), Type(L"unordered", L"string"));
    EXPECT_EQ(typeOf(L"ASSOCIATION/cascade/value"), Type(L"attribute", L"string"));
    // Item types of containers are made by the loader and carry no help of their own.
    for (const auto& [path, type] : types) {
        // The length is tested first because size() - 6 is unsigned and would wrap round for a
        // shorter path such as FIELD, making compare throw. ASSOCIATION/cascade/value is skipped
        // here, while ASSOCIATION/cascade must have a help text.
        if (path.size() < 6 || path.compare(path.size() - 6, 6, L"/value") != 0) {
            EXPECT_FALSE(type.helpText.empty()) << Narrow(path) << " has no help text";
        }
    }

    // Every script the configuration names is an entry of the archive.
    for (const std::wstring& script : configuration.scriptFiles)
        EXPECT_TRUE(s_loader->FileExists((L"gfs://" + script).c_str())) << Narrow(script);
}

// Four ORM names times five MVC arguments give 20 cases. They include combinations that the
// catalogue does not pair, such as cakephp with symfony; the sections are read for those as well.
INSTANTIATE_TEST_SUITE_P(
    HelpTextNames, TolviArchiveProjectConfiguration,
    testing::Combine(testing::Values(L"doctrine", L"doctrine2", L"cakephp", L"propel"),
                     testing::Values(L"symfony", L"symfony2", L"zend", L"other", L"")),
    [](const testing::TestParamInfo<std::tuple<std::wstring, std::wstring>>& info) {
        // Test names must be unique and consist of letters, digits and underscores, so the empty
        // argument is spelled out: doctrine_without_mvc beside doctrine_symfony.
        const std::string mvc = Narrow(std::get<1>(info.param));
        return Narrow(std::get<0>(info.param)) + "_" + (mvc.empty() ? "without_mvc" : mvc);
    });
