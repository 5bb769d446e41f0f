// Every file of the data folder is checked on its own, so one bad file hides no other: the
// archive's descriptor, XML, configurations, stylesheets, scripts, images and resource bundles.
#include "appdatapaths.h"
#include "shippedconfiguration.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtScript/QScriptEngine>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The banners live in the diagram library's bundle, which its users register.
static void RegisterBannerResources()
{
    // The macro declares the bundle's initialising function on the spot, so it can't be used
    // inside a namespace; that is why this function stands outside the unnamed one below. Both
    // tests that look up compiled pictures call it, so each also works when run alone.
    Q_INIT_RESOURCE(banner);
}

namespace
{

namespace fs = std::filesystem;

fs::path Data()
{
    return fs::path(AppDataTest::DataFolder());
}

fs::path ArchiveFiles()
{
    return Data() / "gfs" / "files";
}

// The length is compared first: for a text shorter than the ending the subtraction would wrap
// around, and compare would throw for a position beyond the end. Upper and lower case are told
// apart.
bool HasEnding(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Files below data/ (relative, "/" separated, sorted) whose names end in one of the endings.
std::vector<std::string> DataFiles(const std::vector<std::string>& endings)
{
    // This runs while the parameterised tests are being registered, before any test starts. The
    // data folder must exist by then, as the directory iterator throws for a missing one.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Data())) {
        const std::string name = entry.path().filename().string();
        // A file is taken once, even if several endings fit. ".xsl" doesn't match "a.xslt", so
        // callers that want both name both.
        if (entry.is_regular_file() &&
            std::any_of(endings.begin(), endings.end(),
                        [&](const std::string& ending) { return HasEnding(name, ending); }))
            files.push_back(fs::relative(entry.path(), Data()).generic_string());
    }
    // The iterator's order is unspecified; sorting gives the tests the same order on every
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

// Test names may hold only letters, digits and underscores, so "gfs/files/a.js" becomes
// "gfs_files_a_js". Names must also be unique: two files whose paths differ only in such
// characters, like "a-b.js" and "a_b.js", would clash.
std::string CaseName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

String::CSmartString<wchar_t> Wide(const std::string& text)
{
    return String::ConvertToWide(text);
}

String::CSmartString<wchar_t> WidePath(const std::string& relative)
{
    return Wide((Data() / relative).string());
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The entry names the descriptor lists, in its order.
std::vector<std::string> DescriptorEntries()
{
    // A descriptor that doesn't load gives an empty list. Repeated entries are kept, because the
    // descriptor test looks for them.
    Quenta::CXmlManipulator descriptor;
    if (!descriptor.LoadFromFile(Wide((Data() / "gfs" / "tolvi.gfs.xml").string()).c_str()))
        return {};
    std::vector<std::string> entries;
    const auto files = descriptor.GetRootElement()->GetChildElements(L"file");
    for (const auto& file : *files)
        entries.push_back(String::ConvertToStdString(file->GetText()));
    return entries;
}

// Puts each problem on a line of its own below the failure message.
std::string Problems(const std::vector<std::string>& problems)
{
    std::string text;
    for (const std::string& problem : problems)
        text += "\n  " + problem;
    return text;
}

// These classes are empty; each exists to give its tests a file list of their own. One file can be
// in several lists: a configuration file is also checked as XML, and so are the stylesheets and
// the resource bundles.
class ShippedXmlFile : public testing::TestWithParam<std::string>
{
};
class ShippedConfigurationFile : public testing::TestWithParam<std::string>
{
};
class ShippedStylesheet : public testing::TestWithParam<std::string>
{
};
class ShippedScript : public testing::TestWithParam<std::string>
{
};
class ShippedImage : public testing::TestWithParam<std::string>
{
};
class ShippedResourceBundle : public testing::TestWithParam<std::string>
{
};

} // namespace

TEST(ShippedArchiveDescriptor, ListsExactlyTheFilesOfTheArchiveFolder)
{
    std::vector<std::string> onDisk;
    // Directories are passed over, since the descriptor lists files only. The descriptor itself
    // lies one level above this folder and so isn't counted.
    for (const auto& entry : fs::recursive_directory_iterator(ArchiveFiles()))
        if (entry.is_regular_file())
            onDisk.push_back(fs::relative(entry.path(), ArchiveFiles()).generic_string());
    std::sort(onDisk.begin(), onDisk.end());

    std::vector<std::string> listed = DescriptorEntries();
    // An empty list means that the descriptor couldn't be read or names nothing; comparing it
    // would only print every file on disk as missing.
    ASSERT_FALSE(listed.empty());
    // The set drops repeated names, so three entries with two different names give 2 against 3.
    const std::set<std::string> unique(listed.begin(), listed.end());
    EXPECT_EQ(unique.size(), listed.size()) << "an entry is listed twice";
    // Sorted only now, as the order in the descriptor has no meaning for the comparison with the
    // files on disk.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, onDisk);
}

TEST_P(ShippedXmlFile, Parses)
{
    Quenta::CXmlManipulator document;
    // Loading can fail by returning false or by throwing; both end as a failure of this one file,
    // the second with its diagnostic text.
    try {
        EXPECT_TRUE(document.LoadFromFile(WidePath(GetParam()).c_str()));
    } catch (const Quenta::exception& e) {
        ADD_FAILURE() << String::ConvertToStdString(e.GetDiagnosticInformation());
    }
}

// Each configuration file reads through the catalogue loader and, for every section it holds,
// through the project configuration loader without a fault; the scripts it names are entries.
TEST_P(ShippedConfigurationFile, LoadsThroughTheCatalogueAndEverySection)
{
    // The entry name is the path below the archive's folder: "gfs/files/x.tbla2.cfg.xml" becomes
    // "x.tbla2.cfg.xml".
    const std::string entry = fs::relative(Data() / GetParam(), ArchiveFiles()).generic_string();
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(WidePath(GetParam()).c_str()));
    // The reader collects problems while it reads instead of stopping at the first one, so they
    // are checked at the very end, when the catalogue and all sections have been read.
    AppDataTest::CShippedConfiguration reader(document, Wide(entry).c_str());

    AppDataTest::stCatalogue catalogue;
    reader.ReadCatalogue(catalogue);
    const std::vector<std::wstring> sections = reader.HeldSections();
    EXPECT_FALSE(sections.empty()) << "a configuration file with no section";

    const std::vector<std::string> listed = DescriptorEntries();
    for (const std::wstring& section : sections) {
        // A new object for each section, so that scripts and formats of an earlier section aren't
        // checked again under this one's name.
        AppDataTest::stProjectConfiguration configuration;
        reader.ReadSection(section, configuration);
        for (const std::wstring& script : configuration.scriptFiles)
            EXPECT_TRUE(std::count(listed.begin(), listed.end(), AppDataTest::Narrow(script)) > 0)
                << AppDataTest::Narrow(section) << " names the script "
                << AppDataTest::Narrow(script) << ", which the archive does not hold";
        for (const auto& [name, format] : configuration.formats)
            EXPECT_FALSE(format.caption.empty()) << AppDataTest::Narrow(name);
    }
    EXPECT_TRUE(reader.GetProblems().empty()) << Problems(reader.GetProblems());
}

TEST_P(ShippedStylesheet, CompilesAndSpellsTheExtensionNamespacesAsTheModules)
{
    Quenta::CXsltManipulator stylesheet;
    try {
        EXPECT_TRUE(stylesheet.LoadFromFile(WidePath(GetParam()).c_str()));
    } catch (const Quenta::exception& e) {
        ADD_FAILURE() << String::ConvertToStdString(e.GetDiagnosticInformation());
    }

    // Every namespace of ours that a stylesheet declares is one that a module registers.
    const std::set<std::string> known = {"urn:tolvi:xslt:strings", "urn:tolvi:xslt:orm-attributes",
                                         "urn:tolvi:xslt:annotations"};
    const std::string text = ReadText(Data() / GetParam());
    // The first group is the optional prefix, the second the namespace, in either kind of quotes.
    // The default xmlns="..." is found as well.
    const std::regex declaration(R"(xmlns(:[\w.-]+)?\s*=\s*["']([^"']*)["'])");
    // The iterator refers to the text and the expression without copying them, so both must be
    // variables that outlive the loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration);
         it != std::sregex_iterator(); ++it) {
        const std::string uri = (*it)[2];
        std::string lower = uri;
        // The lower-case copy only decides whether a namespace is ours; the comparison uses the
        // spelling of the file. "urn:Tolvi:xslt:strings" is thus picked out and then reported,
        // while namespaces without the name are passed over.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find("tolvi") != std::string::npos) {
            EXPECT_TRUE(known.count(uri)) << "unknown extension namespace " << uri;
        }
    }
}

TEST_P(ShippedScript, PassesTheScriptEngineSyntaxCheck)
{
    const std::string text = ReadText(Data() / GetParam());
    // The check parses the script without running it, so it needs no engine and none of the
    // objects that the script uses. A script that breaks off in the middle is not valid either.
    const QScriptSyntaxCheckResult check =
        QScriptEngine::checkSyntax(QString::fromUtf8(text.c_str()));
    EXPECT_EQ(check.state(), QScriptSyntaxCheckResult::Valid)
        << "line " << check.errorLineNumber() << ", column " << check.errorColumnNumber() << ": "
        << check.errorMessage().toStdString();
}

TEST_P(ShippedImage, LoadsWithItsSize)
{
    const QImage image(QString::fromStdString((Data() / GetParam()).string()));
    // A null image has no size worth comparing, so the test ends here.
    ASSERT_FALSE(image.isNull());
    // "<name>_<size>.png" is a square icon of that size; the export banners are 200 x 40.
    const std::smatch match = [&] {
        // The match points into the parameter's string, which GetParam returns by reference and
        // which lives as long as the test; the result can therefore leave the lambda.
        std::smatch m;
        static const std::regex sized(R"(_(\d+)\.png$)");
        std::regex_search(GetParam(), m, sized);
        return m;
    }();
    // For "fieldNotNull_10.png" the group holds 10, so the picture must be 10 x 10. Searching for
    // "banner/" from position 0 only tests the start of the path. Other pictures merely have to
    // load.
    if (!match.empty()) {
        const int size = std::stoi(match[1]);
        EXPECT_EQ(image.size(), QSize(size, size));
    } else if (GetParam().rfind("banner/", 0) == 0) {
        EXPECT_EQ(image.size(), QSize(200, 40));
    }
}

// Every file that a bundle names exists, and every picture in it is compiled into the program.
TEST_P(ShippedResourceBundle, NamesExistingFilesAndItsPicturesAreCompiledIn)
{
    RegisterBannerResources();
    Quenta::CXmlManipulator bundle;
    ASSERT_TRUE(bundle.LoadFromFile(WidePath(GetParam()).c_str()));
    // The names in a bundle are relative to the folder of the bundle.
    const fs::path folder = (Data() / GetParam()).parent_path();
    int files = 0;
    const auto resources = bundle.GetRootElement()->GetChildElements(L"qresource");
    for (const auto& resource : *resources) {
        const std::string prefix = String::ConvertToStdString(resource->GetAttribute(L"prefix"));
        const auto entries = resource->GetChildElements(L"file");
        for (const auto& file : *entries) {
            ++files;
            const std::string name = String::ConvertToStdString(file->GetText());
            // The first missing file ends the test of this bundle.
            ASSERT_TRUE(fs::is_regular_file(folder / name)) << name;
            // The file's name decides, not its alias; other kinds of files only have to exist.
            if (!HasEnding(name, ".png"))
                continue;
            const String::CSmartString<wchar_t> alias = file->GetAttribute(L"alias");
            // The name under which the program finds the picture: a colon, the prefix, and then
            // the alias or, without one, the name as written. With the prefix "/Icons" the file
            // "a.png" becomes ":/Icons/a.png".
            const std::string colonName =
                ":" + prefix + "/" + (alias.IsNull() ? name : String::ConvertToStdString(alias));
            const QImage compiled(QString::fromStdString(colonName));
            EXPECT_FALSE(compiled.isNull()) << colonName << " is not in the program's resources";
            // Comparing with the file on disk notices a program that was built with a picture of
            // another size.
            EXPECT_EQ(compiled.size(),
                      QImage(QString::fromStdString((folder / name).string())).size())
                << colonName;
        }
    }
    // Without this a bundle that names no file would pass, as the loops would have nothing to
    // check.
    EXPECT_GT(files, 0);
}

// The names under which the diagram images register the icons and the export draws its banner.
TEST(ShippedResources, HoldTheIconsAndBannersUnderTheNamesTheDiagramsAskFor)
{
    RegisterBannerResources();
    for (const char* icon :
         {"fieldNotNull", "fieldNullable", "fieldForeignNotNull", "fieldForeignNullable",
          "primaryKeyNotNull", "primaryKeyNullable", "manyToMany"}) {
        const QString path = QStringLiteral(":/DiagramImages/%1_10.png").arg(QLatin1String(icon));
        const QImage image(path);
        // This also notices a missing icon, since a null image has the size 0 x 0.
        EXPECT_EQ(image.size(), QSize(10, 10)) << path.toStdString();
        // An icon that is all transparent would leave the column line blank.
        bool drawn = false;
        // Both loops stop at the first pixel that isn't fully transparent.
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn) << path.toStdString();
    }
    // The names have no ending, so the image format has to be recognised from the content.
    for (const char* banner : {":/Banner/modelBannerTolvi", ":/Banner/modelBannerTbla"})
        EXPECT_EQ(QImage(QString::fromLatin1(banner)).size(), QSize(200, 40)) << banner;
}

// Bundles and stylesheets are XML documents too and are parsed here besides their own tests.
INSTANTIATE_TEST_SUITE_P(DataFolder, ShippedXmlFile,
                         testing::ValuesIn(DataFiles({".xml", ".qrc", ".xsl", ".xslt"})), CaseName);
INSTANTIATE_TEST_SUITE_P(DataFolder, ShippedConfigurationFile,
                         testing::ValuesIn(DataFiles({".tbla2.cfg.xml"})), CaseName);
INSTANTIATE_TEST_SUITE_P(DataFolder, ShippedStylesheet,
                         testing::ValuesIn(DataFiles({".xsl", ".xslt"})), CaseName);
INSTANTIATE_TEST_SUITE_P(DataFolder, ShippedScript, testing::ValuesIn(DataFiles({".js"})),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(DataFolder, ShippedImage, testing::ValuesIn(DataFiles({".png"})),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(DataFolder, ShippedResourceBundle, testing::ValuesIn(DataFiles({".qrc"})),
                         CaseName);
