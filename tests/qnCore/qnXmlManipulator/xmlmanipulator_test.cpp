/*
 * Runs CXmlManipulator and CXmlEnvironment against libxml2 and checks loading, error reports,
 * saving, validation and the moving, lending and freeing of trees. Small helpers turn names into
 * wide paths and pull the header and trace out of a Quenta::exception. Parser errors and collected
 * text wait in a state held per thread until they are raised, so tests that leave something
 * pending clear it before they end. The later tests mostly reach one document by two roads, such
 * as a move and a copy, or a tree taken as read and a real read, and compare the saved bytes or a
 * dump of the nodes. Files go below the test's temporary home or come from the data folder, and
 * sources must be written and closed before a load opens them.
 */
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlenvironment.h>
#include <qnCore/qnXmlManipulator/xmlnamespace.h>
#include <qnCore/qnXmlManipulator/xmlnodedump.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/diskfile.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <boost/filesystem.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <atomic>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

using Quenta::CXmlManipulator;
using Quenta::CXmlElement;
typedef String::CSmartString<wchar_t> WString;

namespace {

// Widens byte by byte without decoding, so only ASCII text comes out right: the two bytes of a
// UTF-8 letter would become two wide characters. Paths made this way can be narrowed back the same
// way, which many tests below do to open a std::ofstream on the same file.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::wstring DataFile(const char* name)
{
    return Wide(TolviTest::DataDir() + "/qnXmlManipulator/" + name);
}

// Gives a path only and creates nothing. A test that needs the file writes it first, and the names
// are shared by the whole temporary home, so two tests that run together need different ones.
std::wstring TempFile(const char* name)
{
    return Wide(TolviTest::TempHome() + "/" + name);
}

// Copies the text into a std::wstring, so the result may be kept after the exception has gone, as
// the tests do that compare a trace outside the catch block.
std::wstring Trace(const Quenta::exception& e)
{
    return e.GetErrorTrace().c_str();
}

std::wstring Header(const Quenta::exception& e)
{
    // Boost finds the attached value by the exact error_info type, tag and value type together.
    // With another string type in place of WString the lookup would give null even though a header
    // is there.
    const WString* header =
        boost::get_error_info<boost::error_info<Quenta::tag_message_header, WString>>(e);
    // An exception without a header gives an empty text, so a comparison with the expected header
    // fails cleanly and no null pointer is read.
    return header != nullptr ? header->c_str() : L"";
}

} // namespace

TEST(CXmlManipulator, LoadsFileAndKeepsName)
{
    CXmlManipulator xml;
    const std::wstring path = DataFile("project.xml");
    ASSERT_TRUE(xml.LoadFromFile(path.c_str()));
    EXPECT_TRUE(xml.HasDocument());
    EXPECT_EQ(path, std::wstring(xml.GetFileName(true).c_str()));
    EXPECT_EQ(path, std::wstring(xml.GetFileName(false).c_str()));
    EXPECT_EQ(std::wstring(L"project"), xml.GetRootElement()->GetName().c_str());
}

// The manipulator first holds <keep/>, then is asked for a file that is absent or has no bytes.
// Both must raise before the old document is given up, so the root is still "keep" afterwards. For
// missing.xml the message reads "Error loading XML file [", the full path, then "], file not
// found".
TEST(CXmlManipulator, FileErrorsRaiseOwnMessagesAndKeepTheOldDocument)
{
    struct Case
    {
        const char* file;
        const wchar_t* header;
        const wchar_t* suffix;
    } cases[] = {
        {"missing.xml", L"File not found", L"], file not found"},
        {"empty.xml", L"File is empty", L"], file is empty"},
    };
    for (const Case& c : cases) {
        CXmlManipulator xml;
        ASSERT_TRUE(xml.LoadFromString(WString(L"<keep/>"), L"memory"));
        const std::wstring path = DataFile(c.file);
        try {
            xml.LoadFromFile(path.c_str());
            // FAIL records the failure and returns from the test instead of throwing, so the catch
            // below doesn't take it for the expected error. It also ends the loop, and the cases
            // that follow don't run.
            FAIL() << c.file;
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(std::wstring(c.header), Header(e));
            EXPECT_EQ(L"Error loading XML file [" + path + c.suffix,
                      std::wstring(e.GetErrorMessage().c_str()));
        }
        ASSERT_TRUE(xml.HasDocument()) << c.file;
        EXPECT_EQ(std::wstring(L"keep"), xml.GetRootElement()->GetName().c_str());
    }
}

TEST(CXmlManipulator, MalformedFileRaisesStructuredErrorWithDetail)
{
    CXmlManipulator xml;
    const std::wstring path = DataFile("malformed.xml");
    try {
        xml.LoadFromFile(path.c_str());
        FAIL();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(std::wstring(L"XmlManipulator error"), e.GetErrorMessage().c_str());
        EXPECT_EQ(std::wstring(L"Structured error handler"), Header(e));
        const std::wstring trace = Trace(e);
        // A position of 0 means the trace starts with this text. The searches below only ask that
        // a part is present, as the line number and the code belong to the parser's report and
        // aren't fixed here.
        EXPECT_EQ(0u, trace.find(L"XML Error Structured error handler\nMessage: "));
        EXPECT_NE(std::wstring::npos, trace.find(L"File: " + path + L"\n"));
        EXPECT_NE(std::wstring::npos, trace.find(L"\nLine: "));
        EXPECT_NE(std::wstring::npos, trace.find(L"Code: "));
        EXPECT_TRUE(trace.find(L"Level: FATAL\n") != std::wstring::npos ||
                    trace.find(L"Level: ERROR\n") != std::wstring::npos);
    }
    // Raising the error must also use it up. Were it still pending, a later check on this thread
    // would meet the error of a load that has already been reported.
    EXPECT_FALSE(CXmlManipulator::HasPendingXmlError());
}

TEST(CXmlManipulator, BufferErrorWithNullNameReportsNullFile)
{
    CXmlManipulator xml;
    // The end tag of a closes while b is still open, so the parse fails with no name to report.
    // The name then has to stay a null string, which is not the same as an empty one, and the
    // trace of the next failure writes it as "(NULL)".
    EXPECT_THROW(xml.LoadFromBuffer(String::CSmartString<char>("<a><b></a>"), nullptr), Quenta::exception);
    EXPECT_TRUE(xml.GetFileName(true).IsNull());
    try {
        xml.LoadFromBuffer(String::CSmartString<char>("<a>"), nullptr);
        FAIL();
    } catch (const Quenta::exception& e) {
        EXPECT_NE(std::wstring::npos, Trace(e).find(L"File: (NULL)\n"));
    }
}

TEST(CXmlManipulator, EmptyBufferFailsWithoutDocument)
{
    CXmlManipulator xml;
    // Both answers to an empty buffer are accepted, a return of false and an exception; what
    // counts is that no document results. The flag starts as true so that it has to be changed by
    // one of the two.
    bool loaded = true;
    try {
        loaded = xml.LoadFromBuffer(String::CSmartString<char>(""), L"empty");
    } catch (const Quenta::exception&) {
        loaded = false;
    }
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(xml.HasDocument());
}

TEST(CXmlManipulator, WarningDoesNotFailALoad)
{
    // A relative namespace URI draws a parser warning, not an error.
    CXmlManipulator xml;
    EXPECT_TRUE(xml.LoadFromString(WString(L"<a xmlns=\"relative/ns\"><b/></a>"), L"warn"));
    EXPECT_TRUE(xml.HasDocument());
    EXPECT_FALSE(CXmlManipulator::HasPendingXmlError());
}

TEST(CXmlManipulator, ExternalEntitiesAreNotLoaded)
{
    const std::wstring secret = TempFile("secret.txt");
    {
        // The inner block closes the stream, which puts the text on disk before the parser could
        // look for it. Otherwise the test might pass merely because the file was still empty.
        std::ofstream out(std::string(secret.begin(), secret.end()));
        out << "top-secret";
    }
    const std::string path(secret.begin(), secret.end());
    const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + path +
                             "\">]><a>&e;</a>";
    CXmlManipulator xml;
    // The load may refuse the document or keep it with the reference unresolved, and both are
    // right. The check after it therefore runs only when there is a document, and looks for the
    // file's text in the root.
    try {
        xml.LoadFromBuffer(String::CSmartString<char>(text.c_str()), L"entity");
    } catch (const Quenta::exception&) {
    }
    if (xml.HasDocument()) {
        EXPECT_EQ(std::wstring::npos, std::wstring(xml.GetRootElement()->GetText().c_str()).find(L"top-secret"));
    }
}

TEST(CXmlManipulator, ReadsRefuseWhatNoReadOfTheSavedTextGivesBack)
{
    // A document saved from this one carries no DTD, so a reference to a declared entity would
    // be undefined there; a text near the parser's lookahead limit fails there by what follows.
    const size_t limit = 8 * 1024 * 1024;
    const std::string bomb = "<!DOCTYPE a [<!ENTITY big '" + std::string(50 * 1024, 'x') +
                             "'>]>\n<a>" + [] {
                                 std::string refs;
                                 for (int i = 0; i < 50000; ++i)
                                     refs += "&big;";
                                 return refs;
                             }() + "</a>";
    // The limit is 8 * 1024 * 1024 = 8388608 bytes of one text as held in memory, in UTF-8. A text
    // of exactly that size loads and one byte more is refused with 8388609 in the message. In the
    // Latin-1 case 4194305 bytes in the file become twice as many, 8388610, so a check of the
    // file's size would miss it.
    const struct {
        const char* name;
        std::string text;
        const char* message;  // null where the read keeps the document
        int line;
    } cases[] = {
        {"entity in content", "<!DOCTYPE a [<!ENTITY e 'x'>]>\n<a>\n<b>[&e;]</b></a>",
         "Entity 'e' is not expanded", 3},
        {"entity in an attribute", "<!DOCTYPE a [<!ENTITY e 'x'>]>\n<a>\n\n<b v='&e;'/></a>",
         "Entity 'e' is not expanded", 4},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/hostname'>]><a>&e;</a>",
         "Entity 'e' is not expanded", 1},
        {"50,000 references to a 50 KB entity", bomb, "Entity 'big' is not expanded", 2},
        {"text over the limit", "<a>\n<b>" + std::string(limit + 1, 'y') + "</b><c/></a>",
         "A text holds 8388609 bytes, more than the limit of 8388608", 2},
        {"CDATA over the limit", "<a><![CDATA[" + std::string(limit + 1, 'y') + "]]></a>",
         "A text holds 8388609 bytes", 1},
        {"attribute over the limit", "<a v='" + std::string(limit + 1, 'y') + "'/>",
         "A text holds 8388609 bytes", 1},
        {"predefined entities and character references", "<a v='&amp;&#65;'>&lt;&#x42;</a>",
         nullptr, 0},
        {"a DTD that no reference uses", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>plain</a>", nullptr, 0},
        {"text at the limit", "<a>" + std::string(limit, 'y') + "</a>", nullptr, 0},
        // Each byte of Latin-1 above 0x7F takes two in UTF-8: the text outgrows its file.
        {"Latin-1 text that outgrows the limit",
         "<?xml version='1.0' encoding='ISO-8859-1'?><a>" + std::string(limit / 2 + 1, '\xE9') +
             "</a>",
         "A text holds 8388610 bytes", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CXmlManipulator xml;
        try {
            EXPECT_TRUE(xml.LoadFromMemory(c.text.data(), static_cast<int>(c.text.size()), L"in.xml"));
            // Reached only if the load didn't raise, so a case that expects a message fails here.
            // The catch block makes the opposite check.
            EXPECT_EQ(nullptr, c.message);
            EXPECT_TRUE(xml.HasDocument());
        } catch (const Quenta::exception& e) {
            // Has to be an ASSERT and to come first: it leaves the test when a case without a
            // message raises, and the lines below build a std::string from that pointer, which
            // must not be null.
            ASSERT_NE(nullptr, c.message) << Trace(e);
            EXPECT_EQ(std::wstring(L"XmlManipulator error"), e.GetErrorMessage().c_str());
            const std::wstring trace = Trace(e);
            EXPECT_NE(std::wstring::npos, trace.find(L"Message: " + Wide(c.message))) << trace;
            EXPECT_NE(std::wstring::npos, trace.find(L"File: in.xml\n")) << trace;
            EXPECT_NE(std::wstring::npos, trace.find(L"Line: " + std::to_wstring(c.line) + L"\n"))
                << trace;
            EXPECT_FALSE(xml.HasDocument());
        }
        EXPECT_FALSE(CXmlManipulator::HasPendingXmlError());
    }
    // The values that a read does keep.
    CXmlManipulator kept;
    ASSERT_TRUE(kept.LoadFromString(WString(L"<a v='&amp;&#65;'>&lt;&#x42;</a>"), L"kept"));
    // The predefined entity and the character reference are resolved by the read: &#x42; is 0x42,
    // the letter B, and &#65; in the attribute is the letter A.
    EXPECT_EQ(std::wstring(L"<B"), kept.GetValueByXPath(L"/a").c_str());
    EXPECT_EQ(std::wstring(L"&A"), kept.GetValueByXPath(L"/a/@v").c_str());
}

TEST(CXmlManipulator, PendingErrorsAndCollectedText)
{
    // With nothing pending the call does nothing, so callers may make it after an operation
    // without asking first.
    EXPECT_NO_THROW(CXmlManipulator::RaisePendingXmlError());
    // Text collected before an error goes into that error's detail, once.
    Quenta::CXmlEnvironment::Instance().AppendErrorText(WString(L"generic message"));
    // The first error takes the collected "generic message" into its detail. The second then
    // replaces the first altogether, so what is raised has the message "second" and a trace of
    // exactly "two", and the collected text goes with the error that held it.
    CXmlManipulator::SetPendingXmlError(L"first", L"one", nullptr);
    CXmlManipulator::SetPendingXmlError(L"second", L"two", nullptr);
    EXPECT_TRUE(CXmlManipulator::HasPendingXmlError());
    try {
        CXmlManipulator::RaisePendingXmlError();
        FAIL();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(std::wstring(L"second"), e.GetErrorMessage().c_str());
        EXPECT_EQ(std::wstring(L"two"), Trace(e));
    }
    EXPECT_NO_THROW(CXmlManipulator::RaisePendingXmlError());

    Quenta::CXmlEnvironment::Instance().AppendErrorText(WString(L"before"));
    CXmlManipulator::SetPendingXmlError(L"third", L"three", nullptr);
    Quenta::CXmlEnvironment::Instance().AppendErrorText(WString(L"after\n"));
    try {
        CXmlManipulator::RaisePendingXmlError();
        FAIL();
    } catch (const Quenta::exception& e) {
        // Shows the order of the parts: text added after the error was set comes first, then "->"
        // and the error's own detail, then the text that was collected before it. The raise also
        // empties the collection, as the check after the block shows.
        EXPECT_EQ(std::wstring(L"\nERR: after\n\n->three\nERR: before\n\n"), Trace(e));
    }
    EXPECT_TRUE(Quenta::CXmlEnvironment::Instance().TakeErrorText().IsEmpty());
}

// Two manipulators on one thread share the error state, so what the first leaves behind could come
// out of the second's load. The raw SetText makes libxml2 report an error although the call itself
// doesn't raise, and that report must not stay pending until b.xml is read.
TEST(CXmlManipulator, ErrorOfANonRaisingOperationFailsNoLaterLoad)
{
    CXmlManipulator first;
    ASSERT_TRUE(first.LoadFromString(WString(L"<a/>"), L"a.xml"));
    // A raw text with an unterminated entity reference: the library reports it, nothing raises.
    EXPECT_NO_THROW(first.GetRootElement()->SetText(WString(L"fish & chips"), false));
    EXPECT_FALSE(CXmlManipulator::HasPendingXmlError());
    CXmlManipulator second;
    EXPECT_NO_THROW(EXPECT_TRUE(second.LoadFromBuffer(String::CSmartString<char>("<fine/>"), L"b.xml")));
    EXPECT_TRUE(second.HasDocument());
}

TEST(CXmlManipulator, CollectedTextRidesOnNoUnrelatedError)
{
    // Loads a text whose element is never closed and gives back the trace of the error. If the
    // load should succeed it returns "loaded", which holds no "broken.xml", so the first search
    // after each call fails and not just the searches for what must be absent.
    const auto brokenLoadTrace = []() {
        CXmlManipulator broken;
        try {
            broken.LoadFromString(WString(L"<open>"), L"broken.xml");
        } catch (const Quenta::exception& e) {
            return Trace(e);
        }
        return std::wstring(L"loaded");
    };
    // A warning of one load stays with that load.
    CXmlManipulator warned;
    EXPECT_TRUE(warned.LoadFromString(WString(L"<a xmlns=\"relative/ns\"><b/></a>"), L"warn"));
    std::wstring trace = brokenLoadTrace();
    EXPECT_NE(std::wstring::npos, trace.find(L"broken.xml")) << trace;
    EXPECT_EQ(std::wstring::npos, trace.find(L"Warning")) << trace;
    EXPECT_EQ(std::wstring::npos, trace.find(L"relative/ns")) << trace;

    // Neither does an error or text left pending by earlier work.
    CXmlManipulator::SetPendingXmlError(L"stale", L"stale", nullptr);
    Quenta::CXmlEnvironment::Instance().AppendErrorText(WString(L"stale text"));
    trace = brokenLoadTrace();
    EXPECT_NE(std::wstring::npos, trace.find(L"broken.xml")) << trace;
    EXPECT_EQ(std::wstring::npos, trace.find(L"stale")) << trace;
    // The pending error and the collected text are two separate parts of the state and need a call
    // each. Both are emptied so that nothing this test put there is left on the thread.
    Quenta::CXmlEnvironment::Instance().ClearPendingException();
    Quenta::CXmlEnvironment::Instance().TakeErrorText();
}

TEST(CXmlManipulator, ErrorsStayOnTheirThread)
{
    CXmlManipulator::SetPendingXmlError(L"main", L"main", nullptr);
    // Starts as true so that the check fails if the worker never sets it. The join comes before
    // the read, which makes the worker's write visible here without a lock or an atomic.
    bool otherHadPending = true;
    std::thread worker([&]() {
        CXmlManipulator xml;
        otherHadPending = CXmlManipulator::HasPendingXmlError();
    });
    worker.join();
    EXPECT_FALSE(otherHadPending);
    // The main thread's error must have survived the other thread's work as well, so the worker
    // neither sees it nor clears it.
    EXPECT_TRUE(CXmlManipulator::HasPendingXmlError());
    Quenta::CXmlEnvironment::Instance().ClearPendingException();
}

TEST(CXmlManipulator, CreatesSavesAndCopies)
{
    CXmlManipulator xml;
    ASSERT_TRUE(xml.LoadFromString(WString(L"<old/>"), L"named"));
    ASSERT_TRUE(xml.CreateNewDocument(L"project"));
    // A new document replaces the tree but not the name: the manipulator is still called "named"
    // after the load that came before.
    EXPECT_EQ(std::wstring(L"named"), xml.GetFileName(true).c_str());
    const std::string saved = xml.SaveToBuffer().c_str();
    EXPECT_NE(std::string::npos, saved.find("<project/>"));
    EXPECT_EQ(0u, saved.find("<?xml version=\"1.0\"?>\n"));

    boost::shared_ptr<CXmlElement> module = xml.GetRootElement()->AddChildElement(L"module", WString(L"x"));
    // A manipulator can't be the source of its own new document, and the refusal leaves the tree
    // alone, so module may still be used in the next lines.
    EXPECT_FALSE(xml.CreateFromElement(xml, module));
    CXmlManipulator copy;
    ASSERT_TRUE(copy.CreateFromElement(xml, module));
    // The source is changed after the copy was made. The copy still says "x", so it has nodes of
    // its own and doesn't share those of the source.
    module->SetText(WString(L"changed"), true);
    EXPECT_EQ(std::wstring(L"x"), copy.GetRootElement()->GetText().c_str());

    // Nothing here creates the folders deep, er and folder, so the save has to make them itself
    // before it writes the file.
    const std::wstring target = TempFile("deep/er/folder/out.xml");
    ASSERT_TRUE(xml.SaveToFile(target.c_str()));
    CXmlManipulator reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(target.c_str()));
    EXPECT_EQ(std::wstring(L"changed"), reloaded.GetRootElement()->GetFirstChildElement()->GetText().c_str());

    CXmlManipulator none;
    // Without a document the buffer is a null string and the file save returns false. Neither
    // raises, so a caller has to look at the result.
    EXPECT_TRUE(none.SaveToBuffer().IsNull());
    EXPECT_FALSE(none.SaveToFile(target.c_str()));
}

TEST(CXmlManipulator, AppendElementCopy)
{
    CXmlManipulator source;
    ASSERT_TRUE(source.LoadFromString(WString(L"<s><a>1</a><b>2</b></s>"), L"source"));
    CXmlManipulator target;
    target.CreateNewDocument(L"t");
    boost::shared_ptr<CXmlElement> root = target.GetRootElement();
    // With false the element itself is copied, and the return value is that copy, s. With true
    // only its children are copied, here a and b, and the return value is the last of them. The
    // target's root thus gets s, a and b, three children.
    boost::shared_ptr<CXmlElement> added = target.AppendElementCopy(root, source.GetRootElement(), false);
    EXPECT_EQ(std::wstring(L"s"), added->GetName().c_str());
    added = target.AppendElementCopy(root, source.GetRootElement(), true);
    EXPECT_EQ(std::wstring(L"b"), added->GetName().c_str());
    EXPECT_EQ(3, root->GetChildElements()->GetCount());
    boost::shared_ptr<CXmlElement> leaf = source.GetRootElement()->GetFirstChildElement(L"a");
    // The element a holds a text and no element, so there is nothing to copy from it and the
    // result is an empty pointer.
    boost::shared_ptr<CXmlElement> emptyCopy =
        target.AppendElementCopy(root, source.GetRootElement()->GetFirstChildElement()->GetFirstChildElement(), true);
    EXPECT_FALSE(emptyCopy);
    (void)leaf;
}

TEST(CXmlManipulator, ValidatesAgainstSchema)
{
    const std::wstring xsd = DataFile("schema.xsd");
    CXmlManipulator good;
    ASSERT_TRUE(good.LoadFromString(WString(L"<config><value>1</value><value>2</value></config>"), L"good"));
    EXPECT_TRUE(good.ValidateWithSchemaFile(xsd.c_str()));

    CXmlManipulator bad;
    ASSERT_TRUE(bad.LoadFromString(WString(L"<config><value>x</value></config>"), L"bad"));
    // A document that doesn't fit the schema is reported by an exception, not by a return of
    // false, so a caller needs a try block to tell it from a valid one.
    EXPECT_THROW(bad.ValidateWithSchemaFile(xsd.c_str()), Quenta::exception);

    const std::wstring missing = DataFile("missing.xsd");
    try {
        // Uses the document that has just passed, so the schema's path is the only thing that can
        // fail. A schema file that isn't there gives the same message as an XML file that isn't
        // there.
        good.ValidateWithSchemaFile(missing.c_str());
        FAIL();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"Error loading XML file [" + missing + L"], file not found",
                  std::wstring(e.GetErrorMessage().c_str()));
    }
}

TEST(CXmlManipulator, LibraryVersionIsTheRuntimeOne)
{
    const std::string version = CXmlManipulator::GetLibraryVersion().c_str();
    EXPECT_EQ(0u, version.find("2."));
    // Two dots mean three parts, which is the readable dotted form. libxml2 also gives its version
    // as one packed number, and that would fail this check.
    EXPECT_EQ(2, std::count(version.begin(), version.end(), '.'));
}

TEST(CXmlManipulator, HtmlLoadersNeverRaise)
{
    // The HTML leaves both p elements and the html element open. The HTML parser repairs such
    // input, so the result is a document, and what it noted on the way must not stay pending.
    boost::shared_ptr<CXmlManipulator> html =
        CXmlManipulator::LoadHtmlBuffer(String::CSmartString<char>("<html><body><p>a<p>b</body>"));
    ASSERT_TRUE(html->HasDocument());
    EXPECT_FALSE(CXmlManipulator::HasPendingXmlError());
}

TEST(CXmlManipulator, LoadsFromOpenFilesOnly)
{
    const std::wstring path = DataFile("project.xml");
    boost::shared_ptr<Quenta::CAbstractFile> file(new Quenta::CMemoryMappedFile(path.c_str()));
    CXmlManipulator xml;
    // A null name makes the manipulator take the file's own path as the document's name, which the
    // next check compares.
    ASSERT_TRUE(xml.LoadFromAbstractFile(file, nullptr));
    EXPECT_EQ(path, std::wstring(xml.GetFileName(true).c_str()));
    EXPECT_EQ(2, xml.SelectElements(L"//entity")->GetCount());

    // Built without a path and so never opened. The refusal comes before the current document is
    // touched, and the one loaded above must still be there at the end.
    Quenta::CDiskFile closed;
    try {
        xml.LoadFromFile(closed, L"closed");
        FAIL();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(std::wstring(L"Can't load XmlManipulator from not opened AbstractFile"),
                  e.GetErrorMessage().c_str());
    }
    EXPECT_TRUE(xml.HasDocument());
}

TEST(CXmlEnvironment, FirstUseFromManyThreadsCreatesOneEnvironment)
{
    // Each case runs in a process of its own, so this is the environment's first use.
    const int kThreads = 8;
    std::vector<Quenta::CXmlEnvironment*> seen(kThreads, nullptr);
    // Works as a starting gate: a thread counts itself in and spins until all eight have done so.
    // The calls of Instance() then fall as close together as possible, which is what would show
    // two threads both creating the environment.
    std::atomic<int> ready{ 0 };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&seen, &ready, i] {
            ++ready;
            while (ready.load() < kThreads) {
            }
            // Each thread writes its own element of a vector sized beforehand, so no lock is
            // needed. The index is captured by value, because the loop variable goes on changing
            // while the threads run.
            seen[i] = &Quenta::CXmlEnvironment::Instance();
            CXmlManipulator xml;
            // Loads at once on the same thread, so the environment must be ready for use when
            // Instance() returns and not just exist.
            EXPECT_TRUE(xml.LoadFromString(WString(L"<a/>"), L"thread"));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (Quenta::CXmlEnvironment* environment : seen)
        EXPECT_EQ(environment, &Quenta::CXmlEnvironment::Instance());
}

TEST(CXmlManipulator, SavesOwnTemporaryFilesInPlaceAndOtherFilesByReplacing)
{
    CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(String::CSmartString<char>("<a><b>text</b></a>"), L"in.xml"));
    // The inode tells the two ways of saving apart. Writing into the existing file keeps its
    // number, while writing a new file and renaming it over the old one brings a new number. A
    // path that can't be looked up gives 0.
    const auto inode = [](const std::string& path) {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    Quenta::CTemporaryFile scratch(L"xml", L".xml");
    const std::string scratchPath = scratch.GetFileName().GetNativePath();
    const auto scratchInode = inode(scratchPath);
    ASSERT_TRUE(document.SaveToFile(scratch.GetFileName().c_str()));
    EXPECT_EQ(inode(scratchPath), scratchInode);

    const std::wstring target = TempFile("saved-by-replace.xml");
    // The first save creates the file. Only the second one finds a file to replace, so the number
    // is taken between the two.
    ASSERT_TRUE(document.SaveToFile(target.c_str()));
    const std::string targetPath(target.begin(), target.end());
    const auto targetInode = inode(targetPath);
    ASSERT_TRUE(document.SaveToFile(target.c_str()));
    EXPECT_NE(inode(targetPath), targetInode);

    // Both hold the same bytes, which load back to the same document.
    CXmlManipulator fromScratch;
    CXmlManipulator fromTarget;
    ASSERT_TRUE(fromScratch.LoadFromFile(scratch.GetFileName().c_str()));
    ASSERT_TRUE(fromTarget.LoadFromFile(target.c_str()));
    EXPECT_STREQ(fromScratch.SaveToBuffer().c_str(), fromTarget.SaveToBuffer().c_str());
    EXPECT_STREQ(fromScratch.SaveToBuffer().c_str(), document.SaveToBuffer().c_str());
}

TEST(CXmlManipulator, OwnTemporaryFilesLoadWhateverTheLengthOfTheirTexts)
{
    // A stylesheet may join the texts of many files into one longer than any read of an outside
    // file takes (the parser's own guard stops at 10,000,000 bytes).
    const std::string bytes = "<classes>" + std::string(12 * 1000 * 1000, 'y') + "</classes>";
    Quenta::CTemporaryFile own(L"xml", L".xml");
    const std::wstring outside = TempFile("long-text.xml");
    // Both files get the same bytes, so the difference in outcome can come only from whose file it
    // is. The text has 12,000,000 bytes, which is above the manipulator's own limit of 8388608 and
    // above the parser's 10,000,000, and the limits have to be lifted together for the temporary
    // file.
    for (const std::wstring& path : {std::wstring(own.GetFileName().c_str()), outside}) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the loads below.
        std::ofstream(std::string(path.begin(), path.end()), std::ios::binary) << bytes;
    }
    CXmlManipulator read;
    ASSERT_TRUE(read.LoadFromFile(own.GetFileName().c_str()));
    EXPECT_EQ(12 * 1000 * 1000, read.GetValueByXPath(L"/classes").GetLength());
    CXmlManipulator::CParserContext parser;
    CXmlManipulator reused;
    // The load through a kept parser context takes a separate call, and has to make the same
    // exception for the program's own temporary files.
    ASSERT_TRUE(reused.LoadFromFile(own.GetFileName().c_str(), parser));
    EXPECT_EQ(12 * 1000 * 1000, reused.GetValueByXPath(L"/classes").GetLength());

    CXmlManipulator refused;
    EXPECT_THROW(refused.LoadFromFile(outside.c_str()), Quenta::exception);
    EXPECT_FALSE(refused.HasDocument());
    EXPECT_FALSE(CXmlManipulator::HasPendingXmlError());
}

TEST(CXmlManipulator, OneParserContextLoadsFileAfterFileAsFreshLoadsWould)
{
    const std::wstring good = TempFile("context-good.xml");
    const std::wstring other = TempFile("context-other.xml");
    const std::wstring broken = TempFile("context-broken.xml");
    std::ofstream(std::string(good.begin(), good.end())) << "<a x='1'><b>text</b><b/></a>";
    std::ofstream(std::string(other.begin(), other.end())) << "<c xmlns='urn:c'><d>more</d></c>";
    std::ofstream(std::string(broken.begin(), broken.end())) << "<a><b></a>";
    // The measure for the shared parser: a load with nothing carried over from an earlier file,
    // saved back to text.
    const auto fresh = [](const std::wstring& path) {
        CXmlManipulator document;
        document.LoadFromFile(path.c_str());
        return std::string(document.SaveToBuffer().c_str());
    };
    std::wstring freshTrace;
    try {
        CXmlManipulator document;
        document.LoadFromFile(broken.c_str());
    } catch (const Quenta::exception& e) {
        freshTrace = Trace(e);
    }
    // Makes sure that there is a reference trace. If the broken file loaded without an error, two
    // empty texts would compare as equal below and prove nothing.
    ASSERT_FALSE(freshTrace.empty());
    // Declared outside the block, so it is still alive when the parser context has been destroyed.
    CXmlManipulator kept;
    {
        CXmlManipulator::CParserContext parser;
        // The second round loads the good file after the broken one and after one with another
        // default namespace. Anything the parser kept from them, such as an error, an open element
        // or a namespace, would show as a difference from the fresh load.
        for (int round = 0; round < 2; ++round) {
            CXmlManipulator first;
            ASSERT_TRUE(first.LoadFromFile(good.c_str(), parser));
            EXPECT_EQ(std::string(first.SaveToBuffer().c_str()), fresh(good));
            EXPECT_EQ(std::wstring(first.GetFileName().c_str()), good);
            CXmlManipulator failed;
            std::wstring trace;
            try {
                failed.LoadFromFile(broken.c_str(), parser);
            } catch (const Quenta::exception& e) {
                trace = Trace(e);
            }
            EXPECT_EQ(trace, freshTrace);
            EXPECT_FALSE(failed.HasDocument());
            CXmlManipulator second;
            ASSERT_TRUE(second.LoadFromFile(other.c_str(), parser));
            EXPECT_EQ(std::string(second.SaveToBuffer().c_str()), fresh(other));
        }
        ASSERT_TRUE(kept.LoadFromFile(other.c_str(), parser));
    }
    // The documents may outlive the context whose names they share.
    EXPECT_EQ(std::string(kept.SaveToBuffer().c_str()), fresh(other));
    // The elements are in the namespace urn:c, and a name without a prefix in XPath matches only
    // elements in no namespace. The test therefore goes by position with stars and not by /c/d.
    EXPECT_EQ(kept.GetValueByXPath(L"/*/*").c_str(), std::wstring(L"more"));
}

TEST(CXmlManipulator, MovedRootsSaveAsCopiesAndOutliveTheirSources)
{
    // Namespaces on and below the root, mixed content, comments, CDATA and escapes.
    const char* parts[] = {
        "<a xmlns='urn:a' xmlns:p='urn:p' p:x='1'>\n  <b p:y='&lt;2&gt;'>t &amp; u</b><!--c--></a>",
        "<c><d><![CDATA[<raw>]]></d>\n<e/><?pi data?></c>",
        "<f xmlns:q='urn:q'><q:g q:h='&#10;'/></f>"};
    std::vector<std::wstring> files;
    for (size_t i = 0; i < sizeof(parts) / sizeof(parts[0]); ++i) {
        files.push_back(TempFile(("move-part-" + std::to_string(i) + ".xml").c_str()));
        std::ofstream(std::string(files.back().begin(), files.back().end())) << parts[i];
    }
    CXmlManipulator copied;
    copied.CreateNewDocument(L"merged");
    CXmlManipulator moved;
    moved.CreateNewDocument(L"merged");
    {
        CXmlManipulator::CParserContext parser;
        for (const std::wstring& file : files) {
            CXmlManipulator source;
            ASSERT_TRUE(source.LoadFromFile(file.c_str(), parser));
            // The copy has to come before the move, since after the move the source has no root
            // left to copy from. Both targets receive the roots in the same order, so their saved
            // texts can be compared whole.
            copied.AppendElementCopy(copied.GetRootElement(), source.GetRootElement(), false);
            ASSERT_TRUE(moved.MoveRootElementFrom(moved.GetRootElement(), source));
            EXPECT_FALSE(source.GetRootElement());
        }
    }
    // The sources and their parser are gone: the moved nodes and their names live on.
    EXPECT_EQ(std::string(moved.SaveToBuffer().c_str()), std::string(copied.SaveToBuffer().c_str()));
    // The second child of merged is c, and its first child d holds the CDATA section. Its value is
    // the raw text, without the CDATA marks.
    EXPECT_EQ(moved.GetValueByXPath(L"/merged/*[2]/*[1]").c_str(), std::wstring(L"<raw>"));
    // The chain merged, a, b is three elements deep. The moved parts count as a part of the new
    // document in full.
    EXPECT_EQ(3, moved.GetElementDepth());
}

TEST(CXmlManipulator, RootsMoveOnlyWhenNothingStaysBehind)
{
    const std::wstring plain = TempFile("move-plain.xml");
    const std::wstring dtd = TempFile("move-dtd.xml");
    const std::wstring lang = TempFile("move-lang.xml");
    const std::wstring id = TempFile("move-id.xml");
    std::ofstream(std::string(plain.begin(), plain.end())) << "<a><b/></a>";
    std::ofstream(std::string(dtd.begin(), dtd.end()))
        << "<!DOCTYPE a [<!ENTITY e 'x'>]><a>x</a>";
    std::ofstream(std::string(lang.begin(), lang.end())) << "<a xml:lang='en'/>";
    std::ofstream(std::string(id.begin(), id.end())) << "<a><b xml:id='i'/></a>";
    CXmlManipulator::CParserContext parser;
    CXmlManipulator target;
    target.CreateNewDocument(L"t");
    // In these three files something the root relies on belongs to the document and not to the
    // tree: the DTD, the namespace node of the xml prefix, which libxml2 keeps on the document,
    // and the table of recorded IDs. Moving the root alone would cut it off from them, so the move
    // is refused and the source stays whole.
    for (const std::wstring& file : {dtd, lang, id}) {
        CXmlManipulator source;
        ASSERT_TRUE(source.LoadFromFile(file.c_str(), parser));
        EXPECT_FALSE(target.MoveRootElementFrom(target.GetRootElement(), source)) << file;
        EXPECT_TRUE(source.GetRootElement()) << file;
    }
    EXPECT_EQ(0, target.GetRootElement()->GetChildElements()->GetCount());
    // Another parser's names can't join a document that already shares one parser's.
    CXmlManipulator first;
    ASSERT_TRUE(first.LoadFromFile(plain.c_str(), parser));
    // After this move the target uses the names of the shared parser. The same file read by a
    // parser of its own is then refused, and so are a document built in memory and the target
    // itself as its own source. One child in the end shows that the refusals added nothing.
    ASSERT_TRUE(target.MoveRootElementFrom(target.GetRootElement(), first));
    CXmlManipulator foreign;
    ASSERT_TRUE(foreign.LoadFromFile(plain.c_str()));
    EXPECT_FALSE(target.MoveRootElementFrom(target.GetRootElement(), foreign));
    CXmlManipulator built;
    built.CreateNewDocument(L"x");
    EXPECT_FALSE(target.MoveRootElementFrom(target.GetRootElement(), built));
    EXPECT_FALSE(target.MoveRootElementFrom(target.GetRootElement(), target));
    EXPECT_EQ(1, target.GetRootElement()->GetChildElements()->GetCount());
}

TEST(CXmlManipulator, RootChildrenJoinAsTheReadOfTheirJoinedTextAndOutliveTheirSources)
{
    // Each part read alone, with names of its own parser; texts that meet become one, as a read
    // of the joined text gives them.
    const char* parts[] = {"<r><a x='1'>t &amp; u</a><!--c-->x</r>",
                           "<r>y<b xmlns='urn:b' y='&lt;2&gt;'><c/></b><![CDATA[<raw>]]></r>",
                           "<r/>", "<r><?pi data?><d/></r>"};
    const char* joined = "<r><a x='1'>t &amp; u</a><!--c-->xy<b xmlns='urn:b' y='&lt;2&gt;'><c/>"
                         "</b><![CDATA[<raw>]]><?pi data?><d/></r>";
    CXmlManipulator target;
    // The target is itself a read of the first part, and the others are appended to its root in
    // order. Where part 0 ends with x and part 1 begins with y, two text nodes meet and have to
    // become the single text "xy", as in the joined text.
    ASSERT_TRUE(target.LoadFromMemory(parts[0], static_cast<int>(std::strlen(parts[0])), L"0.xml"));
    for (size_t i = 1; i < sizeof(parts) / sizeof(parts[0]); ++i) {
        CXmlManipulator source;
        ASSERT_TRUE(
            source.LoadFromMemory(parts[i], static_cast<int>(std::strlen(parts[i])), L"p.xml"));
        ASSERT_TRUE(target.AppendRootChildrenFrom(source)) << i;
        // Only the children leave. The source keeps its root element, now empty, unlike
        // MoveRootElementFrom, which takes the root too. The part <r/> has nothing to give and
        // still counts as a success.
        ASSERT_TRUE(source.GetRootElement()) << i;
        EXPECT_EQ(0, source.GetRootElement()->GetChildElements()->GetCount()) << i;
    }
    CXmlManipulator read;
    ASSERT_TRUE(read.LoadFromMemory(joined, static_cast<int>(std::strlen(joined)), L"j.xml"));
    EXPECT_EQ(std::string(read.SaveToBuffer().c_str()), std::string(target.SaveToBuffer().c_str()));
    EXPECT_EQ(std::wstring(L"t & u"), target.GetValueByXPath(L"/r/a").c_str());
}

TEST(CXmlManipulator, RootChildrenJoinOnlyWhenNothingStaysBehind)
{
    CXmlManipulator target;
    target.CreateNewDocument(L"t");
    // The same three obstacles as for moving a root. In the second text xml:lang is on the root,
    // which would stay where it is, and the join is refused all the same. The saved text taken
    // before shows that a refusal changes nothing in the source.
    for (const char* text : {"<!DOCTYPE a [<!ENTITY e 'x'>]><a>x</a>",
                             "<a xml:lang='en'><b/></a>", "<a><b xml:id='i'/></a>"}) {
        CXmlManipulator source;
        ASSERT_TRUE(source.LoadFromMemory(text, static_cast<int>(std::strlen(text)), L"s.xml"));
        const std::string before = source.SaveToBuffer().c_str();
        EXPECT_FALSE(target.AppendRootChildrenFrom(source)) << text;
        EXPECT_EQ(before, std::string(source.SaveToBuffer().c_str())) << text;
    }
    // No document on either side, and a document joined to itself, are refused by a return of
    // false and not by an exception.
    CXmlManipulator empty;
    EXPECT_FALSE(target.AppendRootChildrenFrom(empty));
    EXPECT_FALSE(empty.AppendRootChildrenFrom(target));
    EXPECT_FALSE(target.AppendRootChildrenFrom(target));
    EXPECT_EQ(0, target.GetRootElement()->GetChildElements()->GetCount());
}

TEST(CXmlManipulator, ElementDepthCountsElementsOnly)
{
    CXmlManipulator none;
    EXPECT_EQ(0, none.GetElementDepth());
    // The depth is the number of elements on the longest way down, the root included. In the last
    // text the longest is a, c, d, e, which makes 4, while a, f, g makes only 3. Texts and
    // comments add no level.
    const struct {
        const wchar_t* text;
        int depth;
    } cases[] = {{L"<a/>", 1},
                 {L"<a>text<!--c--></a>", 1},
                 {L"<a><b><c/></b><d/></a>", 3},
                 {L"<a><b/><c><d><e/></d></c><f><g/></f></a>", 4}};
    for (const auto& item : cases) {
        CXmlManipulator document;
        ASSERT_TRUE(document.LoadFromString(WString(item.text), L"depth"));
        EXPECT_EQ(item.depth, document.GetElementDepth()) << item.text;
    }
    EXPECT_GT(CXmlManipulator::GetMaximumParseDepth(), 100);
}

namespace {

// Adds the URL because a read sets it, so two dumps are equal only if the name agrees too. The
// document must have a URL, since appending a null pointer to a string is undefined. Tests of
// trees that have none call DumpXmlNodes directly.
std::string Dump(CXmlManipulator& document)
{
    return Quenta::DumpXmlNodes(document.GetDocument()->children) + " url=" + reinterpret_cast<const char*>(document.GetDocument()->URL);
}

// With no namespace given, xmlNewChild lets the child inherit the namespace of its parent. Callers
// that want an element in none below a parent that has one must reset it with xmlSetNs. The tree
// owns the returned node.
xmlNode* AddChild(xmlNode* parent, const char* name)
{
    return xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
}

} // namespace

TEST(CXmlManipulator, AnAttributesOnlyDocumentBecomesWhatAReadOfItsSavedTextGives)
{
    Quenta::CTemporaryFile file(L"test", L".xml");
    CXmlManipulator built;
    ASSERT_TRUE(built.CreateNewDocument(L"ast"));
    xmlNode* root = xmlDocGetRootElement(built.GetDocument());
    xmlNode* first = AddChild(root, "first");
    // Holds what a save must escape in an attribute, the markup characters, the quote, tab and
    // line ends, beside letters of two and four bytes in UTF-8. A read has to give the same value
    // back.
    xmlSetProp(first, BAD_CAST "content", BAD_CAST "a < b & \"c\"\t\r\n\xc3\xa9 \xf0\x9f\x98\x80");
    xmlSetProp(first, BAD_CAST "empty", BAD_CAST "");
    // As a transformation may set it: no text at all.
    xmlSetProp(first, BAD_CAST "none", nullptr);
    xmlNode* inner = AddChild(AddChild(first, "inner"), "deepest");
    xmlSetProp(inner, BAD_CAST "x", BAD_CAST "  spaced  ");
    AddChild(root, "last");
    // Saved before the tree is taken over, so this is the text of the tree as it was built. The
    // save at the end must still give the same bytes.
    const std::string saved = built.SaveToBuffer(false).c_str();

    // The file hasn't been written yet, so the call can use its name but not its content. Only
    // afterwards are the bytes put there for the real read that serves as the comparison.
    ASSERT_TRUE(built.MakeAsReadFrom(file.GetFileName().c_str()));
    std::ofstream(file.GetFileName().GetNativePath(), std::ios::binary) << saved;
    CXmlManipulator read;
    ASSERT_TRUE(read.LoadFromFile(file.GetFileName().c_str()));
    EXPECT_EQ(Dump(built), Dump(read));
    EXPECT_EQ(built.SaveToBuffer(false).c_str(), saved);
    EXPECT_EQ(std::wstring(built.GetFileName().c_str()), std::wstring(file.GetFileName().c_str()));
}

namespace {

// The dump with every node's namespace and declarations.
std::string DumpWithNamespaces(const xmlNode* node)
{
    std::string out;
    for (; node != nullptr; node = node->next) {
        out += "[" + std::to_string(node->type) + ":" +
               (node->name != nullptr ? reinterpret_cast<const char*>(node->name) : "") + "@" +
               std::to_string(node->line);
        if (node->ns != nullptr)
            out += std::string(" in ") +
                   (node->ns->prefix ? reinterpret_cast<const char*>(node->ns->prefix) : "-") +
                   "=" + reinterpret_cast<const char*>(node->ns->href);
        // The declarations written on the node are listed apart from the namespace the node is in.
        // A prefix that is declared but not used, or a namespace declared further up, would
        // otherwise look alike in two different trees.
        for (const xmlNs* ns = node->nsDef; ns != nullptr; ns = ns->next)
            out += std::string(" xmlns:") +
                   (ns->prefix ? reinterpret_cast<const char*>(ns->prefix) : "-") + "=" +
                   reinterpret_cast<const char*>(ns->href);
        if (node->type == XML_TEXT_NODE)
            out += std::string(" '") + reinterpret_cast<const char*>(node->content) + "'";
        for (const xmlAttr* attribute = node->properties; attribute != nullptr;
             attribute = attribute->next) {
            out += std::string(" ") + reinterpret_cast<const char*>(attribute->name);
            if (attribute->ns != nullptr)
                out += std::string("{") + reinterpret_cast<const char*>(attribute->ns->href) + "}";
            // Returns a new string that the caller must free, or null where the attribute has no
            // text.
            xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
            // The digit after the value says whether the attribute has child nodes. An attribute
            // with an empty text node and one with no node at all both show '' and are told apart
            // only by the 1 or 0.
            out += std::string("='") + (value != nullptr ? reinterpret_cast<char*>(value) : "") +
                   "'" + std::to_string(attribute->children != nullptr);
            xmlFree(value);
        }
        out += "(" + DumpWithNamespaces(node->children) + ")]";
    }
    return out;
}

} // namespace

// A transformation's result with namespaces and texts is taken as it stands where a read of its
// saved text gives the same nodes, lines included.
TEST(CXmlManipulator, ANamespacedDocumentWithTextsBecomesWhatAReadOfItsSavedTextGives)
{
    struct stCase
    {
        const char* what;
        std::function<void(xmlNode*)> build;
    };
    const std::vector<stCase> cases = {
        {"declaration of an unused prefix",
         [](xmlNode* root) { xmlNewNs(AddChild(root, "a"), BAD_CAST "urn:x", BAD_CAST "x"); }},
        {"default namespace, undeclared below, prefixed attribute",
         [](xmlNode* root) {
             // Creating the declaration doesn't put the element into the namespace, so xmlSetNs
             // has to follow. The children made later inherit it from the root.
             xmlSetNs(root, xmlNewNs(root, BAD_CAST "http://example.org/d", nullptr));
             xmlNs* t = xmlNewNs(root, BAD_CAST "urn:t:source", BAD_CAST "t");
             xmlNode* source = xmlNewChild(root, nullptr, BAD_CAST "source", nullptr);
             // The declaration with an empty URI is what the saved text needs as xmlns="". The new
             // element has inherited the default namespace from the root, so the next line also
             // takes it out of there; the two have to agree for a read to give the same tree.
             xmlNewNs(source, BAD_CAST "", nullptr);
             xmlSetNs(source, nullptr);
             xmlNode* mapping = AddChild(source, "mapping");
             xmlSetNs(mapping, xmlNewNs(mapping, BAD_CAST "http://example.org/d", nullptr));
             xmlNode* entity = xmlNewChild(mapping, mapping->ns, BAD_CAST "entity", nullptr);
             xmlSetProp(entity, BAD_CAST "name", BAD_CAST "A\\B");
             xmlSetNsProp(entity, t, BAD_CAST "extends", BAD_CAST "C");
             xmlNewChild(entity, t, BAD_CAST "class", nullptr);
             xmlNewChild(mapping, nullptr, BAD_CAST "after", nullptr);
         }},
        {"texts",
         [](xmlNode* root) {
             // xmlNodeAddContent takes raw text, so & and < here are plain characters and no
             // references. The save escapes them, and the carriage return as well, which a read
             // would otherwise turn into a line feed.
             xmlNodeAddContent(AddChild(root, "a"), BAD_CAST " a < b & c > d\r\t\xc3\xa9 ");
             xmlNode* options = AddChild(root, "options");
             xmlSetProp(xmlNewTextChild(options, nullptr, BAD_CAST "option", BAD_CAST "x"),
                        BAD_CAST "name", BAD_CAST "comment");
             xmlNewTextChild(options, nullptr, BAD_CAST "option", BAD_CAST "]]>");
             AddChild(root, "last");
         }},
    };
    for (const stCase& test : cases) {
        SCOPED_TRACE(test.what);
        Quenta::CTemporaryFile file(L"test", L".xml");
        CXmlManipulator built;
        ASSERT_TRUE(built.CreateNewDocument(L"mappings"));
        test.build(xmlDocGetRootElement(built.GetDocument()));
        const std::string saved = built.SaveToBuffer(false).c_str();
        // Asks for success and not merely for equality after it. A refusal would leave the tree
        // correct but would mean that the short way isn't taken for these shapes.
        ASSERT_TRUE(built.MakeAsReadFrom(file.GetFileName().c_str())) << saved;
        std::ofstream(file.GetFileName().GetNativePath(), std::ios::binary) << saved;
        CXmlManipulator read;
        ASSERT_TRUE(read.LoadFromFile(file.GetFileName().c_str()));
        EXPECT_EQ(DumpWithNamespaces(built.GetDocument()->children),
                  DumpWithNamespaces(read.GetDocument()->children)) << saved;
        EXPECT_EQ(Dump(built), Dump(read));
        EXPECT_EQ(built.SaveToBuffer(false).c_str(), saved);
    }
}

namespace {

// A random tree of the shapes a transformation gives: declarations, prefixed and default
// namespaces, attributes in and out of them, texts, blanks, line ends and mixed content.
void AddRandomChildren(xmlNode* parent, std::mt19937& random, int depth)
{
    const char* names[] = {"a", "b", "c"};
    const char* prefixes[] = {"p", "q", nullptr};
    const char* hrefs[] = {"urn:x", "urn:y", "", "relative"};
    const char* values[] = {"", "v", "a b", "x\ty", "<&>"};
    const char* texts[] = {"t", " ", "a\nb", "x&y", "\xc3\xa9"};
    // Gives a number from 0 to count - 1, so count must be above 0. All choices draw on the one
    // generator, and a fixed seed in the caller makes it deliver the same numbers at each run.
    auto pick = [&random](int count) { return static_cast<int>(random() % count); };
    const int count = pick(4);
    for (int i = 0; i < count; ++i) {
        // One child in eight is a text. At the last level it is 1/8 + 7/8 * 1/2, or 9 in 16, so
        // the leaves of the tree often carry text instead of further elements. Texts added one
        // after the other run together into one node.
        if (pick(8) == 0 || (depth == 0 && pick(2) == 0)) {
            xmlNodeAddContent(parent, BAD_CAST texts[pick(5)]);
            continue;
        }
        xmlNode* element = xmlNewChild(parent, nullptr, BAD_CAST names[pick(3)], nullptr);
        if (pick(3) == 0)
            xmlNewNs(element, BAD_CAST hrefs[pick(4)], BAD_CAST prefixes[pick(3)]);
        // A namespace declared here or above, or none.
        std::vector<xmlNs*> scope;
        // Walks up to the root and collects declarations without regard to shadowing, so a
        // namespace may be chosen whose prefix is bound to another one further down. Such a tree
        // can't be saved and read back the same, and is wanted here as something to refuse.
        for (xmlNode* node = element; node != nullptr && node->type == XML_ELEMENT_NODE;
             node = node->parent)
            for (xmlNs* ns = node->nsDef; ns != nullptr; ns = ns->next)
                scope.push_back(ns);
        if (!scope.empty() && pick(2) == 0)
            xmlSetNs(element, scope[pick(static_cast<int>(scope.size()))]);
        for (int j = pick(3); j > 0; --j) {
            xmlNs* ns = !scope.empty() && pick(2) == 0
                            ? scope[pick(static_cast<int>(scope.size()))] : nullptr;
            xmlSetNsProp(element, ns, BAD_CAST(pick(2) == 0 ? "n" : "m"),
                         BAD_CAST values[pick(5)]);
        }
        // The caller starts with 3, so elements reach at most four levels below the root: one
        // level for each of the depths 3, 2, 1 and 0.
        if (depth > 0)
            AddRandomChildren(element, random, depth - 1);
    }
}

} // namespace

// Whatever the tree, one taken as it stands is what a read of its saved text gives.
TEST(CXmlManipulator, ARandomDocumentTakenAsReadIsWhatAReadGives)
{
    std::mt19937 random(20261217);
    int taken = 0;
    int namespaced = 0;
    int texts = 0;
    for (int round = 0; round < 20000; ++round) {
        CXmlManipulator built;
        ASSERT_TRUE(built.CreateNewDocument(L"root"));
        AddRandomChildren(xmlDocGetRootElement(built.GetDocument()), random, 3);
        const String::CSmartString<char> saved = built.SaveToBuffer(false);
        // A refusal is a valid answer and the round ends there. What is tested is the other half:
        // whenever the tree is taken, it must be right. The path doesn't have to exist, as only
        // its name goes into the document.
        if (!built.MakeAsReadFrom(L"/nowhere/random.xml"))
            continue;
        ++taken;
        const std::string dump = DumpWithNamespaces(built.GetDocument()->children);
        // The dump writes " in " for a node's namespace and "[3:" for a text node, type 3 in
        // libxml2. The two counts make sure that the trees taken include both kinds and not just
        // bare elements.
        namespaced += dump.find(" in ") != std::string::npos ? 1 : 0;
        texts += dump.find("[3:") != std::string::npos ? 1 : 0;
        CXmlManipulator read;
        bool bRead = false;
        // The exception is dropped so that the ASSERT below can fail with the saved text of the
        // tree, which is what one needs to repeat the case.
        try {
            bRead = read.LoadFromBuffer(saved, L"/nowhere/random.xml");
        } catch (const Quenta::exception&) {
        }
        ASSERT_TRUE(bRead) << saved.c_str();
        ASSERT_EQ(dump, DumpWithNamespaces(read.GetDocument()->children)) << saved.c_str();
        ASSERT_EQ(Dump(built), Dump(read)) << saved.c_str();
    }
    // The tree is often refused; enough are taken, with namespaces and with texts, to tell.
    EXPECT_GT(taken, 300);
    EXPECT_GT(namespaced, 100) << namespaced;
    EXPECT_GT(texts, 100) << texts;
}

TEST(CXmlManipulator, ADocumentAReadWouldChangeOrRefuseIsLeftAsItIs)
{
    struct stCase
    {
        const char* what;
        std::function<void(xmlNode*)> build;
    };
    const std::vector<stCase> cases = {
        {"text", [](xmlNode* root) { xmlNodeAddContent(AddChild(root, "a"), BAD_CAST " "); }},
        {"comment", [](xmlNode* root) { xmlAddChild(root, xmlNewComment(BAD_CAST "c")); }},
        {"namespace of a relative name",
         [](xmlNode* root) { xmlNewNs(AddChild(root, "a"), BAD_CAST "x", BAD_CAST "x"); }},
        {"prefix bound to another declaration",
         [](xmlNode* root) {
             // The element a is in urn:x but declares the same prefix for urn:y. It would be saved
             // as x:a and come back in urn:y.
             xmlNs* outer = xmlNewNs(root, BAD_CAST "urn:x", BAD_CAST "x");
             xmlNode* inner = AddChild(root, "a");
             xmlNewNs(inner, BAD_CAST "urn:y", BAD_CAST "x");
             xmlSetNs(inner, outer);
         }},
        {"undeclared prefix",
         [](xmlNode* root) {
             // Declared on a sibling, so the tree owns it but the attribute is out of its scope.
             xmlNs* ns = xmlNewNs(AddChild(root, "s"), BAD_CAST "urn:x", BAD_CAST "x");
             xmlSetNsProp(AddChild(root, "a"), ns, BAD_CAST "b", BAD_CAST "c");
         }},
        {"no namespace below a default one",
         [](xmlNode* root) {
             // Only declares the default namespace, so the root and the child stay in none. In the
             // saved text nothing tells that, and a read would put both into urn:x.
             xmlNewNs(root, BAD_CAST "urn:x", nullptr);
             AddChild(root, "a");
         }},
        {"attribute in the default namespace",
         [](xmlNode* root) {
             // By the rules of XML namespaces an attribute without a prefix is in no namespace,
             // whatever the default is. A read would lose this one's.
             xmlSetNsProp(root, xmlNewNs(root, BAD_CAST "urn:x", nullptr), BAD_CAST "a",
                          BAD_CAST "b");
         }},
        {"text beside an element",
         [](xmlNode* root) {
             xmlNode* a = AddChild(root, "a");
             xmlNodeAddContent(a, BAD_CAST "t");
             AddChild(a, "b");
         }},
        {"text on two lines",
         [](xmlNode* root) { xmlNodeAddContent(AddChild(root, "a"), BAD_CAST "t\nu"); }},
        {"raw text",
         [](xmlNode* root) {
             xmlNode* text = xmlNewText(BAD_CAST "<b/>");
             // libxml2 compares this name by its address, so the global itself must be assigned,
             // not an equal text. It makes the save write the content without escaping, and <b/>
             // would come back as an element where the tree has a text.
             text->name = xmlStringTextNoenc;
             xmlAddChild(AddChild(root, "a"), text);
         }},
        {"prefixed name", [](xmlNode* root) { AddChild(root, "x:a"); }},
        {"xmlns attribute", [](xmlNode* root) { xmlSetProp(root, BAD_CAST "xmlns", BAD_CAST "u"); }},
        {"control character",
         [](xmlNode* root) { xmlSetProp(root, BAD_CAST "a", BAD_CAST "form\x0c" "feed"); }},
        {"broken UTF-8", [](xmlNode* root) { xmlSetProp(root, BAD_CAST "a", BAD_CAST "\xc3("); }},
        {"surrogate", [](xmlNode* root) { xmlSetProp(root, BAD_CAST "a", BAD_CAST "\xed\xa0\x80"); }},
        {"non-character",
         [](xmlNode* root) { xmlSetProp(root, BAD_CAST "a", BAD_CAST "\xef\xbf\xbe"); }},
        {"too deep",
         [](xmlNode* root) {
             // The root is already the first level, so adding the maximum number of nested
             // children makes the tree one level deeper than a read accepts.
             for (int i = 0; i < CXmlManipulator::GetMaximumParseDepth(); ++i)
                 root = AddChild(root, "a");
         }},
    };
    for (const stCase& test : cases) {
        SCOPED_TRACE(test.what);
        CXmlManipulator built;
        ASSERT_TRUE(built.CreateNewDocument(L"ast"));
        test.build(xmlDocGetRootElement(built.GetDocument()));
        // Taken without the URL, since the document has none. A refusal must leave the nodes as
        // they were and the URL unset, even where the obstacle is found after a part of the tree
        // was looked at.
        const std::string before = Quenta::DumpXmlNodes(built.GetDocument()->children);
        EXPECT_FALSE(built.MakeAsReadFrom(L"/nowhere/ast.xml"));
        const std::string after = Quenta::DumpXmlNodes(built.GetDocument()->children);
        EXPECT_EQ(after, before);
        EXPECT_EQ(built.GetDocument()->URL, nullptr);
    }
    CXmlManipulator empty;
    EXPECT_FALSE(empty.MakeAsReadFrom(L"/nowhere/ast.xml"));
}

// A document of many subtrees below its root is checked and numbered in shares of them: taken,
// it is what a read gives, line numbers past the last one a node holds too; one subtree that a
// read would change or refuse, however far down, leaves it all as it is.
TEST(CXmlManipulator, ADocumentOfManySubtreesTakenAsReadIsWhatAReadGives)
{
    struct stCase
    {
        const char* what;
        int subtrees;
        int width;
        // The subtree spoilt, and how; -1 for none.
        int spoilt;
        std::function<void(xmlNode*)> spoil;
    };
    // Harms a subtree without touching the rest: a text with a line break here, and below it a
    // chain as long as the greatest parse depth, which starts under the second level and so is too
    // deep.
    const auto twoLines = [](xmlNode* node) { xmlNodeAddContent(AddChild(node, "t"), BAD_CAST "t\nu"); };
    const auto tooDeep = [](xmlNode* node) {
        for (int i = 0; i < CXmlManipulator::GetMaximumParseDepth(); ++i)
            node = AddChild(node, "a");
    };
    // The third case is made for line numbers: 400 subtrees with 0, 100 or 200 items come to
    // 39,900 items and about 80,000 lines of indented text. A node's line is an unsigned short in
    // libxml2 and ends at 65,535. In the spoilt cases the bad subtree is early or late, so its
    // neighbours may already have been passed as good.
    const std::vector<stCase> cases = {
        {"a few", 20, 3, -1, nullptr},
        {"many", 300, 3, -1, nullptr},
        {"more lines than a node holds", 400, 100, -1, nullptr},
        {"one with a text on two lines", 300, 3, 250, twoLines},
        {"one too deep", 300, 3, 280, tooDeep},
        {"the first too deep", 300, 3, 0, tooDeep}};
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.what);
        CXmlManipulator built;
        ASSERT_TRUE(built.CreateNewDocument(L"ast"));
        xmlNode* root = xmlDocGetRootElement(built.GetDocument());
        xmlSetProp(root, BAD_CAST "none", nullptr);
        for (int i = 0; i < c.subtrees; ++i) {
            xmlNode* subtree = AddChild(root, "s");
            xmlSetProp(subtree, BAD_CAST "n", BAD_CAST std::to_string(i).c_str());
            // Subtrees of different sizes, some of one element, so the shares differ.
            for (int j = 0; j < c.width * (i % 3); ++j) {
                xmlNode* item = AddChild(subtree, "i");
                xmlSetProp(item, BAD_CAST "empty", BAD_CAST "");
                xmlSetProp(item, BAD_CAST "none", nullptr);
                if (j % 2 == 0)
                    xmlNodeAddContent(AddChild(item, "v"), BAD_CAST "text");
            }
            if (i == c.spoilt)
                c.spoil(subtree);
        }
        const String::CSmartString<char> saved = built.SaveToBuffer(false);
        const std::string before = Quenta::DumpXmlNodes(built.GetDocument()->children);
        if (c.spoilt >= 0) {
            EXPECT_FALSE(built.MakeAsReadFrom(L"/nowhere/ast.xml"));
            // If shares are worked on independently, a share without a fault might have been
            // changed before the fault is found in another. The dump over the whole document would
            // show that.
            EXPECT_EQ(before, Quenta::DumpXmlNodes(built.GetDocument()->children));
            EXPECT_EQ(built.GetDocument()->URL, nullptr);
            continue;
        }
        ASSERT_TRUE(built.MakeAsReadFrom(L"/nowhere/ast.xml"));
        CXmlManipulator read;
        ASSERT_TRUE(read.LoadFromBuffer(saved, L"/nowhere/ast.xml"));
        EXPECT_EQ(Dump(read), Dump(built));
        EXPECT_EQ(std::string(saved.c_str()), std::string(built.SaveToBuffer(false).c_str()));
    }
}

// Small files are read into memory and large ones mapped; both roads, and both loaders, must
// give the same document with the same line numbers.
TEST(CXmlManipulator, SmallAndLargeFilesLoadAlikeThroughEitherLoader)
{
    const std::string body = "<?xml version=\"1.0\"?>\n<root>\n  <item name=\"a\"/>\n  <item name=\"b\">text</item>\n</root>\n";
    // Past the size up to which files are read; comments, as one text of that size is refused.
    std::string padding;
    const std::string comment = "<!--" + std::string(1020, ' ') + "-->\n";
    // A comment line has 1028 bytes, so 17,341 of them pass 17 MiB. They stand behind the closing
    // tag of the root, where comments are allowed, and so leave the lines of the elements the same
    // in both files: root on 2 and the second item on 4.
    while (padding.size() < 17u * 1024 * 1024)
        padding += comment;
    struct Case
    {
        const char* file;
        std::string text;
    } cases[] = {{"small.xml", body}, {"large.xml", body + padding}};
    for (const Case& c : cases) {
        const std::wstring path = TempFile(c.file);
        {
            std::ofstream out(std::string(path.begin(), path.end()), std::ios::binary);
            out << c.text;
        }
        CXmlManipulator plain;
        CXmlManipulator shared;
        CXmlManipulator::CParserContext parser;
        ASSERT_TRUE(plain.LoadFromFile(path.c_str())) << c.file;
        ASSERT_TRUE(shared.LoadFromFile(path.c_str(), parser)) << c.file;
        for (CXmlManipulator* xml : {&plain, &shared}) {
            EXPECT_EQ(path, std::wstring(xml->GetFileName(true).c_str())) << c.file;
            xmlNode* root = xmlDocGetRootElement(xml->GetRootElement()->GetXmlNode()->doc);
            ASSERT_NE(nullptr, root);
            EXPECT_EQ(std::string("root"), reinterpret_cast<const char*>(root->name));
            EXPECT_EQ(2u, root->line) << c.file;
            // Takes the last element and skips the blank text that may stand before the end tag,
            // so the result doesn't depend on whether the load keeps such blanks.
            xmlNode* second = xmlLastElementChild(root);
            ASSERT_NE(nullptr, second);
            EXPECT_EQ(4u, second->line) << c.file;
            EXPECT_EQ(std::string("text"),
                      reinterpret_cast<const char*>(second->children->content)) << c.file;
        }
        // The large file is removed at once and not left in the temporary home. The documents
        // loaded from it are still alive here, which ends their need for the path but not for the
        // content.
        boost::filesystem::remove(std::string(path.begin(), path.end()));
    }
}

TEST(CXmlManipulator, BorrowedRootsGoBackToTheirDocumentsWhole)
{
    // Each source has its own parser's names; the borrower shares none of them.
    const std::vector<std::wstring> texts = {L"<a x='1'><b>text</b></a>", L"<c><d y=''/></c>",
                                             L"<e xmlns='urn:e'><f/></e>"};
    std::vector<boost::shared_ptr<CXmlManipulator>> sources;
    std::vector<std::string> before;
    for (const std::wstring& text : texts) {
        sources.emplace_back(new CXmlManipulator);
        ASSERT_TRUE(sources.back()->LoadFromString(text, L"part"));
        before.push_back(sources.back()->SaveToBuffer().c_str());
    }
    // The borrower gives the roots back in two ways, by freeing its document and by starting a new
    // one. The second pass lends the same sources again, which works only if the first one
    // returned them whole.
    for (const bool free : {true, false}) {
        SCOPED_TRACE(free);
        CXmlManipulator borrower;
        CXmlManipulator copied;
        borrower.CreateNewDocument(L"merged");
        copied.CreateNewDocument(L"merged");
        for (const boost::shared_ptr<CXmlManipulator>& source : sources) {
            // Copied before it is lent, because a source has no root while the loan lasts. The
            // copies then tell what the borrower's document must look like when saved.
            copied.AppendElementCopy(copied.GetRootElement(), source->GetRootElement(), false);
            ASSERT_TRUE(borrower.BorrowRootElementFrom(borrower.GetRootElement(), source));
            EXPECT_FALSE(source->GetRootElement());
        }
        // A source already lent has no root to lend again.
        EXPECT_FALSE(copied.BorrowRootElementFrom(copied.GetRootElement(), sources[0]));
        EXPECT_EQ(std::string(copied.SaveToBuffer().c_str()),
                  std::string(borrower.SaveToBuffer().c_str()));
        EXPECT_EQ(std::wstring(L"text"), borrower.GetValueByXPath(L"/merged/a/b").c_str());
        if (free)
            borrower.FreeDocument();
        else
            borrower.CreateNewDocument(L"again");
        // The texts taken before the first loan are the measure: each source must have its own
        // root again, with content, attributes and namespaces as before.
        for (size_t i = 0; i < sources.size(); ++i)
            EXPECT_EQ(before[i], std::string(sources[i]->SaveToBuffer().c_str())) << i;
    }
    // Nothing that stays with the source: its DTD.
    boost::shared_ptr<CXmlManipulator> dtd(new CXmlManipulator);
    ASSERT_TRUE(dtd->LoadFromString(L"<!DOCTYPE a [<!ENTITY e 'x'>]><a>x</a>", L"dtd"));
    CXmlManipulator target;
    target.CreateNewDocument(L"t");
    EXPECT_FALSE(target.BorrowRootElementFrom(target.GetRootElement(), dtd));
    EXPECT_TRUE(dtd->GetRootElement());
}

// Enough roots lent at once to be named side by side, and given back side by side: the same
// document as lending them one by one, each source whole again afterwards, and freed with them
// where nothing else holds it. The lending stops at the first source that can't lend.
TEST(CXmlManipulator, RootsLentTogetherAreThoseLentOneByOne)
{
    // Whether every node below the document's root, attributes and texts too, names it.
    std::function<bool(const xmlNode*, const xmlDoc*)> names = [&](const xmlNode* node,
                                                                  const xmlDoc* document) {
        // Attributes aren't among the children of an element, so they need a walk of their own,
        // and their texts another. One node left with the old document's pointer would be enough
        // to answer false. The lambda calls itself, hence the std::function.
        for (; node != nullptr; node = node->next) {
            if (node->doc != document || !names(node->children, document))
                return false;
            if (node->type == XML_ELEMENT_NODE) {
                for (const xmlAttr* attribute = node->properties; attribute != nullptr;
                     attribute = attribute->next)
                    if (attribute->doc != document || !names(attribute->children, document))
                        return false;
            }
        }
        return true;
    };
    struct stCase
    {
        const char* what;
        size_t count;
        // The source that can't lend, count for none.
        size_t refusing;
        // Puts the first source into the list a second time at the index that refuses. By then its
        // root has been lent already, so it can't lend again and the lending stops there.
        bool bDuplicate;
    };
    const stCase cases[] = {{"one", 1, 1, false},
                            {"many", 100, 100, false},
                            {"many, one with a DTD", 100, 57, false},
                            {"many, one listed twice", 100, 70, true},
                            {"none lent", 40, 0, false}};
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<boost::shared_ptr<CXmlManipulator>> sources;
        std::vector<std::string> before;
        for (size_t i = 0; i < c.count; ++i) {
            if (c.bDuplicate && i == c.refusing) {
                sources.push_back(sources.front());
                before.push_back(before.front());
                continue;
            }
            const std::wstring n = std::to_wstring(i);
            const std::wstring text = i == c.refusing
                                          ? L"<!DOCTYPE a [<!ENTITY e 'x'>]><a>x</a>"
                                          : L"<a n='" + n + L"'><b>" + n + L"</b><c><d/></c></a>";
            sources.emplace_back(new CXmlManipulator);
            ASSERT_TRUE(sources.back()->LoadFromString(text, L"part"));
            before.push_back(sources.back()->SaveToBuffer().c_str());
        }
        // The number of sources before the one that refuses, or the whole list where count is
        // given for none. With a DTD at 57 it is 57, and the sources behind it keep their roots
        // though nothing is wrong with them.
        const size_t lendable = std::min(c.refusing, c.count);
        CXmlManipulator oneByOne;
        oneByOne.CreateNewDocument(L"merged");
        for (size_t i = 0; i < lendable; ++i)
            ASSERT_TRUE(oneByOne.BorrowRootElementFrom(oneByOne.GetRootElement(), sources[i]));
        const std::string expected = oneByOne.SaveToBuffer().c_str();
        // The loans have to end before the same sources are lent together, or they would have no
        // roots to give.
        oneByOne.FreeDocument();

        std::vector<boost::weak_ptr<CXmlManipulator>> watched(sources.begin(), sources.end());
        {
            CXmlManipulator together;
            together.CreateNewDocument(L"merged");
            EXPECT_EQ(lendable, together.BorrowRootElementsFrom(together.GetRootElement(), sources));
            EXPECT_EQ(expected, std::string(together.SaveToBuffer().c_str()));
            EXPECT_TRUE(names(together.GetDocument()->children, together.GetDocument()));
            if (lendable > 0) {
                EXPECT_EQ(std::wstring(L"0"), together.GetValueByXPath(L"/merged/a[1]/b").c_str());
            }
            for (size_t i = 0; i < c.count; ++i) {
                // The entry listed twice lies behind the lendable ones, yet it is the same object
                // as the first source, whose root is away. It has to be counted as lent too.
                const bool bLent = i < lendable || (c.bDuplicate && i == c.refusing);
                EXPECT_EQ(!bLent, static_cast<bool>(sources[i]->GetRootElement())) << i;
            }
            // Only the borrower holds the odd sources once they are lent.
            for (size_t i = 1; i < sources.size(); i += 2) {
                // The first source and its second entry are left alone, because the list would
                // still hold the object through the other pointer. A source that was not lent
                // loses its last owner right here, and a lent one lives on through the borrower.
                if (!(c.bDuplicate && (i == c.refusing || i == 0)))
                    sources[i].reset();
            }
        }
        for (size_t i = 0; i < c.count; ++i) {
            if (!sources[i]) {
                // The borrower is gone at this point, and with it the last hold on the sources
                // that were reset. A weak pointer that hasn't expired would mean a lent document
                // is kept alive by something.
                EXPECT_TRUE(watched[i].expired()) << i;
                continue;
            }
            EXPECT_EQ(before[i], std::string(sources[i]->SaveToBuffer().c_str())) << i;
            EXPECT_TRUE(names(sources[i]->GetDocument()->children, sources[i]->GetDocument())) << i;
        }
    }
}


namespace {

// A document of the header, 300 children made of the child's text ("#" standing for each one's
// number) and the footer.
std::string Many(const std::string& header, const std::string& child, const std::string& footer)
{
    std::string text = header;
    for (int i = 0; i < 300; ++i) {
        std::string one = child;
        // Starts again from the front after each replacement. It ends because the digits put in
        // contain no "#" themselves. The child <e n="#"/> thus becomes <e n="0"/> up to <e
        // n="299"/>, while header and footer are taken as they are.
        for (std::size_t at = one.find('#'); at != std::string::npos; at = one.find('#'))
            one.replace(at, 1, std::to_string(i));
        text += one;
    }
    return text + footer;
}

} // namespace

// A large document is freed in shares of the subtrees below its root (one whose IDs are recorded
// on this thread): read with its parser's names or copied, with IDs or texts below its root, it
// goes whole, and the manipulator takes a document again.
TEST(CXmlManipulator, ALargeDocumentIsFreedWhole)
{
    const std::vector<std::string> texts = {Many("<r>", "<e n=\"#\"><f>t</f><g a=\"\"/></e>", "</r>"),
                                            Many("<r>", "<e xml:id=\"i#\"/>", "</r>"),
                                            Many("<r>", "<e/>text", "</r>")};
    for (const std::string& text : texts) {
        for (const bool bBuilt : {false, true}) {
            CXmlManipulator document;
            ASSERT_TRUE(document.LoadFromMemory(text.c_str(), static_cast<int>(text.size()), L"l"));
            if (bBuilt) {
                CXmlManipulator copy;
                // The copy has its own nodes, so the source may be replaced by it.
                // TakeDocumentFrom then hands the tree over, and the document freed below is one
                // that was built and not read by a parser.
                ASSERT_TRUE(copy.CreateFromElement(document, document.GetRootElement()));
                document.TakeDocumentFrom(copy);
            }
            document.FreeDocument();
            EXPECT_FALSE(document.HasDocument());
            ASSERT_TRUE(document.CreateNewDocument(L"again"));
            EXPECT_EQ(std::wstring(L""), document.GetValueByXPath(L"/again").c_str());
        }
    }
}

// The saved bytes are those libxml2's own dump gives: declaration and encoding, escaping of
// characters the encoding can't carry, empty elements, indentation, and a document larger than
// one block of the collected output.
TEST(CXmlManipulator, SavesTheBytesOfLibxmlsDump)
{
    std::string large = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>";
    for (int i = 0; i < 40000; ++i)
        large += "<e n=\"" + std::to_string(i) + "\" t=\"&lt;\xc3\xa9&amp;\"><f/>text " +
                 std::to_string(i) + "</e>";
    large += "</r>";
    const std::string cases[] = {
        "<a/>",
        "<a><b x=\"1\"/><c>t&amp;x</c></a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a t=\"\xc3\xa9\">\xe2\x82\xac<b/></a>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a t=\"\xe9\">\xe9<b></b></a>",
        "<a xmlns=\"urn:x\" xmlns:p=\"urn:p\"><p:b p:c=\"d\"><!-- note --><![CDATA[<raw>]]></p:b></a>",
        "<a>\xc3\xa9 with no declared encoding</a>",
        large,
        // Many elements below the root, saved in shares: namespaces declared at the root,
        // mixed content and deep nesting inside them, other encodings, none declared, and
        // what keeps the document to one run (a comment beside the root, a text below it).
        Many("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r xmlns=\"urn:r\" xmlns:p=\"urn:p\" a=\"1\">",
             "<p:e p:n=\"#\"><f><g t=\"\xc3\xa9\"/></f>t<h/></p:e><e><x><y><z>#</z></y></x></e>", "</r>"),
        Many("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>", "<e t=\"\xe9#\">\xe9<b/></e>", "</r>"),
        Many("<r>", "<e t=\"\xc3\xa9#\">\xe2\x82\xac<b></b></e>", "</r>"),
        Many("<!-- <p/> --><r>", "<e n=\"#\"/>", "</r>"),
        Many("<r>", "<e n=\"#\"/>text", "</r>"),
    };
    for (const std::string& text : cases) {
        // The flag is the reverse of libxml2's format argument: true here goes with 0 there. The
        // reference dump is made from the same tree that is saved, so the two can differ only in
        // the writing.
        for (bool bNoFormatting : {false, true}) {
            CXmlManipulator xml;
            ASSERT_TRUE(xml.LoadFromBuffer(
                String::CSmartString<char>(text.c_str(), static_cast<int>(text.size())), nullptr));
            xmlChar* dumped = nullptr;
            int size = 0;
            xmlDocDumpFormatMemory(xml.GetDocument(), &dumped, &size, bNoFormatting ? 0 : 1);
            ASSERT_NE(nullptr, dumped);
            // Built with the length and not up to a terminating zero, as the save is below, so the
            // whole of both outputs is compared. The dump belongs to the caller, hence the xmlFree
            // once it is copied.
            const std::string expected(reinterpret_cast<const char*>(dumped),
                                       static_cast<std::size_t>(size));
            xmlFree(dumped);
            const String::CSmartString<char> saved = xml.SaveToBuffer(bNoFormatting);
            EXPECT_EQ(expected, std::string(saved.c_str(), static_cast<std::size_t>(saved.GetLength())))
                << text.substr(0, 80) << (bNoFormatting ? " unformatted" : " formatted");
            // The global setting that writes empty elements with an end tag.
            xmlSaveNoEmptyTags = 1;
            xmlDocDumpFormatMemory(xml.GetDocument(), &dumped, &size, bNoFormatting ? 0 : 1);
            const std::string expectedFull(reinterpret_cast<const char*>(dumped),
                                           static_cast<std::size_t>(size));
            xmlFree(dumped);
            const String::CSmartString<char> savedFull = xml.SaveToBuffer(bNoFormatting);
            // Put back before the comparison and ahead of the next document, which must be written
            // with short empty elements again. No ASSERT stands between setting and resetting, as
            // its early return would leave the setting on.
            xmlSaveNoEmptyTags = 0;
            EXPECT_EQ(expectedFull,
                      std::string(savedFull.c_str(), static_cast<std::size_t>(savedFull.GetLength())))
                << text.substr(0, 80) << (bNoFormatting ? " unformatted" : " formatted")
                << ", no empty tags";
        }
    }
}

namespace
{

// Each element's number in document order as a document holds it (0 where it holds none), in
// the order of a walk through every node.
std::vector<ptrdiff_t> ElementNumbers(xmlDoc* document)
{
    std::vector<ptrdiff_t> numbers;
    std::function<void(xmlNode*)> walk = [&](xmlNode* node) {
        for (; node != nullptr; node = node->next) {
            // libxml2's XPath code keeps an element's order number in its content pointer, which
            // elements don't use otherwise. The number is read back through the same cast and must
            // not be followed as an address.
            if (node->type == XML_ELEMENT_NODE)
                numbers.push_back(reinterpret_cast<ptrdiff_t>(node->content));
            if (node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE)
                walk(node->children);
        }
    };
    walk(document->children);
    return numbers;
}

} // namespace

TEST(CXmlManipulator, ElementsAreNumberedAsTheXPathLibraryNumbersThem)
{
    // Random trees of elements, texts, comments and processing instructions below a root of few
    // children (numbered on this thread) or of many (their subtrees numbered side by side).
    // Where they are few, the shares go down to the subtrees of their children and further.
    std::mt19937 random(7);
    // A negative count means that most of the children are put below wrapper elements. The values
    // around 127 and 128 are there to run the numbering with nearly equal trees on both sides of
    // that size.
    for (int children : {0, 1, 5, 127, 128, 700, 3000, -3, -400, -3000}) {
        const int wrappers = children < 0 ? 3 : 0;
        children = std::abs(children);
        std::string text = "<?xml version=\"1.0\"?><!-- before --><r>";
        std::function<void(int)> tree = [&](int depth) {
            // Two draws in five give an element, and the other three a text, a comment or a
            // processing instruction, which get no number. Nesting stops after five levels, as an
            // element at depth 4 has no children.
            switch (random() % 5) {
            case 0:
                text += "t";
                break;
            case 1:
                text += "<!--c-->";
                break;
            case 2:
                text += "<?p x?>";
                break;
            default: {
                text += "<e>";
                const int count = depth < 4 ? static_cast<int>(random() % 4) : 0;
                for (int i = 0; i < count; ++i)
                    tree(depth + 1);
                text += "</e>";
            }
            }
        };
        for (int w = 0; w <= wrappers; ++w) {
            if (w > 0)
                text += "<w>t<w2>";
            // Divides the children evenly among the root itself and the three wrappers. With 400
            // the root gets 0 to 99 and the wrappers 100 each; with 3 the integer division gives
            // the root none and each wrapper one. Without wrappers the single slice holds them
            // all.
            for (int i = w * children / (wrappers + 1); i < (w + 1) * children / (wrappers + 1); ++i)
                tree(0);
            if (w > 0)
                text += "</w2><v/></w>";
        }
        text += "</r><?after?>";
        CXmlManipulator ours;
        CXmlManipulator library;
        for (CXmlManipulator* xml : {&ours, &library})
            ASSERT_TRUE(xml->LoadFromBuffer(
                String::CSmartString<char>(text.c_str(), static_cast<int>(text.size()))));
        ours.OrderElements();
        // The same text is parsed twice, as both ways of numbering write into the nodes and would
        // cover each other's result. The library's call returns the number of elements it counted,
        // or a negative value on failure.
        ASSERT_GT(xmlXPathOrderDocElems(library.GetDocument()), 0);
        const std::vector<ptrdiff_t> numbers = ElementNumbers(ours.GetDocument());
        EXPECT_EQ(ElementNumbers(library.GetDocument()), numbers) << children << " children";
        // The numbers run downwards from -1, so the root, the first element met in the walk, must
        // have -1. Together with the comparison above this shows that the numbers are really there
        // and not 0 on both sides.
        EXPECT_EQ(-1, numbers.front()) << children << " children";
    }
}
