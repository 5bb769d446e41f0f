/*
 * Feeds small XML texts to the project loader and checks the rows, the text dump or the exception
 * messages that result. Whole documents go through LoadDocument, which loads them into a new
 * project; the single-element tests first store a one-module project and then hand one parsed root
 * to LoadObjectByType with a parent object. Where rows are queried after such a call, its last
 * argument is true. Each test builds its own CLoaderModel, so names, uids and entity numbers start
 * afresh.
 */
#include "projectloadertestsupport.h"

#include <Logic/xmlSerialization/projectLoader/projectloader.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>

#include <gtest/gtest.h>

using namespace LoaderTest;

namespace
{

typedef XmlSerialization::CProjectLoader TLoader;

// A stored project with one module, for the single-element readers.
struct stStoredProject {
    // The document has exactly one module, so index 0 below is Main. It is loaded through
    // LoadDocument, so the module already has a row by the time a test hangs elements under it.
    explicit stStoredProject(CLoaderModel& model)
        : project(LoadDocument(model, "<tabula name='p'><module name='Main'/></tabula>"))
    {
        OrmModel::TCollection<OrmModel::CModule> modules = project->GetModules(false);
        module = modules.Get(0);
    }
    // Wraps the module in the general container that LoadObjectByType takes as parent, because a
    // parent may also be a region or a field.
    Quenta::Orm::COrmObjectSingleContainer Module() const
    {
        return Quenta::Orm::COrmObjectSingleContainer(module);
    }
    OrmModel::TSingle<OrmModel::CProject> project;
    OrmModel::TSingle<OrmModel::CModule> module;
};

} // namespace

// Puts all the cases into one entity as separate fields and compares them row by row. An absent
// attribute leaves NULL, while an empty one is a value: empty text for description and 0 for size.
TEST(CProjectLoaderReaders, FieldValuesFollowThePresenceNumberAndFlagRules)
{
    // Numbers are read from their leading part, so '12abc' gives 12 and ' -5' gives -5, and they
    // stop at the 32-bit limits: 99999999999 becomes 2147483647. For flags, 'Yes', 'TRUE' and '1'
    // are true, and 'x', 'no' and '0' are false. The text (NULL) gives the same row as a missing
    // attribute, as the query helper prints SQL NULL that way too.
    struct stCase {
        const char* attributes;
        const char* expected; // description|size|required (false is stored as no value)
    } cases[] = {
        {"", "(NULL)|(NULL)|0"},
        {"description='d' size='12'", "d|12|0"},
        {"description='' size=''", "|0|0"},
        {"description='(NULL)' size='(NULL)'", "(NULL)|(NULL)|0"},
        {"size='12abc'", "(NULL)|12|0"},
        {"size=' -5'", "(NULL)|-5|0"},
        {"size='99999999999'", "(NULL)|2147483647|0"},
        {"size='-99999999999'", "(NULL)|-2147483648|0"},
        {"required='Yes'", "(NULL)|(NULL)|1"},
        {"required='TRUE'", "(NULL)|(NULL)|1"},
        {"required='1'", "(NULL)|(NULL)|1"},
        {"required='x'", "(NULL)|(NULL)|0"},
        {"required='no'", "(NULL)|(NULL)|0"},
        {"required='0'", "(NULL)|(NULL)|0"},
    };
    CLoaderModel model;
    std::string document = "<tabula name='p'><module name='Main'><entity name='E'>";
    // Starting at 10 gives every name two digits, f10 to f23, so that ORDER BY name returns the
    // rows in case order. With i alone, f10 would sort before f2.
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        document += "<field name='f" + std::to_string(10 + i) + "' " + cases[i].attributes + "/>";
    document += "</entity></module></tabula>";
    LoadDocument(model, document);
    // ifnull turns the missing value of a false flag into 0, so that an absent required and
    // required='no' compare alike.
    const std::vector<std::string> rows =
        model.Rows("SELECT description, size, ifnull(required, 0) FROM Field ORDER BY name");
    // This has to stop the test on a mismatch, because the loop below runs to rows.size() and uses
    // the same index on cases.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(cases[i].expected, rows[i]) << cases[i].attributes;
}

// Gives each attribute a value that can be told apart where its type allows, so that a swapped
// column shows in the dump. The index also names a field that the entity never declares.
TEST(CProjectLoaderReaders, EveryFieldAttributeReachesItsColumn)
{
    CLoaderModel model;
    LoadDocument(model,
                 "<tabula name='p'><module name='Main'><entity name='User' description='users'>"
                 "<field name='id' type='integer' container='none' size='11' scale='2' "
                 "required='true' unique='yes' primary='1' auto-increment='true' default='0' "
                 "enum-values='a,b' description='key'/>"
                 "<index name='byName' unique='true' description='names'>"
                 "<index-field name='name'/><index-field name='id'/></index>"
                 "</entity></module></tabula>");
    // The field name exists only because an index-field refers to it, so it has a row with nothing
    // but its name. The index still lists name before id, the order of its index-field elements.
    // Tables without rows keep their title line in the expected text.
    EXPECT_EQ("Module:\n  Main|(NULL)|(NULL)|(NULL)\n"
              "Entity:\n  Main.User|users|1|(NULL)\n"
              "Field:\n  User.id|key|integer|none|11|2|1|1|1|1|0|a,b\n"
              "  User.name|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)|"
              "(NULL)\n"
              "Index:\n  User.byName|names|1|name,id\n"
              "Inheritance:\nRegion:\nComment:\nAssociation:\nManyToMany:\n",
              model.Dump());
}

// Checks that the message names the owner of the nameless element, first an entity and then an
// index, and in which order LoadField tests its arguments.
TEST(CProjectLoaderReaders, AFieldOrIndexFieldWithoutANameIsRefused)
{
    {
        // This model lives in its own block, so it is destroyed before the second one is built.
        CLoaderModel model;
        EXPECT_EQ("Missing field name in entity [User]", FailureOf([&] {
                      LoadDocument(model, "<tabula><module name='Main'><entity name='User'>"
                                          "<field type='integer'/></entity></module></tabula>");
                  }));
    }
    CLoaderModel model;
    stStoredProject stored(model);
    TLoader loader(model.Manager(), 0);
    stDocument entity("<entity name='Order'><index name='i'><index-field/></index></entity>");
    EXPECT_EQ("Missing field name in index [i]",
              FailureOf([&] { loader.LoadObjectByType(entity.Root(), stored.Module(), false); }));
    // Tag names are matched by case, so Field is not accepted as field. The same element serves
    // two checks: with an empty entity the parent error wins, and with a real entity the tag error
    // shows.
    stDocument capital("<Field name='x'/>");
    // The parent is checked before the tag.
    EXPECT_EQ("Invalid CProjectLoader usage. objEntity isn't initialized.", FailureOf([&] {
                  loader.LoadField(capital.Root(), OrmModel::TSingle<OrmModel::CEntity>());
              }));
    stDocument plain("<entity name='Plain'/>");
    // Gives LoadField a usable parent, without which the call below would stop at the parent check
    // and never reach the tag.
    OrmModel::TSingle<OrmModel::CEntity> entityOk(
        loader.LoadObjectByType(plain.Root(), stored.Module(), false));
    EXPECT_EQ("Invalid element [Field] for field load",
              FailureOf([&] { loader.LoadField(capital.Root(), entityOk); }));
}

// A field with a known uid is looked up by it, wherever it is stored. An empty uid counts as
// absent, and a uid that matches nothing falls back to creating the field by its name.
TEST(CProjectLoaderReaders, AUidSelectsAnObjectOnlyWhenPresent)
{
    CLoaderModel model;
    stStoredProject stored(model);
    TLoader loader(model.Manager(), 0);
    stDocument first("<entity name='User'><field name='id'/></entity>");
    OrmModel::TSingle<OrmModel::CEntity> user(
        loader.LoadObjectByType(first.Root(), stored.Module(), true));
    // The entity has one field, so index 0 is id. Its uid is taken from the object stored by the
    // load above.
    OrmModel::TSingle<OrmModel::CField> id = user->GetFields(false).Get(0);
    const std::string uid = std::to_string(id->GetUid());
    // Found by uid: updated in place, its name not applied.
    stDocument byUid("<entity name='Other'><field uid='" + uid +
                     "' name='renamed' type='bigint'/><field uid='' name='plain'/>"
                     "<field uid='999999' name='unknown'/></entity>");
    // The parent element is the entity Other, yet the first field keeps its place in User: only
    // its type changes to bigint, and neither 'renamed' nor the new owner is applied. The other
    // two fields become new ones in Other.
    loader.LoadObjectByType(byUid.Root(), stored.Module(), true);
    EXPECT_EQ(
        (std::vector<std::string>{"Other|plain|(NULL)", "Other|unknown|(NULL)", "User|id|bigint"}),
        model.Rows("SELECT e.name, f.name, f.type FROM Field f JOIN Entity e ON "
                   "f.entity_id = e.id ORDER BY e.name, f.name"));
}

TEST(CProjectLoaderReaders, AStoredFieldFoundByNameIsWrittenAgainBesideANewOne)
{
    CLoaderModel model;
    stStoredProject stored(model);
    TLoader loader(model.Manager(), 0);
    stDocument first("<entity name='User'><field name='id' type='int'/></entity>");
    loader.LoadObjectByType(first.Root(), stored.Module(), true);
    // The stored field is queued for an update; the new one, made and queued by its
    // repository, is inserted once.
    stDocument again("<entity name='User'><field name='id' type='bigint'/>"
                     "<field name='added' type='text'/></entity>");
    loader.LoadObjectByType(again.Root(), stored.Module(), true);
    // The third load gives only a size. The row for added then reads text|5, so an absent
    // attribute leaves the stored value alone, and id is still there although this document does
    // not mention it.
    stDocument third("<entity name='User'><field name='added' size='5'/></entity>");
    loader.LoadObjectByType(third.Root(), stored.Module(), true);
    EXPECT_EQ((std::vector<std::string>{"User|added|text|5", "User|id|bigint|(NULL)"}),
              model.Rows("SELECT e.name, f.name, f.type, f.size FROM Field f JOIN Entity e ON "
                         "f.entity_id = e.id ORDER BY f.name"));
}

// Compares the loader's two modes: made with 0 it reuses stored objects of the same name, and made
// with 1 it creates new ones and changes names that are taken.
TEST(CProjectLoaderReaders, CreatingNewObjectsMakesNamesUnique)
{
    CLoaderModel model;
    stStoredProject stored(model);
    TLoader existing(model.Manager(), 0);
    stDocument base("<entity name='Order'><field name='id'/><index name='i'/></entity>");
    existing.LoadObjectByType(base.Root(), stored.Module(), true);
    // Stored before the creating loader runs, so that a taken name which already ends in a number
    // is covered too.
    stDocument nine("<entity name='Order9'/>");
    existing.LoadObjectByType(nine.Root(), stored.Module(), true);

    TLoader creating(model.Manager(), 1);
    stDocument again("<entity name='Order'><field name='id'/><field name='id'/><index name='i'/>"
                     "</entity>");
    creating.LoadObjectByType(again.Root(), stored.Module(), true);
    stDocument nineAgain("<entity name='Order9'/>");
    creating.LoadObjectByType(nineAgain.Root(), stored.Module(), true);
    // Order is taken and becomes Order2, even though Order9 is stored, so the number does not
    // follow the highest one. Order9 is taken as well, and its own number is counted up to Order10
    // instead of a digit being added to it.
    EXPECT_EQ((std::vector<std::string>{"Order", "Order10", "Order2", "Order9"}),
              model.Rows("SELECT name FROM Entity ORDER BY name"));
    // Field names need to be unique only inside their entity. The first id in Order2 keeps its
    // name despite Order having an id, and the second one becomes id2.
    EXPECT_EQ((std::vector<std::string>{"Order2|id", "Order2|id2", "Order|id"}),
              model.Rows("SELECT e.name, f.name FROM Field f JOIN Entity e ON f.entity_id = e.id "
                         "ORDER BY e.name DESC, f.name"));
    // The same holds for indexes: both entities have one called i.
    EXPECT_EQ((std::vector<std::string>{"Order2|i", "Order|i"}),
              model.Rows("SELECT e.name, i.name FROM [Index] i JOIN Entity e ON i.entity_id = "
                         "e.id ORDER BY e.name DESC"));
}

// Nests regions three deep. An entity-ref creates no entity; it puts one declared earlier in the
// module into the region that holds the reference.
TEST(CProjectLoaderReaders, RegionsNestWithTheirCommentsAndEntityReferences)
{
    CLoaderModel model;
    LoadDocument(model, "<tabula name='p'><module name='Main'>"
                        "<entity name='User'/><entity name='Order'/><entity name='Free'/>"
                        "<comment caption='top' description='d'/>"
                        "<region caption='outer'><entity-ref name='User'/>"
                        "<region caption='middle' description='mid'><comment caption='inside'/>"
                        "<region caption='inner'><entity-ref name='Order'/></region></region>"
                        "<other/></region><region/></module></tabula>");
    // In the region rows the third column is the owner, so inner|middle and middle|outer show the
    // nesting. The region without attributes is stored with a NULL caption and sorts first, while
    // the unknown element other leaves no row. Order belongs to inner, the region directly around
    // its reference, not to the outer ones.
    EXPECT_EQ("Module:\n  Main|(NULL)|(NULL)|(NULL)\n"
              "Entity:\n  Main.Free|(NULL)|3|(NULL)\n  Main.Order|(NULL)|2|inner\n"
              "  Main.User|(NULL)|1|outer\n"
              "Field:\nIndex:\nInheritance:\n"
              "Region:\n  Main|(NULL)|(NULL)|(NULL)\n  Main|inner|middle|(NULL)\n"
              "  Main|middle|outer|mid\n  Main|outer|(NULL)|(NULL)\n"
              "Comment:\n  Main|inside|middle|(NULL)\n  Main|top|(NULL)|d\n"
              "Association:\nManyToMany:\n",
              model.Dump());
    // The project stores the next free number, so three entities numbered 1 to 3 leave 4.
    EXPECT_EQ((std::vector<std::string>{"4"}),
              model.Rows("SELECT innerEntityCounter FROM Project"));
}

// User is already loaded in module A when module B refers to it, and the reference still fails,
// because the lookup stays within the region's own module.
TEST(CProjectLoaderReaders, AnEntityReferenceToAnotherModulesEntityFails)
{
    CLoaderModel model;
    EXPECT_EQ("Can't find entity [User] referred from region [R] in module [B]", FailureOf([&] {
                  LoadDocument(model, "<tabula><module name='A'><entity name='User'/></module>"
                                      "<module name='B'><region caption='R'>"
                                      "<entity-ref name='User'/></region></module></tabula>");
              }));
    // Without name and caption attributes the message shows (NULL) in both places, and the load
    // fails in the same way.
    EXPECT_EQ("Can't find entity [(NULL)] referred from region [(NULL)] in module [C]",
              FailureOf([&] {
                  LoadDocument(model, "<tabula><module name='C'><region><entity-ref/></region>"
                                      "</module></tabula>");
              }));
}

// The number belongs to the project and not to the module: Z in module B goes on with 3 after X
// and Y.
TEST(CProjectLoaderReaders, EntitiesAreNumberedInLoadOrderAcrossModules)
{
    CLoaderModel model;
    LoadDocument(model, "<tabula name='p'><module name='A'><entity name='X'/><entity name='Y'/>"
                        "</module><module name='B'><entity name='Z'/></module></tabula>");
    EXPECT_EQ((std::vector<std::string>{"X|1", "Y|2", "Z|3"}),
              model.Rows("SELECT name, innerLoadOrder FROM Entity ORDER BY name"));
    EXPECT_EQ((std::vector<std::string>{"4"}),
              model.Rows("SELECT innerEntityCounter FROM Project"));
    EXPECT_EQ("Can't get entity with NULL name", FailureOf([&] {
                  LoadDocument(model, "<tabula><module name='A'><entity/></module></tabula>");
              }));
}

// An inheritance-child may name a base that is declared further down or in a later module, so
// bases can be settled only once the declared entities are known.
TEST(CProjectLoaderReaders, InheritanceReachesBaseEntitiesOfLaterModules)
{
    CLoaderModel model;
    LoadDocument(model,
                 "<tabula name='p'>"
                 "<module name='A'><entity name='Admin'>"
                 "<inheritance-child derived-from='User' discriminator-value='admin' caption='c'/>"
                 "</entity><entity name='Guest'><inheritance-child derived-from='Nobody'/>"
                 "</entity></module>"
                 "<module name='B'><entity name='User'>"
                 "<inheritance-child derived-from='Person'/>"
                 "<inheritance-parent type='SINGLE_TABLE' discriminator-field='kind' "
                 "discriminator-value-base='user'/></entity><entity name='Person'/></module>"
                 "<module name='tmp'><entity name='Scratch'/></module></tabula>");
    // User is found in B although Admin comes first, so no second User appears in A. Nobody is
    // declared nowhere and is made in A, the module of its child Guest, without a load number; the
    // declared entities are numbered 1 to 5 with no gap for it. The field kind is created from
    // discriminator-field. The row User|Admin joins values from both elements: user and
    // SINGLE_TABLE come from the parent, admin and c from the child.
    EXPECT_EQ("Module:\n  A|(NULL)|(NULL)|(NULL)\n  B|(NULL)|(NULL)|(NULL)\n"
              "  tmp|(NULL)|(NULL)|(NULL)\n"
              "Entity:\n  A.Admin|(NULL)|1|(NULL)\n  A.Guest|(NULL)|2|(NULL)\n"
              "  A.Nobody|(NULL)|(NULL)|(NULL)\n  B.Person|(NULL)|4|(NULL)\n"
              "  B.User|(NULL)|3|(NULL)\n  tmp.Scratch|(NULL)|5|(NULL)\n"
              "Field:\n  User.kind|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)|"
              "(NULL)|(NULL)|(NULL)\n"
              "Index:\n"
              "Inheritance:\n  Nobody|Guest|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)\n"
              "  Person|User|(NULL)|(NULL)|(NULL)|(NULL)|(NULL)\n"
              "  User|Admin|user|SINGLE_TABLE|kind|admin|c\n"
              "Region:\nComment:\nAssociation:\nManyToMany:\n",
              model.Dump());
}

// Loads single elements under parents of several classes and checks which module and region each
// one ends up in.
TEST(CProjectLoaderReaders, SingleElementsFindTheirParentsOfTheRightClass)
{
    CLoaderModel model;
    stStoredProject stored(model);
    TLoader loader(model.Manager(), 0);
    stDocument entity("<entity name='E'><field name='f'/></entity>");
    // An entity needs a module, and a project stands above that, so the search upwards cannot
    // succeed. The message names both classes.
    EXPECT_EQ("Can't convert object of type [OrmModel::CProject] to type [OrmModel::CModule]",
              FailureOf([&] {
                  loader.LoadObjectByType(
                      entity.Root(), Quenta::Orm::COrmObjectSingleContainer(stored.project), false);
              }));
    OrmModel::TSingle<OrmModel::CEntity> made(
        loader.LoadObjectByType(entity.Root(), stored.Module(), true));
    // Stops the test here if nothing was made, because made is dereferenced from now on.
    ASSERT_TRUE(made);
    EXPECT_EQ("E", Narrow(made->GetName()));

    stDocument region("<region caption='R'/>");
    OrmModel::TSingle<OrmModel::CRegion> outer(
        loader.LoadObjectByType(region.Root(), stored.Module(), true));
    // With a module as parent the region is a top-level one and has no owner.
    EXPECT_FALSE(outer->GetOwnerRegion(false));
    stDocument nested("<region caption='N'/>");
    OrmModel::TSingle<OrmModel::CRegion> inner(loader.LoadObjectByType(
        nested.Root(), Quenta::Orm::COrmObjectSingleContainer(outer), true));
    // Comparing pointers shows that the nested region refers to the very object passed as parent.
    // Its module comes from that region, since the call names no module.
    EXPECT_EQ(outer.Get(), inner->GetOwnerRegion(false).Get());
    EXPECT_EQ(stored.module.Get(), inner->GetModule(false).Get());

    // From a field the finder climbs to the field's module.
    stDocument comment("<comment caption='C'/>");
    loader.LoadObjectByType(comment.Root(),
                            Quenta::Orm::COrmObjectSingleContainer(made->GetFields(false).Get(0)),
                            true);
    // The comment lands in Main with no region.
    EXPECT_EQ((std::vector<std::string>{"Main|C|(NULL)"}),
              model.Rows("SELECT m.name, c.caption, c.region_id FROM Comment c JOIN Module m ON "
                         "c.module_id = m.id"));
    // An empty container fails with the message about the missing module, as there is nothing to
    // climb from.
    EXPECT_EQ("Invalid CProjectLoader usage. objModule isn't initialized.", FailureOf([&] {
                  loader.LoadObjectByType(comment.Root(), Quenta::Orm::COrmObjectSingleContainer(),
                                          false);
              }));
}
