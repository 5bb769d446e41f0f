/*
 * Runs the CXsltProc command in-process and checks its result value, the file it writes and the
 * text it sends to the message center. The fixture routes the trace source and the error source
 * into two string buffers and gives each test a folder of its own with a sample input and
 * stylesheet. Run parses an argument list, empties both buffers and calls the command, so Output
 * and Errors describe the latest call alone. The buffers must leave the shared message center
 * again before the fixture dies.
 */
#include <Logic/xsltProc/xsltproc.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnGfs/gfsdescriptor.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xsltmanipulatorinniter.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Logic::CXsltProc;

// Text output keeps the XML declaration out of the result, so a test can compare the written file
// with a plain string.
const char kHeader[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:output method='text'/>";
const char kFooter[] = "</xsl:stylesheet>";

std::string Sheet(const std::string& body) { return std::string(kHeader) + body + kFooter; }

// The temporary stream closes at the end of the statement, so the bytes are on file before the
// caller goes on.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that can't be opened gives an empty string, which then fails the caller's comparison.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CXsltProcTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quenta::MessageCenter::CMessageCenter& center =
            Quenta::MessageCenter::CMessageCenter::Instance();
        center.AddOutput(&m_buffer, false, nullptr);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_traceSource,
                                                center.GetBuiltIns().m_directChannel, m_buffer);
        // The error source is looked up by name and created if it isn't there yet, so the order in
        // which others use it doesn't matter.
        center.AddOutput(&m_errors, false, nullptr);
        center.AttachMessageSourceChannelOutput(
            *center.GetOrCreateNamedSource(Quenta::Debug::kErrorSourceName),
            center.GetBuiltIns().m_directChannel, m_errors);
        // The running test's name goes into the folder, which keeps the files of different tests
        // apart.
        m_folder = TolviTest::TempHome() + "/xslt-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Creates m_folder itself on the way; the file streams below would not create it.
        fs::create_directories(m_folder + "/data/lib");
        WriteFile(m_folder + "/in.xml", "<root><item>x</item><item>y</item></root>");
        WriteFile(m_folder + "/copy.xslt",
                  Sheet("<xsl:template match='/'>items:<xsl:for-each select='//item'>"
                        "<xsl:value-of select='.'/></xsl:for-each></xsl:template>"));
    }
    // The message center is a singleton that outlives the fixture, so it must drop both buffers
    // before these members are destroyed.
    void TearDown() override
    {
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_errors, nullptr);
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_buffer, nullptr);
    }

    // The first token takes the place of the program name, as in a real command line; the trace
    // repeats it as "CMD = tolvi ...".
    int Run(const std::vector<std::string>& arguments, bool bWithGfs = false)
    {
        std::vector<String::CSmartString<wchar_t>> tokens{String::CSmartString<wchar_t>(L"tolvi")};
        for (const std::string& argument : arguments)
            tokens.push_back(String::ConvertToWide(argument));
        const Quenta::CCommandLineParser parser(tokens);
        m_buffer.ClearBuffer();
        m_errors.ClearBuffer();
        return bWithGfs ? CXsltProc::ProceedWithGfs(parser) : CXsltProc::Proceed(parser);
    }
    std::string Output() const { return String::ConvertToStdString(m_buffer.GetBuffer()); }
    std::string Errors() const { return String::ConvertToStdString(m_errors.GetBuffer()); }
    std::string Path(const char* name) const { return m_folder + "/" + name; }

    std::string m_folder;
    Quenta::MessageCenter::CMessageOutputStringBuffer m_buffer{false};
    Quenta::MessageCenter::CMessageOutputStringBuffer m_errors{false};
};

TEST_F(CXsltProcTest, TransformsAndTracesTheCommandLineAndPaths)
{
    EXPECT_EQ(Run({"-xslt", Path("copy.xslt"), Path("in.xml"), Path("out.txt")}, true), 0);
    EXPECT_EQ(ReadFile(Path("out.txt")), "items:xy");
    EXPECT_EQ(Output(), "CMD = tolvi -xslt " + Path("copy.xslt") + " " + Path("in.xml") + " " +
                            Path("out.txt") + "\nXSLT  = " + Path("copy.xslt") + "\nINPUT = " +
                            Path("in.xml") + "\nOUTPUT= " + Path("out.txt") + "\n");
}

TEST_F(CXsltProcTest, WrongNumberOfValuesShowsTheHelp)
{
    EXPECT_EQ(Run({"-xslt", Path("copy.xslt"), Path("in.xml")}), 3);
    EXPECT_EQ(Errors(), "Incorrect number of parameters! (required 3) \n");
    EXPECT_EQ(Output(), "Tabula 2 xslt processor:\n\nexec -xslt input.xslt input.xml output.xml");
    // Four values fail like two: the count must be exactly three.
    EXPECT_EQ(Run({"-xslt", "a", "b", "c", "d"}), 3);
}

TEST_F(CXsltProcTest, FailuresEndWithTheirOwnResults)
{
    // The two stylesheets fail at different stages: the first is not well-formed and can't be
    // loaded, the second loads but ends its own transformation.
    WriteFile(Path("broken.xslt"), "<xsl:stylesheet");
    WriteFile(Path("stops.xslt"),
              Sheet("<xsl:template match='/'><xsl:message terminate='yes'>stop here"
                    "</xsl:message></xsl:template>"));
    // The message is only the start of the expected line, because the reason that follows it comes
    // from the XML or XSLT library.
    struct stCase
    {
        const char* stylesheet;
        const char* input;
        int result;
        std::string message;
    };
    const std::vector<stCase> cases = {
        // The input is read first, so a missing stylesheet does not hide it.
        {"none.xslt", "none.xml", 1, "Incorrect input XML file [" + Path("none.xml") + "]: "},
        {"copy.xslt", "none.xml", 1, "Incorrect input XML file [" + Path("none.xml") + "]: "},
        {"none.xslt", "in.xml", 2, "Incorrect input XSLT file [" + Path("none.xslt") + "]: "},
        {"broken.xslt", "in.xml", 2, "Incorrect input XSLT file [" + Path("broken.xslt") + "]: "},
        {"stops.xslt", "in.xml", 3, "Error in XSLT template. "},
    };
    std::string errors;
    for (const stCase& c : cases) {
        EXPECT_EQ(Run({"-xslt", Path(c.stylesheet), Path(c.input), Path("out.txt")}), c.result)
            << c.stylesheet << " " << c.input;
        // One line on standard error, with the reason; nothing of it on standard output.
        EXPECT_EQ(Errors().rfind(c.message, 0), 0u) << Errors();
        // The first line break is also the last character, which makes the text a single line.
        EXPECT_EQ(Errors().find('\n'), Errors().size() - 1) << Errors();
        EXPECT_EQ(Output().find("ERROR"), std::string::npos) << Output();
        EXPECT_FALSE(fs::exists(Path("out.txt")));
        // Collected over all cases, so the text of the terminating xsl:message can be looked up
        // after the loop.
        errors += Errors();
    }
    // -verbose adds the diagnostic text.
    EXPECT_EQ(Run({"-xslt", Path("copy.xslt"), Path("none.xml"), Path("out.txt"), "-verbose"}), 1);
    const std::string detailed = Errors();
    EXPECT_GT(std::count(detailed.begin(), detailed.end(), '\n'), 1) << detailed;
    EXPECT_NE(errors.find("stop here"), std::string::npos) << errors;
}

TEST_F(CXsltProcTest, FileAddressKeepsItsLeadingSlash)
{
    const std::string address = "file://" + Path("copy.xslt");
    ASSERT_EQ(address.compare(0, 8, "file:///"), 0);
    EXPECT_EQ(Run({"-xslt", address, Path("in.xml"), Path("out.txt")}), 0);
    EXPECT_NE(Output().find("XSLT  = " + Path("copy.xslt") + "\n"), std::string::npos) << Output();
    EXPECT_EQ(ReadFile(Path("out.txt")), "items:xy");
}

TEST_F(CXsltProcTest, StylesheetIncludesArchiveEntriesAndReadsLocalFiles)
{
    WriteFile(m_folder + "/data/lib/part.xslt",
              Sheet("<xsl:template name='part'>from the archive</xsl:template>"));
    WriteFile(m_folder + "/store.xml", "<store root='data'><file>lib/part.xslt</file></store>");
    // The descriptor that writes the archive and the loader that reads it share this object, so
    // both use the same key.
    Quenta::CGfsEncoderDecoredCryptoppAES aes(
        String::CSmartString<char>("0123456789abcdef0123456789abcdef"),
        String::CSmartString<char>("fedcba9876543210"));
    Quenta::CGfsDescriptor descriptor(&aes);
    descriptor.LoadDescriptor(String::ConvertToWide(m_folder + "/store.xml").c_str());
    descriptor.WriteArchive(String::ConvertToWide(m_folder + "/Test.gfs").c_str());
    Quenta::CGfsLoader loader(&aes);
    loader.LoadFromGfs(String::ConvertToWide(m_folder + "/Test.gfs").c_str());
    // The singleton gets the address of a local loader, so it must be popped before this test
    // ends.
    Quenta::CXsltManipulatorInniter::Instance().PushGfsLoader(&loader);

    // The relative name in document() is resolved against the stylesheet's address, so this file
    // has to lie beside main.xslt.
    WriteFile(Path("side.xml"), "<side>beside</side>");
    // The user's own stylesheet may read local documents, which the program's transforms may not.
    WriteFile(Path("main.xslt"),
              Sheet("<xsl:include href='gfs://lib/part.xslt'/>"
                    "<xsl:template match='/'>[<xsl:call-template name='part'/>|"
                    "<xsl:value-of select=\"document('side.xml')/side\"/>]</xsl:template>"));
    const int result = Run({"-xslt", Path("main.xslt"), Path("in.xml"), Path("out.txt")});
    Quenta::CXsltManipulatorInniter::Instance().PopGfsLoader();
    EXPECT_EQ(result, 0) << Output();
    EXPECT_EQ(ReadFile(Path("out.txt")), "[from the archive|beside]");
}

} // namespace
