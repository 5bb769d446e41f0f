#include "testsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/gfsdescriptor.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlenvironment.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltextensionhelper.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulatorinniter.h>
#include <qnCore/qnXmlManipulator/xsltstylesheetcache.h>

#include <gtest/gtest.h>

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/xsltInternals.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <utime.h>
#include <unistd.h>

using namespace Quenta;

namespace {

// Text output lets results be compared as plain strings. The exsl prefix is listed as an extension
// prefix, so that exsl:document is carried out as an instruction and not copied to the result as
// an ordinary element.
const char kHeader[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
    "xmlns:s='urn:tolvi:xslt:strings' xmlns:exsl='http://exslt.org/common' "
    "xmlns:t='urn:test:brace' extension-element-prefixes='exsl'>"
    "<xsl:output method='text'/>";
const char kFooter[] = "</xsl:stylesheet>";

// The body lands directly inside the stylesheet element, so it has to consist of top-level
// elements such as templates, parameters and includes.
std::string Sheet(const std::string& body)
{
    return std::string(kHeader) + body + kFooter;
}

std::wstring Wide(const std::string& text)
{
    return String::ConvertToWide(text.c_str(), -1, "UTF-8").c_str();
}

std::string Narrow(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// lstat does not follow links, so a link whose target is missing counts as existing too.
bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Joins message, trace and diagnostic text, so that a test can search for a phrase without
// depending on which of the three carries it.
std::string Everything(const Quenta::exception& e)
{
    return Narrow(e.GetErrorMessage()) + "|" + Narrow(e.GetErrorTrace()) + "|"
        + Narrow(e.GetDiagnosticInformation());
}

// t:brace(text): the text with its brace commands evaluated in the running transformation.
void BraceFunction(xmlXPathParserContextPtr ctxt, int nargs)
{
    // Takes its argument off the XPath stack and pushes one value back, as libxml2 expects of an
    // extension function.
    const String::CSmartString<char> text = CXsltExtensionHelper::PopStringArgument(ctxt);
    // The current node and instruction of the running transform are passed on, so the expressions
    // in braces are evaluated at the place of the call. For example 'x{1+1}y{2}' becomes "x2y2".
    xsltTransformContextPtr transform = xsltXPathGetTransformContext(ctxt);
    const String::CSmartString<char> value = CXsltExtensionHelper::EvaluateXsltStringWithXpathsCommands(
        transform, transform->node, transform->inst, text);
    CXsltExtensionHelper::ReturnString(ctxt, value.c_str());
}

// Gives each test a folder of its own, an archive with two stylesheets and a document, and a small
// input. The loader of that archive sits on the shared stack from SetUp to TearDown.
class XsltFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CXsltManipulatorInniter::Instance();
        // libxslt keeps module functions for the whole process, so registering once for the suite
        // is enough.
        xsltRegisterExtModuleFunction(BAD_CAST "brace", BAD_CAST "urn:test:brace", BraceFunction);
    }

    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so it needs a writable string and not a
        // literal.
        std::string pattern = TolviTest::TempHome() + "/xslt-XXXXXX";
        m_folder = mkdtemp(&pattern[0]);
        mkdir((m_folder + "/data").c_str(), 0755);
        mkdir((m_folder + "/data/a").c_str(), 0755);
        // The include is relative. It can be resolved only against the address main.xslt was
        // loaded from, which is what the archive test depends on.
        WriteFile(m_folder + "/data/a/main.xslt",
                  Sheet("<xsl:include href='part.xslt'/>"
                        "<xsl:template match='/'>[<xsl:call-template name='part'/>]</xsl:template>"));
        WriteFile(m_folder + "/data/a/part.xslt",
                  Sheet("<xsl:template name='part'>from the archive</xsl:template>"));
        WriteFile(m_folder + "/data/a/doc.xml", "<d>archived</d>");
        WriteFile(m_folder + "/store.xml",
                  "<store root='data'><file>a/main.xslt</file><file>a/part.xslt</file>"
                  "<file>a/doc.xml</file></store>");
        CGfsDescriptor descriptor(&m_aes);
        descriptor.LoadDescriptor(Wide(m_folder + "/store.xml").c_str());
        descriptor.WriteArchive(Wide(m_folder + "/Test.gfs").c_str());
        m_loader.LoadFromGfs(Wide(m_folder + "/Test.gfs").c_str());
        // The stack receives the address of a fixture member, so it has to be popped again before
        // the fixture is destroyed.
        CXsltManipulatorInniter::Instance().PushGfsLoader(&m_loader);
        m_input.LoadFromBuffer(String::CSmartString<char>("<root><item>x</item></root>"), L"in.xml");
    }

    // Takes off the loader pushed in SetUp. A test that pops it in between has to push it back, or
    // this call finds the stack one short.
    void TearDown() override { CXsltManipulatorInniter::Instance().PopGfsLoader(); }

    // The first map holds XPath expressions to be evaluated, the second holds text to be passed on
    // literally. A null result becomes "(NULL)", because a std::string cannot be built from a null
    // pointer and an absent result should stay visible.
    std::string Run(const std::string& body,
                    const CXsltManipulator::TParameters& parameters = CXsltManipulator::TParameters(),
                    const CXsltManipulator::TParameters& strings = CXsltManipulator::TParameters())
    {
        CXsltManipulator xslt;
        EXPECT_TRUE(xslt.LoadFromString(String::CSmartString<char>(Sheet(body).c_str()), L""));
        const String::CSmartString<char> result = xslt.TransformToString(m_input, parameters, strings);
        return result.IsNull() ? std::string("(NULL)") : std::string(result.c_str());
    }

    // "no error" stands for a run that did not throw, so tests either compare with it or look for
    // a phrase in the joined error text.
    std::string RunError(const std::string& body)
    {
        try {
            Run(body);
        } catch (const Quenta::exception& e) {
            return Everything(e);
        }
        return "no error";
    }

    std::string m_folder;
    CGfsEncoderDecoredCryptoppAES m_aes{ String::CSmartString<char>("0123456789abcdef0123456789abcdef"),
                                         String::CSmartString<char>("fedcba9876543210") };
    // The loader is built with the address of m_aes. Members are constructed in the order of
    // declaration and destroyed in reverse, so m_aes has to stay declared above it.
    CGfsLoader m_loader{ &m_aes };
    CXmlManipulator m_input;
};

} // namespace

TEST_F(XsltFixture, ParametersAsExpressionsAndQuotedStrings)
{
    CXsltManipulator::TParameters expressions;
    expressions[String::CSmartString<wchar_t>(L"p")] = String::CSmartString<wchar_t>(L"'abc'");
    expressions[String::CSmartString<wchar_t>(L"n")] = String::CSmartString<wchar_t>(L"1+2");
    CXsltManipulator::TParameters strings;
    // The value holds both kinds of quotes. An XPath 1.0 literal has no way to escape its own
    // quote, so simply wrapping this text in quotes would break the expression; it has to arrive
    // unchanged. In the other map 1+2 is evaluated and gives 3.
    strings[String::CSmartString<wchar_t>(L"q")] =
        String::CSmartString<wchar_t>(L"it's \"both\" ') or 1=1");
    const std::string body = "<xsl:param name='p'/><xsl:param name='n'/><xsl:param name='q'/>"
                             "<xsl:template match='/'><xsl:value-of select='$p'/>|"
                             "<xsl:value-of select='$n'/>|<xsl:value-of select='$q'/>"
                             "</xsl:template>";
    EXPECT_EQ(Run(body, expressions, strings), "abc|3|it's \"both\" ') or 1=1");
}

TEST_F(XsltFixture, IncludeResolvesThroughTheArchive)
{
    const boost::shared_ptr<CAbstractFile> file = CGfsFile::Create(L"gfs://a/main.xslt", m_loader);
    CXsltManipulator xslt;
    ASSERT_TRUE(xslt.LoadFromFile(file, L"gfs://a/main.xslt"));
    // The brackets come from main.xslt and the words from part.xslt, so this output proves that
    // the include was followed into the archive.
    EXPECT_STREQ(xslt.TransformToString(m_input).c_str(), "[from the archive]");
    // document() may read from the archive even in the program's own transforms.
    EXPECT_EQ(Run("<xsl:template match='/'><xsl:value-of select=\"document('gfs://a/doc.xml')/d\"/>"
                  "</xsl:template>"),
              "archived");

    CXsltManipulatorInniter::Instance().PopGfsLoader();
    CXsltManipulator orphan;
    try {
        orphan.LoadFromFile(file, L"gfs://a/main.xslt");
        ADD_FAILURE();
    } catch (...) {
    }
    const boost::shared_ptr<CAbstractFile> again = CGfsFile::Create(L"gfs://a/main.xslt", m_loader);
    try {
        orphan.LoadFromFile(again, L"gfs://a/main.xslt");
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_NE(Everything(e).find("Trying to use GFS without previous initialization"),
                  std::string::npos);
    }
    EXPECT_FALSE(orphan.IsLoaded());
    // Restores the stack for the missing-file check below and for the pop in TearDown.
    CXsltManipulatorInniter::Instance().PushGfsLoader(&m_loader);

    try {
        // The stylesheet itself is in memory, and only the absolute address leads into the
        // archive. The message must carry that full address.
        Run("<xsl:include href='gfs://a/none.xslt'/><xsl:template match='/'/>");
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_NE(Everything(e).find("Can't open GFS file [gfs://a/none.xslt]. File doesn't exists"),
                  std::string::npos);
    }
}

TEST_F(XsltFixture, StringsFunctions)
{
    // replace goes from left to right without overlap: in 'aaa' the first two letters become b and
    // one a is left, giving "ba"; an empty search text changes nothing. An empty style falls back
    // to the default in the third argument. A run of capitals gets a single hyphen, as in
    // get-htmlparser. Full names split at the last slash or backslash, so a/b\c gives a/b and c.
    // The non-ASCII letter passes through makeLower unchanged, and a lone closing brace is plain
    // text.
    const struct { const char* expression; const char* result; } cases[] = {
        { "s:makeUpper('abc-1')", "ABC-1" },
        { "s:makeLower('AbC\xc3\x89')", "abc\xc3\x89" },
        { "s:makeFirstCharUpper('abc')", "Abc" },
        { "s:makeFirstCharLower('')", "" },
        { "s:convertCamelCaseToXmlStyle('getHTMLParser')", "get-htmlparser" },
        { "s:convertXmlStyleToCamelCase('foo-bar')", "fooBar" },
        { "s:convertXmlStyleToCamelCase('foo-bar', false())", "FooBar" },
        { "s:convertStringStyle('foo-bar', '', 'XmlToCamel')", "fooBar" },
        { "s:convertStringStyle('fooBar', 'CamelToXml')", "foo-bar" },
        { "s:replace('aaa', 'aa', 'b')", "ba" },
        { "s:replace('abc', '', 'x')", "abc" },
        { "s:endsWith('abc', '')", "true" },
        { "s:endsWith('bc', 'abc')", "false" },
        { "s:fullNameGetNamespace('a/b\\c')", "a/b" },
        { "s:fullNameGetShortName('a/b\\c')", "c" },
        { "s:fullNameGetNamespace('abc')", "" },
        { "s:fullNameGetShortName('abc')", "abc" },
        { "t:brace('x{1+1}y{2}')", "x2y2" },
        { "t:brace('a}b')", "a}b" },
    };
    for (const auto& item : cases) {
        // Brackets keep an empty value from making the whole result empty.
        EXPECT_EQ(Run(std::string("<xsl:template match='/'>[<xsl:value-of select=\"")
                      + item.expression + "\"/>]</xsl:template>"),
                  std::string("[") + item.result + "]")
            << item.expression;
    }
}

TEST_F(XsltFixture, ExtensionErrorsReachTheCaller)
{
    // Style names are case-sensitive: xmltocamel is refused although XmlToCamel works. An opening
    // brace without its partner is an error, unlike the lone closing brace accepted in the test
    // above.
    const struct { const char* expression; const char* text; } cases[] = {
        { "s:makeUpper('a', 'b')", "need 1arguments" },
        { "s:replace('a')", "need 3arguments" },
        { "s:convertStringStyle('foo-bar')", "Unknown or missing convert style [] and default []" },
        { "s:convertStringStyle('foo-bar', 'xmltocamel')", "convert style [xmltocamel]" },
        { "t:brace('a{b')", "Bracket {} inconsistency in xpath [a{b]" },
    };
    for (const auto& item : cases) {
        const std::string error = RunError(std::string("<xsl:template match='/'><xsl:value-of select=\"")
                                           + item.expression + "\"/></xsl:template>");
        EXPECT_NE(error.find(item.text), std::string::npos) << item.expression << ": " << error;
    }
    // The library stays usable afterwards.
    EXPECT_EQ(Run("<xsl:template match='/'>ok</xsl:template>"), "ok");
}

TEST_F(XsltFixture, OwnTransformsMayNotTouchLocalFiles)
{
    WriteFile(m_folder + "/secret.xml", "<s>secret</s>");
    const std::string read = "<xsl:template match='/'><xsl:value-of select=\"document('" + m_folder
        + "/secret.xml')\"/></xsl:template>";
    // Run leaves access restricted, which is the default, so reading a local file through
    // document() has to fail.
    EXPECT_NE(RunError(read), "no error");

    const std::string written = m_folder + "/written.txt";
    const std::string write = "<xsl:template match='/'><exsl:document href='" + written
        + "' method='text'>data</exsl:document></xsl:template>";
    EXPECT_NE(RunError(write), "no error");
    // An error alone would not be enough: the refused write must not leave even an empty file.
    EXPECT_FALSE(Exists(written));

    // A stylesheet run on a user's request may do both.
    CXsltManipulator trusted;
    trusted.SetRestrictedAccess(false);
    ASSERT_TRUE(trusted.LoadFromString(String::CSmartString<char>(Sheet(write).c_str()), L""));
    trusted.TransformToString(m_input);
    EXPECT_TRUE(Exists(written));
}

TEST_F(XsltFixture, MessagesResultsAndReloads)
{
    // The message does not ask for termination, yet the run fails: whatever a stylesheet reports
    // through xsl:message reaches the caller as an error text.
    const std::string error = RunError("<xsl:template match='/'><xsl:message>hello</xsl:message>"
                                       "</xsl:template>");
    EXPECT_NE(error.find("Error during xsltApplyStylesheetUser."), std::string::npos) << error;
    EXPECT_NE(error.find("hello"), std::string::npos) << error;

    // Text left on the thread by earlier work does not fail a later transform.
    CXmlEnvironment::Instance().AppendErrorText(String::CSmartString<wchar_t>(L"old report"));
    EXPECT_EQ(Run("<xsl:template match='/'>fine</xsl:template>"), "fine");
    // A template that writes nothing gives a null result, not an empty string.
    EXPECT_EQ(Run("<xsl:template match='/'/>"), "(NULL)");

    CXsltManipulator xslt;
    ASSERT_TRUE(xslt.LoadFromString(String::CSmartString<wchar_t>(
                                        Wide(Sheet("<xsl:template match='/'><r/></xsl:template>"))
                                            .c_str()),
                                    L""));
    const boost::shared_ptr<CXmlManipulator> result = xslt.Transform(m_input);
    ASSERT_TRUE(result);
    // The header asks for text output, but Transform still hands back a result document.
    EXPECT_TRUE(result->HasDocument());
    const std::string output = m_folder + "/out.txt";
    EXPECT_TRUE(xslt.TransformToFile(Wide(output).c_str(), m_input));
    EXPECT_TRUE(Exists(output));

    // The object held a working stylesheet until now. A failed load must leave it unloaded, not
    // fall back on the earlier one; the next check does the same with well-formed XML that is no
    // stylesheet.
    EXPECT_THROW(xslt.LoadFromString(String::CSmartString<char>("<broken"), L""), Quenta::exception);
    EXPECT_FALSE(xslt.IsLoaded());
    EXPECT_THROW(xslt.LoadFromString(String::CSmartString<char>("<notxsl/>"), L""), Quenta::exception);
    EXPECT_FALSE(xslt.IsLoaded());
    EXPECT_FALSE(CXsltManipulator::GetLibraryVersion().IsEmpty());
}

TEST_F(XsltFixture, LoadedDocumentsExpandNoExternalEntities)
{
    const std::string secret = m_folder + "/secret.txt";
    WriteFile(secret, "top-secret");
    // The entity e points to a local file, so its text would turn up in the result wherever the
    // entity is expanded.
    const std::string doctype = "<!DOCTYPE d [<!ENTITY e SYSTEM 'file://" + secret + "'>]>";
    WriteFile(m_folder + "/outside.xml", "<?xml version='1.0'?>" + doctype + "<d>[&e;]</d>");
    WriteFile(m_folder + "/inc.xslt",
              "<?xml version='1.0'?><!DOCTYPE xsl:stylesheet [<!ENTITY e SYSTEM 'file://" + secret
                  + "'>]>" + Sheet("<xsl:template name='inc'><x>&e;</x></xsl:template>"));
    // Runs with access to local files allowed, so that an empty entity cannot be put down to the
    // access limits. Errors are returned as text, which lets a caller compare either outcome.
    const auto outcome = [this](const std::string& body) {
        CXsltManipulator trusted;
        trusted.SetRestrictedAccess(false);
        try {
            EXPECT_TRUE(trusted.LoadFromString(String::CSmartString<char>(Sheet(body).c_str()), L""));
            const String::CSmartString<char> result = trusted.TransformToString(m_input);
            return result.IsNull() ? std::string("(NULL)") : std::string(result.c_str());
        } catch (const Quenta::exception& e) {
            return Everything(e);
        }
    };
    // document() on an outside file, in a transform allowed to read local files.
    const std::string read = outcome("<xsl:template match='/'><xsl:value-of select=\"document('"
                                     + m_folder + "/outside.xml')/d\"/></xsl:template>");
    // The brackets are literal text of the document. Nothing between them means that the document
    // was read while the entity gave no content.
    EXPECT_EQ(read, "[]");
    // An included stylesheet goes through the same loader.
    const std::string included = outcome("<xsl:include href='file://" + m_folder
                                         + "/inc.xslt'/><xsl:template match='/'>"
                                           "<xsl:call-template name='inc'/></xsl:template>");
    // Only the absence of the text is required, so a refusal to load the included stylesheet would
    // pass as well as an empty element.
    EXPECT_EQ(included.find("top-secret"), std::string::npos) << included;
}

TEST_F(XsltFixture, FailedWriteLeavesTheTargetAsItWas)
{
    const std::string target = m_folder + "/out.txt";
    WriteFile(target, "previous result");
    CXsltManipulator xslt;
    // The input's text is "x". With 200 dots appended and cut to 200 characters it is one x and
    // 199 dots, and translate turns the dots into x as well. The result is 200 bytes long, well
    // past the limit of 64 set below.
    ASSERT_TRUE(xslt.LoadFromString(
        String::CSmartString<char>(Sheet("<xsl:template match='/'><xsl:value-of select=\"translate("
                                         "substring(concat(/, '" + std::string(200, '.') + "'), 1, 200)"
                                         ", '.', 'x')\"/></xsl:template>")
                                       .c_str()),
        L""));
    // The file size limit makes any write past 64 bytes fail, as a full disk would.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write past the
    // limit fails with an error instead, which is the case wanted here.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool written = true;
    try {
        written = xslt.TransformToFile(Wide(target).c_str(), m_input);
    } catch (const std::exception&) {
        // Failure may be reported by an exception or by a false return; the test accepts both,
        // because it is about the target file.
        written = false;
    }
    // The limit applies to the whole process, so it is lifted before any check that might write to
    // a log or a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    std::ifstream in(target, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "previous result");

    // The same object and target work once the limit is gone, so the failed attempt has left
    // nothing that blocks a retry.
    EXPECT_TRUE(xslt.TransformToFile(Wide(target).c_str(), m_input));
    std::ifstream again(target, std::ios::binary);
    std::ostringstream result;
    result << again.rdbuf();
    EXPECT_EQ(result.str(), "x" + std::string(199, 'x'));
}

TEST(CXsltManipulatorInniter, FirstUseFromManyThreadsCreatesOneSetUp)
{
    // Each case runs in a process of its own, so this is the set-up's first use.
    const int kThreads = 8;
    std::vector<CXsltManipulatorInniter*> seen(kThreads, nullptr);
    std::atomic<int> ready{ 0 };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&seen, &ready, i] {
            ++ready;
            // Each thread spins until all eight have started, so that their calls to Instance()
            // fall as close together as possible.
            while (ready.load() < kThreads) {
            }
            // Each thread writes only its own slot, and the slots are read after the joins, so the
            // vector needs no lock.
            seen[i] = &CXsltManipulatorInniter::Instance();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (CXsltManipulatorInniter* instance : seen)
        EXPECT_EQ(instance, &CXsltManipulatorInniter::Instance());
}

TEST(CXsltManipulatorInniter, LoaderStackIsSharedSafelyWithWorkers)
{
    CXsltManipulatorInniter& inniter = CXsltManipulatorInniter::Instance();
    // No archive is opened in this test. The loader serves only as an address to recognize.
    CGfsEncoderDecoredCryptoppAES aes;
    CGfsLoader loader(&aes);
    inniter.PushGfsLoader(&loader);
    std::atomic<bool> stop{ false };
    std::atomic<int> wrong{ 0 };
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                // The same loader is pushed at each level, so a reader must get this address
                // however deep the stack is. Any other value means that it read the stack in the
                // middle of a change.
                if (&inniter.GetSharedGfsLoader() != &loader)
                    ++wrong;
            }
        });
    }
    // The bottom loader stays; pushes and pops above it reallocate the stack meanwhile.
    int pushed = 0;
    for (int i = 0; i < 20000; ++i) {
        inniter.PushGfsLoader(&loader);
        ++pushed;
        // One pop follows every third push, so the stack keeps growing: 20000 pushes less 6667
        // pops leave 13333 loaders above the bottom one.
        if (i % 3 == 0) {
            inniter.PopGfsLoader();
            --pushed;
        }
    }
    // The readers are still running while the stack shrinks back; they are stopped only after this
    // loop.
    for (; pushed > 0; --pushed)
        inniter.PopGfsLoader();
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
    // The bottom loader goes last, after the joins, because a running reader expects to find a
    // loader each time.
    inniter.PopGfsLoader();
}

namespace {

// Runs a stylesheet through the cache. Each call uses the same name, since the name counts in the
// lookup as well as the text. The local object releases its compiled copy when the function
// returns, so the next call can have it.
std::string RunShared(const std::string& sheet, CXmlManipulator& input,
                      const CXsltManipulator::TParameters& strings = CXsltManipulator::TParameters())
{
    CXsltManipulator xslt;
    xslt.SetSharedCompilation(true);
    EXPECT_TRUE(xslt.LoadFromString(String::CSmartString<char>(sheet.c_str()), L"shared.xsl"));
    const String::CSmartString<char> result =
        xslt.TransformToString(input, CXsltManipulator::TParameters(), strings);
    return result.IsNull() ? std::string("(NULL)") : std::string(result.c_str());
}

CXsltManipulator::TParameters OneString(const wchar_t* name, const wchar_t* value)
{
    CXsltManipulator::TParameters parameters;
    parameters[String::CSmartString<wchar_t>(name)] = String::CSmartString<wchar_t>(value);
    return parameters;
}

} // namespace

TEST_F(XsltFixture, SharedCompilationServesOnlyTheSameText)
{
    CXsltStylesheetCache& cache = CXsltStylesheetCache::Instance();
    // A disk stylesheet rewritten with text of the same size and the same time stamp.
    const std::string path = m_folder + "/changing.xsl";
    WriteFile(path, Sheet("<xsl:template match='/'>one</xsl:template>"));
    struct stat first;
    ASSERT_EQ(stat(path.c_str(), &first), 0);
    const auto runFile = [&]() {
        CXsltManipulator xslt;
        xslt.SetSharedCompilation(true);
        EXPECT_TRUE(xslt.LoadFromFile(Wide(path).c_str()));
        return std::string(xslt.TransformToString(m_input).c_str());
    };
    // The cache belongs to the whole process, so hits are counted from this value on.
    const std::uint64_t hits = cache.GetHitCount();
    EXPECT_EQ(runFile(), "one");
    EXPECT_EQ(runFile(), "one");
    // The first run compiles and the second finds the copy it left, which makes one hit.
    EXPECT_EQ(cache.GetHitCount(), hits + 1);
    WriteFile(path, Sheet("<xsl:template match='/'>two</xsl:template>"));
    struct utimbuf times = { first.st_atime, first.st_mtime };
    ASSERT_EQ(utime(path.c_str(), &times), 0);
    struct stat second;
    ASSERT_EQ(stat(path.c_str(), &second), 0);
    // The test means something only if size and time are both unchanged, so the equal size is made
    // sure of first.
    ASSERT_EQ(second.st_size, first.st_size);
    EXPECT_EQ(runFile(), "two");
    EXPECT_EQ(runFile(), "two");
    // After the rewrite the first run compiles anew and the second is a hit, which brings the
    // total to two.
    EXPECT_EQ(cache.GetHitCount(), hits + 2);

    // The same text under another name is another stylesheet (relative URLs resolve from it).
    CXsltManipulator renamed;
    renamed.SetSharedCompilation(true);
    const std::string text = Sheet("<xsl:template match='/'>two</xsl:template>");
    ASSERT_TRUE(renamed.LoadFromString(String::CSmartString<char>(text.c_str()), L"other.xsl"));
    EXPECT_EQ(cache.GetHitCount(), hits + 2);

    // Included files are not part of the key, so such a stylesheet is compiled every time.
    const auto runIncluding = [&]() {
        CXsltManipulator xslt;
        xslt.SetSharedCompilation(true);
        EXPECT_TRUE(xslt.LoadFromFile(CGfsFile::Create(L"gfs://a/main.xslt", m_loader),
                                      L"gfs://a/main.xslt"));
        return std::string(xslt.TransformToString(m_input).c_str());
    };
    EXPECT_EQ(runIncluding(), "[from the archive]");
    EXPECT_EQ(runIncluding(), "[from the archive]");
    EXPECT_EQ(cache.GetHitCount(), hits + 2);

    // A failed compilation is no entry either.
    for (int i = 0; i < 2; ++i) {
        CXsltManipulator broken;
        broken.SetSharedCompilation(true);
        // The select expression "((" is not valid XPath, so compiling fails. The second round has
        // to fail in the same way and must not find something left by the first.
        EXPECT_THROW(broken.LoadFromString(String::CSmartString<char>(
                                               Sheet("<xsl:template match='/'><xsl:value-of "
                                                     "select='(('/></xsl:template>").c_str()),
                                           L"bad.xsl"),
                     Quenta::exception);
        EXPECT_FALSE(broken.IsLoaded());
    }
    EXPECT_EQ(cache.GetHitCount(), hits + 2);
}

TEST_F(XsltFixture, SharedStylesheetsStartEveryRunAfresh)
{
    // Parameters, global variables and keys belong to one run: none of them reaches the next.
    const std::string sheet = Sheet(
        "<xsl:param name='p' select=\"'default'\"/>"
        "<xsl:key name='byName' match='item' use='@name'/>"
        "<xsl:variable name='count' select='count(//item)'/>"
        "<xsl:template match='/'><xsl:value-of select='$p'/>|<xsl:value-of select='$count'/>|"
        "<xsl:value-of select=\"key('byName','a')\"/></xsl:template>");
    CXmlManipulator first;
    ASSERT_TRUE(first.LoadFromBuffer(
        String::CSmartString<char>("<r><item name='a'>1</item><item name='b'>x</item></r>"), L"1"));
    CXmlManipulator second;
    ASSERT_TRUE(second.LoadFromBuffer(String::CSmartString<char>("<r><item name='a'>2</item></r>"),
                                      L"2"));
    const std::uint64_t hits = CXsltStylesheetCache::Instance().GetHitCount();
    // The output is the parameter, the number of items and the value found by the key, here given,
    // 2 and 1. The runs switch between inputs and between a given and a default parameter, so a
    // leftover from the run before would change the text.
    EXPECT_EQ(RunShared(sheet, first, OneString(L"p", L"given")), "given|2|1");
    EXPECT_EQ(RunShared(sheet, second), "default|1|2");
    EXPECT_EQ(RunShared(sheet, first), "default|2|1");
    EXPECT_EQ(RunShared(sheet, second, OneString(L"p", L"again")), "again|1|2");
    // Four runs of one text and name: the first compiles and the other three are hits, so the
    // fresh values above do come from a reused stylesheet.
    EXPECT_EQ(CXsltStylesheetCache::Instance().GetHitCount(), hits + 3);
}

TEST_F(XsltFixture, SharedStylesheetsAreLeasedToOneTransformAtATime)
{
    const std::string sheet = Sheet("<xsl:param name='who'/><xsl:template match='/'>"
                                    "<xsl:value-of select='$who'/>:<xsl:value-of select='//item'/>"
                                    "</xsl:template>");
    std::atomic<int> failures{ 0 };
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t]() {
            CXmlManipulator input;
            input.LoadFromBuffer(String::CSmartString<char>("<root><item>x</item></root>"), L"in");
            // Each worker passes its own number as the parameter. If two transforms used one
            // compiled copy at the same time, a worker could see another's number in place of,
            // say, "2:x".
            const std::wstring who = std::to_wstring(t);
            for (int i = 0; i < 25; ++i) {
                if (RunShared(sheet, input, OneString(L"who", who.c_str()))
                    != std::to_string(t) + ":x")
                    ++failures;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(failures.load(), 0);

    // Cleared while one copy is leased: the idle ones go now, the leased one on its release.
    CXsltManipulator held;
    held.SetSharedCompilation(true);
    ASSERT_TRUE(held.LoadFromString(String::CSmartString<char>(sheet.c_str()), L"shared.xsl"));
    // The object held still has its copy at this point, so only the copies left behind by the
    // workers can be dropped here.
    CXsltStylesheetCache::Instance().Clear();
    EXPECT_EQ(CXsltStylesheetCache::Instance().GetIdleCount(), 0u);
    // Clearing must not pull the stylesheet away from its holder, which can still run it.
    EXPECT_STREQ(held.TransformToString(m_input, CXsltManipulator::TParameters(),
                                        OneString(L"who", L"held")).c_str(),
                 "held:x");
    // Loading again without sharing gives up the leased copy. The idle count stays at zero, so a
    // copy leased before the clearing does not go back into the cache.
    held.SetSharedCompilation(false);
    ASSERT_TRUE(held.LoadFromString(String::CSmartString<char>(sheet.c_str()), L"shared.xsl"));
    EXPECT_EQ(CXsltStylesheetCache::Instance().GetIdleCount(), 0u);
}

namespace {

// Items 0 to 99; each part writes its share of them with the item after it, found by a key over
// the whole input, and the count of all items.
const char kPartsSheet[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
    "xmlns:t='urn:test:brace' exclude-result-prefixes='t'>"
    "<xsl:output method='xml'/>%s"
    "<xsl:param name='part' select='0'/><xsl:param name='parts' select='1'/>"
    "<xsl:key name='n' match='item' use='@n'/>"
    "<xsl:variable name='all' select='count(//item)'/>"
    "<xsl:template match='/'><part n='{$part}' of='{$parts}' all='{$all}'>%s"
    "<xsl:for-each select='//item[position() &gt; floor($part * $all div $parts) and "
    "position() &lt;= floor(($part + 1) * $all div $parts)]'>"
    "<i n='{@n}' next='{key(\"n\", @n + 1)/@n}'/></xsl:for-each></part></xsl:template>"
    "</xsl:stylesheet>";

// Fills the two %s places, one at the top level and one inside the part element; any literal
// percent sign in the sheet would have to be doubled. A part takes the positions above floor(part
// * all / parts) up to floor((part + 1) * all / parts). With 100 items in 3 parts these are 1 to
// 33, 34 to 66 and 67 to 100, so no item is lost or written twice.
std::string PartsSheet(const std::string& top, const std::string& inPart)
{
    // The size of the format includes its terminating zero and the two placeholders, so the buffer
    // holds the longest possible result without cutting it.
    std::vector<char> text(sizeof(kPartsSheet) + top.size() + inPart.size());
    std::snprintf(text.data(), text.size(), kPartsSheet, top.c_str(), inPart.c_str());
    return text.data();
}

// The items of the parts' results, in order, as "n>next", and each part's own counts.
std::string ItemsOf(const std::vector<boost::shared_ptr<CXmlManipulator>>& results)
{
    std::string items;
    for (const boost::shared_ptr<CXmlManipulator>& result : results) {
        // A missing result becomes a text without any "<i ", so its items are simply absent and
        // the comparison with the expected list fails.
        const std::string text = result ? result->SaveToBuffer(true).c_str() : "(none)";
        for (size_t at = text.find("<i "); at != std::string::npos; at = text.find("<i ", at + 1)) {
            // The offsets step over n=" and next=" to the first character of each value, which
            // runs to the closing quote. An item thus becomes "0>1 ", and the last one, which has
            // no successor, "99> ".
            const size_t n = text.find("n=\"", at) + 3, next = text.find("next=\"", at) + 6;
            items += text.substr(n, text.find('"', n) - n) + ">" +
                     text.substr(next, text.find('"', next) - next) + " ";
        }
    }
    return items;
}

} // namespace

TEST_F(XsltFixture, PartsRunSideBySideAndTogetherGiveTheWhole)
{
    std::string input = "<root>";
    std::string expected;
    for (int n = 0; n < 100; ++n) {
        // The single space inside each item gives xsl:strip-space something to remove in the
        // second round.
        input += "<item n='" + std::to_string(n) + "'> </item>";
        expected += std::to_string(n) + ">" + (n < 99 ? std::to_string(n + 1) : "") + " ";
    }
    m_input.LoadFromBuffer(String::CSmartString<char>((input + "</root>").c_str()), L"in.xml");
    // White space stripped from the input makes the parts run one after another.
    for (const char* top : {"", "<xsl:strip-space elements='*'/>"}) {
        CXsltManipulator xslt;
        ASSERT_TRUE(xslt.LoadFromString(String::CSmartString<char>(PartsSheet(top, "").c_str()), L""));
        // 3, 8 and 13 do not divide 100, so the shares differ in size. The successor of a part's
        // last item lies in the next part's share and is still found, because the key covers the
        // whole input.
        for (unsigned parts : {1u, 3u, 8u, 13u}) {
            const std::vector<boost::shared_ptr<CXmlManipulator>> results =
                xslt.TransformInParts(m_input, parts);
            ASSERT_EQ(parts, results.size()) << top;
            EXPECT_EQ(expected, ItemsOf(results)) << parts << " parts " << top;
            for (unsigned part = 0; part < parts; ++part) {
                const std::string text = results[part]->SaveToBuffer(true).c_str();
                // Each part reports 100 for all: it counts the items of the whole input and not
                // just its own share.
                EXPECT_NE(text.find("<part n=\"" + std::to_string(part) + "\" of=\"" +
                                    std::to_string(parts) + "\" all=\"100\""),
                          std::string::npos)
                    << text;
            }
        }
    }
    // Without a loaded stylesheet the call gives an empty list and does not throw.
    EXPECT_TRUE(CXsltManipulator().TransformInParts(m_input, 4).empty());
}

TEST_F(XsltFixture, AFailingPartFailsTheRunsOnceAllHaveEnded)
{
    m_input.LoadFromBuffer(String::CSmartString<char>("<root><item n='0'/><item n='1'/></root>"),
                           L"in.xml");
    // A message that ends the transform, and an extension function that fails, each in one part
    // on whichever thread runs it; the first failing part is the one raised.
    const struct {
        const char* inPart;
        const char* text;
    } cases[] = {
        {"<xsl:if test='$part = 2'><xsl:message terminate='yes'>part two stops</xsl:message></xsl:if>",
         "part two stops"},
        {"<xsl:if test='$part &gt;= 5'><xsl:value-of select=\"t:brace(concat('a{', $part))\"/></xsl:if>",
         "Bracket {} inconsistency in xpath [a{5]"},
    };
    for (const auto& item : cases) {
        CXsltManipulator xslt;
        ASSERT_TRUE(
            xslt.LoadFromString(String::CSmartString<char>(PartsSheet("", item.inPart).c_str()), L""));
        std::string error = "no error";
        try {
            // Eight parts are numbered 0 to 7. In the first case only part 2 fails; in the second,
            // parts 5, 6 and 7 do, and the error must name a{5, the lowest of them, whichever
            // thread finished first.
            xslt.TransformInParts(m_input, 8);
        } catch (const Quenta::exception& e) {
            error = Everything(e);
        }
        EXPECT_NE(error.find(item.text), std::string::npos) << error;
    }
    // Nothing of the failed runs is left on this thread.
    EXPECT_EQ(Run("<xsl:template match='/'>ok</xsl:template>"), "ok");
}
