/*
 * Builds insert, update and delete trees, prints them through Text and Xml and compares the
 * results with literal strings, so a change in spacing, separators or element names shows up at
 * once. Both forms come from the same tree but treat gaps differently: the text form can leave a
 * dash or a separator where the XML drops an attribute or an element. The later tests cover what
 * printing builds on: switching pairs off, copying a tree, finding a pair by its column and
 * replacing a leaf. Trees are built inside each test, apart from the samples that
 * QqlSampleCommands hands out.
 */
#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/qql/qqlsamplecommands.h>
#include <qnOrm/qql/updatecommand.h>
#include <qnOrm/qql/variable.h>

#include "qqltestsupport.h"

#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlgetvariables.h>
#include <qnCore/qnString/Utils/stringutils.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace QqlTest;
using namespace Quenta::Orm::Qql;

namespace {

// Neighbouring literals are joined by the compiler, so the breaks in the middle of a pair add no
// characters to the expected text.
const char kInsertText[] = "[InsertCommand [Table contact; ColumnValuePairList [ColumnValuePair "
                           "[Column name; Constant 'text']; "
                           "ColumnValuePair [Column age; Constant 30]; ColumnValuePair [Column "
                           "isWoman; Constant false]]]]";

// The table and column names are leaves that become attributes here, while the value of a pair
// stays a child element with its own tag.
const char kInsertXml[] =
    "<insert-command table=\"contact\"><column-value-pair-list>"
    "<column-value-pair column=\"name\"><constant>'text'</constant></column-value-pair>"
    "<column-value-pair column=\"age\"><constant>30</constant></column-value-pair>"
    "<column-value-pair column=\"isWoman\"><constant>false</constant></column-value-pair>"
    "</column-value-pair-list></insert-command>";

// Walks the tree with a visitor that collects the variables it meets and returns how many there
// were. The visitor is new on each call, so counts from earlier calls never add up.
size_t VariableCount(const Quenta::Metadata::BaseObject& root)
{
    Quenta::Metadata::HierarchyVisitorQqlGetVariables visitor;
    visitor.TraverseTree(&root);
    return visitor.GetVariables().size();
}

} // namespace

TEST(QqlDataManipulation, SampleCommandsPrintInBothForms)
{
    EXPECT_EQ(kInsertText, Text(QqlSampleCommands::GetInsertSample()));
    EXPECT_EQ(kInsertXml, Xml(QqlSampleCommands::GetInsertSample()));

    // Printing adds no quotes of its own: a constant appears with the text it holds, so a column
    // reference such as Constant.ID stays bare.
    EXPECT_EQ(
        "[UpdateCommand [Table contact; ColumnValuePairList [ColumnValuePair [Column name; "
        "Constant "
        "'text']; ColumnValuePair [Column age; Constant 30]]; Where [Equal [Constant Constant.ID; "
        "Constant 5]]]]",
        Text(QqlSampleCommands::GetUpdateSample()));
    EXPECT_EQ("<update-command table=\"contact\"><column-value-pair-list>"
              "<column-value-pair column=\"name\"><constant>'text'</constant></column-value-pair>"
              "<column-value-pair column=\"age\"><constant>30</constant></column-value-pair>"
              "</column-value-pair-list><where><equal><constant>Constant.ID</constant>"
              "<constant>5</constant></equal></where></update-command>",
              Xml(QqlSampleCommands::GetUpdateSample()));

    EXPECT_EQ("[DeleteCommand [Table contact; Where [Equal [Constant Constant.ID; Constant 5]]]]",
              Text(QqlSampleCommands::GetDeleteSample()));
    EXPECT_EQ("<delete-command table=\"contact\"><where><equal><constant>Constant.ID</constant>"
              "<constant>5</constant></equal></where></delete-command>",
              Xml(QqlSampleCommands::GetDeleteSample()));
    // Compares addresses, not content: both calls must return the same object. A getter that built
    // a new sample each time would print the same text but fail here.
    EXPECT_EQ(&QqlSampleCommands::GetInsertSample(), &QqlSampleCommands::GetInsertSample());
}

TEST(QqlDataManipulation, IndentedXmlHasNoDeclarationAndNoFinalLineBreak)
{
    // With the last argument false the XML is spread over lines, two spaces per level. Comparing
    // the whole string also proves that nothing precedes the root element and nothing follows it.
    const std::string xml = Xml(QqlSampleCommands::GetDeleteSample(), false, false);
    EXPECT_EQ("<delete-command table=\"contact\">\n  <where>\n    <equal>\n      "
              "<constant>Constant.ID</constant>\n      <constant>5</constant>\n    </equal>\n  "
              "</where>\n</delete-command>",
              xml);
    WString other;
    EXPECT_TRUE(QqlSampleCommands::GetDeleteSample().ToXml(other, 2, 0, false).IsNull());
}

TEST(QqlDataManipulation, InsertWithoutTableHasNoAttributeButKeepsTheSeparator)
{
    // No table name is given, so the first place in the command stays vacant. The XML simply lacks
    // the attribute, but the text form still writes "; " after the vacant place.
    InsertCommand insert;
    insert.GetColumnValuePairList().Add(L"a", Variable());
    EXPECT_EQ(
        "<insert-command><column-value-pair-list><column-value-pair column=\"a\">"
        "<variable>[[?]]</variable></column-value-pair></column-value-pair-list></insert-command>",
        Xml(insert));
    EXPECT_EQ(
        "[InsertCommand [; ColumnValuePairList [ColumnValuePair [Column a; Variable [[?]]]]]]",
        Text(insert));
    // The opposite gap: a table but no pairs. The list element is left out altogether and the
    // command closes itself.
    EXPECT_EQ("<insert-command table=\"t\"/>", Xml(InsertCommand(L"t")));
}

TEST(QqlDataManipulation, DisabledPairsVanishAndComeBackAtTheirPlace)
{
    InsertCommand insert(L"t");
    ColumnValuePairList& pairs = insert.GetColumnValuePairList();
    pairs.Add(L"a", Variable());
    pairs.Add(L"b", Variable());
    pairs.Add(L"c", Variable());
    // Both forms are taken while all three pairs are enabled, as the reference for the comparison
    // at the end of the test.
    const std::string fullText = Text(insert);
    const std::string fullXml = Xml(insert);
    EXPECT_EQ(3u, VariableCount(insert));

    // Disabling the last pair leaves a "; " after b in the text form, whereas disabling the first
    // pair, further down, leaves no stray separator. Anything that uses this text as a key gets a
    // different one in each state.
    pairs.GetByColumn(L"c").SetEnabled(false);
    EXPECT_EQ(
        "[InsertCommand [Table t; ColumnValuePairList [ColumnValuePair [Column a; Variable [[?]]]; "
        "ColumnValuePair [Column b; Variable [[?]]]; ]]]",
        Text(insert));
    EXPECT_EQ(std::string::npos, Xml(insert).find("column=\"c\""));
    EXPECT_EQ(2u, VariableCount(insert));
    // The lookup finds a disabled pair too, otherwise it could not be switched on again. It has to
    // be back on before a goes off, or the next count would be 1 instead of 2.
    pairs.GetByColumn(L"c").SetEnabled(true);

    pairs.GetByColumn(L"a").SetEnabled(false);
    EXPECT_EQ(
        "[InsertCommand [Table t; ColumnValuePairList [ColumnValuePair [Column b; Variable [[?]]]; "
        "ColumnValuePair [Column c; Variable [[?]]]]]]",
        Text(insert));
    EXPECT_EQ("<insert-command table=\"t\"><column-value-pair-list>"
              "<column-value-pair column=\"b\"><variable>[[?]]</variable></column-value-pair>"
              "<column-value-pair column=\"c\"><variable>[[?]]</variable></column-value-pair>"
              "</column-value-pair-list></insert-command>",
              Xml(insert));
    EXPECT_EQ(2u, VariableCount(insert));
    // GetCount includes disabled pairs, so it says 3 while the visitor finds only 2 variables.
    // Disabling hides a pair from the walk but does not remove it from the list.
    EXPECT_EQ(3u, pairs.GetCount());

    // Equality with the saved strings shows that a returns to the first position and is not
    // appended after c.
    pairs.GetByColumn(L"a").SetEnabled(true);
    EXPECT_EQ(fullText, Text(insert));
    EXPECT_EQ(fullXml, Xml(insert));
}

TEST(QqlDataManipulation, NullLeafAgainstEmptyLeaf)
{
    // Three insert commands that differ only in the table leaf: null, the text "(NULL)" and a text
    // that is not null. The null leaf prints as a dash and loses its XML attribute, while the last
    // one keeps its attribute.
    InsertCommand nullTable(L"t");
    nullTable.GetTableName().SetValue(NullW());
    InsertCommand markerTable(L"t");
    markerTable.GetTableName().SetValue(W(L"(NULL)"));
    InsertCommand emptyTable(L"t");
    emptyTable.GetTableName().SetValue(W(L""));
    EXPECT_EQ("[InsertCommand [Table -]]", Text(nullTable));
    EXPECT_EQ("<insert-command/>", Xml(nullTable));
    // Typed as text, the marker still counts as null.
    EXPECT_EQ("[InsertCommand [Table -]]", Text(markerTable));
    EXPECT_EQ("<insert-command/>", Xml(markerTable));
    EXPECT_EQ("[InsertCommand [Table ]]", Text(emptyTable));
    EXPECT_EQ("<insert-command table=\"\"/>", Xml(emptyTable));

    ColumnValuePairList pairs;
    // A null column name drops only the attribute. The pair and its variable are still printed, so
    // the value is not lost with the name.
    pairs.Add(nullptr, Variable());
    EXPECT_EQ(
        "<column-value-pair-list><column-value-pair><variable>[[?]]</variable></column-value-pair>"
        "</column-value-pair-list>",
        Xml(pairs));
}

TEST(QqlDataManipulation, ValuesOnAndOff)
{
    UpdateCommand update(L"t");
    // The quotes are part of the variable's own text, which is why they show up when values are
    // printed.
    update.GetColumnValuePairList().Add(L"a", Variable(W(L"'v'")));
    // The Equal and its operands are temporaries that end with this statement. The command is
    // printed later, so it must hold its own copy of them.
    update.GetWhereConditions().SetCondition(Equal(Constant(W(L"id")), Variable(W(L"3"))));
    EXPECT_EQ("[UpdateCommand [Table t; ColumnValuePairList [ColumnValuePair [Column a; Variable "
              "[[?]]]]; "
              "Where [Equal [Constant id; Variable [[?]]]]]]",
              Text(update, false));
    EXPECT_EQ(
        "[UpdateCommand [Table t; ColumnValuePairList [ColumnValuePair [Column a; Variable 'v']]; "
        "Where [Equal [Constant id; Variable 3]]]]",
        Text(update, true));
    // The text form above already fixes the whole layout, so for the XML it is enough to find the
    // variable element with the mark or with the value.
    EXPECT_NE(std::string::npos, Xml(update, false).find("<variable>[[?]]</variable>"));
    EXPECT_NE(std::string::npos, Xml(update, true).find("<variable>'v'</variable>"));
}

TEST(QqlDataManipulation, XmlNamesFollowTheLandedCamelCaseRule)
{
    // make_pair turns the literals into plain pointers. Without that, names of different lengths
    // would have different array types and could not share one braced list.
    for (const auto& c : {std::make_pair(L"ColumnValuePairList", "column-value-pair-list"),
                          std::make_pair(L"InsertCommand", "insert-command"),
                          std::make_pair(L"ColumnValuePair", "column-value-pair"),
                          std::make_pair(L"Where", "where")}) {
        // A dash goes before each capital except the first and all letters become small:
        // ColumnValuePair gives column-value-pair, while Where has no inner capital and gets no
        // dash.
        EXPECT_EQ(c.second, String::ConvertToStdString(
                                String::ConvertCamelCaseToSeparated(c.first, L'-', false)));
    }
}

TEST(QqlDataManipulation, DuplicateOfACommandPrintsTheSameAndOutlivesItsSource)
{
    std::unique_ptr<UpdateCommand> copy;
    std::string text;
    std::string xml;
    {
        // The source lives only inside this block. The strings are taken before it is destroyed,
        // and the copy is printed afterwards, so any node still shared with the source would be
        // read after its end.
        UpdateCommand source(L"t");
        source.GetColumnValuePairList().Add(L"a", Variable());
        source.GetColumnValuePairList().Add(L"b", Constant(W(L"1")));
        source.GetWhereConditions().SetCondition(Equal(Constant(W(L"id")), Variable()));
        text = Text(source);
        xml = Xml(source);
        // Duplicate returns a new object that the caller owns, so it goes straight into the
        // unique_ptr.
        copy.reset(source.Duplicate());
    }
    EXPECT_EQ(text, Text(*copy));
    EXPECT_EQ(xml, Xml(*copy));
    EXPECT_EQ("b",
              String::ConvertToStdString(
                  copy->GetColumnValuePairList().GetByColumn(L"b").GetColumnName().GetValue()));
}

TEST(QqlDataManipulation, GetByColumnAnswersTheLaterPairAlsoOnACopy)
{
    auto list = std::make_unique<ColumnValuePairList>();
    list->Add(L"a", Constant(W(L"1")));
    list->Add(L"x", Constant(W(L"2")));
    // Add returns a reference to the stored pair. Its address is kept to tell the two pairs named
    // a apart.
    ColumnValuePair& later = list->Add(L"a", Constant(W(L"3")));
    // A repeated column name neither replaces the earlier pair nor fails. The list now holds a=1,
    // x=2 and a=3 at positions 0, 1 and 2.
    EXPECT_EQ(3u, list->GetCount());
    EXPECT_EQ(&later, &list->GetByColumn(L"a"));

    std::unique_ptr<ColumnValuePairList> copy(list->Duplicate());
    // The source goes away before the lookup, so the copy must find names among its own pairs and
    // not through pointers into the old list.
    list.reset();
    ColumnValuePair& copied = copy->GetByColumn(L"a");
    // The pair found by name must be the very object at position 2, with the value 3, as in the
    // source. The copy therefore keeps both the order and the rule that the later pair wins.
    EXPECT_EQ(&copy->GetByPosition(2), &copied);
    EXPECT_EQ("3", String::ConvertToStdString(copied.GetValue().GetValueAsString()));
    EXPECT_EQ(&copy->GetByPosition(1), &copy->GetByColumn(L"x"));
    EXPECT_EQ("Can't find item with specified name|Error getting object "
              "[Quenta::Orm::Qql::ColumnValuePair] from MapHolder",
              Failure([&] { copy->GetByColumn(L"missing"); }));
}

TEST(QqlDataManipulation, TableLeafReplacedAsAWhole)
{
    // Each call replaces the whole leaf. After first, second and third only the last name may
    // remain, as one attribute.
    UpdateCommand update(L"first");
    update.SetTableName(CommandTableName(W(L"second")));
    update.SetTableName(CommandTableName(W(L"third")));
    EXPECT_EQ("<update-command table=\"third\"/>", Xml(update));
}

TEST(QqlDataManipulation, NamesWithStructureCharactersNeverShareAKey)
{
    InsertCommand one(L"t");
    // The name contains characters that the text form uses for its own structure. One pair with
    // this name must not print like the two pairs a and b below.
    one.GetColumnValuePairList().Add(L"a; b]", Variable());
    InsertCommand two(L"t");
    two.GetColumnValuePairList().Add(L"a", Variable());
    two.GetColumnValuePairList().Add(L"b", Variable());
    EXPECT_NE(Text(one), Text(two));
    InsertCommand three(L"t");
    // This name spells out the start of a second pair. The test asks only that the texts differ
    // and does not fix how such names are written.
    three.GetColumnValuePairList().Add(L"a]; ColumnValuePair [Column b", Variable());
    EXPECT_NE(Text(three), Text(two));
}

TEST(QqlDataManipulation, ReadingAnAbsentPartFails)
{
    DeleteCommand remove(L"t");
    // Part<1> reaches the holder itself, which fails when nothing was put into it. The second
    // check names ExpressionObject instead, so GetWhereConditions gets past this level and the
    // failure comes from the missing condition one level deeper.
    EXPECT_EQ("Can't get item from SingleHolder because is empty|Error getting object "
              "[Quenta::Orm::Qql::WhereConditions] from SingleHolder",
              Failure([&] { remove.Part<1>().Get(); }));
    EXPECT_EQ("Can't get item from SingleHolder because is empty|Error getting object "
              "[Quenta::Orm::Qql::ExpressionObject] from SingleHolder",
              Failure([&] { remove.GetWhereConditions().GetCondition(); }));
}

namespace {

// A list of leaves, as the column names of a key or an index hold them.
struct LeafList : public Quenta::Orm::Qql::CommandChildObject,
                  public QqlListContainer<ColumnName, Quenta::Containers::NewAllocator>
{
    // The copy constructor does the copying, and the caller owns the result.
    LeafList* Duplicate() const override { return new LeafList(*this); }
    // The element name is derived from this one by the camel case rule: ColumnNameList becomes
    // column-name-list.
    const wchar_t* GetName() const override { return L"ColumnNameList"; }
};

} // namespace

TEST(QqlDataManipulation, LeavesInAListAreChildElements)
{
    LeafList list;
    list.Insert(ColumnName(W(L"a")));
    // A null leaf in a list still leaves an element behind, so the number of entries stays
    // visible. A null table name, being an attribute, disappears instead.
    list.Insert(ColumnName(NullW()));
    EXPECT_EQ("<column-name-list><column>a</column><column/></column-name-list>", Xml(list));
}
