/*
 * Loads attribute types from configuration XML with CTblaAttributeTypeLoader and checks them as
 * readable lines of text. Loaded runs one document through a fresh database: it makes a
 * configuration, loads the wanted sections with one loader, flushes, and has StoredTypes read the
 * table back through SQL. A failure becomes a single "failed: ..." line, so refused input sits in
 * the same table as accepted input. The last test calls the loader directly, because it needs the
 * returned objects and not the rows.
 */
#include "../modeldatabasesupport.h"

#include <Logic/xmlSerialization/configurationLoaders/cfgAttribute/tblaattributetypeloader.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace ConfigurationTest;
using XmlSerialization::CTblaAttributeTypeLoader;

namespace
{

// A project configuration of its own, stored, to own the types.
OrmModel::TSingle<OrmModel::CProjectCfg> NewProjectCfg(Quenta::Orm::IOrmEntityManager& manager)
{
    // The frameworks are attached before the configuration that refers to them. Nothing is flushed
    // here, so the caller's flush has to write these objects together with the types.
    OrmModel::TSingle<OrmModel::COrmFramework> orm;
    orm.CreateIfEmpty()->SetName(L"Doctrine");
    manager.Attach(orm.Get());
    OrmModel::TSingle<OrmModel::CMvcFramework> mvc;
    mvc.CreateIfEmpty()->SetName(L"Symfony");
    manager.Attach(mvc.Get());
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
    projectCfg.CreateIfEmpty();
    projectCfg->SetOrm(orm);
    projectCfg->SetMvc(mvc);
    manager.Attach(projectCfg.Get());
    return projectCfg;
}

// Every stored type as "path: class type section [help] {merge} <export> -> referred", in path
// order; the path is the names from the top-level type down.
std::vector<std::string> StoredTypes(CModelDatabase& database)
{
    // The parent is kept as the text of its id, empty for a top-level type.
    struct stRow {
        std::string parent, name, text;
    };
    std::map<std::string, stRow> rows;
    // Missing values are written as '-', so an empty merge parameter shows as {} and an unset one
    // as {-}. In SQL, joining text with NULL gives NULL, so for a type without a reference the
    // whole " -> " part falls back to an empty text.
    for (const std::string& line : database.Rows(
             "SELECT id, IFNULL(parentAttributeType_id, ''), name, class || ' ' || IFNULL(type, "
             "'-') || ' ' || section || ' [' || IFNULL(helpText, '-') || '] {' || "
             "IFNULL(mergeParam, '-') || '} <' || IFNULL(exportTag, '-') || '>' || "
             "IFNULL(' -> ' || referredAttributeType_id || ' ' || referredAttributeTypeClass, '') "
             "FROM AttributeType")) {
        // The first three bars are the column separators of id, parent and name; whatever follows
        // the third is kept whole as text. "3|1|a|attribute string ..." gives id 3, parent 1 and
        // name a.
        const size_t a = line.find('|');
        const size_t b = line.find('|', a + 1);
        const size_t c = line.find('|', b + 1);
        rows[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1, c - b - 1),
                                   line.substr(c + 1)};
    }
    // Walks from a type up to its top-level type and puts each name in front of the path. With row
    // 3 named "a" below row 1 named "s", the path is "a" after one step and "s/a" after the next,
    // where the empty parent ends the loop.
    auto pathOf = [&rows](std::string id) {
        std::string path;
        while (!id.empty()) {
            const stRow& row = rows[id];
            path = path.empty() ? row.name : row.name + "/" + path;
            id = row.parent;
        }
        return path;
    };
    // Paths are built in a second pass, since a parent or a referred type may come later in the
    // query's result than the row that needs it.
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        std::string text = row.second.text;
        const size_t arrow = text.find(" -> ");
        if (arrow != std::string::npos) {
            const size_t space = text.find(' ', arrow + 4);
            // Replaces the id after the arrow with a path, as ids would make the expected values
            // depend on the order of insertion. In " -> 7 struct" the id starts four characters
            // after the arrow's position and ends at the next space, so the class behind it is
            // kept.
            text = text.substr(0, arrow + 4) + pathOf(text.substr(arrow + 4, space - arrow - 4)) +
                   text.substr(space);
        }
        lines.push_back(pathOf(row.first) + ": " + text);
    }
    // By path, so a type comes before its children ("a" before "a/b", though ':' > '/').
    std::sort(lines.begin(), lines.end(), [](const std::string& left, const std::string& right) {
        return left.substr(0, left.find(": ")) < right.substr(0, right.find(": "));
    });
    return lines;
}

// Loads the sections of one document in order into a fresh configuration; answers the stored
// types, or the message of the failure.
std::vector<std::string> Loaded(const std::string& body,
                                const std::vector<std::string>& sections = {
                                    "//global-configuration"})
{
    // Each call has a database of its own, so types of one case cannot be found or merged by
    // another.
    CModelDatabase database;
    Quenta::Orm::IOrmEntityManager& manager = database.EntityManager();
    CTblaAttributeTypeLoader loader(manager, NewProjectCfg(manager));
    Quenta::CXmlManipulator document;
    EXPECT_TRUE(document.LoadFromString(Wide("<configuration>" + body + "</configuration>").c_str(),
                                        L"gfs://a.tbla2.cfg.xml"));
    try {
        // The same loader reads all sections, in the order of the list, so a later section can add
        // to types that an earlier one made.
        for (const std::string& section : sections)
            loader.LoadAttributeTypes(document.GetRootElement(),
                                      String::CSmartString<wchar_t>(Wide(section).c_str()));
        // The flush has to come before StoredTypes, which reads the table with SQL and not the
        // objects. It is inside the try block, so a failure while writing is reported like one
        // while loading.
        manager.Flush();
    } catch (const Quenta::exception& e) {
        manager.ClearQueue();
        return {"failed: " + Message(e)};
    }
    return StoredTypes(database);
}

std::string Global(const std::string& types)
{
    return "<global-configuration><attribute-types>" + types +
           "</attribute-types></global-configuration>";
}

} // namespace

TEST(CTblaAttributeTypeLoader, ReadsSmallSections)
{
    // An expected line such as "tags/value: attribute string orm [-] {-} <->" means class
    // attribute, type string, section orm, and no help text, merge parameter or export tag. In the
    // inherit case, 'derived' starts with copies of x, y and the help text "B"; its own x then
    // turns the copied string into a float, and z is added. The inherit value is an XPath that
    // starts at the inheriting element, hence the "../" to reach a sibling.
    const struct {
        const char* what;
        std::string types;
        std::vector<std::string> stored;
    } cases[] = {
        {"a scalar container gets a value child of its type",
         "<ordered name='tags' type='string'/>",
         {"tags: ordered string root [-] {-} <->", "tags/value: attribute string orm [-] {-} <->"}},
        {"decimal is stored as integer",
         "<unordered name='numbers' type='decimal'/><struct name='s'><attribute name='n' "
         "type='decimal'/></struct>",
         {"numbers: unordered integer root [-] {-} <->",
          "numbers/value: attribute integer orm [-] {-} <->", "s: struct - root [-] {-} <->",
          "s/n: attribute integer orm [-] {-} <->"}},
        {"new children take the parent's section, or orm below a root type",
         "<struct name='ENTITY'><attribute name='a' type='string'/><struct name='m' section='mvc'>"
         "<attribute name='b' type='string'/></struct></struct>",
         {"ENTITY: struct - root [-] {-} <->", "ENTITY/a: attribute string orm [-] {-} <->",
          "ENTITY/m: struct - mvc [-] {-} <->", "ENTITY/m/b: attribute string mvc [-] {-} <->"}},
        {"a top-level section is reset to root after its children took it",
         "<struct name='FIELD' section='mvc'><attribute name='a' type='bool'/></struct>",
         {"FIELD: struct - root [-] {-} <->", "FIELD/a: attribute bool mvc [-] {-} <->"}},
        {"help texts pass down; an empty one stores nothing and takes nothing",
         "<struct name='s' help-text='Help'><attribute name='a' type='string'/>"
         "<attribute name='b' type='string' help-text=''/><attribute name='c' type='string' "
         "help-text='Own'/></struct>",
         {"s: struct - root [Help] {-} <->", "s/a: attribute string orm [Help] {-} <->",
          "s/b: attribute string orm [-] {-} <->", "s/c: attribute string orm [Own] {-} <->"}},
        {"merge and export tags are stored even when empty; an empty section is not",
         "<group name='g' section='' merge-param='' export-tag='x'/>",
         {"g: group - root [-] {} <x>"}},
        {"inherit copies settings and children; own children merge",
         "<struct name='base' help-text='B'><attribute name='x' type='string'/>"
         "<attribute name='y' type='integer'/></struct>"
         "<struct name='derived' inherit=\"../struct[@name='base']\"><attribute name='z' "
         "type='bool'/>"
         "<attribute name='x' type='float'/></struct>",
         {"base: struct - root [B] {-} <->", "base/x: attribute string orm [B] {-} <->",
          "base/y: attribute integer orm [B] {-} <->", "derived: struct - root [B] {-} <->",
          "derived/x: attribute float orm [B] {-} <->",
          "derived/y: attribute integer orm [B] {-} <->",
          "derived/z: attribute bool orm [B] {-} <->"}},
        {"a / reference resolves within the section, also to a later type",
         "<struct name='ENTITY' type='/COMMON/fields'/><ordered name='list' type='/COMMON'/>"
         "<struct name='COMMON'><group name='fields'><attribute name='f' "
         "type='string'/></group></struct>",
         {"COMMON: struct - root [-] {-} <->", "COMMON/fields: group - orm [-] {-} <->",
          "COMMON/fields/f: attribute string orm [-] {-} <->",
          "ENTITY: struct /COMMON/fields root [-] {-} <-> -> COMMON/fields group",
          "list: ordered /COMMON root [-] {-} <-> -> COMMON struct"}},
        {"a child under an attribute is refused",
         "<attribute name='a' type='string'><attribute name='b' type='string'/></attribute>",
         {"failed: Error loading ORM attribute config. <attribute> can't have any child. "
          "<attr name='a' type='string'/>"}},
        {"a child under a container of another type is refused",
         "<group name='g'/><ordered name='list' type='/g'><attribute name='x' "
         "type='string'/></ordered>",
         {"failed: Error loading ORM attribute config.\nERROR: <ordered name='list' type='/g'> "
          "can't have any child because reffer to another using type,but have <x> as child"}},
        {"a reference to no type is refused with the referring path",
         "<struct name='s'><struct name='inner' type='/missing/x'/></struct>",
         {"failed: Referred attribute [/missing/x] wasn't found from attribute [s/inner]"}},
        {"an inherit base that is not there is refused",
         "<struct name='d' inherit='../nothing'/>",
         {"failed: Can't find inherit base [../nothing] for attribute [d]"}},
        {"an unknown class is refused", "<list name='l'/>", {"failed: Unknown class [list]"}},
    };
    // The label in c.what names the failing rule, because the loop reports the same source line
    // for all cases.
    for (const auto& c : cases)
        EXPECT_EQ(c.stored, Loaded(Global(c.types))) << c.what;
}

TEST(CTblaAttributeTypeLoader, LaterSectionsMergeAndReferencesSeeOnlyWhatIsLoaded)
{
    // ENTITY appears in both sections with different children, and 'later' is defined in the ORM
    // section alone.
    const std::string orm =
        "<orm-configuration name='Doctrine'><attribute-types>"
        "<struct name='ENTITY' help-text='Entity'><attribute name='table' type='string'/>"
        "</struct><struct name='later'/></attribute-types></orm-configuration>";
    const std::string global = Global("<struct name='ENTITY'><attribute name='name' type='string'/>"
                                      "</struct><struct name='uses' type='/ENTITY'/>");
    // ENTITY ends up with the children of both sections. Its help text comes with the second one,
    // so it passes down to 'table', read there, but not to 'name', which was loaded before and
    // keeps [-].
    EXPECT_EQ(
        (std::vector<std::string>{
            "ENTITY: struct - root [Entity] {-} <->",
            "ENTITY/name: attribute string orm [-] {-} <->",
            "ENTITY/table: attribute string orm [Entity] {-} <->",
            "later: struct - root [-] {-} <->",
            "uses: struct /ENTITY root [-] {-} <-> -> ENTITY struct",
        }),
        Loaded(global + orm, {"//global-configuration", "//orm-configuration[@name='Doctrine']"}));
    // A type that only a later section defines is not there yet.
    const std::string early = Global("<struct name='uses' type='/later'/>");
    // 'later' is in the same document, but its section has not been loaded when the references of
    // the first section are resolved, so the first call already fails.
    EXPECT_EQ(
        (std::vector<std::string>{
            "failed: Referred attribute [/later] wasn't found from attribute [uses]"}),
        Loaded(early + orm, {"//global-configuration", "//orm-configuration[@name='Doctrine']"}));
}

TEST(CTblaAttributeTypeLoader, AnswersTheTopLevelTypesInDocumentOrder)
{
    CModelDatabase database;
    Quenta::Orm::IOrmEntityManager& manager = database.EntityManager();
    CTblaAttributeTypeLoader loader(manager, NewProjectCfg(manager));
    Quenta::CXmlManipulator document;
    // Two global sections match the XPath, and the first lists 'b' before 'a', so document order
    // cannot be mistaken for order by name.
    ASSERT_TRUE(document.LoadFromString(Wide("<c>" + Global("<struct name='b'/><group name='a'/>") +
                                             Global("<struct name='c'/>") + "</c>")
                                            .c_str(),
                                        L"gfs://a.tbla2.cfg.xml"));
    OrmModel::TCollection<OrmModel::CAttributeType> types =
        loader.LoadAttributeTypes(document.GetRootElement(), L"//global-configuration");
    // The answer covers both matching sections. The count is asserted first, as the lines below
    // read by index.
    ASSERT_EQ(3u, types.GetCount());
    EXPECT_EQ("b", Narrow(types.Get(0)->GetName()));
    EXPECT_EQ("a", Narrow(types.Get(1)->GetName()));
    EXPECT_EQ("c", Narrow(types.Get(2)->GetName()));
    // Loading an element again, here before any flush, has to find the type made for it before:
    // the pointers are compared, so an equal copy would fail.
    const CTblaAttributeTypeLoader::TAttributeType single = loader.LoadAttributeType(
        document.GetRootElement()->SelectSingleElement(L"//group[@name='a']"));
    EXPECT_EQ(types.Get(1).Get(), single.Get());
    // The types are written at the end, so an error in storing them also fails the test.
    manager.Flush();
}
