/*
 * Checks how the configuration loaders turn a path written in an XML document into an absolute
 * one, and how a visual order is read from text. The tests are mostly tables of document name,
 * path and expected result. The helpers Resolved and ScriptPath answer the exception's message
 * when a call fails, so successes and failures share one table. Image paths go through an element
 * and its document, while script paths take the document's name directly.
 */
#include "../configurationtestsupport.h"

#include <Logic/xmlSerialization/configurationLoaders/cfgProject/projectcfgloader.h>
#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <string>

using namespace ConfigurationTest;
using XmlSerialization::CProjectCfgLoader;
using XmlSerialization::CTblaCfgLoader;

namespace
{

const char* const kNull = "(null)";

String::CSmartString<wchar_t> Text(const char* text)
{
    // This compares addresses, not characters, so a table has to use kNull itself to ask for a
    // null string. An empty literal goes on to the line below and becomes an empty string, which
    // the tables expect to behave differently from null.
    if (text == kNull)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return String::CSmartString<wchar_t>(Wide(text).c_str());
}

// The document name is given to a small parsed document, because MakePathAbsolute takes an element
// and reaches the origin path through that element's document.
std::string Resolved(const char* documentName, const char* path)
{
    Quenta::CXmlManipulator document;
    EXPECT_TRUE(document.LoadFromString(L"<configuration/>", Text(documentName).c_str()));
    boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    try {
        return Narrow(CTblaCfgLoader::MakePathAbsolute(Quenta::CFilePath(Text(path)), root).GetPath());
    } catch (const Quenta::exception& e) {
        return Message(e);
    }
}

// No document is parsed here: the loader's function works on the two strings alone.
std::string ScriptPath(const char* documentName, const char* path)
{
    try {
        return Narrow(
            CProjectCfgLoader::MakeRelativePathsAbsolute(Text(documentName), Text(path)).GetPath());
    } catch (const Quenta::exception& e) {
        return Message(e);
    }
}

} // namespace

TEST(CTblaCfgLoader, MakePathAbsoluteResolvesInsideTheDocumentsFolder)
{
    const struct {
        const char* document;
        const char* path;
        const char* resolved;
    } cases[] = {
        {"gfs://00-catalogue.tbla2.cfg.xml", "x.png", "gfs://x.png"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "img/d.png", "gfs://orm/img/d.png"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "../img/d.png", "gfs://img/d.png"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "..\\img\\d.png", "gfs://img/d.png"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "./d.png", "gfs://orm/d.png"},
        {"/opt/tolvi/Configurations/a.tbla2.cfg.xml", "img/a.png",
         "/opt/tolvi/Configurations/img/a.png"},
        {"/opt/tolvi/Configurations/a.tbla2.cfg.xml", "../a.png", "/opt/tolvi/a.png"},
        // Absolute and empty paths come back as they are.
        {"gfs://orm/doctrine.tbla2.cfg.xml", "/usr/share/tolvi/d.png", "/usr/share/tolvi/d.png"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "gfs://other/d.png", "gfs://other/d.png"},
        {"/opt/tolvi/Configurations/a.tbla2.cfg.xml", "gfs://other/d.png", "gfs://other/d.png"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "", ""},
        {"gfs://orm/doctrine.tbla2.cfg.xml", kNull, "(NULL)"},
        {"", "x.png", "Can't convert to absolute path, XML document's origin path isn't set"},
        {kNull, "x.png", "Can't convert to absolute path, XML document's origin path isn't set"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.resolved, Resolved(c.document, c.path)) << c.document << " + " << c.path;
}

TEST(CTblaCfgLoader, MakePathAbsoluteNeedsTheElementsDocument)
{
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromString(L"<configuration/>", L"gfs://a.tbla2.cfg.xml"));
    // The element wraps a valid node of the living document but gets a null document pointer, so
    // the missing link to the document is the one thing that can fail.
    boost::shared_ptr<Quenta::CXmlElement> detached(
        new Quenta::CXmlElement(nullptr, document.GetRootElement()->GetXmlNode()));
    try {
        CTblaCfgLoader::MakePathAbsolute(Quenta::CFilePath(L"x.png"), detached);
        // Without this line a call that does not throw would let the test pass.
        ADD_FAILURE() << "resolved without a document";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't convert path to absolute, missing source document XML manipulator",
                  Message(e));
    }
}

TEST(CTblaCfgLoader, VisualOrderReadsLeadingDigits)
{
    // Reading stops at the first character that does not fit a decimal number, so "0x10" gives 0
    // and "3.9" gives 3. Values out of range are held at the limits of int. The lowest int is
    // written as a subtraction because 2147483648 does not fit an int literal.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},      {"12abc", 12}, {" 7", 7},   {"\t-3", -3}, {"+4", 4},
        {"abc", 0},      {"", 0},       {"0x10", 0}, {"3.9", 3},
        {"99999999999", 2147483647},    {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, CTblaCfgLoader::ParseVisualOrder(Text(c.text))) << c.text;
}

TEST(CProjectCfgLoader, ScriptPathsResolveAgainstTheDocumentsFolder)
{
    const struct {
        const char* document;
        const char* path;
        const char* resolved;
    } cases[] = {
        {"gfs://root.tbla2.cfg.xml", "x.js", "gfs://x.js"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "doctrine.js", "gfs://orm/doctrine.js"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "../scripts/common.js", "gfs://scripts/common.js"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "..\\scripts\\common.js", "gfs://scripts/common.js"},
        {"/opt/tolvi/Configurations/a.tbla2.cfg.xml", "s/a.js", "/opt/tolvi/Configurations/s/a.js"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "/opt/x.js", "/opt/x.js"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "gfs://scripts/common.js", "gfs://scripts/common.js"},
        // Unlike an image path, an empty script path names the document's folder.
        {"gfs://orm/doctrine.tbla2.cfg.xml", "", "gfs://orm"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "$APP/x.js", "Can't translate variable [$APP] in file path"},
        {"", "x.js", "Can't compute absolute path because ConfigurationXML path is missing"},
        {kNull, "x.js", "Can't compute absolute path because ConfigurationXML path is missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.resolved, ScriptPath(c.document, c.path)) << c.document << " + " << c.path;
}
