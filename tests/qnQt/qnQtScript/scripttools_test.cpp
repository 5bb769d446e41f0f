/*
 * Tests the script tools through short scripts: text functions, messages, code generation,
 * temporary files and the support objects. Expected results are compared as text, as files on
 * disk, or as messages caught by a recording output attached to the message center. Engines are
 * created per test, but the message center and the working directory belong to the whole process,
 * so the tests that change them put them back before their checks can end the test early.
 */
#include <qnQt/qnQtScript/qnCoreBindings/stringtoolsprototype.h>

#include "scripttestsupport.h"

#include <qnQt/qnQtScript/qnCoreBindings/gfssupportprototype.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/gfsencoderdecorednone.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnMessageCenter/imessageoutput.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

using ScriptTest::Exists;
using ScriptTest::ReadFile;
using ScriptTest::stEngine;
using ScriptTest::WriteFile;

TEST(RegisterCoreScriptObjects, BindsTheScriptToolsInTheSameRegistration)
{
    stEngine s;
    // Names that scripts call to create something answer "function"; the ready-made tool objects
    // answer "object".
    const struct {
        const char* name;
        const char* type;
    } rows[] = {{"StringTools", "object"},      {"MLTools", "object"},
                {"CTemporaryFile", "function"}, {"CTemporaryDirectory", "function"},
                {"MessageCenter", "object"},    {"CodeGeneratorTools", "object"},
                {"UnitTestTools", "object"},    {"ScriptFailure", "object"}};
    for (const auto& row : rows)
        EXPECT_EQ(s.Text(std::string("typeof ") + row.name), row.type) << row.name;
}

TEST(RegisterCoreScriptObjects, RegistersInTheFixedOrder)
{
    stEngine s;
    // Relies on for-in listing the globals in the order they were set. The list also holds names
    // and name, the variables of this script, and other globals.
    const std::string names =
        s.Text("var names = []; for (var name in this) names.push(name); names.join(',')");
    const char* order[] = {"CFileEnumerator",
                           "CFileEnumeratorNotifier",
                           "FileTools",
                           "StringTools",
                           "MLTools",
                           "CTemporaryFile",
                           "CTemporaryDirectory",
                           "MessageCenter",
                           "CodeGeneratorTools",
                           "TEST_CHECK",
                           "TEST_CHECK_EQUAL",
                           "trace",
                           "UnitTestTools"};
    std::string expected;
    for (const char* name : order)
        expected += std::string(expected.empty() ? "" : ",") + name;
    // Searches for one unbroken run instead of comparing the whole list, so other globals may
    // stand before or after it, but one registered in between fails the test.
    EXPECT_NE(names.find(expected), std::string::npos) << names;
}

TEST(CStringToolsPrototype, Methods)
{
    stEngine s;
    // RegExGet finds nothing when the pattern covers just part of the text, whereas RegExMatch
    // accepts a match inside it. The group defaults to 0, the whole match, and a group the pattern
    // lacks gives "(NULL)". ConvertToUnderLine breaks between a small and a capital letter, so
    // "XMLR" stays together, and turns spaces into one underscore only before a capital.
    // SubstringBeforeLast respects case, so 'b' isn't found in 'a.B.c'; true as the fourth
    // argument then returns the whole text.
    const struct {
        const char* script;
        const char* expected;
    } rows[] = {
        {"StringTools.RegExGet('abc123', '[0-9]+')", "(NULL)"},
        {"StringTools.RegExMatch('abc123', '[0-9]+')", "true"},
        {"StringTools.RegExMatch('abc', '[0-9]+')", "false"},
        {"StringTools.RegExGet('key=value', 'key=(\\\\w+)', 1)", "value"},
        {"StringTools.RegExGet('key=value', 'key=(\\\\w+)', 0)", "key=value"},
        {"StringTools.RegExGet('key=value', 'key=(\\\\w+)')", "key=value"},
        {"StringTools.RegExGet('key=value', 'key=(\\\\w+)', 2)", "(NULL)"},
        {"StringTools.Replace('Ab ab AB', 'ab', 'x')", "Ab x AB"},
        {"StringTools.ConvertToUnderLine('MyXMLReader')", "my_xmlreader"},
        {"StringTools.ConvertToUnderLine('lower case text')", "lower case text"},
        {"StringTools.ConvertToUnderLine('camelCase  Text')", "camel_case_text"},
        {"StringTools.SubstringBeforeLast('a.b.c', '.')", "a.b"},
        {"StringTools.SubstringBeforeLast('a.B.c', 'b')", "(NULL)"},
        {"StringTools.SubstringBeforeLast('a.B.c', 'b', false)", "(NULL)"},
        {"StringTools.SubstringBeforeLast('a.B.c', 'b', false, true)", "a.B.c"},
        {"StringTools.SubstringBeforeLast('a\\ud83d\\ude00b\\ud83d\\ude00', '\\ud83d\\ude00')",
         "a\xf0\x9f\x98\x80"
         "b"},
    };
    // Compared as QString decoded from UTF-8, for the row with U+1F600. Its expected literal is
    // split before "b" because a hex escape would otherwise swallow that letter as a further
    // digit.
    for (const auto& row : rows)
        EXPECT_EQ(s.Eval(row.script).toString(), QString::fromUtf8(row.expected)) << row.script;
}

namespace
{

// Keeps "text|channel" of the messages of one source.
class CRecordingOutput : public Quenta::MessageCenter::IMessageOutput
{
public:
    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override
    {
        std::string entry = message.text.GetNarrow().c_str();
        // The channel parameter is optional: a message without it is recorded as bare text, with
        // no "|".
        auto channel = message.parameters.find(String::CSmartString<wchar_t>(L"channel"));
        if (channel != message.parameters.end())
            entry += "|" + String::ConvertToStdString(channel->second);
        m_entries.push_back(entry);
        // An entry is added even when there is no signature, so the same index in both vectors
        // means the same message.
        m_signatures.push_back(message.location && message.location->functionSignature
                                   ? message.location->functionSignature
                                   : "");
    }
    std::vector<std::string> m_entries;
    std::vector<std::string> m_signatures;
};

} // namespace

TEST(CMessageCenterToolsPrototype, TracesAndProgressTextsArriveUnchanged)
{
    namespace MC = Quenta::MessageCenter;
    stEngine s;
    MC::CMessageCenter& center = MC::CMessageCenter::Instance();
    MC::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
    CRecordingOutput main, progress;
    center.AddOutput(&main, false, nullptr);
    center.AddOutput(&progress, false, nullptr);
    // Traces arrive from the main source and progress texts from the template source; a recorder
    // for each keeps them apart.
    center.AttachMessageSourceChannelOutput(builtIns.m_mainSource, builtIns.m_directChannel, main);
    center.AttachMessageSourceChannelOutput(builtIns.m_templateSource, builtIns.m_directChannel,
                                            progress);
    // The texts contain %s and %d without any arguments, so they arrive intact only if they are
    // never used as a format.
    s.Eval("MessageCenter.Trace('caf\\u00e9 %s %d'); "
           "MessageCenter.ProgressSetMessage('status', 'Found %s files'); "
           "MessageCenter.ProgressSetMessage('operation', 'Scanning \\u00e9')");
    // The recorders are locals, while the center outlives the test. They are disconnected before
    // the first ASSERT, which may return early and would leave the center with dangling pointers.
    center.DisconnectMessageOutput(main);
    center.DisconnectMessageOutput(progress);
    ASSERT_EQ(main.m_entries.size(), 1u);
    EXPECT_EQ(main.m_entries[0], "caf\xc3\xa9 %s %d");
    // The recorded location names the native method that the script called.
    EXPECT_NE(main.m_signatures[0].find("CMessageCenterToolsPrototype::Trace"), std::string::npos);
    EXPECT_EQ(progress.m_entries,
              (std::vector<std::string>{"Found %s files|status", "Scanning \xc3\xa9|operation"}));
}

TEST(CCodeGeneratorToolsPrototype, WritesTheCodeAndReturnsTheOutputName)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    s.Set("input", TolviTest::DataDir() + "/codeGenerator/php-example.xml");
    s.Set("output", folder + "/User.php");
    EXPECT_EQ(s.Text("CodeGeneratorTools.ConvertXmlToPhpCode(input, output, false)"),
              folder + "/User.php");
    std::string expected =
        ReadFile(TolviTest::DataDir() + "/codeGenerator/php-example.expected.php");
    // The lines are joined by line feeds, without one after the last.
    while (!expected.empty() && expected.back() == '\n')
        expected.pop_back();
    EXPECT_EQ(ReadFile(folder + "/User.php"), expected);
    // A relative output name comes back as it was given (written below a private folder).
    char previous[4096];
    // The relative name is resolved against the working directory of the process. It is saved here
    // and restored right after the call, before the results are compared, so that a wrong result
    // doesn't leave later tests in this folder.
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    const std::string returned =
        s.Text("CodeGeneratorTools.ConvertXmlToPhpCode(input, 'Out.php', false)");
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(returned, "Out.php");
    EXPECT_EQ(ReadFile(folder + "/Out.php"), expected);
    // An input file that doesn't exist must end in an exception, not in an empty output.
    try {
        s.Eval("CodeGeneratorTools.ConvertXmlToPhpCode(input + '.none', output, false)");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception&) {
    }
}

TEST(QTemporaryFile, LivesAsLongAsItsScriptObject)
{
    stEngine s;
    // Three arguments fit no accepted form, so the call gives null; two do the same for the
    // directory below.
    EXPECT_TRUE(s.Eval("CTemporaryFile('a', 'b', 'c')").isNull());
    // With "new" the language hands back the fresh 'this' in place of null: no file either.
    EXPECT_EQ(s.Text("typeof new CTemporaryFile('a', 'b', 'c').GetFileName"), "undefined");
    EXPECT_TRUE(s.Eval("CTemporaryDirectory('a', 'b')").isNull());
    // The variable f keeps the object reachable, and with it the file, until it is set to null
    // below.
    const std::string name = s.Text("var f = new CTemporaryFile(); f.GetFileName()");
    const std::string base = name.substr(name.rfind('/') + 1);
    EXPECT_EQ(base.substr(0, 4), "tmp-");
    EXPECT_EQ(base.substr(base.size() - 4), ".tmp");
    EXPECT_TRUE(Exists(name));
    EXPECT_EQ(s.Text("'' + f"), name);
    // Works without "new" as well: the first argument is the start of the name and the second its
    // ending.
    const std::string custom = s.Text("CTemporaryFile('pre', '.xml').GetFileName()");
    EXPECT_NE(custom.find("/pre-"), std::string::npos);
    EXPECT_EQ(custom.substr(custom.size() - 4), ".xml");

    const std::string folder = s.Text("var d = new CTemporaryDirectory('box'); d.toString()");
    EXPECT_NE(folder.find("/box-"), std::string::npos);
    // With a file inside, the folder can disappear only if its contents are removed as well.
    WriteFile(folder + "/inside.txt", "x");
    s.Eval("f = null; d = null;");
    // Dropping the references only makes the objects unreachable. The collection is forced so that
    // they are destroyed now, and their files with them, instead of at some later time.
    s.engine.collectGarbage();
    EXPECT_FALSE(Exists(name));
    EXPECT_FALSE(Exists(folder));
}

TEST(CUnitTestSupportPrototype, HooksAreInert)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    WriteFile(folder + "/a.txt", "a");
    s.Set("dir", folder);
    // The source file exists, so a working copy would create b.txt; its absence shows that the
    // hook does nothing.
    EXPECT_TRUE(s.Eval("UnitTestTools.CopyFile(dir + '/a.txt', dir + '/b.txt')").isUndefined());
    EXPECT_FALSE(Exists(folder + "/b.txt"));
    EXPECT_EQ(s.Text("UnitTestTools.IsUnitTest()"), "false");
}

TEST(CGfsSupportPrototype, HasSupport)
{
    stEngine s;
    // Declared before the loader that gets its address, so it is destroyed after it.
    Quenta::CGfsEncoderDecoredNone none;
    Quenta::CGfsLoader loader(&none);
    Quenta::QtScript::RegisterGfsSupport(&s.engine, &loader);
    EXPECT_EQ(s.Text("GfsSupport.HasSupport()"), "true");
}
