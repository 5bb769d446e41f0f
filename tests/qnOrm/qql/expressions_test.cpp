/*
 * Builds expression trees (comparisons, groups, object names, casts, variables and constants) and
 * checks how they print as XML and as bracketed text. Operands are handed over by reference and
 * copied into the new node, so the tests also check that copies print alike and that later changes
 * to one side do not reach the other. A variable prints as the mark [[?]] or as its value,
 * depending on a flag, and a visitor gathers the variables in the order in which their marks
 * appear.
 */
#include <qnOrm/qql/cast.h>
#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/equalorless.h>
#include <qnOrm/qql/equalormore.h>
#include <qnOrm/qql/group.h>
#include <qnOrm/qql/inset.h>
#include <qnOrm/qql/isnotnull.h>
#include <qnOrm/qql/isnull.h>
#include <qnOrm/qql/less.h>
#include <qnOrm/qql/more.h>
#include <qnOrm/qql/notequal.h>
#include <qnOrm/qql/objectname.h>
#include <qnOrm/qql/variable.h>

#include "qqltestsupport.h"

#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlgetvariables.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace QqlTest;
using namespace Quenta::Orm;
using namespace Quenta::Orm::Qql;

namespace {

// Returns the values of the variables in the order in which the visitor met them. The marks in the
// printed text are all alike, so this order is the only link between a mark and its value.
std::vector<std::string> VariableTexts(const Quenta::Metadata::BaseObject& root)
{
    Quenta::Metadata::HierarchyVisitorQqlGetVariables visitor;
    visitor.TraverseTree(&root);
    std::vector<std::string> texts;
    for (const Quenta::Metadata::BaseObject* pVariable : visitor.GetVariables())
        texts.push_back(String::ConvertToStdString(pVariable->GetValueAsString()));
    return texts;
}

} // namespace

TEST(QqlExpressions, ComparisonsPrintTheirElementsAndOperandsInOrder)
{
    // One constant and one variable serve every row. The lambdas hold them by reference, which is
    // sound because the rows are used only inside this test.
    const Constant a(W(L"a.x"));
    const Variable v;
    const struct
    {
        // Each row creates its node only when called. The different node types share one signature
        // because every lambda result converts to a BaseObject pointer.
        std::function<Quenta::Metadata::BaseObject*()> make;
        const char* xml;
        const char* text;
    } cases[] = {
        {[&] { return new Equal(a, v); },
         "<equal><constant>a.x</constant><variable>[[?]]</variable></equal>",
         "[Equal [Constant a.x; Variable [[?]]]]"},
        {[&] { return new NotEqual(a, v); },
         "<not-equal><constant>a.x</constant><variable>[[?]]</variable></not-equal>",
         "[NotEqual [Constant a.x; Variable [[?]]]]"},
        {[&] { return new EqualOrMore(a, v); },
         "<equal-or-more><constant>a.x</constant><variable>[[?]]</variable></equal-or-more>",
         "[EqualOrMore [Constant a.x; Variable [[?]]]]"},
        {[&] { return new EqualOrLess(a, v); },
         "<equal-or-less><constant>a.x</constant><variable>[[?]]</variable></equal-or-less>",
         "[EqualOrLess [Constant a.x; Variable [[?]]]]"},
        {[&] { return new More(a, v); },
         "<more><constant>a.x</constant><variable>[[?]]</variable></more>",
         "[More [Constant a.x; Variable [[?]]]]"},
        {[&] { return new Less(a, v); },
         "<less><constant>a.x</constant><variable>[[?]]</variable></less>",
         "[Less [Constant a.x; Variable [[?]]]]"},
        {[&] { return new InSet(a, v); },
         "<in-set><constant>a.x</constant><variable>[[?]]</variable></in-set>",
         "[InSet [Constant a.x; Variable [[?]]]]"},
        {[&] { return new IsNull(a); }, "<is-null><constant>a.x</constant></is-null>",
         "[IsNull [Constant a.x]]"},
        {[&] { return new IsNotNull(a); }, "<is-not-null><constant>a.x</constant></is-not-null>",
         "[IsNotNull [Constant a.x]]"},
    };
    for (const auto& c : cases) {
        // The factory returns a raw pointer, so the unique_ptr takes it over at once and frees the
        // node at the end of each round.
        std::unique_ptr<Quenta::Metadata::BaseObject> node(c.make());
        EXPECT_EQ(c.xml, Xml(*node));
        EXPECT_EQ(c.text, Text(*node));
        // The copy is made through the base class, so this also checks that every comparison type
        // creates its own kind. A type that inherited Duplicate from another would print a
        // different element name.
        std::unique_ptr<Quenta::Containers::ITreeObject> copy(node->Duplicate());
        EXPECT_EQ(c.xml, Xml(copy->GetAs<Quenta::Metadata::BaseObject>()));
    }
}

TEST(QqlExpressions, VariablesPrintAsMarksOrAsTheirValues)
{
    const Equal withNull(Constant(W(L"id")), Variable());
    EXPECT_EQ("<equal><constant>id</constant><variable>[[?]]</variable></equal>",
              Xml(withNull, false));
    // The builders' null text prints no text with values on.
    EXPECT_EQ("<equal><constant>id</constant><variable/></equal>", Xml(withNull, true));
    // With a real value the flag decides what is seen: 7 when values are on, the mark when they
    // are off.
    const Equal withText(Constant(W(L"id")), Variable(W(L"7")));
    EXPECT_EQ("[Equal [Constant id; Variable 7]]", Text(withText, true));
    EXPECT_EQ("[Equal [Constant id; Variable [[?]]]]", Text(withText, false));
}

TEST(QqlExpressions, GroupsPrintAndOrAndStayIndependentWhenCopied)
{
    Group empty(enmGroupOperatorAnd);
    EXPECT_EQ("<and/>", Xml(empty));
    // The operator can change after construction, and the element name follows it from and to or.
    empty.SetOperatorType(enmGroupOperatorOr);
    EXPECT_EQ("<or/>", Xml(empty));

    Group outer(enmGroupOperatorAnd);
    outer.Insert(Equal(Constant(W(L"a")), Variable(W(L"1"))));
    Group inner(enmGroupOperatorOr);
    inner.Insert(IsNull(Constant(W(L"b"))));
    // The inner group is inserted as one child, so the outer count is 3 although the tree holds
    // more nodes.
    outer.Insert(inner);
    outer.Insert(Less(Constant(W(L"c")), Constant(W(L"3"))));
    EXPECT_EQ(3u, outer.GetCount());
    const std::string source = Xml(outer);
    EXPECT_EQ("<and><equal><constant>a</constant><variable>[[?]]</variable></equal>"
              "<or><is-null><constant>b</constant></is-null></or>"
              "<less><constant>c</constant><constant>3</constant></less></and>",
              source);

    std::unique_ptr<Group> copy(outer.Duplicate());
    EXPECT_EQ(source, Xml(*copy));
    // Changes the copy at two depths, inside the nested or group and at the top. A copy that
    // shared its children with the source would pass the second change but be caught by the first.
    copy->GetByPosition(1).GetAs<Group>().Insert(Constant(W(L"1=1")));
    copy->Insert(Constant(W(L"x")));
    EXPECT_EQ(source, Xml(outer));
    EXPECT_NE(source, Xml(*copy));
}

TEST(QqlExpressions, GroupChildPastTheEndFailsAsATreeContainer)
{
    Group group(enmGroupOperatorAnd);
    // Positions start at 0, so a group with one child has nothing at 1. The message reports both
    // the number of children and the position asked for.
    group.Insert(Constant(W(L"a")));
    EXPECT_EQ(
        "GetChildObject failed|Object of type Quenta::Orm::Qql::Group has only one children.  "
        "Required was [1]",
        Failure([&] { group.GetChildObject(1); }));
}

TEST(QqlExpressions, ObjectNameSplitsAtTheLastDotOnlyWithoutASecondPart)
{
    // The split takes the last dot: main.t.c gives main.t and c. When a second part such as x is
    // given, the dotted first part stays whole, and a null second part prevents the split and
    // leaves out its attribute.
    const struct
    {
        const wchar_t* first;
        const wchar_t* second;
        const char* xml;
    } cases[] = {
        {L"a.b", L"", "<object-name first=\"a\" second=\"b\"/>"},
        {L"main.t.c", L"", "<object-name first=\"main.t\" second=\"c\"/>"},
        {L"a.b", L"x", "<object-name first=\"a.b\" second=\"x\"/>"},
        {L"abc", L"", "<object-name first=\"abc\" second=\"\"/>"},
        {L"a.b", nullptr, "<object-name first=\"a.b\"/>"},
        {nullptr, L"", "<object-name second=\"\"/>"},
    };
    for (const auto& c : cases) {
        const ObjectName name{WString(c.first), WString(c.second)};
        EXPECT_EQ(c.xml, Xml(name)) << String::ConvertToStdString(c.first);
    }
    EXPECT_EQ("[ObjectName [first a; second b]]", Text(ObjectName(W(L"a.b"), W(L""))));
}

TEST(QqlExpressions, CastChecksItsTypeWord)
{
    const Constant value(W(L"a.x"));
    // The type word is checked in the constructor, so an unknown one never gives a usable node.
    // SQL type names such as varchar do not count as QQL types.
    EXPECT_EQ("|Unknown QQL datatype [varchar]", Failure([&] { Cast(value, L"varchar"); }));
    const Cast toDouble(value, L"double");
    EXPECT_EQ("<cast data-type=\"double\"><constant>a.x</constant></cast>", Xml(toDouble));
    // The type can also be given as an enum value, which prints as the word date, so both
    // constructors lead to the same kind of output.
    const Cast toDate(value, DataTypes::enmDataTypeDate);
    EXPECT_EQ("[Cast [Constant a.x; DataType date]]", Text(toDate));
    std::unique_ptr<Cast> copy(toDouble.Duplicate());
    EXPECT_EQ(Xml(toDouble), Xml(*copy));
}

TEST(QqlExpressions, VariablesAreCollectedInDocumentOrderNestedGroupsLast)
{
    Group where(enmGroupOperatorAnd);
    where.Insert(Equal(Constant(W(L"a")), Variable(W(L"first"))));
    where.Insert(Equal(Constant(W(L"b")), Variable(W(L"second"))));
    // The nested group goes in as the last child, so a walk from left to right yields first,
    // second, nested.
    Group nested(enmGroupOperatorOr);
    nested.Insert(Equal(Constant(W(L"c")), Variable(W(L"nested"))));
    where.Insert(nested);
    EXPECT_EQ((std::vector<std::string>{"first", "second", "nested"}), VariableTexts(where));
}

TEST(QqlExpressions, AComparisonKeepsItsOwnCopyOfAVariable)
{
    Variable variable(W(L"before"));
    const Equal equal(Constant(W(L"a")), variable);
    // The variable changes after the comparison was built. The comparison must still report
    // before, since it took its copy during construction.
    variable.SetText(W(L"after"));
    EXPECT_EQ((std::vector<std::string>{"before"}), VariableTexts(equal));
    EXPECT_NE(&variable, &equal.GetSecond());
}

TEST(QqlExpressions, ConstantTextReachesTheDocumentLiterally)
{
    // The printer escapes < and & so that the document stays well formed, while quotes, brackets
    // and spaces pass through unchanged.
    EXPECT_EQ("<constant>count (a.id) &lt; 3 &amp; 'x'</constant>",
              Xml(Constant(W(L"count (a.id) < 3 & 'x'"))));
    EXPECT_EQ("<constant/>", Xml(Constant(W(L""))));
}
