/*
 * Exercises a holder that keeps a text in wide form, in UTF-8 narrow form or in both. Its state is
 * 1 for wide, 2 for narrow and 3 for both: setting one form drops the other, and reading an absent
 * form converts it and stores the result. An unset holder reads as a placeholder text.
 */
#include <qnCore/qnString/universalstringholder.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>

using String::CSmartString;
using String::CUniversalStringHolder;

TEST(CUniversalStringHolder, UnsetReadsAsNull)
{
    CUniversalStringHolder holder;
    EXPECT_FALSE(holder.HasWide());
    EXPECT_FALSE(holder.HasNarrow());
    EXPECT_TRUE(holder.IsUnset());
    EXPECT_STREQ(holder.GetWide().c_str(), L"(NULL)");
    EXPECT_STREQ(holder.GetNarrow().c_str(), "(NULL)");
    // The reads above returned the placeholder without storing it.
    EXPECT_TRUE(holder.IsUnset());
    // With the flag set, a null gives 2147483646, one less than the value an overflowing number is
    // clamped to, so the two stay distinct.
    EXPECT_EQ(holder.ToLong(true), 2147483646);
    EXPECT_EQ(holder.ToLong(false), 0);
    EXPECT_EQ(holder.ToDouble(true), DBL_MAX);
}

TEST(CUniversalStringHolder, ConvertsOnceAndKeepsBoth)
{
    CUniversalStringHolder holder;
    holder.SetNarrow("\xC3\xA9");
    EXPECT_EQ(holder.GetState(), 2);
    EXPECT_STREQ(holder.GetWide().c_str(), L"\u00e9");
    EXPECT_EQ(holder.GetState(), 3);
    // An unchanged buffer address shows that the second read reuses the stored conversion.
    const auto* first = holder.GetWide().GetBufferPointer();
    EXPECT_EQ(holder.GetWide().GetBufferPointer(), first);
    holder.SetWide(L"x");
    EXPECT_EQ(holder.GetState(), 1);
    EXPECT_STREQ(holder.GetNarrow().c_str(), "x");
}

TEST(CUniversalStringHolder, InvalidUtf8FailsEachReadAndKeepsState)
{
    CUniversalStringHolder holder;
    holder.SetNarrow("\xFF");
    // The second pass shows that a failed conversion leaves nothing behind: the read throws again
    // and the state is still narrow only.
    for (int i = 0; i < 2; ++i) {
        try {
            holder.GetWide();
            FAIL() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Invalid UTF-8");
        }
        EXPECT_EQ(holder.GetState(), 2);
    }
    EXPECT_STREQ(holder.GetNarrow().c_str(), "\xFF");
}

TEST(CUniversalStringHolder, NullPointersAndEquality)
{
    CUniversalStringHolder holder;
    holder.SetWide(static_cast<const wchar_t*>(nullptr));
    EXPECT_STREQ(holder.GetNarrow().c_str(), "(NULL)");
    EXPECT_EQ(holder.ToLong(true), 2147483646);

    CUniversalStringHolder narrow(CSmartString<char>("\xC3\xA9"));
    CUniversalStringHolder wide(CSmartString<wchar_t>(L"\u00e9"));
    EXPECT_TRUE(narrow == wide);
    // The comparison works on the wide forms, so it converts the narrow operand and moves it from
    // 2 to 3.
    EXPECT_EQ(narrow.GetState(), 3);
    EXPECT_EQ(wide.GetState(), 1);

    CUniversalStringHolder unset;
    CUniversalStringHolder otherUnset;
    CUniversalStringHolder nullText;
    nullText.SetWide(L"(NULL)");
    EXPECT_TRUE(unset == otherUnset);
    // An unset holder compares through its placeholder, so it equals a holder with that very text,
    // yet it does not equal a null pointer.
    EXPECT_TRUE(unset == nullText);
    EXPECT_FALSE(unset == static_cast<const wchar_t*>(nullptr));
    EXPECT_FALSE(unset == static_cast<const char*>(nullptr));
    EXPECT_TRUE(wide == L"\u00e9");
    EXPECT_TRUE(wide == "\xC3\xA9");
    EXPECT_TRUE(wide != L"e");
}

TEST(CUniversalStringHolder, NumbersFromWideForm)
{
    // Leading blanks are skipped and reading stops at the first character that is not a digit;
    // 9999999999 is clamped to the int maximum.
    const struct
    {
        const char* text;
        int value;
    } cases[] = {{" 42abc", 42}, {"abc", 0}, {"-7", -7}, {"9999999999", 2147483647}};
    for (const auto& c : cases) {
        CUniversalStringHolder holder;
        holder.SetNarrow(c.text);
        EXPECT_EQ(holder.ToLong(false), c.value) << c.text;
    }
    CUniversalStringHolder number;
    number.SetWide(L"2.5");
    EXPECT_DOUBLE_EQ(number.ToDouble(false), 2.5);
}

TEST(CUniversalStringHolder, CopiesHaveTheirOwnState)
{
    CUniversalStringHolder original;
    original.SetNarrow("abc");
    CUniversalStringHolder copy(original);
    // The conversion is stored in the copy alone, so the original stays at 2.
    copy.GetWide();
    EXPECT_EQ(copy.GetState(), 3);
    EXPECT_EQ(original.GetState(), 2);
    CUniversalStringHolder assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetState(), 3);
    EXPECT_STREQ(assigned.GetWide().c_str(), L"abc");
}
