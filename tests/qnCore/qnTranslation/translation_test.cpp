/*
 * Checks how CTranslations looks up a text, falls back to the text itself and fills in dynamic
 * words marked with {{ and }}. FakeTranslate plays the translator: it receives the text, the
 * context and the user data pointer, looks up "context|text" in the FakeCatalogue behind that
 * pointer and records the key. The tests create their own CTranslations, except the macro test,
 * which goes through the shared instance and has to detach its local catalogue again.
 */
#include <qnCore/qnTranslation/translation.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Quenta::CTranslations;
typedef String::CSmartString<wchar_t> WStr;
typedef String::CSmartString<char> AStr;

namespace {

// A catalogue keyed by "context|text"; records what the translator was called with.
struct FakeCatalogue
{
    std::map<std::string, std::string> entries;
    std::vector<std::string> calls;
};

AStr FakeTranslate(const char* text, const char* context, void* userData)
{
    // The pointer is the one given to SetTranslateFunction, so the catalogue has to live as long
    // as the function is set.
    FakeCatalogue* catalogue = static_cast<FakeCatalogue*>(userData);
    const std::string key = std::string(context) + "|" + text;
    catalogue->calls.push_back(key);
    const auto it = catalogue->entries.find(key);
    // An empty result means "no translation"; CTranslations then returns the text it was asked
    // for.
    return AStr(it != catalogue->entries.end() ? it->second.c_str() : "");
}

} // namespace

TEST(CTranslations, WithoutTranslatorReturnsText)
{
    CTranslations translations;
    const Quenta::stLocationInfo location("f.cpp", 1, "void A::B::C()");
    EXPECT_EQ(translations.Translate(location, L"Hello {{x}}"), WStr(L"Hello {{x}}"));
    // A null text does not fail but comes back as the literal "(NULL)".
    EXPECT_EQ(translations.Translate("ctx", nullptr), WStr(L"(NULL)"));
    EXPECT_EQ(translations.TranslateNarrow(location, "abc"), AStr("abc"));
    // Narrow text is read as UTF-8: the bytes c3 bc are one character, and so are c3 9f.
    EXPECT_EQ(translations.TranslateToQString("ctx", "gr\xc3\xbc\xc3\x9f"),
              QString::fromWCharArray(L"gr\u00fc\u00df"));
}

TEST(CTranslations, PassesUtf8TextAndClassContext)
{
    FakeCatalogue catalogue;
    // The literal is split before the "e" because a hex escape takes every hex digit that follows,
    // and "\x9fe" would be a single, too large value.
    catalogue.entries["Services::CTolviCommandLineController|Gr\xc3\xbc\xc3\x9f" "e"] = "Greetings";
    catalogue.entries["Constants::Model|one"] = "eins";
    CTranslations translations;
    translations.SetTranslateFunction(&FakeTranslate, &catalogue);
    // The context is the signature without return type, method name and arguments, which leaves
    // "Services::CTolviCommandLineController".
    const Quenta::stLocationInfo location(
        "c.cpp", 7, "int Services::CTolviCommandLineController::DisplayHelpText()");
    EXPECT_EQ(translations.Translate(location, L"Gr\u00fc\u00dfe"), WStr(L"Greetings"));
    EXPECT_EQ(translations.TranslateNarrow("Constants::Model", "one"), AStr("eins"));
    EXPECT_EQ(translations.TranslateToQString("Constants::Model", "one"), QStringLiteral("eins"));
    // No entry: the text itself.
    EXPECT_EQ(translations.Translate("Constants::Model", L"two"), WStr(L"two"));
    // A signature without "(" has the empty context; the text still reaches the translator.
    const Quenta::stLocationInfo bare("c.cpp", 8, "no signature");
    EXPECT_EQ(translations.TranslateNarrow(bare, "x"), AStr("x"));
    EXPECT_EQ(catalogue.calls.back(), "|x");

    translations.SetTranslateFunction(nullptr, nullptr);
    EXPECT_EQ(translations.TranslateNarrow("Constants::Model", "one"), AStr("one"));
}

TEST(CTranslations, MacroUsesCallingClass)
{
    FakeCatalogue catalogue;
    CTranslations::Instance().SetTranslateFunction(&FakeTranslate, &catalogue);
    const WStr result = QN_TRANSLATE(L"text");
    // Detached before the assertions: a failing ASSERT leaves the test at once, and the shared
    // instance would keep a pointer to a destroyed catalogue.
    CTranslations::Instance().SetTranslateFunction(nullptr, nullptr);
    EXPECT_EQ(result, WStr(L"text"));
    ASSERT_EQ(catalogue.calls.size(), 1u);
    // The TEST macro turns its two names into this class, and the test body is a method of it, so
    // this is the calling class.
    EXPECT_EQ(catalogue.calls[0], "CTranslations_MacroUsesCallingClass_Test|text");
}

TEST(CTranslations, ReplacesDynamicWordsInModeTwo)
{
    FakeCatalogue catalogue;
    catalogue.entries["c|a"] = "Delete {{entity}}?";
    catalogue.entries["c|b"] = "Delete {{Entity}}?";
    catalogue.entries["c|c"] = "Delete {{ENTITY}}?";
    catalogue.entries["c|d"] = "Delete {{eNTITY}}?";
    CTranslations translations;
    translations.SetTranslateFunction(&FakeTranslate, &catalogue);
    translations.AddDynamicWord(WStr(L"Entity"), WStr(L"table"));
    EXPECT_EQ(translations.Translate("c", L"a"), WStr(L"Delete {{entity}}?")) << "mode 0";
    translations.SetDynamicWordsMode(CTranslations::DYNAMIC_WORDS_IN_TRANSLATE);
    // The spelling of the mark decides the case of the word: {{entity}} gives "table", {{Entity}}
    // "Table" and {{ENTITY}} "TABLE". A mixed form such as {{eNTITY}} gets the word as it was
    // stored.
    EXPECT_EQ(translations.Translate("c", L"a"), WStr(L"Delete table?"));
    EXPECT_EQ(translations.Translate("c", L"b"), WStr(L"Delete Table?"));
    EXPECT_EQ(translations.TranslateNarrow("c", "c"), AStr("Delete TABLE?"));
    EXPECT_EQ(translations.TranslateToQString("c", "d"), QStringLiteral("Delete table?"));
    // Without a translation the input comes back with its marks.
    EXPECT_EQ(translations.Translate("c", L"Keep {{entity}}"), WStr(L"Keep {{entity}}"));
}

TEST(CTranslations, ReplaceDynamicWordsCases)
{
    CTranslations translations;
    translations.AddDynamicWord(WStr(L"entity"), WStr(L"table"));
    translations.AddDynamicWord(WStr(L"\u00c4rger"), WStr(L"\u00e4rger"));
    struct Case
    {
        const wchar_t* text;
        const wchar_t* expected;
    };
    // An unknown name yields an error text that follows the case of the mark, and an empty mark
    // vanishes. A "}}" before the first "{{" is ordinary text. A "{{" that is never closed turns
    // the whole text into an error, even if earlier marks were good. A mark runs to the next "}}",
    // so {{a{{b}} has the name "a{{b". Case rules also hold for letters outside ASCII.
    const std::vector<Case> cases = {
        {L"no marks", L"no marks"},
        {L"{{entity}} and {{Entity}}", L"table and Table"},
        {L"{{Foo}}", L"##Invalid mark [Foo]"},
        {L"{{FOO}}", L"##INVALID MARK [FOO]"},
        {L"a{{}}b", L"ab"},
        {L"a}}b {{entity}}", L"a}}b table"},
        {L"{{entity}} a {{b", L"##Invalid dynamic marks in text[{{entity}} a {{b]"},
        {L"{{a{{b}}", L"##Invalid mark [a{{b]"},
        {L"{{\u00e4rger}}/{{\u00c4RGER}}", L"\u00e4rger/\u00c4RGER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String::ConvertToStdString(c.text));
        EXPECT_EQ(translations.ReplaceDynamicWords(QString::fromWCharArray(c.text)),
                  QString::fromWCharArray(c.expected));
    }
}

TEST(CTranslations, DynamicWordValues)
{
    CTranslations translations;
    EXPECT_EQ(translations.GetDynamicWord(AStr("none")),
              CTranslations::DynamicWord(AStr(""), AStr("")));
    translations.AddDynamicWord(WStr(L"Word"), WStr(L"first"));
    // The pair holds the current value and the default. Setting replaces only the first, and the
    // name matches in any case.
    translations.SetDynamicWord(WStr(L"WORD"), WStr(L"second"));
    EXPECT_EQ(translations.GetDynamicWord(AStr("word")),
              CTranslations::DynamicWord(AStr("second"), AStr("first")));
    translations.ResetDynamicWord(WStr(L"word"));
    EXPECT_EQ(translations.GetDynamicWord(AStr("word")).first, AStr("first"));

    // This word was never added, so it has no default and a reset leaves it empty.
    translations.SetDynamicWord(WStr(L"fresh"), WStr(L"v"));
    translations.SetDynamicWord(WStr(L"word"), WStr(L"third"));
    translations.ResetDynamicWord(WStr(L"fresh"));
    EXPECT_EQ(translations.GetDynamicWord(AStr("fresh")).first, AStr(""));
    translations.ResetDynamicWord(WStr(L"absent"));
    EXPECT_EQ(translations.GetDynamicWord(AStr("absent")),
              CTranslations::DynamicWord(AStr(""), AStr("")));
    // Puts every word back to its default at once: "third" becomes "first" again.
    translations.ResetDynamicWords();
    EXPECT_EQ(translations.GetDynamicWord(AStr("word")).first, AStr("first"));
    // The check only traces.
    translations.DebugCheckForDynamicWordsMarks(QStringLiteral("Word and {{word}}"),
                                                QStringLiteral("{{"), QStringLiteral("}}"));
}
