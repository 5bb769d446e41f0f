/*
 * Checks the conversions between UTF-8, UTF-16, UTF-32, wchar_t and QString. Three groups treat
 * bad input differently: the strict ones throw, the lenient ones insert U+FFFD and report it
 * through a flag, and the name-byte pair keeps undecodable bytes so that they come back unchanged.
 * Lengths follow from wchar_t holding a whole code point while QString holds UTF-16 units. The
 * final tests hold the short cut for ASCII against the full conversion, where text, room and
 * failures must agree.
 */
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using String::CSmartString;
typedef CSmartString<wchar_t> WString;
typedef CSmartString<char> AString;

namespace {

// Turns the outcome into text, so that a missing exception shows up as a plain mismatch. It takes
// a function pointer, so only lambdas without captures fit.
std::string WhatOf(void (*fn)())
{
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

} // namespace

TEST(StringConversions, EncodingKinds)
{
    // The kind stands for the unit width: 1 for single bytes, 2 for UTF-16, 3 for four-byte units.
    // ASCII and ANSI share the kind of UTF-8.
    EXPECT_EQ(String::GetEncodingKind("UTF-8"), 1);
    EXPECT_EQ(String::GetEncodingKind("ASCII"), 1);
    EXPECT_EQ(String::GetEncodingKind("ANSI"), 1);
    EXPECT_EQ(String::GetEncodingKind("UTF-16"), 2);
    EXPECT_EQ(String::GetEncodingKind("WCHAR_T"), 3);
    EXPECT_EQ(String::GetEncodingKind("UTF-32"), 3);
    // Names are matched with their case; an unknown or null name gives 0.
    EXPECT_EQ(String::GetEncodingKind("utf-8"), 0);
    EXPECT_EQ(String::GetEncodingKind(nullptr), 0);
}

TEST(StringConversions, Utf8RoundTrips)
{
    // The samples cover the empty text and sequences of one to four bytes. The last literal is
    // split because b would otherwise be read as another hex digit of \xAC.
    const char* samples[] = {"", "plain", "\xC3\xA9", "\xF0\x9F\x98\x80", "a\xE2\x82\xAC" "b"};
    for (const char* sample : samples) {
        const WString wide = String::ConvertToWide(sample);
        const AString back = String::ConvertToNarrow(wide);
        EXPECT_STREQ(back.c_str(), sample);
    }
    EXPECT_STREQ(String::ConvertToWide("\xC3\xA9").c_str(), L"\u00e9");
    // Four bytes become one wide character, since wchar_t holds the full code point.
    EXPECT_EQ(String::ConvertToWide("\xF0\x9F\x98\x80").GetLength(), 1);
    EXPECT_EQ(String::ConvertToStdString(WString(L"\u00e9x")), "\xC3\xA9x");
}

TEST(StringConversions, AsciiAndAnsiAreUtf8)
{
    const char* text = "a\xC3\xA9";
    // Neither name restricts the input to seven bits; the accented letter is decoded as under
    // UTF-8.
    EXPECT_EQ(String::ConvertToWide(text, -1, "ASCII"), String::ConvertToWide(text, -1, "UTF-8"));
    EXPECT_EQ(String::ConvertToWide(text, -1, "ANSI"), String::ConvertToWide(text, -1, "UTF-8"));
}

TEST(StringConversions, NullMarkerSurvives)
{
    const char* none = nullptr;
    EXPECT_TRUE(String::ConvertToWide(none).IsNull());
    const wchar_t* wnone = nullptr;
    EXPECT_TRUE(String::ConvertToNarrow(wnone).IsNull());
}

TEST(StringConversions, InvalidInputThrows)
{
    // The byte FF occurs nowhere in valid UTF-8.
    EXPECT_EQ(WhatOf([] { String::ConvertToWide("\xFF"); }), "Invalid UTF-8");
    EXPECT_EQ(WhatOf([] {
                  const wchar_t lone[] = {0xD800, 0};
                  String::ConvertToNarrow(lone);
              }),
              "Invalid code point");
    EXPECT_EQ(WhatOf([] {
                  // A low surrogate with no high one before it. The length is passed because the
                  // array has no terminator.
                  const ushort lone[] = {'a', 0xDC00};
                  String::FromQString(QString::fromUtf16(lone, 2));
              }),
              "Invalid UTF-16");
}

TEST(StringConversions, UnknownEncodingConvertsNothing)
{
    const WString wide = String::ConvertToWide("abc", -1, "KOI8-R");
    EXPECT_TRUE(wide.IsEmpty());
    // An unknown encoding gives an empty string, neither null nor an exception, so a caller cannot
    // tell it from the conversion of an empty text.
    EXPECT_FALSE(wide.IsNull());
}

TEST(StringConversions, WideToWcharTKeepsLength)
{
    const WString wide(L"abc");
    // The text already has the target form, so the same buffer is shared instead of copied.
    EXPECT_EQ(String::ConvertToWide(wide, "WCHAR_T").GetBufferPointer(), wide.GetBufferPointer());
}

TEST(StringConversions, QStringBridges)
{
    const QString q = String::ToQString(WString(L"\u00c4"), "UTF-8");
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q.at(0).unicode(), 0xC4);
    const QString emoji = String::ToQString(WString(L"\U0001F600"));
    EXPECT_EQ(emoji.size(), 2); // a surrogate pair in UTF-16
    EXPECT_STREQ(String::FromQString(emoji).c_str(), L"\U0001F600");
    EXPECT_STREQ(String::ConvertQStringToNarrow(QString::fromUtf8("\xC3\xA9")).c_str(), "\xC3\xA9");
    // Any encoding but UTF-8 reads the bytes as Latin-1.
    EXPECT_EQ(String::ToQString(AString("\xC3\xA9"), "ANSI").size(), 2);
    // Decoded as UTF-8 the two bytes form one character, where the Latin-1 reading above gives
    // two.
    EXPECT_EQ(String::ToQString(AString("\xC3\xA9"), "UTF-8").size(), 1);
    EXPECT_TRUE(WString().ToQString().isEmpty());
    EXPECT_TRUE(WString(static_cast<const wchar_t*>(nullptr)).ToQString().isEmpty());
    // Null normally becomes an empty QString; passing true keeps the marker text.
    EXPECT_EQ(WString(static_cast<const wchar_t*>(nullptr)).ToQString(true), QString("(NULL)"));
}

TEST(StringConversions, QStringBridgesRefuseLoneSurrogates)
{
    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
    // The first value past the last code point, 10FFFF.
    const wchar_t tooLarge[] = {static_cast<wchar_t>(0x110000), 0};
    for (const wchar_t* text : {lone, tooLarge}) {
        try {
            String::ToQString(WString(text));
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Invalid code point");
        }
    }
    // The first unit is a low surrogate without its high one, the second a high surrogate at the
    // end of the text; both must be refused.
    for (const ushort unit : {ushort(0xDC00), ushort(0xD800)}) {
        const QChar units[] = {QChar('a'), QChar(unit)};
        try {
            String::FromQString(QString(units, 2));
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Invalid UTF-16") << unit;
        }
    }
}

TEST(StringConversions, ConvertEncodingCountsUnits)
{
    const char utf8[] = "\xF0\x9F\x98\x80";
    char16_t u16[8] = {};
    // The source size is in bytes and the result in units of the target: 4 bytes of UTF-8 give 2
    // UTF-16 units.
    EXPECT_EQ(String::ConvertEncodingByName(utf8, 4, "UTF-8", u16, "UTF-16"), 2u);
    char32_t u32[4] = {};
    // The same two units are 4 bytes long, and together they form 1 code point.
    EXPECT_EQ(String::ConvertEncoding(u16, 4, 2, u32, 3), 1u);
    EXPECT_EQ(u32[0], U'\U0001F600');
    char out[8] = {};
    EXPECT_EQ(String::ConvertEncoding(u32, 4, 3, out, 1), 4u);
    // The converter wrote just the four bytes asked for; the string ends properly because out was
    // zeroed.
    EXPECT_STREQ(out, utf8);
    // Equal kinds still count in units: 8 bytes are 2 units, the character and the zero behind it.
    EXPECT_EQ(String::ConvertEncoding(u32, 8, 3, out, 3), 2u);
    // Two unknown kinds are counted in bytes, while a known and an unknown kind convert nothing.
    EXPECT_EQ(String::ConvertEncoding(u32, 8, 0, out, 0), 8u);
    EXPECT_EQ(String::ConvertEncoding(u32, 8, 3, out, 0), 0u);
}

TEST(StringConversions, LenientFormsReplaceWhatCannotBeConverted)
{
    struct Case { std::string narrow; std::wstring wide; bool replaced; };
    // Each byte that fits no valid sequence becomes one U+FFFD. E9 announces a longer sequence,
    // but the exclamation mark does not continue it, so only E9 is replaced; the cut-off E2 82
    // gives two replacements.
    const Case fromNarrow[] = {
        {"plain", L"plain", false},
        {"caf\xE9!", L"caf\uFFFD!", true},
        {"\xC3\xA9\xE2\x82", L"\u00e9\uFFFD\uFFFD", true},
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD", true}, // an encoded surrogate
        {"\xC0\xAF", L"\uFFFD\uFFFD", true},           // an overlong "/"
    };
    for (const Case& c : fromNarrow) {
        // The flag starts as the opposite of the expected value, so the call has to write it in
        // both cases.
        bool bReplaced = !c.replaced;
        const CSmartString<wchar_t> wide =
            String::ConvertToWideLenient(CSmartString<char>(c.narrow), &bReplaced);
        EXPECT_EQ(std::wstring(wide.c_str()), c.wide) << c.narrow;
        EXPECT_EQ(bReplaced, c.replaced) << c.narrow;
    }
    const wchar_t bad[] = {L'a', wchar_t(0xD800), L'b', wchar_t(0x110000), 0};
    bool bReplaced = false;
    // EF BF BD is U+FFFD in UTF-8; the surrogate and the value past the last code point each
    // become one.
    EXPECT_STREQ(String::ConvertToNarrowLenient(CSmartString<wchar_t>(bad), &bReplaced).c_str(),
                 "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_TRUE(bReplaced);
    EXPECT_STREQ(String::ConvertToNarrowLenient(L"\u00e9\U0001F600").c_str(),
                 "\xC3\xA9\xF0\x9F\x98\x80");
    // A null pointer still gives the null marker, not a replacement character.
    EXPECT_STREQ(String::ConvertToWideLenient(static_cast<const char*>(nullptr)).c_str(),
                 L"(NULL)");
    // The QString form keeps supplementary characters as surrogate pairs.
    EXPECT_EQ(String::ToQStringLenient(CSmartString<wchar_t>(bad)),
              QString::fromUtf8("a\xEF\xBF\xBD" "b\xEF\xBF\xBD"));
    EXPECT_EQ(String::ToQStringLenient(CSmartString<wchar_t>(L"\U0001F600")),
              QString::fromUtf8("\xF0\x9F\x98\x80"));
}

TEST(StringConversions, NameBytesRoundTripWithoutLoss)
{
    struct Case { std::string bytes; std::wstring wide; };
    // A byte that cannot be decoded becomes U+EF00 plus its value, so E9 turns into U+EFE9. The
    // bytes EE BE 80 are valid UTF-8 for U+EF80, but decoding them so would encode back to the
    // single byte 80, hence the byte-wise form. U+EF7F lies just below that range and is decoded
    // normally.
    const Case cases[] = {
        {"a\xC3\xA9.txt", L"a\u00e9.txt"},
        {"caf\xE9.txt", L"caf\uEFE9.txt"},
        {"\xFF\x80", L"\uEFFF\uEF80"},
        // Valid UTF-8 of a code point that stands for a byte goes byte by byte too.
        {"\xEE\xBE\x80", L"\uEFEE\uEFBE\uEF80"},
        {"\xEE\xBD\xBF", L"\uEF7F"},
        {"\xED\xA0\x80", L"\uEFED\uEFA0\uEF80"},
        {"\xF0\x9F\x98\x80", L"\U0001F600"},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) {
        const std::wstring wide = String::DecodeNameBytes(c.bytes);
        EXPECT_EQ(wide, c.wide) << c.bytes;
        // The way back must give the very bytes, which is what lets a name be found again.
        EXPECT_EQ(String::EncodeNameBytes(wide), c.bytes) << c.bytes;
        // Valid text: the strict conversions take it unchanged.
        EXPECT_EQ(String::FromQString(String::ToQString(CSmartString<wchar_t>(
                      wide.c_str(), int(wide.size())))).GetLength(),
                  int(wide.size()));
    }
    // A lone surrogate stands for no byte, so it is replaced instead of restored or refused.
    EXPECT_EQ(String::EncodeNameBytes(std::wstring(1, wchar_t(0xDC00))), "\xEF\xBF\xBD");
}

// Pointer-and-length conversions take a short cut for ASCII texts: whatever the text, they give
// what the conversion of the same text held in a string gives, room and failures included.
namespace {

// Puts length, room and units, or the exception's message, into one string, so that a single
// comparison covers them all. The text ab gives 2, a slash, the capacity, a colon and then
// 97,98,0,.
template <class T>
std::string Outcome(const std::function<CSmartString<T>()>& convert)
{
    try {
        const CSmartString<T> result = convert();
        std::string text = std::to_string(result.GetLength()) + "/" +
                           std::to_string(result.GetCapacity()) + ":";
        // The loop runs to the length inclusive, so the terminator is compared too.
        for (int i = 0; i <= result.GetLength(); ++i)
            text += std::to_string(static_cast<long>(result.c_str()[i])) + ",";
        return text;
    } catch (const std::exception& e) {
        return std::string("throws ") + e.what();
    }
}

} // namespace

TEST(StringConversions, PointerFormsMatchTheStringForms)
{
    // The fixed seed gives the same texts on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    const char* const pieces[] = {"a", "Z", "0", " ", "#", "\\", "\x7f", "\xc3\xa9", "\xe2\x82\xac"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int parts = static_cast<int>(random() % 12);
        // Even rounds draw from the first seven pieces, which are ASCII; odd rounds also draw the
        // two multi-byte ones.
        for (int i = 0; i < parts; ++i)
            text += pieces[random() % (round % 2 == 0 ? 7 : 9)];
        // Every fifth round puts a null character in the middle: a length of -1 stops there, an
        // explicit length reads on. It may also split a multi-byte character.
        if (round % 5 == 0)
            text.insert(text.size() / 2, 1, '\0');
        // Half the size can cut a multi-byte character, and then both forms must fail with the
        // same message.
        for (int n : {-1, static_cast<int>(text.size()), static_cast<int>(text.size() / 2)}) {
            EXPECT_EQ(Outcome<wchar_t>([&] {
                          return String::ConvertToWide(AString(text.c_str(), n), "UTF-8");
                      }),
                      Outcome<wchar_t>([&] {
                          return String::ConvertToWide(text.c_str(), n, "UTF-8");
                      }))
                << round << " " << n;
            // One wide character per byte, so a length taken from the narrow text also fits here;
            // bytes above ASCII become an accented letter.
            std::wstring wide;
            for (char ch : text)
                wide += static_cast<wchar_t>(static_cast<unsigned char>(ch) < 0x80 ? ch : 0xe9);
            if (round % 3 == 0)
                wide += L'\x20ac';
            const int wn = n < 0 ? -1 : std::min(n, static_cast<int>(wide.size()));
            EXPECT_EQ(Outcome<char>([&] {
                          return String::ConvertToNarrow(WString(wide.c_str(), wn), "UTF-8");
                      }),
                      Outcome<char>([&] {
                          return String::ConvertToNarrow(wide.c_str(), wn, "UTF-8");
                      }))
                << round << " " << n;
        }
    }
    EXPECT_TRUE(String::ConvertToWide(static_cast<const char*>(nullptr), -1, "UTF-8").IsNull());
    EXPECT_TRUE(String::ConvertToNarrow(static_cast<const wchar_t*>(nullptr), -1, "UTF-8").IsNull());
    // The short cut must not change what another encoding name gives, so both forms are compared
    // under UTF-16 as well.
    EXPECT_EQ(Outcome<wchar_t>([] { return String::ConvertToWide(AString("abc"), "UTF-16"); }),
              Outcome<wchar_t>([] { return String::ConvertToWide("abc", -1, "UTF-16"); }));
}

// Strings of ASCII bytes are widened without the checked converter: the same units and the
// same room as the checked conversion gives, and every other string still goes through it.
TEST(StringConversions, StringFormTakesTheAsciiShortCutOnlyForAscii)
{
    // The samples include an embedded null and 7F, the highest ASCII byte.
    const std::string ascii[] = {"", "a", "ORM\\Column", std::string("a\0b", 3), "\x7f~"};
    for (const std::string& text : ascii) {
        const AString narrow(text.c_str(), static_cast<int>(text.size()));
        const WString wide = String::ConvertToWide(narrow, "UTF-8");
        std::vector<std::uint32_t> checked(text.size() + 1);
        // The terminator is converted along, so the unit count is the text size plus one.
        const std::size_t units =
            String::ConvertEncoding(text.c_str(), text.size() + 1, String::EncodingUtf8,
                                    checked.data(), String::EncodingUtf32);
        ASSERT_EQ(text.size() + 1, units);
        ASSERT_EQ(static_cast<int>(text.size()), wide.GetLength());
        for (std::size_t i = 0; i <= text.size(); ++i)
            EXPECT_EQ(checked[i], static_cast<std::uint32_t>(wide.c_str()[i])) << text << " " << i;
        // The room of a checked conversion of as many bytes.
        const std::string accented =
            text.size() >= 2 ? std::string(text.size() - 2, 'x') + "\xc3\xa9" : text;
        // accented has as many bytes as text but needs the checked path: for the 10 bytes of
        // ORM\Column it is eight x and one two-byte letter. A text below two bytes has no room for
        // that letter and is compared with itself.
        EXPECT_EQ(String::ConvertToWide(AString(accented.c_str(), int(accented.size())), "UTF-8")
                      .GetCapacity(),
                  wide.GetCapacity())
            << text;
    }
    EXPECT_EQ(L"caf\u00e9",
              std::wstring(String::ConvertToWide(AString("caf\xc3\xa9"), "UTF-8").c_str()));
    // A bad byte after an ASCII start must still be found, so the short cut has to look at the
    // whole text.
    EXPECT_EQ(WhatOf([] { String::ConvertToWide(AString("ab\xFF"), "UTF-8"); }), "Invalid UTF-8");
    // The bad byte lies behind a null character, so the check has to go by the length and not stop
    // at the null.
    EXPECT_EQ(WhatOf([] { String::ConvertToWide(AString(std::string("a\0\x80", 3)), "UTF-8"); }),
              "Invalid UTF-8");
    // ASCII content does not override an unknown encoding name; the result stays empty.
    EXPECT_TRUE(String::ConvertToWide(AString("abc"), "KOI8-R").IsEmpty());
}
