#include "attributexmlsupport.h"

#include <Logic/xmlSerialization/tblaattributeloader.h>
#include <Logic/xmlSerialization/tblaattributesaver.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AttributeXmlTest;
using XmlSerialization::CTblaAttributeLoader;
using XmlSerialization::CTblaAttributeSaver;

namespace
{

std::string Attr(const std::string& name, const std::string& content)
{
    return "<attribute name='" + name + "'>" + content + "</attribute>";
}

TAttribute Load(stAttributeModel& model, const std::string& attributes)
{
    stDocument document("<e><orm-attributes>" + attributes + "</orm-attributes></e>");
    try {
        TAttribute root =
            CTblaAttributeLoader(model.manager, false)
                .LoadAttribute(model.Type("ENTITY"), document.Root()->GetFirstChildElement());
        model.manager.Flush();
        return root;
    } catch (const Quenta::exception& e) {
        ADD_FAILURE() << Message(e) << " | " << Trace(e);
        throw;
    }
}

// The element the saver wrote under a fresh "entity" element, as text.
std::string Saved(stAttributeModel& model, const TAttribute& root, bool bSort = false,
                  bool bTypeInfo = false)
{
    stDocument document("<entity/>");
    CTblaAttributeSaver(model.manager, bSort, bTypeInfo).SaveAttributes(document.Root(), root);
    std::string text = document.Text();
    const size_t start = text.find("<entity");
    return text.substr(start, text.find_last_not_of("\n") + 1 - start);
}

} // namespace

TEST(CTblaAttributeSaver, RoundTripKeepsTheTree)
{
    stAttributeModel model;
    const std::string source =
        Attr("table", "a&lt;b &amp; \"c\" 'd'") +
        Attr("options", Attr("engine", "InnoDB") + Attr("charset", "")) +
        Attr("params", "<attribute key='b'>2</attribute><attribute key='a'>1</attribute>") +
        Attr("tags", "[x,y]") + Attr("steps", "s0,s1") +
        Attr("phases", "<attribute>10</attribute><attribute>20</attribute>") +
        Attr("behaviours", Attr("COMMON", Attr("a", "1"))) +
        Attr("named", "<attribute name='COMMON' key='n1'>" + Attr("a", "v") + "</attribute>") +
        Attr("extra", Attr("note", "n"));
    TAttribute first = Load(model, source);
    const std::vector<std::string> tree = Tree(first);
    const std::vector<std::string> expected = {"table=a<b & \"c\" 'd'",
                                               "options",
                                               "options/engine=InnoDB",
                                               "options/charset",
                                               "params",
                                               "params/value[b]=2",
                                               "params/value[a]=1",
                                               "tags",
                                               "tags/value=x",
                                               "tags/value=y",
                                               "steps",
                                               "steps/value[0]=s0",
                                               "steps/value[1]=s1",
                                               "phases",
                                               "phases/value[0]=10",
                                               "phases/value[1]=20",
                                               "behaviours",
                                               "behaviours/COMMON[0]",
                                               "behaviours/COMMON[0]/a=1",
                                               "named",
                                               "named/COMMON[n1]",
                                               "named/COMMON[n1]/a=v",
                                               "extra",
                                               "extra/note="};
    // An empty value, as an editor may leave it.
    TAttribute extra =
        first->GetChildAttributes(false).Get(first->GetChildAttributes(false).GetCount() - 1);
    extra->GetChildAttributes(false).Get(0)->SetValue(L"");
    model.manager.Attach(extra->GetChildAttributes(false).Get(0).Get());
    model.manager.Flush();
    EXPECT_EQ(expected, Tree(first));

    const std::string saved = Saved(model, first);
    // Values are text, escaped; a null value is "(NULL)"; keys only under indexed containers.
    EXPECT_NE(std::string::npos,
              saved.find("<attribute name=\"table\">a&lt;b &amp; \"c\" 'd'</attribute>"))
        << saved;
    EXPECT_NE(std::string::npos, saved.find("<attribute name=\"charset\">(NULL)</attribute>"))
        << saved;
    EXPECT_NE(std::string::npos, saved.find("<attribute name=\"value\" key=\"b\">2</attribute>"))
        << saved;
    // Items of a referred struct under an indexed container keep their keys too.
    EXPECT_NE(std::string::npos, saved.find("<attribute name=\"COMMON\" key=\"n1\">")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<attribute name=\"note\"/>")) << saved;
    EXPECT_EQ(std::string::npos, saved.find("key=\"0\"")) << saved;
    EXPECT_EQ(0u, saved.find("<entity><orm-attributes><attribute name=\"table\">")) << saved;

    stDocument again(saved);
    TAttribute second = CTblaAttributeLoader(model.manager, false)
                            .LoadAttribute(model.Type("ENTITY"),
                                           again.Root()->GetFirstChildElement(L"orm-attributes"));
    model.manager.Flush();
    std::vector<std::string> reread = expected;
    // An empty value reads back as no value.
    reread.back() = "extra/note";
    EXPECT_EQ(reread, Tree(second));
    std::string savedAgain = saved;
    const std::string empty = "<attribute name=\"note\"/>";
    savedAgain.replace(savedAgain.find(empty), empty.size(),
                       "<attribute name=\"note\">(NULL)</attribute>");
    EXPECT_EQ(savedAgain, Saved(model, second));
}

TEST(CTblaAttributeSaver, SortedChildrenComeFromTheStoreInNumericKeyOrder)
{
    stAttributeModel model;
    std::string steps;
    for (int i = 0; i < 11; ++i)
        steps += "<attribute>s" + std::to_string(i) + "</attribute>";
    TAttribute root = Load(model, Attr("steps", steps) + Attr("table", "t"));
    // Keys as the store holds them after a reorder elsewhere: "10" first in the collection.
    TAttribute container = root->GetChildAttributes(false).Get(0);
    TAttribute tenth = container->GetChildAttributes(false).Get(10);
    container->GetChildAttributes(false).Get(0)->SetKey(L"10");
    tenth->SetKey(L"0");
    for (unsigned int i = 0; i < 11; i += 10)
        model.manager.Attach(container->GetChildAttributes(false).Get(i).Get());
    model.manager.Flush();
    std::string expected = "<entity><orm-attributes><attribute name=\"steps\">";
    for (int i = 0; i < 11; ++i) {
        const int value = i == 0 ? 10 : i == 10 ? 0 : i;
        expected += "<attribute name=\"value\">s" + std::to_string(value) + "</attribute>";
    }
    expected += "</attribute><attribute name=\"table\">t</attribute></orm-attributes></entity>";
    EXPECT_EQ(expected, Saved(model, root, true));
}

TEST(CTblaAttributeSaver, WritesTypeDetailsOnRequest)
{
    stAttributeModel model;
    TAttribute root = Load(model, Attr("table", "t") + Attr("behaviours", Attr("COMMON", "")) +
                                      Attr("extra", Attr("note", "n")));
    EXPECT_EQ("<entity><orm-attributes>"
              "<attribute name=\"table\" class=\"attribute\" type=\"string\" "
              "class-kind=\"scalar\" type-kind=\"scalar\" section=\"orm\">t</attribute>"
              "<attribute name=\"behaviours\" class=\"ordered\" type=\"/COMMON\" "
              "class-kind=\"container\" section=\"orm\">"
              "<attribute name=\"COMMON\" class=\"struct\" class-kind=\"struct\" "
              "section=\"root\"/></attribute>"
              "<attribute name=\"extra\" class=\"group\" class-kind=\"group\" export-tag=\"ext\" "
              "section=\"orm\"><attribute name=\"note\" class=\"attribute\" type=\"string\" "
              "class-kind=\"scalar\" type-kind=\"scalar\" section=\"orm\">n</attribute>"
              "</attribute></orm-attributes></entity>",
              Saved(model, root, false, true));
}

TEST(CTblaAttributeSaver, LeavesNoEmptyElementAndTracesFailures)
{
    stAttributeModel model;
    TAttribute root = Load(model, "");
    EXPECT_EQ("<entity/>", Saved(model, root));
    EXPECT_EQ("<entity/>", Saved(model, TAttribute()));

    // A member whose type went missing fails with the types of its ancestors in the trace.
    TAttribute withMember = Load(model, Attr("options", Attr("engine", "e")));
    TAttribute options = withMember->GetChildAttributes(false).Get(0);
    TAttribute engine = options->GetChildAttributes(false).Get(0);
    engine->SetAttributeType(TAttributeType());
    try {
        Saved(model, withMember);
        FAIL() << "no failure";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Integrity error, can't get attribute type for passed Attribute", Message(e));
        EXPECT_EQ("Save AttributesChilds in <attribute name='ENTITY'>->"
                  "Save AttributesChilds in <attribute name='options'>->(NULL)",
                  Trace(e));
    }
    model.manager.ClearQueue();
}
