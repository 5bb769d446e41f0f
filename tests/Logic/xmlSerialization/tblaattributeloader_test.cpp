#include "attributexmlsupport.h"

#include <Logic/xmlSerialization/tblaattributeloader.h>

#include <OrmModel/ormAttribute/repositoryattribute.h>

#include <qnOrm/interfaces/iormidentitymap.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace AttributeXmlTest;
using XmlSerialization::CTblaAttributeLoader;

namespace
{

// The tree read from one orm-attributes element under a new ENTITY root, or the failure as
// "title | message | trace".
std::vector<std::string> Loaded(const std::string& attributes, bool bCreateTypes = false)
{
    stAttributeModel model;
    stDocument document("<entity name='User'><orm-attributes>" + attributes +
                        "</orm-attributes></entity>");
    CTblaAttributeLoader loader(model.manager, bCreateTypes);
    try {
        TAttribute root = loader.LoadAttribute(
            model.Type("ENTITY"), document.Root()->GetFirstChildElement(L"orm-attributes"));
        model.manager.Flush();
        return Tree(root);
    } catch (const Quenta::exception& e) {
        model.manager.ClearQueue();
        return {Title(e) + " | " + Message(e) + " | " + Trace(e)};
    }
}

std::string Attr(const std::string& name, const std::string& content)
{
    return "<attribute name='" + name + "'>" + content + "</attribute>";
}

} // namespace

TEST(CTblaAttributeLoader, ReadsValuesKeysAndListTexts)
{
    const struct {
        const char* what;
        std::string xml;
        std::vector<std::string> tree;
    } cases[] = {
        {"no attribute elements give a root without children", "", {}},
        {"a scalar from its text", Attr("table", "users"), {"table=users"}},
        {"a scalar from its value attribute",
         "<attribute name='table' value='users'/>",
         {"table=users"}},
        {"the value attribute wins over the text",
         "<attribute name='table' value='users'>other</attribute>",
         {"table=users"}},
        {"an element with children takes no value",
         "<attribute name='options' value='x'>" + Attr("engine", "InnoDB") + "</attribute>",
         {"options", "options/engine=InnoDB"}},
        {"an empty value is no value", Attr("table", ""), {"table"}},
        {"the text (NULL) is no value", Attr("table", "(NULL)"), {"table"}},
        {"markup characters come back unchanged",
         Attr("table", "a&lt;b &amp; \"c\" 'd'"),
         {"table=a<b & \"c\" 'd'"}},
        {"indexed items keep their keys; one without key has none",
         Attr("params", "<attribute name='value' key='b'>2</attribute>"
                        "<attribute name='value' key='a'>1</attribute>"
                        "<attribute name='value'>3</attribute>"),
         {"params", "params/value[b]=2", "params/value[a]=1", "params/value=3"}},
        {"items of a scalar container may omit their name",
         Attr("tags", "<attribute>x</attribute><attribute>y</attribute>"),
         {"tags", "tags/value=x", "tags/value=y"}},
        {"an unordered list text", Attr("tags", "x,y"), {"tags", "tags/value=x", "tags/value=y"}},
        {"an unordered list text in brackets",
         Attr("tags", "[x,y]"),
         {"tags", "tags/value=x", "tags/value=y"}},
        {"empty brackets hold no items", Attr("tags", "[]"), {"tags"}},
        {"quotes protect commas",
         Attr("tags", "['a,b',c]"),
         {"tags", "tags/value=a,b", "tags/value=c"}},
        {"an ordered list text is keyed in its order",
         Attr("steps", "[x,y,z]"),
         {"steps", "steps/value[0]=x", "steps/value[1]=y", "steps/value[2]=z"}},
        {"an indexed list text",
         Attr("params", "a:1,b:x:y"),
         {"params", "params/value[a]=1", "params/value[b]=x:y"}},
        {"an empty list item keeps its place without a value",
         Attr("tags", "x,,y"),
         {"tags", "tags/value=x", "tags/value", "tags/value=y"}},
        {"an indexed item with an empty value",
         Attr("params", "k:,:v"),
         {"params", "params/value[k]", "params/value[]=v"}},
        {"an indexed list text with bracketed items",
         Attr("params", "[a:1],[b:2]"),
         {"params", "params/value[a]=1", "params/value[b]=2"}},
        {"an indexed item without a colon is its own key and value",
         Attr("params", "a:1,solo"),
         {"params", "params/value[a]=1", "params/value[solo]=solo"}},
        {"a child-name list makes one child of each type",
         Attr("kinds", "[k1,k2]"),
         {"kinds", "kinds/k1", "kinds/k2"}},
        {"items of a container of a referred struct hold its members",
         Attr("behaviours", Attr("COMMON", Attr("a", "1")) + Attr("COMMON", Attr("a", "2"))),
         {"behaviours", "behaviours/COMMON[0]", "behaviours/COMMON[0]/a=1", "behaviours/COMMON[1]",
          "behaviours/COMMON[1]/a=2"}},
        {"items of an indexed container of structs keep their keys",
         Attr("named", "<attribute name='COMMON' key='first'>" + Attr("a", "1") + "</attribute>"),
         {"named", "named/COMMON[first]", "named/COMMON[first]/a=1"}},
        {"group members", Attr("extra", Attr("note", "n")), {"extra", "extra/note=n"}},
        {"comments and text between elements are ignored",
         "<!-- c -->text" + Attr("table", "t") + " ",
         {"table=t"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tree, Loaded(c.xml)) << c.what;
}

TEST(CTblaAttributeLoader, KeysOrderedContainersEachFromZeroInNumericOrder)
{
    std::string steps;
    for (int i = 0; i < 11; ++i)
        steps += "<attribute key='99'>s" + std::to_string(i) + "</attribute>";
    const std::vector<std::string> tree =
        Loaded(Attr("steps", steps) + Attr("phases", "<attribute>1</attribute><attribute>2"
                                                     "</attribute><attribute>3</attribute>"));
    std::vector<std::string> expected = {"steps"};
    for (int i = 0; i < 11; ++i)
        expected.push_back("steps/value[" + std::to_string(i) + "]=s" + std::to_string(i));
    expected.insert(expected.end(),
                    {"phases", "phases/value[0]=1", "phases/value[1]=2", "phases/value[2]=3"});
    EXPECT_EQ(expected, tree);
}

TEST(CTblaAttributeLoader, AppendingReusesStructMembersAndContinuesOrderedKeys)
{
    stAttributeModel model;
    stDocument first("<e><orm-attributes>" + Attr("table", "users") +
                     Attr("options", Attr("engine", "MyISAM")) + Attr("steps", "[a,b]") +
                     "</orm-attributes></e>");
    stDocument second("<e><orm-attributes>" + Attr("table", "people") +
                      Attr("options", Attr("engine", "InnoDB") + Attr("charset", "utf8")) +
                      Attr("steps", "[c]") + Attr("tags", "x") + Attr("tags", "y") +
                      "</orm-attributes></e>");
    TAttribute root =
        CTblaAttributeLoader(model.manager, false)
            .LoadAttribute(model.Type("ENTITY"), first.Root()->GetFirstChildElement());
    model.manager.Flush();
    // A project loader makes a loader for each element.
    EXPECT_EQ(root.Get(), CTblaAttributeLoader(model.manager, false)
                              .AppendAttribute(root, second.Root()->GetFirstChildElement())
                              .Get());
    model.manager.Flush();
    const std::vector<std::string> expected = {
        "table=people", "options", "options/engine=InnoDB", "options/charset=utf8", "steps",
        "steps/value[0]=a", "steps/value[1]=b", "steps/value[2]=c",
        // A container is a struct member like any other: the second element adds to it.
        "tags", "tags/value=x", "tags/value=y"};
    EXPECT_EQ(expected, Tree(root));
    // Everything is stored below the project's root, each attribute once.
    EXPECT_EQ(std::vector<std::string>{"11"},
              model.database.Rows("SELECT count(*) FROM Attribute WHERE rootAttribute_id = " +
                                  std::to_string(root->GetId()) + " AND ownerProject_id = " +
                                  std::to_string(model.project->GetId())));
}

TEST(CTblaAttributeLoader, CreatesMissingPlainTypesOnlyWhenAllowed)
{
    const std::string xml = Attr("unknown", "u") + Attr("options", Attr("collation", "c"));
    EXPECT_EQ((std::vector<std::string>{"unknown=u", "options", "options/collation=c"}),
              Loaded(xml, true));
    EXPECT_EQ(std::vector<std::string>{"Unknown attribute type | Unknown attributey [unknown] in "
                                       "attribute type [ENTITY] | "
                                       "entity[name='User']/orm-attributes/"
                                       "attribute[name='unknown']->(NULL)"},
              Loaded(xml, false));
    // Items of containers are never made up.
    EXPECT_EQ(
        std::vector<std::string>{
            "Unsupported parent type | Can't create new child for unknow parent type "
            "[unordered,(NULL)]. FullPath[ENTITY/kinds] | "
            "entity[name='User']/orm-attributes/attribute[name='kinds']/"
            "attribute[name='k3']->(NULL)"},
        Loaded(Attr("kinds", Attr("k3", "")), true));
}

TEST(CTblaAttributeLoader, FailuresNameTheElementPath)
{
    const std::string path = "entity[name='User']/orm-attributes/";
    const struct {
        const char* what;
        std::string xml;
        std::string failure;
    } cases[] = {
        {"another element name", "<attr name='table'/>",
         "Unknown element tag | Error while loading attribute. Required tag is [attribute] but "
         "[attr] was found | " +
             path + "attr[name='table']->(NULL)"},
        {"a missing name under a struct", Attr("options", "<attribute value='x'/>"),
         "Missing attribute name | While loading attribute [options], there is missing "
         "attribute [name] in child element | " +
             path + "attribute[name='options']/attribute[value='x']->(NULL)"},
        {"a child-name list without brackets", Attr("kinds", "k1,k2"),
         "Invalid attribute data | Unknown child string [k1,k2] | " + path +
             "attribute[name='kinds']->(NULL)"},
        {"an empty name in a child-name list", Attr("kinds", "[k1,,k2]"),
         "Missing attribute name | While loading attribute [kinds], there is missing attribute "
         "[name] in child element | " +
             path + "attribute[name='kinds']->(NULL)"},
        {"a value on a struct", Attr("options", "x"),
         "Invalid attribute data | Attribute type [ENTITY/options] of type [class: [struct], "
         "type: [(NULL)]] has inner content, but shouldn't have. | " +
             path + "attribute[name='options']->(NULL)"},
        {"a referred struct under another name", Attr("behaviours", "<attribute name='OTHER'/>"),
         "(none) | Invalid attribute in loader. Attribute type refer to [COMMON] but loading "
         "type is [OTHER]. Probable <struct> element is missing. Didn't you want to use "
         "<group>? | " +
             path + "attribute[name='behaviours']/attribute[name='OTHER']->(NULL)"},
        {"a path with a quote in a value is shown as it is",
         "<attribute key=\"%s'\"><x/></attribute>",
         "Missing attribute name | While loading attribute [ENTITY], there is missing attribute "
         "[name] in child element | " +
             path + "attribute[key='%s'']->(NULL)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::vector<std::string>{c.failure}, Loaded(c.xml)) << c.what;
}

TEST(CTblaAttributeLoader, RefusesWrongRootsBeforeCreatingAnything)
{
    stAttributeModel model;
    stDocument document("<entity name='User'><attributes/><orm-attributes/></entity>");
    CTblaAttributeLoader loader(model.manager, false);
    const TElement wrong = document.Root()->GetFirstChildElement(L"attributes");
    const TElement right = document.Root()->GetFirstChildElement(L"orm-attributes");
    const auto failure = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const Quenta::exception& e) {
            return Title(e) + " | " + Message(e) + " | " + Trace(e);
        }
        return std::string("no failure");
    };
    EXPECT_EQ(
        "Unknown root attribute tag | Error while loading attribute. Required tag is "
        "[orm-attributes] but [attributes] was found | entity[name='User']/attributes->(NULL)",
        failure([&] { loader.LoadAttribute(model.Type("ENTITY"), wrong); }));
    TAttribute existing;
    existing.CreateIfEmpty();
    EXPECT_EQ(
        "Unknown root attribute tag | Error while loading attribute. Required tag is "
        "[orm-attributes] but [attributes] was found | entity[name='User']/attributes->(NULL)",
        failure([&] { loader.AppendAttribute(existing, wrong); }));
    EXPECT_EQ("Missing root attribute type | Can't load attributes withou specified root "
              "attribute type | entity[name='User']/orm-attributes->(NULL)",
              failure([&] { loader.LoadAttribute(TAttributeType(), right); }));
    model.manager.Flush();
    EXPECT_EQ(std::vector<std::string>{"0"}, model.database.Rows("SELECT count(*) FROM Attribute"));
}

// The caller's map ends up holding every type the load met, new ones included, and keeping
// them changes nothing in what is loaded.
TEST(CTblaAttributeLoader, KeepsTheTypesItMeetsInTheCallersMap)
{
    const std::string xml =
        Attr("table", "users") + Attr("options", Attr("engine", "InnoDB")) + Attr("unknown", "x");
    // Loaded first: the test databases share one memory database.
    const std::vector<std::string> tree = Loaded(xml, true);
    stAttributeModel model;
    stDocument document("<entity name='User'><orm-attributes>" + xml +
                        "</orm-attributes></entity>");
    CTblaAttributeLoader loader(model.manager, true);
    CTblaAttributeLoader::TTypeHold kept;
    loader.KeepTypesIn(&kept);
    TAttribute root = loader.LoadAttribute(
        model.Type("ENTITY"), document.Root()->GetFirstChildElement(L"orm-attributes"));
    model.manager.Flush();
    EXPECT_EQ(tree, Tree(root));
    std::vector<std::string> names;
    for (const auto& entry : kept) {
        EXPECT_EQ(entry.first, entry.second.Get());
        names.push_back(Show(entry.second->GetName()));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"ENTITY", "engine", "options", "table", "unknown"}), names);
}

TEST(HasOrmAttributesChild, AsksForAChildElement)
{
    stDocument document("<e><a><orm-attributes/></a><b><x><orm-attributes/></x></b></e>");
    EXPECT_TRUE(
        XmlSerialization::HasOrmAttributesChild(document.Root()->GetFirstChildElement(L"a")));
    EXPECT_FALSE(
        XmlSerialization::HasOrmAttributesChild(document.Root()->GetFirstChildElement(L"b")));
    EXPECT_FALSE(XmlSerialization::HasOrmAttributesChild(TElement()));
}

TEST(CTblaAttributeLoader, RefusesAListTextForAContainerWithoutItemType)
{
    stAttributeModel model;
    TAttributeType bare =
        OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(model.manager)
            .CreateAttributeType(model.projectCfg, model.Type("ENTITY"), L"bare");
    bare->SetClass(L"unordered");
    bare->SetType(L"string");
    model.manager.Flush();
    stDocument document("<entity name='User'><orm-attributes>" + Attr("bare", "a,b") +
                        "</orm-attributes></entity>");
    try {
        CTblaAttributeLoader(model.manager, true)
            .LoadAttribute(model.Type("ENTITY"), document.Root()->GetFirstChildElement());
        FAIL() << "no failure";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("(none) | Can't convert string to list of child attributes, because attribte "
                  "doesn't have defined any child | "
                  "entity[name='User']/orm-attributes/attribute[name='bare']->(NULL)",
                  Title(e) + " | " + Message(e) + " | " + Trace(e));
    }
    model.manager.ClearQueue();
}

TEST(CTblaAttributeLoader, AppendingToAStoredRootReusesMembersMadeInTheSameElement)
{
    stAttributeModel model;
    stDocument first("<e><orm-attributes>" + Attr("table", "users") + "</orm-attributes></e>");
    TAttribute root =
        CTblaAttributeLoader(model.manager, false)
            .LoadAttribute(model.Type("ENTITY"), first.Root()->GetFirstChildElement());
    model.manager.Flush();
    // The root as a later session reads it: its children are not read yet.
    model.manager.GetIdentityMap()->RemoveObject(root.Get());
    TAttribute stored = OrmModel::FetchRepository<OrmModel::CAttributeRepository>(model.manager)
                            .GetById(root->GetId());
    ASSERT_NE(root.Get(), stored.Get());
    stDocument second("<e><orm-attributes>" + Attr("options", Attr("engine", "InnoDB")) +
                      Attr("options", Attr("charset", "utf8")) + "</orm-attributes></e>");
    CTblaAttributeLoader(model.manager, false)
        .AppendAttribute(stored, second.Root()->GetFirstChildElement());
    model.manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"table=users", "options", "options/engine=InnoDB",
                                        "options/charset=utf8"}),
              Tree(stored));
    EXPECT_EQ(std::vector<std::string>{"1"},
              model.database.Rows("SELECT count(*) FROM Attribute a JOIN AttributeType t ON "
                                  "t.id = a.attributeType_id WHERE t.name = 'options'"));
}
