/*
 * Checks how a script can take over the failure of a tool, and how an exception is boiled down to
 * a one-line reason. A failing tool stores its exception with the engine and raises a script
 * error; ScriptFailure.Take hands the stored failure to the script and empties the store, while a
 * failure not taken is rethrown by Eval at the end. ReasonOf needs no engine and is tested
 * directly on exceptions built by hand.
 */
#include <qnQt/qnQtScript/qnCoreBindings/scriptfailureprototype.h>

#include "scripttestsupport.h"

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <string>

using Quenta::QtScript::CScriptFailurePrototype;
using ScriptTest::stEngine;
using ScriptTest::WriteFile;

TEST(CScriptFailurePrototype, AScriptThatTakesAToolsFailureGoesOnAndTheFailureIsGone)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    WriteFile(folder + "/bad.yml", "a: [1, 2\n");
    WriteFile(folder + "/good.yml", "a: 1\n");
    s.Set("dir", folder);
    // After the taken failure the tools work again, and nothing is rethrown at the end.
    EXPECT_EQ(s.Text("var seen = [];"
                     "try { MLTools.ConvertYamlToXml(dir + '/bad.yml', dir + '/bad.xml'); }"
                     "catch (e) { var f = ScriptFailure.Take(); seen.push(f.reason, f.message); }"
                     "MLTools.ConvertYamlToXml(dir + '/good.yml', dir + '/good.xml');"
                     "seen.push(ScriptFailure.Take() === null);"
                     "seen.join('|')"),
              "Error parsing YAML document. Error: yaml-cpp: error at line 2, column 1: end of "
              "sequence flow not found|Error parsing YAML document. Error: yaml-cpp: error at "
              "line 2, column 1: end of sequence flow not found|true");
    EXPECT_TRUE(ScriptTest::Exists(folder + "/good.xml"));
}

TEST(CScriptFailurePrototype, AFailureTheScriptDoesNotTakeStillReachesTheCaller)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    WriteFile(folder + "/bad.yml", "a: [1, 2\n");
    s.Set("dir", folder);
    try {
        // The empty catch lets the script end normally, but without Take the failure stays stored
        // and Eval throws it.
        s.Eval("try { MLTools.ConvertYamlToXml(dir + '/bad.yml', dir + '/x.xml'); } catch (e) {}");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception&) {
    }
    // A script error of its own is no tool's failure.
    EXPECT_EQ(s.Text("var taken; try { undefinedName(); } catch (e) { taken = ScriptFailure.Take(); }"
                     "taken === null"),
              "true");
}

TEST(CScriptFailurePrototype, ReasonsAreOneLineWithTheParsersWordsAndLine)
{
    // A "reason" parameter wins over the general error message, and the "line" parameter is
    // appended to it.
    Quenta::exception parsed;
    parsed << Quenta::MakeErrorMessage(L"Unhanded exception during buffer parsing");
    parsed.SetParameter("reason", "heredoc never closed");
    parsed.SetParameter("line", "12");
    // Line "0" counts as no line, so nothing is appended.
    Quenta::exception lineless;
    lineless.SetParameter("reason", "too deep");
    lineless.SetParameter("line", "0");
    // Without parameters the reason is the error message followed by the Message and Line entries
    // found in the trace; File and Code are dropped.
    Quenta::exception markup;
    markup << Quenta::MakeErrorMessage(L"XmlManipulator error")
           << Quenta::errinfo_message_trace(L"XML Error Structured error handler\nMessage: "
                                            L"Opening and ending tag mismatch\nFile: /a.xml\n"
                                            L"Line: 7\nCode: 76\n");
    // Line breaks and the indent after them shrink to one space, and the break at the end
    // disappears.
    Quenta::exception lines;
    lines << Quenta::MakeErrorMessage(L"Can't read\n  the file\n");
    // An exception that carries nothing still gives a readable fixed text.
    Quenta::exception empty;
    const struct {
        const Quenta::exception* failure;
        const wchar_t* reason;
    } rows[] = {
        {&parsed, L"heredoc never closed (line 12)"},
        {&lineless, L"too deep"},
        {&markup, L"XmlManipulator error: Opening and ending tag mismatch (line 7)"},
        {&lines, L"Can't read the file"},
        {&empty, L"it can't be read"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(row.reason, CScriptFailurePrototype::ReasonOf(*row.failure).c_str());
}
