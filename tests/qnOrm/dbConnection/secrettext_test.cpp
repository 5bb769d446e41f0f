/*
 * Checks that CSecretText owns its characters through copy, assignment and move, and how Assign
 * treats lengths, null and a pointer into its own text.
 */
#include <qnOrm/dbConnection/connection/secrettext.h>

#include <gtest/gtest.h>

#include <utility>

using Quenta::Database::CSecretText;

TEST(CSecretText, CopiesOwnTheirCharacters)
{
    CSecretText original(L"Secr3t!");
    CSecretText copy(original);
    // Different addresses show separate storage, which is why clearing the copy below leaves the
    // original readable.
    EXPECT_NE(original.c_str(), copy.c_str());
    EXPECT_TRUE(copy.Equals(L"Secr3t!"));
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_TRUE(copy.Equals(L""));
    EXPECT_TRUE(original.Equals(L"Secr3t!"));

    CSecretText assigned;
    assigned = original;
    EXPECT_NE(original.c_str(), assigned.c_str());
    EXPECT_TRUE(assigned.Equals(L"Secr3t!"));
    CSecretText moved(std::move(assigned));
    EXPECT_TRUE(moved.Equals(L"Secr3t!"));
    // Reading the source after the move is intended: it must be left empty.
    EXPECT_TRUE(assigned.IsEmpty());
}

TEST(CSecretText, AssignTakesPointerAndLength)
{
    CSecretText text;
    EXPECT_STREQ(L"", text.c_str());
    text.Assign(L"abcdef", 3);
    EXPECT_EQ(3u, text.GetLength());
    EXPECT_TRUE(text.Equals(L"abc"));
    // Three characters were taken, and Equals needs the same length: a longer text and a mere
    // prefix both differ.
    EXPECT_FALSE(text.Equals(L"abcd"));
    EXPECT_FALSE(text.Equals(L"ab"));
    // A text taken from itself survives the release of the old storage.
    text.Assign(text.c_str() + 1);
    EXPECT_TRUE(text.Equals(L"bc"));
    text.Assign(nullptr);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(text.Equals(nullptr));
    text.Assign(L"x", 0);
    EXPECT_TRUE(text.IsEmpty());
}
