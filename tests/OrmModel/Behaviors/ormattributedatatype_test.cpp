/*
 * Checks how COrmAttributeDataType turns a class text and a type text into a pair of numbers, and
 * which pairs its constructor refuses. Describe folds either outcome into one string, so accepted
 * and refused pairs can sit in the same table of the first test. The second test builds the same
 * kind of object and reads it through its predicates and kind names, which Flags packs into one
 * string of ones and zeros. The last test covers the texts the object keeps. The tests share no
 * state and can run in any order.
 */
#include <OrmModel/Behaviors/ormattributedatatype.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

typedef String::CSmartString<wchar_t> WString;
using Logic::COrmAttributeDataType;

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

WString W(const wchar_t* text)
{
    return WString(text);
}

// "<class>/<type>" as numbers, or "refused: <title>|<message>".
std::string Describe(const wchar_t* classText, const wchar_t* typeText)
{
    // The constructor is where a pair is refused, so the numbers are read only from an accepted
    // object: group with an empty type gives "1/19".
    try {
        COrmAttributeDataType type(W(classText), W(typeText));
        return std::to_string(type.GetClassNumber()) + "/" + std::to_string(type.GetTypeNumber());
    } catch (const Quenta::exception& e) {
        // The lookup gives a null pointer when the exception carries no header. That is the case
        // for an unknown type, whose expected text therefore starts with "refused: |", with
        // nothing before the bar.
        const WString* pTitle = boost::get_error_info<Quenta::errinfo_message_header>(e);
        return "refused: " + (pTitle != nullptr ? N(*pTitle) : std::string()) + "|" +
               N(e.GetErrorMessage());
    }
}

struct stCase {
    const wchar_t* classText;
    const wchar_t* typeText;
    const char* expected;
};

// The rows also fix the order of the checks. The class comes first, so list with nonsense is
// refused for its class; then the type, so group with text is an unknown type; only two known
// texts can fail as a combination, as struct with string does. Letter case is ignored, as ENUM and
// Group show, but a trailing space is not. A missing type becomes 19 and one that starts with a
// slash becomes 18.
TEST(OrmAttributeDataType, TextsBecomeNumbersOrAreRefused)
{
    const stCase cases[] = {
        {L"attribute", L"string", "0/0"},
        {L"attribute", L"integer", "0/1"},
        {L"attribute", L"float", "0/2"},
        {L"attribute", L"bool", "0/3"},
        {L"attribute", L"bool-nn", "0/4"},
        {L"attribute", L"color", "0/5"},
        {L"attribute", L"read-only-string", "0/6"},
        {L"attribute", L"ENUM", "0/7"},
        {L"attribute", L"enumEditable", "0/8"},
        {L"attribute", L"pathRelative", "0/9"},
        {L"attribute", L"pathAbsolute", "0/10"},
        {L"attribute", L"fileRelative", "0/11"},
        {L"attribute", L"fileAbsolute", "0/12"},
        {L"attribute", L"entity", "0/13"},
        {L"attribute", L"field", "0/14"},
        {L"attribute", L"entityParent", "0/15"},
        {L"attribute", L"entityChild", "0/16"},
        {L"attribute", L"entityChilren", "0/16"},
        {L"Group", L"string", "1/0"},
        {L"group", L"", "1/19"},
        {L"group", L"/orm/table", "1/18"},
        {L"struct", nullptr, "2/19"},
        {L"Struct", L"/a", "2/18"},
        {L"Ordered", L"", "3/19"},
        {L"unordered", L"/a", "4/18"},
        {L"indexed", L"integer", "5/1"},
        {L"list", L"string", "refused: Unknown attribute class|Unknown class [list]"},
        {L"list", L"nonsense", "refused: Unknown attribute class|Unknown class [list]"},
        {L"attribute ", L"string", "refused: Unknown attribute class|Unknown class [attribute ]"},
        {L"attribute", L"string ",
         "refused: |Unknown attribute type [string ] in class [attribute]"},
        {L"group", L"text", "refused: |Unknown attribute type [text] in class [group]"},
        {L"attribute", L"",
         "refused: Invalid class and type combination|Invalid combination [attribute] and []"},
        {L"attribute", L"/a",
         "refused: Invalid class and type combination|Invalid combination [attribute] and [/a]"},
        {L"struct", L"string",
         "refused: Invalid class and type combination|Invalid combination [struct] and [string]"},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(N(W(c.classText)) + " / " + N(W(c.typeText)));
        // One side is a std::string, so the characters are compared, not the addresses.
        EXPECT_EQ(c.expected, Describe(c.classText, c.typeText));
    }
}

struct stPredicates {
    const wchar_t* classText;
    const wchar_t* typeText;
    // Attribute, group, struct, ordered, unordered, indexed, container, ordered or indexed,
    // scalar type, type reference.
    const char* flags;
    const char* classKind;
    const char* typeKind;
};

std::string Flags(const COrmAttributeDataType& type)
{
    std::string flags;
    // The order here must match the positions listed at stPredicates::flags. For unordered with
    // string, the ones at the fifth, seventh and ninth place of "0000101010" mean unordered,
    // container and scalar type.
    for (bool b : {type.IsAttribute(), type.IsGroup(), type.IsStruct(), type.IsOrdered(),
                   type.IsUnordered(), type.IsIndexed(), type.IsContainer(),
                   type.IsOrderedOrIndexed(), type.IsScalarType(), type.IsTypeReference()})
        flags += b ? '1' : '0';
    return flags;
}

TEST(OrmAttributeDataType, PredicatesAndKindsFollowTheNumbers)
{
    const stPredicates cases[] = {
        {L"attribute", L"color", "1000000010", "scalar", "scalar"},
        {L"group", L"", "0100000000", "group", "(NULL)"},
        {L"struct", L"/a", "0010000001", "struct", "(NULL)"},
        {L"Ordered", L"", "0001001100", "container", "(NULL)"},
        {L"unordered", L"string", "0000101010", "container", "scalar"},
        {L"indexed", L"/a/b", "0000011101", "container", "(NULL)"},
    };
    for (const stPredicates& c : cases) {
        SCOPED_TRACE(N(W(c.classText)));
        COrmAttributeDataType type(W(c.classText), W(c.typeText));
        EXPECT_EQ(c.flags, Flags(type));
        EXPECT_EQ(c.classKind, N(type.GetClassKind()));
        EXPECT_EQ(c.typeKind, N(type.GetTypeKind()));
    }
    // In the table a null kind and the literal text "(NULL)" look the same once converted, so this
    // line makes sure that the kind really is null.
    EXPECT_TRUE(COrmAttributeDataType(W(L"struct"), W(L"/a")).GetTypeKind().IsNull());
}

TEST(OrmAttributeDataType, ToStringShowsTheTextsAsGiven)
{
    EXPECT_EQ("class: [Struct], type: [/a]",
              N(COrmAttributeDataType(W(L"Struct"), W(L"/a")).ToString()));
    // Neither the class nor the type text is normalised for display: Struct keeps its capital
    // above, and a null type shows as (NULL).
    EXPECT_EQ("class: [ordered], type: [(NULL)]",
              N(COrmAttributeDataType(W(L"ordered"), W(nullptr)).ToString()));
    // A copy is a value of its own.
    COrmAttributeDataType type(W(L"indexed"), W(L"string"));
    COrmAttributeDataType copy = type;
    EXPECT_TRUE(copy.IsIndexed());
    EXPECT_EQ("string", N(copy.GetTypeText()));
}

} // namespace
