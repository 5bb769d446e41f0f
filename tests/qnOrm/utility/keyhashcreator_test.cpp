/*
 * Checks the exact key texts that KeyHashCreator builds from values, primary keys and properties,
 * and the value texts of VariantValueToString. A creator gets a serialization mode and a null
 * mode, is filled through HashItem, HashPrimaryKey or HashNull, and then gives its key through
 * GetKey. Items are joined with '#', and a '#' or backslash inside an item gets a backslash in
 * front, which keeps the item boundaries readable. Restart empties a creator for another key.
 * Results are compared as narrow strings after ConvertToStdString.
 */
#include <qnOrm/utility/hashHelper/keyhashcreator.h>

#include <tests/qnOrm/ormtestmodel.h>

#include <qnOrm/ormObject/object/primarykey1.h>
#include <qnOrm/ormObject/object/primarykey2.h>
#include <qnOrm/ormObject/properties/propertyholder.h>
#include <qnOrm/utility/variantvaluetext.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <iterator>
#include <string>

using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
using Quenta::CVariantValue;
using Quenta::Orm::Utility::KeyHashCreator;

typedef String::CSmartString<wchar_t> WString;

namespace
{

const auto kCurrent = Quenta::Orm::enmSerializationModeCurrent;

// The null mode decides what a null item does: 0 throws, 1 turns the whole key into "(NULL)", 2
// writes "(NULL)" in that item's place and keeps the others.
std::string Key(int nullMode, const std::function<void(KeyHashCreator&)>& fill)
{
    KeyHashCreator hash(kCurrent, nullMode);
    fill(hash);
    return String::ConvertToStdString(hash.GetKey());
}

CVariantValue Text(const wchar_t* text)
{
    return CVariantValue(WString(text));
}

std::string RepeatedText(const char* text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

} // namespace

TEST(KeyHashCreator, KeyTexts)
{
    Quenta::Orm::PrimaryKey1<int> saved;
    saved.GetKeyProperty().Set(42);
    Quenta::Orm::PrimaryKey2<int, int> twoColumns;
    twoColumns.GetFirst().Set(3);
    twoColumns.GetSecond().Set(17);
    Quenta::Orm::PrimaryKey1<int> unsaved;
    // A single-column key without a value doesn't count as null, even in null mode 0: its text is
    // built from its temporary id. The expected text therefore has to come from the same object
    // that is hashed below.
    const std::string uqid = "UQID-" + std::to_string(unsaved.GetTemporaryId());

    // Shared by two cases to set the null modes apart: mode 1 loses the 5 and the 7 and gives
    // "(NULL)", mode 2 gives "5#(NULL)#7".
    auto fiveNullSeven = [](KeyHashCreator& h) {
        h.HashItem(CVariantValue(5));
        h.HashItem(CVariantValue());
        h.HashItem(CVariantValue(7));
    };
    struct Case {
        const char* name;
        // Filled while the array is initialized, so all keys are built before the first
        // comparison, and an exception from one of them ends the test without comparing anything.
        std::string actual;
        // UTF-8 bytes. Where a \x escape is followed by text, the literal is split, because
        // letters such as 'b' and 'e' would otherwise be read as further hex digits.
        std::string expected;
    } cases[] = {
        {"one key", Key(0, [&](KeyHashCreator& h) { h.HashPrimaryKey(&saved); }), "42"},
        {"two parts", Key(0, [&](KeyHashCreator& h) { h.HashPrimaryKey(&twoColumns); }), "3#17"},
        {"value and key",
         Key(2,
             [&](KeyHashCreator& h) {
                 h.HashItem(Text(L"Customer"));
                 h.HashPrimaryKey(&saved);
             }),
         "Customer#42"},
        {"unsaved key", Key(0, [&](KeyHashCreator& h) { h.HashPrimaryKey(&unsaved); }), uqid},
        {"null mode 1", Key(1, fiveNullSeven), "(NULL)"},
        {"null mode 2", Key(2, fiveNullSeven), "5#(NULL)#7"},
        {"null markers read (NULL)",
         Key(2,
             [](KeyHashCreator& h) {
                 // These variants do hold a value, but kNullInt and DBL_MAX are the null markers
                 // of their types and so read like an empty variant. A bool is written as 1 or 0.
                 h.HashItem(CVariantValue(Quenta::Orm::kNullInt));
                 h.HashItem(CVariantValue(DBL_MAX));
                 h.HashItem(CVariantValue(true));
             }),
         "(NULL)#(NULL)#1"},
        {"separator in an item",
         Key(2,
             [](KeyHashCreator& h) {
                 // Unescaped, the items "a#b", "c" and the items "a", "b#c" of the next case would
                 // both give a#b#c. The backslash is escaped too, so x\# becomes x\\\#.
                 h.HashItem(Text(L"a#b"));
                 h.HashItem(Text(L"c"));
             }),
         "a\\#b#c"},
        {"separator in the other item",
         Key(2,
             [](KeyHashCreator& h) {
                 h.HashItem(Text(L"a"));
                 h.HashItem(Text(L"b#c"));
             }),
         "a#b\\#c"},
        {"escape character", Key(2, [](KeyHashCreator& h) { h.HashItem(Text(L"x\\#")); }),
         "x\\\\\\#"},
        {"case-insensitive part folded",
         Key(2,
             [](KeyHashCreator& h) {
                 // The second argument asks for folding of this item alone: the same text gives
                 // "int" with it and "Int" without. Letters outside ASCII keep their case.
                 h.HashItem(Text(L"Int"), true);
                 h.HashItem(Text(L"Int"), false);
             }),
         "int#Int"},
        {"only ASCII folds",
         Key(2, [](KeyHashCreator& h) { h.HashItem(Text(L"\u00dcBER"), true); }),
         "\xc3\x9c"
         "ber"},
        {"long items after a short one",
         Key(2,
             [](KeyHashCreator& h) {
                 // The short item comes first so that the key has to grow afterwards. The 200
                 // separators double to 400 characters when escaped, which makes 1 + 1 + 400 + 1 +
                 // 300 = 703 in all.
                 h.HashItem(Text(L"a"));
                 h.HashItem(Text(std::wstring(200, L'#').c_str()));
                 h.HashItem(Text(std::wstring(300, L'x').c_str()));
             }),
         "a#" + RepeatedText("\\#", 200) + "#" + std::string(300, 'x')},
        {"wide C string",
         Key(2,
             [](KeyHashCreator& h) {
                 h.HashItem(L"x");
                 // A null pointer is a null item and not an empty text, so null mode 2 writes
                 // "(NULL)" for it.
                 h.HashItem(static_cast<const wchar_t*>(nullptr));
             }),
         "x#(NULL)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.actual) << c.name;
}

TEST(KeyHashCreator, NullModeZeroThrowsForANullItem)
{
    struct Case {
        const char* name;
        // Kept as a function and not run here, since the exception has to be raised inside
        // CatchFailure.
        std::function<void(KeyHashCreator&)> fill;
    } cases[] = {
        {"null alternative", [](KeyHashCreator& h) { h.HashItem(CVariantValue()); }},
        {"null text", [](KeyHashCreator& h) { h.HashItem(OrmTestModel::NullText()); }},
        {"null item", [](KeyHashCreator& h) { h.HashNull(); }},
        {"5, null, 7",
         [](KeyHashCreator& h) {
             h.HashItem(CVariantValue(5));
             h.HashItem(CVariantValue());
             h.HashItem(CVariantValue(7));
         }},
        {"null key", [](KeyHashCreator& h) { h.HashPrimaryKey(nullptr); }},
        {"null key property",
         [](KeyHashCreator& h) {
             Quenta::Orm::PrimaryKey2<int, int> key;
             // The second column stays unset. One missing column is enough to make a two-column
             // key fail, although the other one has a value.
             key.GetFirst().Set(3);
             h.HashPrimaryKey(&key);
         }},
    };
    for (const Case& c : cases) {
        KeyHashCreator hash(kCurrent, 0);
        // GetKey isn't called, so the failure must come from adding the null item, not from
        // reading the key afterwards.
        Failure failure = CatchFailure([&] { c.fill(hash); });
        EXPECT_EQ("NULL primary key", failure.title) << c.name;
        EXPECT_EQ("Can't create hash from NULL primary key value", failure.detail) << c.name;
    }
}

TEST(KeyHashCreator, OriginalValueMode)
{
    Quenta::Orm::PrimaryKey1<int> key;
    key.GetKeyProperty().Set(5);
    // Makes 5 the original value. The Set that follows changes just the current one to 6, so a key
    // of "5" proves that the original was read.
    key.AcceptChanges();
    key.GetKeyProperty().Set(6);
    KeyHashCreator original(Quenta::Orm::enmSerializationModeOriginal, 0);
    original.HashPrimaryKey(&key);
    EXPECT_EQ("5", String::ConvertToStdString(original.GetKey()));
}

// Whole-number columns are written without their text: the keys must be the texts' keys.
TEST(KeyHashCreator, PropertiesGiveTheKeysOfTheirTexts)
{
    const int values[] = {0, -12, 7, INT_MAX, INT_MIN, Quenta::Orm::kNullInt};
    Quenta::Orm::PropertyHolder<int, Quenta::Orm::AliasNone> whole;
    Quenta::Orm::PropertyHolder<bool, Quenta::Orm::AliasNone> flag;
    Quenta::Orm::PropertyHolder<WString, Quenta::Orm::AliasNone> text;
    const Quenta::Orm::IOrmObjectProperty* properties[] = {&whole, &flag, &text};
    for (int value : values) {
        whole.Set(value);
        whole.AcceptChanges();
        // Keeps the current value different from the accepted one, so that mixing up the modes
        // shows. For -12 the original is -12 and the current value 7; for 7 the current value has
        // to be 8.
        whole.Set(value == 7 ? 8 : 7);
        flag.Set(value == 0);
        text.Set(WString(L"Users"));
        for (auto mode : {kCurrent, Quenta::Orm::enmSerializationModeOriginal}) {
            // Null mode 0 is left out because kNullInt is among the values and would throw.
            for (int nullMode : {1, 2}) {
                for (const Quenta::Orm::IOrmObjectProperty* pProperty : properties) {
                    KeyHashCreator direct(mode, nullMode);
                    KeyHashCreator viaText(mode, nullMode);
                    // Puts an escaped item in front, so the property also needs a separator: with
                    // the text property in current mode both keys read a\##users.
                    direct.HashItem(Text(L"a#"));
                    viaText.HashItem(Text(L"a#"));
                    direct.HashItem(*pProperty, true);
                    viaText.HashItem(pProperty->GetValueAsString(mode), true);
                    EXPECT_EQ(String::ConvertToStdString(viaText.GetKey()),
                              String::ConvertToStdString(direct.GetKey()))
                        << value << " mode " << mode << " null mode " << nullMode;
                }
            }
        }
    }
}

TEST(VariantValueText, TextOfEveryAlternative)
{
    // Doubles are written with 17 significant digits, enough to get the same double back, hence
    // the tail of 0.1. Null markers, a null text and a default CTime all read "(NULL)".
    struct Case {
        CVariantValue value;
        std::string expected;
    } cases[] = {
        {CVariantValue(), "(NULL)"},
        {CVariantValue(false), "0"},
        {CVariantValue(-12), "-12"},
        {CVariantValue(Quenta::Orm::kNullInt), "(NULL)"},
        {CVariantValue(123456789012L), "123456789012"},
        {CVariantValue(0.1), "0.10000000000000001"},
        {CVariantValue(DBL_MAX), "(NULL)"},
        {Text(L"Users"), "Users"},
        {CVariantValue(OrmTestModel::NullText()), "(NULL)"},
        {CVariantValue(Quenta::CTime(2024, 2, 29, 13, 5, 9)), "2024-02-29 13:05:09"},
        {CVariantValue(Quenta::CTime()), "(NULL)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected,
                  String::ConvertToStdString(Quenta::Orm::VariantValueToString(c.value)));
}

TEST(KeyHashCreator, RestartedCreatorGivesTheKeyOfAFreshOne)
{
    // Earlier keys of every shape, the whole-key null among them, must leave nothing behind.
    const std::function<void(KeyHashCreator&)> earlier[] = {
        [](KeyHashCreator&) {},
        [](KeyHashCreator& h) { h.HashItem(Text(L"a#b")); },
        [](KeyHashCreator& h) { h.HashNull(); },
        [](KeyHashCreator& h) {
            h.HashItem(Text(L"a long first item that makes the buffer grow"));
            h.HashItem(CVariantValue(7));
        },
    };
    // The first entry adds nothing, so the key of an empty creator is compared as well. The entry
    // with 5 and a null gives "(NULL)" in mode 1 and "5#(NULL)" in mode 2.
    const std::function<void(KeyHashCreator&)> later[] = {
        [](KeyHashCreator&) {},
        [](KeyHashCreator& h) { h.HashItem(Text(L"Int"), true); },
        [](KeyHashCreator& h) {
            h.HashItem(CVariantValue(5));
            h.HashItem(CVariantValue());
        },
        [](KeyHashCreator& h) { h.HashItem(Text(L"(NULL)")); },
    };
    for (int nullMode : {1, 2}) {
        for (size_t e = 0; e < std::size(earlier); ++e) {
            for (size_t l = 0; l < std::size(later); ++l) {
                KeyHashCreator reused(kCurrent, nullMode);
                earlier[e](reused);
                // The result is dropped on purpose: reading the key before Restart checks that a
                // creator already read can be used again.
                reused.GetKey();
                reused.Restart();
                later[l](reused);
                EXPECT_EQ(Key(nullMode, later[l]), String::ConvertToStdString(reused.GetKey()))
                    << "null mode " << nullMode << ", earlier " << e << ", later " << l;
                // GetKeyText must agree with GetKey. Going through c_str stops at the first zero
                // character, so a text not ended right after a short key would show remains of a
                // longer earlier one.
                EXPECT_EQ(String::ConvertToStdString(reused.GetKey()),
                          String::ConvertToStdString(WString(reused.GetKeyText().c_str())));
            }
        }
    }
}
