/*
 * Feeds small XML documents to the project loader and checks what it stored, chiefly by reading
 * rows back from the model database. Some tests load a whole project through LoadDocument; others
 * build a TLoader over the model's manager and pass it single elements or a preloader they filled
 * themselves. Every test starts with its own CLoaderModel, and the queries count on finding only
 * the rows of that test. Columns of a row are joined with '|' and a null reads "(NULL)", so
 * queries that return several named rows sort them to keep the comparison stable.
 */
#include "projectloadertestsupport.h"

#include <Logic/xmlSerialization/projectLoader/projectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositorymodule.h>

#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/interfaces/iunitofwork.h>

#include <gtest/gtest.h>

using namespace LoaderTest;

namespace
{

// The second constructor argument is 0 for loading as written; the one test that passes 1 has
// taken module names numbered instead.
typedef XmlSerialization::CProjectLoader TLoader;

// LoadObjectByType takes its parent as an untyped container, because the parent's type depends on
// the tag: a project for a module, a module for an entity. Results come back untyped too, and the
// tests turn them into a typed handle by constructing a TSingle from them.
Quenta::Orm::COrmObjectSingleContainer Untyped(const OrmModel::TSingle<OrmModel::CProject>& project)
{
    return Quenta::Orm::COrmObjectSingleContainer(project);
}

} // namespace

// Covers the plain path from document to rows: attributes, relative paths, uuids, load order and
// the dirty flag, which is the trailing 1 in the expected rows.
TEST(CProjectLoader, LoadsAProjectWithItsModulesAndWritesEveryRowDirty)
{
    CLoaderModel model;
    OrmModel::TSingle<OrmModel::CProject> project = LoadDocument(
        model,
        "<tabula name='shop' description='The shop' uuid='p-uuid' orm='doctrine'>"
        "<module name='Main' description='main' uuid='m-uuid'><entity name='User'/></module>"
        "<module name='Blog' storage-path='mods/blog.module.xml' import-path='src'/>"
        "</tabula>",
        "/projects/shop.tabula2");
    // An empty unit of work shows that the load has already flushed, so the rows read below are
    // final and not waiting for a later write.
    EXPECT_TRUE(model.Manager().GetUnitOfWork()->IsEmpty());
    EXPECT_EQ(
        (std::vector<std::string>{"shop|The shop|/projects/shop.tabula2|p-uuid|1"}),
        model.Rows("SELECT name, description, fullFileName, uuid, tmpDirtyFlag FROM Project"));
    // The two paths of Blog have different bases. The storage path joins the project's folder,
    // giving /projects/mods/blog.module.xml; the import path then joins the folder of that module
    // file, giving /projects/mods/src and not /projects/src. Main has neither attribute and keeps
    // nulls.
    EXPECT_EQ(
        (std::vector<std::string>{"Blog|(NULL)|/projects/mods/blog.module.xml|/projects/mods/src|1",
                                  "Main|main|(NULL)|(NULL)|1"}),
        model.Rows("SELECT name, description, externalStoragePath, importExportPath, "
                   "tmpDirtyFlag FROM Module ORDER BY name"));
    EXPECT_EQ((std::vector<std::string>{"m-uuid"}),
              model.Rows("SELECT uuid FROM Module WHERE name = 'Main'"));
    // The first 1 is the load order of the only entity, the second is its dirty flag.
    EXPECT_EQ((std::vector<std::string>{"User|1|1"}),
              model.Rows("SELECT name, innerLoadOrder, tmpDirtyFlag FROM Entity"));
}

TEST(CProjectLoader, TheProjectElementNamesAndKeepsNames)
{
    CLoaderModel model;
    // Without a name a new project is "Unnamed project"; an empty name changes nothing.
    TLoader loader(model.Manager(), 0);
    stDocument unnamed("<project/>");
    OrmModel::TSingle<OrmModel::CProject> project =
        loader.LoadProject(unnamed.Root(), OrmModel::TSingle<OrmModel::CProject>());
    // The first load gets an empty handle and so creates the project. The second load below is
    // given that same project and updates it, which is why a name set in between can show whether
    // an empty attribute overwrites.
    EXPECT_EQ("Unnamed project", Narrow(project->GetName()));
    project->SetName(WString(L"kept"));
    stDocument empty("<tabula name='' description=''/>");
    loader.LoadProject(empty.Root(), project);
    EXPECT_EQ("kept", Narrow(project->GetName()));
    EXPECT_EQ("", Narrow(project->GetDescription()));
    // Both "project" and "tabula" are accepted as the root tag, but the comparison respects case,
    // so "Tabula" fails even though a valid project is passed along.
    stDocument capital("<Tabula/>");
    EXPECT_EQ("Invalid element [Tabula] for project load",
              FailureOf([&] { loader.LoadProject(capital.Root(), project); }));
}

// The tag alone selects what is loaded, and the second argument is then read as the owner that
// this tag needs. The final argument is true where rows are queried next and false where only the
// returned object or a failure is checked.
TEST(CProjectLoader, LoadObjectByTypeDispatchesOnTheExactTag)
{
    CLoaderModel model;
    OrmModel::TSingle<OrmModel::CProject> project = model.NewProject("/p/x.tabula2");
    // The project is attached by hand because no project load does it here; the module loaded
    // further down is stored with this project as its owner.
    model.Manager().Attach(project.Get());
    TLoader loader(model.Manager(), 0);

    stDocument tabula("<tabula name='T'/>");
    // A project passed with a project tag is the object to fill, so the same pointer must come
    // back with its name changed to "T".
    Quenta::Orm::COrmObjectSingleContainer read =
        loader.LoadObjectByType(tabula.Root(), Untyped(project), false);
    EXPECT_EQ(project.Get(), read.Get());
    EXPECT_EQ("T", Narrow(project->GetName()));

    stDocument fresh("<project name='New'/>");
    // With an empty container there is nothing to fill, and a second, separate project is created.
    OrmModel::TSingle<OrmModel::CProject> created(
        loader.LoadObjectByType(fresh.Root(), Quenta::Orm::COrmObjectSingleContainer(), false));
    ASSERT_TRUE(created);
    EXPECT_NE(project.Get(), created.Get());
    EXPECT_EQ("New", Narrow(created->GetName()));

    stDocument module("<module name='M'><entity name='E'/></module>");
    // Loading a module also loads what is nested in it; the join below finds entity E under M
    // without a separate call.
    OrmModel::TSingle<OrmModel::CModule> loaded(
        loader.LoadObjectByType(module.Root(), Untyped(project), true));
    ASSERT_TRUE(loaded);
    EXPECT_EQ("M", Narrow(loaded->GetName()));
    EXPECT_EQ(
        (std::vector<std::string>{"M|E"}),
        model.Rows("SELECT m.name, e.name FROM Entity e JOIN Module m ON e.module_id = m.id"));
    // A module cannot be loaded without its owner project. The empty container that was valid for
    // a project tag is therefore refused here.
    EXPECT_EQ("Invalid CProjectLoader usage. objOwnerProject isn't initialized.", FailureOf([&] {
                  loader.LoadObjectByType(module.Root(), Quenta::Orm::COrmObjectSingleContainer(),
                                          false);
              }));

    // Tags are matched with their case, so "Entity" is unknown and is reported with the spelling
    // found in the document.
    stDocument capital("<Entity name='E'/>");
    EXPECT_EQ("Unknown tag [Entity]",
              FailureOf([&] { loader.LoadObjectByType(capital.Root(), Untyped(project), false); }));
}

// Both modules are empty, yet only "tmp" disappears: the removal depends on the name as well as on
// the lack of content, and an empty module of another name must survive.
TEST(CProjectLoader, AnEmptyTmpModuleIsRemovedAfterTheLoad)
{
    CLoaderModel model;
    LoadDocument(model, "<tabula name='p'><module name='tmp'/><module name='Main'/></tabula>");
    EXPECT_EQ((std::vector<std::string>{"Main"}), model.Rows("SELECT name FROM Module"));
}

// The third argument is an optional base folder. If it is empty, the folder of the project's own
// file is used, so /p/x.tabula2 gives /p.
TEST(CProjectLoader, EnsureAbsolutePathJoinsRelativePathsToTheProjectFolder)
{
    CLoaderModel model;
    TLoader loader(model.Manager(), 0);
    OrmModel::TSingle<OrmModel::CProject> project = model.NewProject("/p/x.tabula2");
    // A path that is already absolute passes through unchanged; the project folder /p does not
    // appear in the result.
    EXPECT_EQ("/data/m.module.xml",
              Narrow(loader
                         .EnsureAbsolutePath(project, Quenta::CFilePath(L"/data/m.module.xml"),
                                             Quenta::CFilePath())
                         .GetPath()));
    EXPECT_EQ("/p/sub/m.module.xml",
              Narrow(loader
                         .EnsureAbsolutePath(project, Quenta::CFilePath(L"sub/m.module.xml"),
                                             Quenta::CFilePath())
                         .GetPath()));
    // A given base wins over the project's folder: "src" becomes /base/src, not /p/src.
    EXPECT_EQ("/base/src", Narrow(loader
                                      .EnsureAbsolutePath(project, Quenta::CFilePath(L"src"),
                                                          Quenta::CFilePath(L"/base"))
                                      .GetPath()));
    // Written on Windows: the separators are turned, a drive letter is a relative name.
    EXPECT_EQ("/p/mods/a.module.xml",
              Narrow(loader
                         .EnsureAbsolutePath(project, Quenta::CFilePath(L"mods\\a.module.xml"),
                                             Quenta::CFilePath())
                         .GetPath()));
    EXPECT_EQ("/p/C:/data/m.module.xml",
              Narrow(loader
                         .EnsureAbsolutePath(project, Quenta::CFilePath(L"C:\\data\\m.module.xml"),
                                             Quenta::CFilePath())
                         .GetPath()));
    // This project has no file name and the call passes no base, so a relative path has nothing to
    // be joined to. The call must fail rather than return the path still relative.
    OrmModel::TSingle<OrmModel::CProject> unsaved = model.NewProject();
    EXPECT_EQ("Can't translate relative path [sub/m.module.xml]. Project root path isn't set",
              FailureOf([&] {
                  loader.EnsureAbsolutePath(unsaved, Quenta::CFilePath(L"sub/m.module.xml"),
                                            Quenta::CFilePath());
              }));
}

TEST(CProjectLoader, ModulePathsAreMadeAbsoluteAndTheImportFormatIsLookedUp)
{
    CLoaderModel model;
    // The format has to be stored under the same configuration before the load, because a module
    // refers to it by name only and the loader looks it up instead of creating it.
    OrmModel::TSingle<OrmModel::CImportExportFormat> format;
    format.CreateIfEmpty()->SetName(WString(L"annotations"));
    format->SetCaption(WString(L"Annotations"));
    format->SetProjectCfg(model.cfg);
    model.Manager().Attach(format.Get());
    model.Manager().Flush();
    // The modules separate the cases. A resolves '../src' from /abs, the folder of its storage
    // file, which gives /src. B has no storage file, so 'src' falls back to the project folder and
    // gives /p/src. C has an empty storage path, which joins to the bare folder /p instead of
    // staying null.
    LoadDocument(model,
                 "<tabula name='p'>"
                 "<module name='A' storage-path='/abs/a.module.xml' import-path='../src'/>"
                 "<module name='B' import-path='src' import-format='annotations'/>"
                 "<module name='C' storage-path=''/></tabula>",
                 "/p/x.tabula2");
    // The left join keeps A and C in the result although they have no import format; an inner join
    // would return B alone.
    EXPECT_EQ((std::vector<std::string>{"A|/abs/a.module.xml|/src|(NULL)",
                                        "B|(NULL)|/p/src|annotations", "C|/p|(NULL)|(NULL)"}),
              model.Rows("SELECT m.name, m.externalStoragePath, m.importExportPath, f.name FROM "
                         "Module m LEFT JOIN ImportExportFormat f ON m.importExportFormat_id = "
                         "f.id ORDER BY m.name"));

    // No format named "xml" was stored, so the load stops with an error instead of leaving the
    // module without a format.
    EXPECT_EQ("Unknow import format [xml]", FailureOf([&] {
                  LoadDocument(model, "<tabula><module name='D' import-format='xml'/></tabula>");
              }));
}

// Loading a module as a new object must not touch a stored one of the same name. The project
// already holds "Main", so the new module is renamed to "Main2" and the handle that comes back
// refers to the new one.
TEST(CProjectLoader, CreatingNewObjectsMakesModuleNamesUniqueAndReadsOnePass)
{
    CLoaderModel model;
    OrmModel::TSingle<OrmModel::CProject> project =
        LoadDocument(model, "<tabula name='p'><module name='Main'/></tabula>");
    TLoader loader(model.Manager(), 1);
    // Base stands before Child, so the entity that 'derived-from' names has already been read when
    // the inheritance is reached.
    stDocument module("<module name='Main'><entity name='Base'/><entity name='Child'>"
                      "<inheritance-child derived-from='Base'/></entity></module>");
    OrmModel::TSingle<OrmModel::CModule> created(
        loader.LoadObjectByType(module.Root(), Untyped(project), true));
    EXPECT_EQ("Main2", Narrow(created->GetName()));
    // Base has no inheritance-parent element in the document, yet the join passes through an
    // InheritanceParent row for it. That row is made while the child's 'derived-from' is read.
    EXPECT_EQ((std::vector<std::string>{"Base|Child"}),
              model.Rows("SELECT b.name, d.name FROM InheritanceChild c JOIN InheritanceParent p "
                         "ON c.inheritanceParent_id = p.id JOIN Entity b ON p.baseEntity_id = "
                         "b.id JOIN Entity d ON c.childEntity_id = d.id"));
}

TEST(CProjectLoader, ModulesAreAnnouncedOnceForAdjacentElementsOfOneName)
{
    CLoaderModel model;
    // The recorder has to exist before the load starts, since it can only count messages that are
    // sent while it listens.
    CProgressRecorder progress;
    LoadDocument(model, "<tabula name='p'><module name='A'><entity name='X'/></module>"
                        "<module name='A'><entity name='Y'/></module><module name='B'/></tabula>");
    // Two neighbouring elements are named A, but the status line appears once; it is sent when the
    // name changes, not for every element. The doubled braces are part of the recorded text.
    EXPECT_EQ(1, progress.Count("status: Loading {{module}} [A]"));
    EXPECT_EQ(1, progress.Count("status: Loading {{module}} [B]"));
    EXPECT_TRUE(progress.Has("operation: Loading project"));
    EXPECT_TRUE(progress.Has("status: Loading project [p]"));
    EXPECT_TRUE(progress.Has("status: Serializing all loaded objects"));
    // The missing second announcement does not mean a skipped element: X comes from the first A
    // and Y from the second, and both are stored.
    EXPECT_EQ((std::vector<std::string>{"A|X", "A|Y"}),
              model.Rows("SELECT m.name, e.name FROM Entity e JOIN Module m ON e.module_id = m.id "
                         "ORDER BY e.name"));
}

TEST(CProjectLoader, TheUuidStepTakesOnlyAFilledUuid)
{
    CLoaderModel model;
    OrmModel::TSingle<OrmModel::CProject> project = model.NewProject("/p/x.tabula2");
    model.Manager().Attach(project.Get());
    TLoader loader(model.Manager(), 0);
    // Three cases in one module: a filled uuid is taken over, while an empty one and an absent one
    // both leave the entity with the uuid it already had.
    stDocument module("<module name='M'><entity name='A' uuid='given'/><entity name='B' uuid=''/>"
                      "<entity name='C'/></module>");
    loader.LoadObjectByType(module.Root(), Untyped(project), true);
    const std::vector<std::string> rows = model.Rows("SELECT name, uuid FROM Entity ORDER BY name");
    // A fatal check, because the lines below index three rows and must not run on a shorter
    // result.
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("A|given", rows[0]);
    // Kept: the uuid the constructor generated.
    EXPECT_EQ(38u, rows[1].size()) << rows[1];
    // The length covers the name, the separator and the uuid: "C|" is 2 characters and the
    // hyphenated uuid 36, together 38.
    EXPECT_EQ(38u, rows[2].size()) << rows[2];
    EXPECT_NE(rows[1], rows[2]);
}

// A document preloaded from memory carries no file path. The load must then leave the project's
// stored path alone while still taking the name "p" from the document.
TEST(CProjectLoader, AProjectLoadedWithoutFilePathKeepsItsFileName)
{
    CLoaderModel model;
    stDocument source("<tabula name='p'/>");
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadDocument(source.document, false);
    OrmModel::TSingle<OrmModel::CProject> project = model.NewProject("/old/place.tabula2");
    TLoader loader(model.Manager(), 0);
    loader.LoadProject(preloader, project, true);
    EXPECT_EQ((std::vector<std::string>{"p|/old/place.tabula2"}),
              model.Rows("SELECT name, fullFileName FROM Project"));

    // The same preloader serves a second loader, so the first load has not used up its document.
    // This time no project is passed and one is created under the given configuration.
    TLoader created(model.Manager(), 0);
    OrmModel::TSingle<OrmModel::CProject> fresh =
        created.CreateAndLoadProject(preloader, model.cfg, true);
    EXPECT_EQ(model.cfg.Get(), fresh->GetProjectCfg(false).Get());
    // The first project is still stored, so the created one makes two rows.
    EXPECT_EQ(2u, model.Rows("SELECT id FROM Project").size());
}

TEST(CProjectLoader, OrmAttributesOfOneObjectEndInOneRootAndAnEmptyRootIsDropped)
{
    CLoaderModel model;
    // User carries two orm-attributes elements, which must be gathered under one root attribute.
    // Plain has an empty element and Bare has none, and both should end the same way, without a
    // root.
    LoadDocument(model,
                 "<tabula name='p'><module name='Main'>"
                 "<entity name='User'><orm-attributes><attribute name='table'>users</attribute>"
                 "</orm-attributes><orm-attributes><attribute name='schema'>shop</attribute>"
                 "</orm-attributes></entity>"
                 "<entity name='Plain'><orm-attributes/></entity><entity name='Bare'/>"
                 "</module></tabula>");
    EXPECT_EQ((std::vector<std::string>{"Bare|0", "Plain|0", "User|1"}),
              model.Rows("SELECT name, attribute_id IS NOT NULL FROM Entity ORDER BY name"));
    // Attributes form a tree through attribute_id, which is null on a root. Filtering on non-null
    // leaves the two real attributes, one from each of User's elements.
    EXPECT_EQ((std::vector<std::string>{"schema|shop", "table|users"}),
              model.Rows("SELECT t.name, a.value FROM Attribute a JOIN AttributeType t ON "
                         "a.attributeType_id = t.id WHERE a.attribute_id IS NOT NULL "
                         "ORDER BY t.name"));
    // The one root of User; the empty root made for Plain was removed, and nothing links to it.
    EXPECT_EQ((std::vector<std::string>{"1"}),
              model.Rows("SELECT count(*) FROM Attribute WHERE attribute_id IS NULL"));
}

// Here the root already exists in the database before the load, so dropping it takes two steps
// that must stay together: deleting the root and clearing the entity's reference to it.
TEST(CProjectLoader, AnObjectWhoseEmptyRootIsRemovedNoLongerPointsAtIt)
{
    CLoaderModel model;
    OrmModel::TSingle<OrmModel::CProject> project = LoadDocument(
        model, "<tabula name='p'><module name='Main'><entity name='User'/></module></tabula>");
    OrmModel::TSingle<OrmModel::CModule> module = project->GetModules(false).Get(0);
    OrmModel::TSingle<OrmModel::CEntity> user = module->GetEntities(false).Get(0);
    // A stored root without children.
    OrmModel::TSingle<OrmModel::CAttribute> root;
    // The root is built by hand in the form the loader works with: its attribute type is the root
    // type belonging to the entity's object type within this configuration.
    root.CreateIfEmpty()->SetAttributeType(
        OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(model.Manager())
            .GetRootAttributeTypeByObjectType(model.cfg, user->GetObjectType(), true));
    root->SetOwnerProject(project);
    user->SetOrmAttributes(root);
    model.Manager().Attach(root.Get());
    model.Manager().Attach(user.Get());
    model.Manager().Flush();
    // Confirms the starting point. Without a stored link, the checks after the load would pass
    // without proving anything.
    ASSERT_EQ((std::vector<std::string>{"1"}),
              model.Rows("SELECT attribute_id IS NOT NULL FROM Entity"));

    TLoader loader(model.Manager(), 0);
    // The uid leads the loader to the stored entity. The element has no name attribute, and the
    // name "User" must survive that.
    stDocument again("<entity uid='" + std::to_string(user->GetUid()) +
                     "'><orm-attributes/></entity>");
    loader.LoadObjectByType(again.Root(), Quenta::Orm::COrmObjectSingleContainer(module), true);
    // The object in memory is checked as well as the row, because an entity still holding the
    // removed root could write the dead reference back at a later flush.
    EXPECT_FALSE(user->GetOrmAttributes());
    EXPECT_EQ((std::vector<std::string>{"User|(NULL)"}),
              model.Rows("SELECT name, attribute_id FROM Entity"));
    EXPECT_EQ((std::vector<std::string>{"0"}), model.Rows("SELECT count(*) FROM Attribute"));
}

// Values in visual-data are matched by uuid and win over those on the element: e1 goes from 99 to
// 12. For e2 there is no visual entry, so its own 5 stays and the y position remains null.
TEST(CProjectLoader, VisualValuesComeFromTheVisualDataByUuid)
{
    CLoaderModel model;
    LoadDocument(model, "<tabula name='p' uuid='p1'><module name='Main' uuid='m1'>"
                        "<entity name='User' uuid='e1' position-x='99'/>"
                        "<entity name='Order' uuid='e2' position-x='5'/></module>"
                        "<visual-data><entity uuid='e1' position-x='12' position-y='34'/>"
                        "<module uuid='m1' size-x='400'/></visual-data></tabula>");
    EXPECT_EQ((std::vector<std::string>{"Order|5|(NULL)", "User|12|34"}),
              model.Rows("SELECT name, visPositionX, visPositionY FROM Entity ORDER BY name"));
    EXPECT_EQ((std::vector<std::string>{"400"}), model.Rows("SELECT visSizeX FROM Module"));
}

// Follows the whole path from disk: the preloader reads the project file and the module file it
// refers to, and the loader then works on the preloaded result.
TEST(CProjectLoader, OpensAProjectFileWithItsModuleFilesFromDisk)
{
    const std::string folder = ConfigurationTest::MakeFolder("open");
    // The module file is a complete document with its own visual-data. Its association points at
    // User, which exists only in the project file, so it can be resolved only after both files
    // have been brought together.
    ConfigurationTest::WriteFile(
        folder + "/mods/blog.module.xml",
        "<tabula orm='doctrine' mvc='symfony'><module name='Blog' import-path='src'>"
        "<entity name='Post' uuid='post'><field name='user_id'/></entity>"
        "<association from='Post' to='User'><association-field/></association></module>"
        "<visual-data><entity uuid='post' position-x='7'/></visual-data></tabula>");
    ConfigurationTest::WriteFile(
        folder + "/shop.tabula2",
        "<tabula name='shop' orm='doctrine' mvc='symfony'>"
        "<external-module storage-path='mods/./blog.module.xml'/>"
        "<module name='Main'><entity name='User'><field name='id' primary='true'/></entity>"
        "</module></tabula>");
    CLoaderModel model;
    XmlSerialization::CProjectPreloader preloader;
    // Preloading comes first because the loader receives its documents from the preloader and is
    // not given a file name itself.
    preloader.PreloadProject(Quenta::CFilePath(Wide(folder + "/shop.tabula2").c_str()), true);
    TLoader loader(model.Manager(), 0);
    OrmModel::TSingle<OrmModel::CProject> project;
    try {
        project = loader.CreateAndLoadProject(preloader, model.cfg, true);
    } catch (const Quenta::exception& e) {
        // FAIL returns from the test, so the checks below never use an empty project. The message
        // includes the preloaded document to show what the loader was given.
        FAIL() << Message(e) << " " << Narrow(preloader.GetDocument().SaveToString(true));
    }
    EXPECT_EQ("shop", Narrow(project->GetName()));
    // The "./" of the reference is gone from the stored storage path, and 'src' is resolved from
    // the folder of the module file, giving mods/src.
    EXPECT_EQ((std::vector<std::string>{"Blog|" + folder + "/mods/blog.module.xml|" + folder +
                                            "/mods/src",
                                        "Main|(NULL)|(NULL)"}),
              model.Rows("SELECT name, externalStoragePath, importExportPath FROM Module ORDER BY "
                         "name"));
    // The association-field was empty in the file. Its ends were filled in from the destination:
    // the key of User gives "id", and the name of User with that key gives "user_id".
    EXPECT_EQ((std::vector<std::string>{"Post->User|user_id=id"}),
              model.Rows("SELECT fe.name || '->' || te.name, ff.name || '=' || tf.name FROM "
                         "Association a JOIN Entity fe ON a.fromEntity_id = fe.id JOIN Entity te "
                         "ON a.toEntity_id = te.id JOIN AssociationField x ON x.association_id = "
                         "a.id JOIN Field ff ON x.fromField_id = ff.id JOIN Field tf ON "
                         "x.toField_id = tf.id"));
    // The position comes from the visual-data of the module file, so that section is not lost when
    // the module joins the project.
    EXPECT_EQ((std::vector<std::string>{"7"}),
              model.Rows("SELECT visPositionX FROM Entity WHERE name = 'Post'"));
}

// The loader makes room in the identity map for the load and the flush after it: the flush
// files every new object once more, under its committed values, so that the map holds twice
// what the load filed, whatever the shape of the entities (keys, indexes, associations).
TEST(CProjectLoader, TheFlushAfterALoadFilesEveryLoadedEntryOnceMore)
{
    // The field count includes the key, so 4 means id, f1, f2 and f3, and 0 means an entity
    // without fields.
    struct stShape {
        int fields;
        bool bIndex;
        bool bAssociation;
    };
    // The index refers to f1 and the association to f2, so a shape with an index needs at least 2
    // fields and one with associations at least 3.
    const stShape shapes[] = {{0, false, false}, {1, false, false}, {4, true, false},
                              {4, false, true}, {6, true, true}};
    for (const stShape& shape : shapes) {
        std::string xml = "<tabula name='shop'><module name='Main'>";
        for (int e = 0; e < 60; ++e) {
            const std::string name = "E" + std::to_string(e);
            xml += "<entity name='" + name + "'>";
            if (shape.fields > 0)
                xml += "<field name='id' primary='true'/>";
            for (int f = 1; f < shape.fields; ++f)
                xml += "<field name='f" + std::to_string(f) + "'/>";
            if (shape.bIndex)
                xml += "<index name='by_f1' unique='true'><index-field name='f1'/></index>";
            xml += "</entity>";
            // E0 has no predecessor to point at. The others refer to the entity written just
            // before them, which gives 59 associations for 60 entities.
            if (shape.bAssociation && e > 0) {
                xml += "<association from='" + name + "' to='E" + std::to_string(e - 1) +
                       "'><association-field from='f2' to='id'/></association>";
            }
        }
        xml += "</module></tabula>";
        SCOPED_TRACE(xml.substr(0, 300));
        CLoaderModel model;
        Quenta::Orm::IOrmIdentityMap* pMap = model.Manager().GetIdentityMap();
        ASSERT_NE(nullptr, pMap);
        // The map may already hold entries of the context itself, so only the growth from this
        // count is compared.
        const unsigned int before = pMap->GetCount();
        stDocument source(xml);
        XmlSerialization::CProjectPreloader preloader;
        preloader.PreloadDocument(source.document, false);
        OrmModel::TSingle<OrmModel::CProject> project = model.NewProject("/projects/shop.tabula2");
        TLoader loader(model.Manager(), 0);
        // Passing false leaves the flush to the test. The entries filed by the load have to be
        // counted before the flush files its own.
        loader.LoadProject(preloader, project, false);
        const unsigned int loaded = pMap->GetCount() - before;
        model.Manager().Flush();
        EXPECT_TRUE(model.Manager().GetUnitOfWork()->IsEmpty());
        // Guards the comparison below, which would also hold if nothing had been filed, since
        // twice 0 is 0.
        EXPECT_LT(0u, loaded);
        // If a load files 100 entries, the map must stand 200 above its starting count after the
        // flush.
        EXPECT_EQ(2 * loaded, pMap->GetCount() - before);
    }
}
