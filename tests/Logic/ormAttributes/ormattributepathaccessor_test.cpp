/*
 * Checks the walk along attribute paths such as columns[#0]/type, from splitting a segment into
 * name and index up to finding or creating the attribute at the end. The first tests cover the
 * parsing functions alone, and the later ones run whole paths over a stored tree and over the tree
 * of types. Three outcomes are kept apart throughout: a hit, an empty result for something the
 * types allow but that is not there, and an exception for a name or index that cannot be valid.
 */
#include <Logic/ormAttributes/ormattributepathaccessor.h>

#include "attributetreedb.h"

#include <gtest/gtest.h>

namespace
{

using AttributeTreeTest::MessageOf;
using AttributeTreeTest::N;
using Logic::COrmAttributePathAccessor;
typedef COrmAttributePathAccessor P;
typedef AttributeTreeTest::WString WString;

// The tree of attribute 1 (the root): table 2 > name 3; columns 4 > items "0" (5, with type 6)
// and "1" (7); options 8 > item "engine" (9).
struct stTree : AttributeTreeTest::stAttributeTreeDb {
    // The second item of the columns, 7, has no child of type "type", so a path can be valid by
    // its types and still lead to nothing. The keys of the two items equal their positions.
    stTree()
    {
        Row(1, 1, 0, 0);
        Row(2, 10, 1, 1);
        Row(3, 11, 2, 1, "", "books");
        Row(4, 30, 1, 1);
        Row(5, 31, 4, 1, "0");
        Row(6, 32, 5, 1, "", "string");
        Row(7, 31, 4, 1, "1");
        Row(8, 20, 1, 1);
        Row(9, 21, 8, 1, "engine", "InnoDB");
    }
    // Gives 0 for a miss; no stored attribute has that id. Failures of the walk come through as
    // exceptions.
    int Find(const wchar_t* path)
    {
        P::TAttribute found = P(manager).FindAttributeByPath(A(1), WString(path));
        return found.IsEmpty() ? 0 : found->GetId();
    }
};

} // namespace

TEST(COrmAttributePathAccessor, ParsesContainerIndexes)
{
    // A number of -1 is the preset from the loop below and stands for an index without a "#"
    // suffix. The suffix may stand inside the quotes or after them, a suffix that is no number
    // reads as 0, and a missing closing quote is accepted.
    const struct {
        const wchar_t* index;
        P::TenmContainerIndexType type;
        const char* value;
        long number;
    } cases[] = {
        {L"'k'", P::enmIndexQuoted, "k", -1},    {L"\"k\"", P::enmIndexQuoted, "k", -1},
        {L"'k", P::enmIndexQuoted, "k", -1},     {L" #2 ", P::enmIndexHash, "2", -1},
        {L"@x", P::enmIndexAt, "x", -1},         {L"$y", P::enmIndexDollar, "y", -1},
        {L"\"k#3\"", P::enmIndexQuoted, "k", 3}, {L"'a'#4", P::enmIndexQuoted, "a", 4},
        {L"'k#x'", P::enmIndexQuoted, "k", 0},
    };
    for (const auto& c : cases) {
        // Preset to a kind that just one case expects, so in the other cases a type that was not
        // set would be noticed.
        P::TenmContainerIndexType type = P::enmIndexDollar;
        WString value;
        long number = -1;
        ASSERT_TRUE(P::ParseContainerIndex(WString(c.index), type, value, number))
            << N(WString(c.index));
        EXPECT_EQ(c.type, type) << N(WString(c.index));
        EXPECT_EQ(c.value, N(value)) << N(WString(c.index));
        EXPECT_EQ(c.number, number) << N(WString(c.index));
    }
    P::TenmContainerIndexType type = P::enmIndexAt;
    WString value(L"kept");
    long number = 7;
    // A blank index is reported with false instead of an exception, and the caller's value stays
    // as it was.
    EXPECT_FALSE(P::ParseContainerIndex(WString(L"  "), type, value, number));
    EXPECT_EQ("kept", N(value));
    // Text without a leading quote, "#", "@" or "$" is an error. The message shows the index
    // without its outer blanks.
    EXPECT_EQ("Unknown index [key] | Unknow container index",
              MessageOf([&] { P::ParseContainerIndex(WString(L" key "), type, value, number); }));
}

TEST(COrmAttributePathAccessor, SplitsSegmentsIntoNameAndIndex)
{
    // The index ends at the last closing bracket, so 'a]b' keeps the bracket between its quotes. A
    // missing closing bracket is accepted, and a segment without brackets gives an empty index.
    const struct {
        const wchar_t* segment;
        const char* name;
        const char* index;
    } cases[] = {
        {L"columns", "columns", ""},
        {L"  columns [ #1 ] ", "columns", "#1"},
        {L"options['a]b']", "options", "'a]b'"},
        {L"columns[#1", "columns", "#1"},
        {L"..", "..", ""},
    };
    for (const auto& c : cases) {
        WString name;
        WString index;
        P::SplitPathElement(WString(c.segment), name, index);
        EXPECT_EQ(c.name, N(name)) << N(WString(c.segment));
        EXPECT_EQ(c.index, N(index)) << N(WString(c.segment));
    }
}

TEST(COrmAttributePathAccessor, WalksFindAndMiss)
{
    stTree db;
    EXPECT_EQ(3, db.Find(L"table/name"));
    // A quoted index selects by key, while "#" selects by position counted from 0. Both find 7
    // here because its key "1" equals its position.
    EXPECT_EQ(7, db.Find(L"columns['1']"));
    EXPECT_EQ(7, db.Find(L"columns[\"1\"]"));
    EXPECT_EQ(6, db.Find(L" columns [#0] / type "));
    EXPECT_EQ(7, db.Find(L"columns[#1]"));
    EXPECT_EQ(9, db.Find(L"options['engine']"));
    // The "#2" after the key plays no part in the search, as the container has a single item.
    // Slashes at the start and the end are ignored.
    EXPECT_EQ(9, db.Find(L"/options['engine#2']/"));
    // ".." reaches the parent, and through it a sibling; above the root there is nothing.
    EXPECT_EQ(5, db.Find(L"columns[#0]/type/.."));
    EXPECT_EQ(4, db.Find(L"table/../columns"));
    EXPECT_EQ(0, db.Find(L".."));
    // Allowed names without attributes, and indexes that select nothing, miss.
    EXPECT_EQ(0, db.Find(L"columns[#5]"));
    EXPECT_EQ(0, db.Find(L"columns['9']/type"));
    // A blank index is no index; the container lookup itself gives nothing for it.
    EXPECT_EQ(4, db.Find(L"columns[ ]"));
    EXPECT_TRUE(P(db.manager).GetChildAttributeByContainerIndex(db.A(4), WString(L" ")).IsEmpty());
    // "type" is allowed under a column but item 7 has none, so this is a miss and no error.
    EXPECT_EQ(0, db.Find(L"columns[#1]/type"));
    // A name the types do not allow fails; so do the parsed-only index kinds.
    EXPECT_EQ("Unknown attributey [nothing] in attribute type [ENTITY] | Unknown attribute type",
              MessageOf([&] { db.Find(L"table/../nothing"); }));
    EXPECT_EQ("Unknown index [@x] | Unknow container index",
              MessageOf([&] { db.Find(L"columns[@x]"); }));
}

TEST(COrmAttributePathAccessor, CreatesWhatIsMissingOnce)
{
    AttributeTreeTest::stAttributeTreeDb db;
    db.Row(1, 1, 0, 0);
    P accessor(db.manager);
    P::TAttribute root = db.A(1);
    // The order matters. The second path makes the item "a" at position 0, so that "#1" in the
    // third names the next free position and can create an item there.
    const wchar_t* paths[] = {L"table/name", L"columns['a']/type", L"columns[#1]/type",
                              L"options[\"engine\"]"};
    std::vector<int> first;
    for (const wchar_t* path : paths) {
        P::TAttribute made = accessor.GetOrCreateAttributeByPath(root, WString(path));
        ASSERT_FALSE(made.IsEmpty()) << N(WString(path));
        first.push_back(made->GetId());
    }
    // The ids show the order of creation. Columns 4 is made once and used again by the third path,
    // and the item made by position gets that position as its key: "1" in row 7.
    EXPECT_EQ("2|10|1|1|(NULL)\n3|11|2|1|(NULL)\n4|30|1|1|(NULL)\n5|31|4|1|a\n6|32|5|1|(NULL)\n"
              "7|31|4|1|1\n8|32|7|1|(NULL)\n9|20|1|1|(NULL)\n10|21|9|1|engine\n",
              db.Rows("SELECT id, attributeType_id, attribute_id, rootAttribute_id, key FROM "
                      "Attribute WHERE id > 1 ORDER BY id"));
    // The second walk finds every one of them.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], accessor.GetOrCreateAttributeByPath(root, WString(paths[i]))->GetId());
    // The root and the nine attributes of the first pass; the second pass added none.
    EXPECT_EQ(10, db.Count());
    // A position past the end has no key to give a new item.
    EXPECT_EQ(
        "Can't add correct child type for elem [columns] in path [columns[#7]]",
        MessageOf([&] { accessor.GetOrCreateAttributeByPath(root, WString(L"columns[#7]")); }));
    // The same path was a plain miss when finding. Here an attribute must come back, and a parent
    // above the root cannot be made, so it fails.
    EXPECT_EQ("Can't find correct child type for elem [..] in path [..]",
              MessageOf([&] { accessor.GetOrCreateAttributeByPath(root, WString(L"..")); }));
}

TEST(COrmAttributePathAccessor, TypePathsFromTheRootTypesAndFromABase)
{
    AttributeTreeTest::stAttributeTreeDb db;
    // Turns an empty type into 0, which no stored type has as its id.
    auto id = [](P::TType type) { return type.IsEmpty() ? 0 : type->GetId(); };
    // Starting from a configuration, the first segment names a root type and the rest go down
    // through child types: 1, 30, 31, 32.
    EXPECT_EQ(32, id(P::GetAttributeTypeByPath(db.manager, db.Cfg(),
                                               WString(L"ENTITY/columns/column/type"))));
    EXPECT_EQ(1, id(P::GetAttributeTypeByPath(db.manager, db.Cfg(), WString(L"/ENTITY//"))));
    // An unknown root type gives an empty result, whereas an unknown name below a known type
    // fails, as the last check shows.
    EXPECT_EQ(0, id(P::GetAttributeTypeByPath(db.manager, db.Cfg(), WString(L"FIELD/name"))));
    // Going above the root type ends the walk with an empty result, so the unknown name "x" raises
    // no failure.
    EXPECT_EQ(0, id(P::GetAttributeTypeByPath(db.manager, db.Cfg(), WString(L"ENTITY/../x"))));
    EXPECT_EQ(32, id(P::GetAttributeTypeByPath(db.manager, db.T(30), WString(L"column/type"))));
    // Goes up from 31 to 30 and then to 1, and from there down to the child type "table".
    EXPECT_EQ(10, id(P::GetAttributeTypeByPath(db.manager, db.T(31), WString(L"../../table"))));
    EXPECT_EQ("Unknown attributey [bogus] in attribute type [columns] | Unknown attribute type",
              MessageOf([&] {
                  P::GetAttributeTypeByPath(db.manager, db.Cfg(), WString(L"ENTITY/columns/bogus"));
              }));
}
