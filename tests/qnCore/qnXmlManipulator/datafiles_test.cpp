// Every file the product ships under data/ is checked on its own: stylesheets compile, XML parses.
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path DataFolder()
{
    // Goes two levels up from the test data folder and then into data, for example from
    // /r/tests/data to /r/data.
    return fs::path(TolviTest::DataDir()).parent_path().parent_path() / "data";
}

std::vector<std::string> DataFiles(const std::vector<std::string>& extensions)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(DataFolder())) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() &&
            std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            files.push_back(fs::relative(entry.path(), DataFolder()).generic_string());
    }
    // Directory iteration has no fixed order, so sorting keeps the order of the tests stable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string CaseName(const testing::TestParamInfo<std::string>& info)
{
    // Test names may hold only letters, digits and underscores, so a/b-c.xsl becomes a_b_c_xsl.
    // Names must also be unique, so two paths that differ only in such characters would clash.
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

String::CSmartString<wchar_t> WidePath(const std::string& relative)
{
    return String::ConvertToWide((DataFolder() / relative).string());
}

class ShippedStylesheet : public testing::TestWithParam<std::string>
{};

class ShippedXmlFile : public testing::TestWithParam<std::string>
{};

} // namespace

TEST_P(ShippedStylesheet, Compiles)
{
    Quenta::CXsltManipulator stylesheet;
    EXPECT_TRUE(stylesheet.LoadFromFile(WidePath(GetParam()).c_str()));
}

TEST_P(ShippedXmlFile, Parses)
{
    Quenta::CXmlManipulator document;
    EXPECT_TRUE(document.LoadFromFile(WidePath(GetParam()).c_str()));
}

// The folder is scanned while tests are being registered, so a new file gets its own test without
// a change here.
INSTANTIATE_TEST_SUITE_P(DataFolder, ShippedStylesheet,
                         testing::ValuesIn(DataFiles({".xslt", ".xsl"})), CaseName);
INSTANTIATE_TEST_SUITE_P(DataFolder, ShippedXmlFile, testing::ValuesIn(DataFiles({".xml", ".qrc"})),
                         CaseName);
