/*
 * Exercises element templates, which turn stored XML snippets into ORM objects, and the two
 * finders that lead from one object to a related one. A template is picked by element, use case
 * and selector; its marks are replaced by parameters, and the finished element goes to a loader
 * made by a registered factory. Here that factory supplies a recorder, so the tests compare the
 * exact XML and flags and no object is created. The finder tests add a small project and walk it
 * upward from a field. The factory and the record are global, so the fixture sets them up afresh
 * and unregisters the factory at the end.
 */
#include <Logic/elementTemplates/elementtemplates.h>

#include <tests/OrmModel/modeldatabase.h>

#include <Logic/elementTemplates/associatedobjectfinder.h>
#include <Logic/elementTemplates/ielementobjectloader.h>
#include <Logic/elementTemplates/parentobjectfinder.h>

#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/attributetypetags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projectcfgtags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/undoredoactiontags.h>

#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

typedef String::CSmartString<wchar_t> WString;
using Logic::CElementTemplates;
using Quenta::Orm::COrmObjectSingleContainer;
using Quenta::Orm::StaticTypeOf;
typedef OrmModel::ProjectModel PM;
typedef OrmModel::ProjectConfiguration PC;

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// Only framework exceptions become text; another type escapes and fails the test. The fixed text
// for success makes a call that should have failed show up as a plain mismatch.
std::string MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return N(e.GetErrorMessage());
    }
    return "no failure";
}

// What the fake loader was last given.
struct stLoaded {
    // Counting the calls lets a test prove that a failure came before the loader was reached.
    int calls = 0;
    std::string xml;
    bool bCreateNew = false;
    bool bFlush = false;
    // Kept for comparing identity only. It owns nothing, so it may be compared only while the test
    // holds the parent itself.
    const Quenta::Orm::IOrmObject* pParent = nullptr;
};
// Global because the loader is created inside the templates code through the factory, where a test
// cannot get hold of the instance.
stLoaded g_loaded;

// Stands in for the project loader: records the element and hands the parent back.
class CRecordingLoader : public Logic::IElementObjectLoader
{
public:
    // The create-new choice is made when the loader is built and not when it loads, so it is kept
    // until LoadObjectByType can record it.
    explicit CRecordingLoader(bool bCreateNew) : m_bCreateNew(bCreateNew) {}
    COrmObjectSingleContainer LoadObjectByType(boost::shared_ptr<Quenta::CXmlElement> element,
                                               COrmObjectSingleContainer parent,
                                               bool bFlush) override
    {
        ++g_loaded.calls;
        g_loaded.xml = String::ConvertToStdString(element->DumpToString(true));
        g_loaded.bCreateNew = m_bCreateNew;
        g_loaded.bFlush = bFlush;
        g_loaded.pParent = parent.Get();
        // Returning the parent lets a test check that the loader's result is passed through. An
        // empty parent therefore gives an empty result even though the load took place.
        return parent;
    }
    // Has the signature SetFactory expects. The entity manager goes unused because nothing is
    // loaded.
    static std::unique_ptr<Logic::IElementObjectLoader> Make(Quenta::Orm::IOrmEntityManager&,
                                                             bool bCreateNew)
    {
        return std::make_unique<CRecordingLoader>(bCreateNew);
    }

private:
    bool m_bCreateNew;
};

struct stTemplatesFixture : OrmModelTest::stModelDatabase {
    stTemplatesFixture()
    {
        Exec("INSERT INTO OrmFramework (id, name) VALUES (1, 'doctrine')");
        Exec("INSERT INTO MvcFramework (id, name) VALUES (1, 'symfony')");
        Exec("INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
        // Five cases: marks with and without a conversion, a root with a name, a root without one,
        // an empty content and XML that is not closed. The rows differ in element or selector, so
        // a test reaches exactly one of them.
        Exec("INSERT INTO Template (id, element, useCase, selector, content, projectCfg_id) "
             "VALUES (1, 'entity', 'create', 'new', '<entity name=\"{n}\" table=\"{n#UL}\"/>', 1), "
             "(2, 'field', 'create', 'named', '<field name=\"id\" type=\"integer\"/>', 1), "
             "(3, 'field', 'create', 'anonymous', '<field type=\"string\"/>', 1), "
             "(4, 'region', 'create', 'empty', '', 1), "
             "(5, 'comment', 'create', 'broken', '<comment>', 1)");
        // The configuration is loaded after its rows are inserted, since the templates are looked
        // up for this object.
        cfg = Load<OrmModel::CProjectCfg, PC::ProjectCfg>(1);
        Logic::IElementObjectLoader::SetFactory(&CRecordingLoader::Make);
        // The record outlives a test, so counts and XML left by the previous one are cleared here.
        g_loaded = stLoaded();
    }
    // The factory is static and would otherwise stay registered for later tests in the same
    // process. A test may have cleared it already; clearing it again changes nothing.
    ~stTemplatesFixture() { Logic::IElementObjectLoader::SetFactory(nullptr); }

    OrmModel::TSingle<OrmModel::CProjectCfg> cfg;
};

} // namespace

TEST(CElementTemplates, MarksPassUnchangedWithoutParameters)
{
    stTemplatesFixture db;
    CElementTemplates templates(db.manager, db.cfg);
    // No parameters were set, so the marks stay in the text, conversion suffix included.
    EXPECT_EQ("<entity name=\"{n}\" table=\"{n#UL}\"/>",
              N(templates.GetTemplateXml(WString(L"entity"), WString(L"create"), WString(L"new"),
                                         WString(L""))));
    // Even an unclosed mark passes here. The same text fails in BrokenMarksFailWithTheirTexts,
    // where parameters are set, so the text is not scanned for marks until then.
    EXPECT_EQ("a{b", N(templates.ReplaceMarksByParams(WString(L"a{b"))));
}

TEST(CElementTemplates, MarksAreReplacedAndConverted)
{
    stTemplatesFixture db;
    CElementTemplates templates(db.manager, db.cfg);
    // One value in underscore form, one in camel form, one that reads as null and one full of XML
    // special characters.
    const CElementTemplates::TParams params = {{WString(L"n"), WString(L"order_item")},
                                               {WString(L"c"), WString(L"OrderItem")},
                                               {WString(L"z"), WString(L"(NULL)")},
                                               {WString(L"q"), WString(L"a\" b='<&>")}};
    // The address of the map is handed over, so the map is kept alive for as long as the templates
    // are used.
    templates.SetMarkParams(&params);
    // The suffix after # picks the conversion. CFU gives OrderItem and CFL orderItem from
    // order_item, UL gives order_item from OrderItem and leaves a value already in that form
    // alone. An empty suffix means no conversion.
    const struct {
        const wchar_t* text;
        const char* expected;
    } cases[] = {
        {L"{n#CFU}", "OrderItem"},
        {L"{n#CFL}", "orderItem"},
        {L"{n}", "order_item"},
        {L"{n#}", "order_item"},
        {L"{c#UL}", "order_item"},
        {L"{n#UL}", "order_item"},
        {L"[{n}-{c}]", "[order_item-OrderItem]"},
        // A null value is copied unconverted.
        {L"{z#CFU}", "(NULL)"},
        {L"no marks", "no marks"},
        // Values are data: they cannot close an attribute or open an element.
        {L"<e x=\"{q}\">{q}</e>",
         "<e x=\"a&quot; b=&apos;&lt;&amp;&gt;\">a&quot; b=&apos;&lt;&amp;&gt;</e>"},
    };
    // The source text is printed with a failure, because the line number is the same for all
    // cases.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, N(templates.ReplaceMarksByParams(WString(c.text))))
            << N(WString(c.text));
    // GetTemplateXml replaces marks in the same way, so both attributes get order_item: one
    // copied, the other converted without a change.
    EXPECT_EQ("<entity name=\"order_item\" table=\"order_item\"/>",
              N(templates.GetTemplateXml(WString(L"entity"), WString(L"create"), WString(L"new"),
                                         WString(L""))));
}

TEST(CElementTemplates, BrokenMarksFailWithTheirTexts)
{
    stTemplatesFixture db;
    CElementTemplates templates(db.manager, db.cfg);
    const CElementTemplates::TParams params = {{WString(L"n"), WString(L"order_item")}};
    templates.SetMarkParams(&params);
    // The mark name is known here, so the failure is about the conversion alone. The next case has
    // an unknown name and no conversion.
    EXPECT_EQ("Unknown convert mark type [XY]",
              MessageOf([&] { templates.ReplaceMarksByParams(WString(L"{n#XY}")); }));
    EXPECT_EQ("Unknown mark name [m]",
              MessageOf([&] { templates.ReplaceMarksByParams(WString(L"x{m}")); }));
    // The position counts from zero and points at the opening brace: in a{b it is 1.
    EXPECT_EQ("Template integrity error, can't find end mark '}' from position: 1 in template "
              "[a{b]",
              MessageOf([&] { templates.ReplaceMarksByParams(WString(L"a{b")); }));
}

TEST(CElementTemplates, MissingTemplatesTakeTheDefaultOrFail)
{
    stTemplatesFixture db;
    CElementTemplates templates(db.manager, db.cfg);
    // No row matches module/create/none, so the default is returned as given.
    EXPECT_EQ("<x/>", N(templates.GetTemplateXml(WString(L"module"), WString(L"create"),
                                                 WString(L"none"), WString(L"<x/>"))));
    // A null default, unlike an empty one, makes the template required. The cast selects the
    // constructor from a character pointer, which gives the null string.
    EXPECT_EQ("Unknown template type module/create/none", MessageOf([&] {
                  templates.GetTemplateXml(WString(L"module"), WString(L"create"), WString(L"none"),
                                           WString(static_cast<const wchar_t*>(nullptr)));
              }));
    EXPECT_TRUE(templates.HasTemplate(WString(L"field"), WString(L"create"), WString(L"named")));
    // An empty content is no template.
    EXPECT_FALSE(templates.HasTemplate(WString(L"region"), WString(L"create"), WString(L"empty")));
    // The use case is part of the key: the same element and selector under edit find nothing.
    EXPECT_FALSE(templates.HasTemplate(WString(L"field"), WString(L"edit"), WString(L"named")));
}

TEST(CElementTemplates, ValuesAndNamesComeFromTheTemplatesRoot)
{
    stTemplatesFixture db;
    CElementTemplates templates(db.manager, db.cfg);
    // The path is evaluated from the root element of the template, so @type reads the attribute of
    // field itself.
    EXPECT_EQ("integer",
              N(templates.GetTemplateValueByXPath(WString(L"field"), WString(L"create"),
                                                  WString(L"named"), WString(L"@type"))));
    // A missing template gives a null value here and no exception, so a caller has to test for
    // null.
    EXPECT_TRUE(templates
                    .GetTemplateValueByXPath(WString(L"field"), WString(L"edit"), WString(L"x"),
                                             WString(L"@type"))
                    .IsNull());
    EXPECT_EQ("id", N(templates.GenerateObjectNameByTemplate(WString(L"field"), WString(L"create"),
                                                             WString(L"named"))));
    // The template exists but its root has no name. A template that is missing altogether, as in
    // the next check, gives the same fallback.
    EXPECT_EQ("Unnamed", N(templates.GenerateObjectNameByTemplate(
                             WString(L"field"), WString(L"create"), WString(L"anonymous"))));
    EXPECT_EQ("Unnamed", N(templates.GenerateObjectNameByTemplate(
                             WString(L"field"), WString(L"edit"), WString(L"missing"))));
}

TEST(CElementTemplates, CreationWithoutATemplateFollowsTheFlags)
{
    stTemplatesFixture db;
    CElementTemplates templates(db.manager, db.cfg);
    OrmModel::TSingle<OrmModel::CProject> none;
    const CElementTemplates::TParams noParams;
    // With no flags set a missing template is an error, raised before a loader is asked for
    // anything, as the call count of 0 confirms.
    EXPECT_EQ(
        "Missing template [field/create/missing]. Can't create required element", MessageOf([&] {
            templates.CreateObjectFromTemplate(WString(L"field"), WString(L"create"),
                                               WString(L"missing"), COrmObjectSingleContainer(),
                                               WString(L""), 0, noParams);
        }));
    EXPECT_EQ(0, g_loaded.calls);
    // Flag value 1 replaces the missing template by a bare element named after the first argument,
    // so the loader receives a field without attributes.
    templates.CreateObjectFromTemplate(WString(L"field"), WString(L"create"), WString(L"missing"),
                                       COrmObjectSingleContainer(), WString(L""), 1, noParams);
    EXPECT_EQ(1, g_loaded.calls);
    EXPECT_EQ("<field/>", g_loaded.xml);
    // Skipping wins over the bare element.
    EXPECT_TRUE(templates
                    .CreateObjectFromTemplate(WString(L"field"), WString(L"create"),
                                              WString(L"missing"), COrmObjectSingleContainer(),
                                              WString(L""), 3, noParams)
                    .IsEmpty());
    // The value 3 sets the bits 1 and 2 together. The count is still 1 from the call before, so
    // the skipped creation did not reach the loader.
    EXPECT_EQ(1, g_loaded.calls);
}

TEST(CElementTemplates, CreationHandsTheElementWithParametersAndNameToTheLoader)
{
    stTemplatesFixture db;
    CElementTemplates templates(db.manager, db.cfg);
    // The configuration serves as the parent merely because it is an ORM object at hand; the
    // recording loader does not look at its type.
    OrmModel::TSingle<OrmModel::CProjectCfg> parent = db.cfg;
    // In key order auto-increment comes before type, yet type stays ahead in the XML: it
    // overwrites an attribute already in the template, while auto-increment is appended at the
    // end.
    const CElementTemplates::TParams params = {{WString(L"type"), WString(L"bigint")},
                                               {WString(L"auto-increment"), WString(L"true")}};
    const COrmObjectSingleContainer created = templates.CreateObjectFromTemplate(
        WString(L"field"), WString(L"create"), WString(L"named"), COrmObjectSingleContainer(parent),
        WString(L"code"), 0, params);
    // The same object comes back from the call and was seen by the loader, so the parent travels
    // through creation unchanged.
    EXPECT_EQ(parent.Get(), created.Get());
    EXPECT_EQ(parent.Get(), g_loaded.pParent);
    // The template's own name stays; parameters overwrite attributes, in key order.
    EXPECT_EQ("<field name=\"id\" type=\"bigint\" auto-increment=\"true\"/>", g_loaded.xml);
    // Without flags the loader is made for updating and is told not to flush.
    EXPECT_FALSE(g_loaded.bCreateNew);
    EXPECT_FALSE(g_loaded.bFlush);

    // Three flags at once with separate effects: the given name replaces the template's id, the
    // flush request goes to the load call, and the create-new choice goes to the factory.
    templates.CreateObjectFromTemplate(WString(L"field"), WString(L"create"), WString(L"named"),
                                       COrmObjectSingleContainer(), WString(L"code"),
                                       CElementTemplates::OverwriteName |
                                           CElementTemplates::FlushAfterLoad |
                                           CElementTemplates::CreateNewObjects,
                                       CElementTemplates::TParams());
    // The type is integer again, so the bigint parameter of the first creation has not changed the
    // stored template.
    EXPECT_EQ("<field name=\"code\" type=\"integer\"/>", g_loaded.xml);
    EXPECT_TRUE(g_loaded.bCreateNew);
    EXPECT_TRUE(g_loaded.bFlush);

    // Without a name in the template the given one is written; an empty one is not.
    templates.CreateObjectFromTemplate(WString(L"field"), WString(L"create"), WString(L"anonymous"),
                                       COrmObjectSingleContainer(), WString(L"code"), 0,
                                       CElementTemplates::TParams());
    // The name is appended behind the attributes the template already has, which is why it follows
    // type here.
    EXPECT_EQ("<field type=\"string\" name=\"code\"/>", g_loaded.xml);
    templates.CreateObjectFromTemplate(WString(L"field"), WString(L"create"), WString(L"anonymous"),
                                       COrmObjectSingleContainer(), WString(L""), 0,
                                       CElementTemplates::TParams());
    EXPECT_EQ("<field type=\"string\"/>", g_loaded.xml);
}

TEST(CElementTemplates, MalformedTemplatesAndAMissingLoaderFail)
{
    stTemplatesFixture db;
    CElementTemplates templates(db.manager, db.cfg);
    // The content opens an element and does not close it, so parsing fails. Only the exception
    // type is checked, not the parser's wording.
    EXPECT_THROW(templates.CreateObjectFromTemplate(WString(L"comment"), WString(L"create"),
                                                    WString(L"broken"), COrmObjectSingleContainer(),
                                                    WString(L""), 0, CElementTemplates::TParams()),
                 Quenta::exception);
    EXPECT_EQ(0, g_loaded.calls);
    // Unregistering the factory in mid-test is harmless to the fixture, whose destructor does the
    // same. The template used next is valid, so the missing loader is the sole reason for the
    // failure.
    Logic::IElementObjectLoader::SetFactory(nullptr);
    EXPECT_EQ("No project loader is registered for element templates", MessageOf([&] {
                  templates.CreateObjectFromTemplate(WString(L"field"), WString(L"create"),
                                                     WString(L"named"), COrmObjectSingleContainer(),
                                                     WString(L""), 0, CElementTemplates::TParams());
              }));
}

namespace
{

// Project 1 with module 1, entity 1 in it and field 1 of entity 1.
struct stModelFixture : stTemplatesFixture {
    // The base fixture has already inserted configuration 1, which the project refers to. The rows
    // go in from the outside inward: project, module, entity, field.
    stModelFixture()
    {
        Exec("INSERT INTO Project (id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
             "projectCfg_id) VALUES (1, 'P', 1, 'p-1', 0, 0, 1)");
        Exec("INSERT INTO Module (id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id) "
             "VALUES (1, 'M', 2, 'm-1', 0, 1, 1)");
        Exec("INSERT INTO Entity (id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id) "
             "VALUES (1, 'E', 10, 'e-1', 0, 1, 1)");
        Exec("INSERT INTO Field (id, name, sortOrder, uid, uuid, tmpDirtyFlag, entity_id, "
             "ownerProject_id) VALUES (1, 'id', 0, 20, 'f-1', 0, 1, 1)");
        // An attribute type belongs to the configuration and not to the diagram, which gives the
        // parent search a start from which it cannot climb.
        Exec("INSERT INTO AttributeType (id, section, class, name, ownerProjectCfg_id) "
             "VALUES (1, 'orm', 'struct', 'table', 1)");
        // Loaded last, once the rows above it exist. The finder tests start from this object.
        field = COrmObjectSingleContainer(Load<OrmModel::CField, PM::Field>(1));
    }
    COrmObjectSingleContainer field;
};

} // namespace

TEST(CParentObjectFinder, WalksUpTheDiagramParents)
{
    stModelFixture db;
    // The start object counts as a match, so asking for a field from a field returns the same
    // object without a step.
    EXPECT_EQ(db.field.Get(),
              Logic::CParentObjectFinder(StaticTypeOf<PM::Field>()).Find(db.field).Get());
    // Two steps up: from the field to entity E, and from there to module M.
    const COrmObjectSingleContainer module =
        Logic::CParentObjectFinder(StaticTypeOf<PM::Module>()).Find(db.field);
    ASSERT_FALSE(module.IsEmpty());
    // The cast to a reference throws if the finder returned another type, so a wrong object cannot
    // pass as a module.
    EXPECT_EQ("M", N(dynamic_cast<OrmModel::CModule&>(*module.Get()).GetName()));
    const COrmObjectSingleContainer project =
        Logic::CParentObjectFinder(StaticTypeOf<PM::Project>()).Find(db.field);
    ASSERT_FALSE(project.IsEmpty());
    EXPECT_EQ("P", N(dynamic_cast<OrmModel::CProject&>(*project.Get()).GetName()));
    // The search goes on past the project to its configuration. Comparing pointers shows that the
    // entity manager hands out the instance the fixture loaded.
    EXPECT_EQ(db.cfg.Get(),
              Logic::CParentObjectFinder(StaticTypeOf<PC::ProjectCfg>()).Find(db.field).Get());
    // The walk ends at the top, and at an object that is not on the diagram.
    EXPECT_TRUE(
        Logic::CParentObjectFinder(StaticTypeOf<PM::UndoRedoAction>()).Find(db.field).IsEmpty());
    // The attribute type does lead to a configuration through ownerProjectCfg_id, but this finder
    // does not follow that link.
    const COrmObjectSingleContainer type(
        db.Load<OrmModel::CAttributeType, OrmModel::OrmAttribute::AttributeType>(1));
    EXPECT_TRUE(Logic::CParentObjectFinder(StaticTypeOf<PM::Project>()).Find(type).IsEmpty());
    // An empty start gives an empty result, so a caller need not test the container first.
    EXPECT_TRUE(Logic::CParentObjectFinder(StaticTypeOf<PM::Project>())
                    .Find(COrmObjectSingleContainer())
                    .IsEmpty());
}

TEST(CAssociatedObjectFinder, FollowsToOneAssociations)
{
    stModelFixture db;
    // Unlike the parent finder, this one takes an entity manager, and Find is also told the type
    // of the start object.
    Logic::CAssociatedObjectFinder modules(StaticTypeOf<PM::Module>(), db.manager);
    const COrmObjectSingleContainer module = modules.Find(db.field, StaticTypeOf<PM::Field>());
    ASSERT_FALSE(module.IsEmpty());
    EXPECT_EQ("M", N(dynamic_cast<OrmModel::CModule&>(*module.Get()).GetName()));
    Logic::CAssociatedObjectFinder configurations(StaticTypeOf<PC::ProjectCfg>(), db.manager);
    // The way to the configuration leads over several associations, and it ends at the same
    // instance the fixture holds.
    EXPECT_EQ(db.cfg.Get(), configurations.Find(db.field, StaticTypeOf<PM::Field>()).Get());
    Logic::CAssociatedObjectFinder fields(StaticTypeOf<PM::Field>(), db.manager);
    // A start object of the wanted type is returned itself, as with the parent finder.
    EXPECT_EQ(db.field.Get(), fields.Find(db.field, StaticTypeOf<PM::Field>()).Get());
    // Nothing leads from a field to a journal entry; a module filter of another name stops
    // the walk at once.
    Logic::CAssociatedObjectFinder actions(StaticTypeOf<PM::UndoRedoAction>(), db.manager);
    EXPECT_TRUE(actions.Find(db.field, StaticTypeOf<PM::Field>()).IsEmpty());
    // This is the finder that reached module M above, so the name filter alone accounts for the
    // empty result.
    modules.SetModuleName(WString(L"no such module"));
    EXPECT_TRUE(modules.Find(db.field, StaticTypeOf<PM::Field>()).IsEmpty());
}
