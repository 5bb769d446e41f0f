/*
 * Runs real scripts against the core bindings and checks which globals a fresh engine has, how
 * values cross between script and C++ text, lists and maps, and how a C++ failure inside a binding
 * travels. Tests that need an engine build their own stEngine, so globals and stored failures
 * don't carry over from one to the next. Scripts run through Eval or Text, and both rethrow a
 * failure that a binding stored once the script has ended. The failure tests therefore expect a
 * C++ exception even where the script caught the error itself.
 */
#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include "scripttestsupport.h"

#include <qnQt/qnQtScript/qnCoreBindings/gfssupportprototype.h>
#include <qnQt/qnQtScript/qtScriptHelper/scriptfailurestore.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/gfsloader.h>

#include <gtest/gtest.h>

#include <qnCore/qnString/qstringconversions.h>
#include <QtScript/QScriptValueIterator>

#include <sstream>

using Quenta::QtScript::CGfsSupportPrototype;
using Quenta::QtScript::CQtScriptHelper;
using ScriptTest::stEngine;

namespace
{

// Narrows the list in its own order, so that gtest can compare and print it as a whole.
std::vector<std::string> Texts(const CQtScriptHelper::TStringList& list)
{
    std::vector<std::string> texts;
    for (const auto& text : list)
        texts.push_back(String::ConvertToStdString(text));
    return texts;
}

} // namespace

TEST(RegisterCoreScriptObjects, BindsEveryGlobalName)
{
    stEngine s;
    const char* names[] = {"CFileEnumerator", "CFileEnumeratorNotifier", "FileTools",
                           "TEST_CHECK",      "TEST_CHECK_EQUAL",        "trace"};
    // The expected type is picked by the first letter: of these names only FileTools starts with
    // "F" and is a ready object, while the others must be callable. A new name starting with "F"
    // would be expected to be an object too.
    for (const char* name : names)
        EXPECT_EQ(s.Text(std::string("typeof ") + name), name[0] == 'F' ? "object" : "function")
            << name;
    // The core registration leaves this name unbound until RegisterGfsSupport runs. Asking with
    // typeof yields "undefined" for an undeclared name, where a plain read would raise a
    // ReferenceError.
    EXPECT_EQ(s.Text("typeof GfsSupport"), "undefined");
}

TEST(RegisterCoreScriptObjects, EnumeratorConstantsReadFromTheConstructorAndTheMetaObject)
{
    stEngine s;
    // The numbers repeat between the groups (0 is both MASK_WILDCARD and FILE_INCLUDE), so a
    // failing row can be told apart only by the name it prints.
    const struct {
        const char* name;
        int value;
    } rows[] = {{"MASK_WILDCARD", 0}, {"MASK_REGEX", 1},       {"FILE_INCLUDE", 0},
                {"FILE_EXCLUDE", 1},  {"FILESIZE_MINIMUM", 1}, {"FILESIZE_MAXIMUM", 2},
                {"FILESIZE_EXACT", 3}};
    for (const auto& row : rows) {
        EXPECT_EQ(s.Eval(std::string("CFileEnumerator.") + row.name).toInt32(), row.value)
            << row.name;
        EXPECT_EQ(s.Eval(std::string("CFileEnumerator.prototype.metaobject.") + row.name).toInt32(),
                  row.value)
            << row.name;
    }
}

TEST(RegisterCoreScriptObjects, TestHooksAnswerTrueAndTraceNothing)
{
    stEngine s;
    // Both checks get arguments that would fail a real check, so the answer true shows that the
    // arguments have no effect.
    EXPECT_TRUE(s.Eval("TEST_CHECK(false)").toBool());
    EXPECT_TRUE(s.Eval("TEST_CHECK_EQUAL(1, 2)").toBool());
    EXPECT_TRUE(s.Eval("trace('x')").isUndefined());
}

TEST(RegisterGfsSupport, LoaderIsFoundOnlyThroughTheSupportObject)
{
    stEngine s;
    // Before registration the lookup must answer null instead of failing.
    EXPECT_EQ(CGfsSupportPrototype::GetGfsLoader(&s.engine), nullptr);
    Quenta::CGfsLoader loader(nullptr);
    Quenta::QtScript::RegisterGfsSupport(&s.engine, &loader);
    EXPECT_EQ(s.Text("typeof GfsSupport"), "object");
    EXPECT_EQ(CGfsSupportPrototype::GetGfsLoader(&s.engine), &loader);
    // The lookup reads the current value of the global, not a remembered loader. Once a script
    // points the name at another tool, at null or at a plain object, the loader is no longer
    // found, although it still exists.
    s.Eval("GfsSupport = FileTools");
    EXPECT_EQ(CGfsSupportPrototype::GetGfsLoader(&s.engine), nullptr);
    s.Eval("GfsSupport = null");
    EXPECT_EQ(CGfsSupportPrototype::GetGfsLoader(&s.engine), nullptr);
    s.Eval("GfsSupport = {}");
    EXPECT_EQ(CGfsSupportPrototype::GetGfsLoader(&s.engine), nullptr);
}

TEST(CQtScriptHelper, ArrayPushItem)
{
    stEngine s;
    QScriptValue empty = s.engine.newArray();
    // The item goes to the index equal to the old length: index 0 here, which makes the length 1.
    // With three items below it goes to index 3 and the length becomes 4.
    CQtScriptHelper::ArrayPushItem(empty, QScriptValue(7));
    EXPECT_EQ(empty.property(0).toInt32(), 7);
    EXPECT_EQ(empty.property("length").toInt32(), 1);

    QScriptValue three = s.Eval("[1, 2, 3]");
    CQtScriptHelper::ArrayPushItem(three, QScriptValue("four"));
    EXPECT_EQ(three.property(3).toString(), QString("four"));
    EXPECT_EQ(three.property("length").toInt32(), 4);

    QScriptValue object = s.engine.newObject();
    // An object that isn't an array is refused with an exception; the line after the call is
    // reached only if that didn't happen.
    try {
        CQtScriptHelper::ArrayPushItem(object, QScriptValue(1));
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()),
                  "Passed valArray QScriptValue object isn't array");
    }
}

TEST(CQtScriptHelper, ConvertArrayToStringList)
{
    stEngine s;
    // Items turn into text, so 5 gives "5". A named property such as extra is not an item and is
    // left out. A value that is no array becomes a list of one. Holes are skipped, but an item
    // explicitly set to undefined is kept: b has length 4 with holes at 0 and 1, and gives two
    // texts.
    const struct {
        const char* script;
        std::vector<std::string> expected;
    } rows[] = {
        {"['a', 5]", {"a", "5"}},
        {"var a = ['a', 5]; a.extra = 'x'; a", {"a", "5"}},
        {"[]", {}},
        {"'plain'", {"plain"}},
        {"var b = []; b[2] = 'c'; b[3] = undefined; b", {"c", "undefined"}},
    };
    for (const auto& row : rows) {
        CQtScriptHelper::TStringList list;
        EXPECT_TRUE(CQtScriptHelper::ConvertArrayToStringList(s.Eval(row.script), list));
        EXPECT_EQ(Texts(list), row.expected) << row.script;
    }
    CQtScriptHelper::TFilePathList paths;
    // Four backslashes in C++ are two in the script and one in the value, so the path converted is
    // a\b.txt, and the path type turns it into a/b.txt.
    EXPECT_TRUE(CQtScriptHelper::ConvertArrayToFilePathList(s.Eval("['a\\\\b.txt', '/c']"), paths));
    // Stops the test here on a wrong size, because front and back of an empty list are undefined
    // behaviour.
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_STREQ(paths.front().c_str(), L"a/b.txt");
    EXPECT_STREQ(paths.back().c_str(), L"/c");
}

TEST(CQtScriptHelper, ConvertObjectToStringMap)
{
    stEngine s;
    CQtScriptHelper::TStringMap map;
    // An entry made beforehand shows that a refused value leaves the map alone and that a
    // conversion adds to it: 1 entry plus n and s makes 3.
    map[L"kept"] = L"1";
    EXPECT_FALSE(CQtScriptHelper::ConvertObjectToStringMap(QScriptValue(5), map));
    EXPECT_EQ(map.size(), 1u);
    // The parentheses make the braces an object literal; without them the script would read a
    // block.
    EXPECT_TRUE(CQtScriptHelper::ConvertObjectToStringMap(s.Eval("({n: 42, s: 'text'})"), map));
    EXPECT_EQ(map.size(), 3u);
    EXPECT_STREQ(map[L"n"].c_str(), L"42");
    EXPECT_STREQ(map[L"s"].c_str(), L"text");
}

TEST(CQtScriptHelper, WritesValuesAsUtf8AndComparesThem)
{
    stEngine s;
    std::ostringstream out;
    // The two escapes are one surrogate pair, U+1F600, and must come out as a single four-byte
    // UTF-8 sequence, not as two encoded halves.
    out << s.Eval("'caf\\u00e9 \\ud83d\\ude00'");
    EXPECT_EQ(out.str(), "caf\xc3\xa9 \xf0\x9f\x98\x80");
    // The comparison is the loose one of the script's ==, so the number 1 equals the text '1'.
    EXPECT_TRUE(CQtScriptHelper::Equals(s.Eval("1"), s.Eval("'1'")));
    EXPECT_FALSE(CQtScriptHelper::Equals(s.Eval("1"), s.Eval("2")));
}

TEST(CQtScriptHelper, PositionsCountSupplementaryCharactersAsTwoUnits)
{
    // Three characters, of which the middle one takes two UTF-16 units. So "b" starts at character
    // 2 but at unit 3, and the end is character 3 and unit 4.
    const String::CSmartString<wchar_t> text(L"a\U0001F600b");
    const struct {
        int characters, units;
    } rows[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}};
    for (const auto& row : rows) {
        EXPECT_EQ(CQtScriptHelper::ToUtf16Position(text, row.characters), row.units);
        EXPECT_EQ(CQtScriptHelper::ToCharacterPosition(text, row.units), row.characters);
    }
    // A unit position inside the pair rounds up to the character after it.
    EXPECT_EQ(CQtScriptHelper::ToCharacterPosition(text, 2), 2);
    // A position past the end is cut to the length of the text, here from 10 to 4.
    EXPECT_EQ(CQtScriptHelper::ToUtf16Position(text, 10), 4);
}

TEST(ScriptFailures, FrameworkExceptionReachesTheCallerOfTheScript)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    s.Set("missing", folder + "/missing.txt");
    s.Set("target", folder + "/out/copy.txt");
    // The first script lets the error escape; the second catches it, calls another tool and ends
    // normally. Both must give the same C++ exception, since a catch in the script doesn't clear
    // the stored failure.
    for (const char* script :
         {"FileTools.CopyFile(missing, target); 'went on'",
          "var caught = ''; try { FileTools.CopyFile(missing, target); } catch (e) { caught = "
          "String(e); } FileTools.ExistsFile(missing); caught"}) {
        try {
            s.Eval(script);
            ADD_FAILURE() << "no exception: " << script;
        } catch (const Quenta::exception& e) {
            // The header names the operation and the error message carries the detail, so they are
            // checked separately.
            const auto* header = boost::get_error_info<Quenta::errinfo_message_header>(e);
            ASSERT_NE(header, nullptr);
            EXPECT_STREQ(header->c_str(), L"Copy file failed");
            EXPECT_NE(String::ConvertToStdString(e.GetErrorMessage()).find("Can't copy file ["),
                      std::string::npos);
        }
    }
    // The failure was taken: the same engine runs the next script normally.
    EXPECT_EQ(s.Text("FileTools.GetFileExtension('a.b.txt')"), ".txt");
    EXPECT_FALSE(Quenta::QtScript::CScriptFailureStore::Find(&s.engine)->HasFailure());
}

TEST(ScriptFailures, ScriptSeesTheMessageAndLaterCallsDoNothing)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    s.Set("missing", folder + "/missing.txt");
    s.Set("made", folder + "/made.txt");
    s.Set("source", folder + "/source.txt");
    // The source exists, so the second copy could succeed by itself. That made.txt is absent
    // afterwards shows that the stored failure kept the later call from running.
    ScriptTest::WriteFile(folder + "/source.txt", "x");
    try {
        s.Eval("var seen = ''; try { FileTools.CopyFile(missing, made); } catch (e) { seen = "
               "e.message; } FileTools.CopyFile(source, made); seen");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception&) {
    }
    EXPECT_FALSE(ScriptTest::Exists(folder + "/made.txt"));
    // Eval threw, so its result was lost, but seen is a global of the engine and can be read by a
    // further script.
    EXPECT_NE(s.Text("seen").find("Can't copy file ["), std::string::npos) << s.Text("seen");
}

TEST(ScriptFailures, TextCrossesTheBindingsUnchangedOrIsRefused)
{
    stEngine s;
    // U+1F600 through a binding and back.
    EXPECT_EQ(s.Eval("FileTools.ConvertPathToUniversalFormat('a\\\\\\ud83d\\ude00')").toString(),
              QString::fromUtf8("a/\xf0\x9f\x98\x80"));
    // A lone surrogate from the script is refused with the transcoder's error.
    try {
        s.Eval("FileTools.ConvertPathToUniversalFormat('a\\ud800b')");
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid UTF-16");
    }
    // One in wide text never reaches the script, and its message still reports.
    const wchar_t lone[] = {L'x', static_cast<wchar_t>(0xDC00), 0};
    EXPECT_THROW(CQtScriptHelper::ToQString(String::CSmartString<wchar_t>(lone)), std::exception);
    // The lenient conversion puts U+FFFD (ef bf bd in UTF-8) in place of the lone half instead of
    // throwing.
    EXPECT_EQ(CQtScriptHelper::ToQStringLenient(String::CSmartString<wchar_t>(lone)),
              QString::fromUtf8("x\xef\xbf\xbd"));
}
