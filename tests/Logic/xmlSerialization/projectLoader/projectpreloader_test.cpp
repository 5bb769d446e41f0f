/*
 * Writes small project and module files into test folders, runs a preloader over them and compares
 * what it gives with exact expected text. A whole project goes in through a file, a document in
 * memory or a tree already read, while bare module files are attached on their own. In each case
 * the preloader gathers one merged tree in its document, and the framework names, the project path
 * and the found-project flag are read from the same object afterwards. Failure tests pin the
 * message, the trace and what the document still holds after the throw.
 */
#include "projectloadertestsupport.h"

#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>

#include <qnPlugins/CrashHandler/Logic/crashhandler.h>

#include <gtest/gtest.h>

using namespace LoaderTest;
using ConfigurationTest::MakeFolder;
using ConfigurationTest::WriteFile;

namespace
{

// Puts the whole tree into one string, so that a stray element, a lost attribute or a changed
// order fails the comparison. The expected texts therefore carry the XML declaration, one line
// break after it and one at the end.
std::string Xml(Quenta::CXmlManipulator& document)
{
    return Narrow(document.SaveToString(true));
}

// Files of the current format, which the updater leaves as they are apart from the version.
const std::string kCurrentFormat = "version='1.0.2.18' format-version='650'";

// The visual children always land in a visual-data element after the module, even when there are
// none. With an empty visual argument the file still ends in an empty visual-data element, which
// the merge then meets.
std::string ModuleFile(const std::string& module, const std::string& visual,
                       const std::string& orm = "doctrine", const std::string& mvc = "symfony")
{
    return "<tabula " + kCurrentFormat + " orm='" + orm + "' mvc='" + mvc + "'>" + module +
           "<visual-data>" + visual + "</visual-data></tabula>";
}

} // namespace

// The files carry version and format-version on their roots, yet the merged root is expected with
// neither. Each module gains a storage-path with the absolute path of its file, whichever way the
// project wrote the reference.
TEST(CProjectPreloader, MergesModuleFilesByRelativeAndAbsolutePathWithTheirVisualData)
{
    const std::string folder = MakeFolder("preload");
    // A second folder beside the project's, so that one reference can be relative and the other
    // absolute.
    const std::string shared = MakeFolder("shared");
    WriteFile(folder + "/mods/a.module.xml",
              ModuleFile("<module name='A'><entity name='User'/></module>",
                         "<entity uuid='u1' position-x='1'/>"));
    WriteFile(shared + "/b.module.xml",
              ModuleFile("<module name='B'/>", "<entity uuid='u2' position-x='2'/>"));
    WriteFile(folder + "/shop.tabula2",
              "<tabula " + kCurrentFormat +
                  " name='shop' orm='doctrine' mvc='symfony'>"
                  "<external-module storage-path='mods/a.module.xml'/>"
                  "<external-module storage-path='" +
                  shared +
                  "/b.module.xml'/>"
                  "<visual-data><project uuid='p1'/></visual-data></tabula>");

    // Created before the preload, because the lines checked below are announced while it runs.
    CProgressRecorder progress;
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadProject(Quenta::CFilePath(Wide(folder + "/shop.tabula2").c_str()), true);

    // Each module in the place of its reference, in the order the project lists them.
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<tabula name=\"shop\" orm=\"doctrine\" mvc=\"symfony\">"
              "<module name=\"A\" storage-path=\"" +
                  folder +
                  "/mods/a.module.xml\">"
                  "<entity name=\"User\"/></module>"
                  "<module name=\"B\" storage-path=\"" +
                  shared + "/b.module.xml\"/>"
                  "<visual-data><project uuid=\"p1\"/><entity uuid=\"u1\" position-x=\"1\"/>"
                  "<entity uuid=\"u2\" position-x=\"2\"/></visual-data></tabula>\n",
              Xml(preloader.GetDocument()));
    EXPECT_EQ("doctrine", Narrow(preloader.GetOrmName()));
    EXPECT_EQ("symfony", Narrow(preloader.GetMvcName()));
    EXPECT_EQ(folder + "/shop.tabula2", Narrow(preloader.GetProjectFilePath().GetPath()));
    EXPECT_TRUE(progress.Has("operation: Preparing Tabula project"));
    // The recorded line has no separator between the message and the path, so the expected text
    // must not have one either.
    EXPECT_TRUE(progress.Has("status: Loading file" + folder + "/shop.tabula2"));
    EXPECT_TRUE(progress.Has("status: Attaching external module file" + shared + "/b.module.xml"));
    // Loading a project file does not raise this flag. The tests that do see it raised attach a
    // file with a project element, or a whole project file, as if it were a module file.
    EXPECT_FALSE(preloader.IsProjectFound());
}

// Module files before, between and after the project's own modules: the order is the project's.
TEST(CProjectPreloader, MergedModulesKeepTheOrderOfTheProjectFile)
{
    const std::string folder = MakeFolder("preload");
    for (const char* name : {"A", "C", "E"})
        WriteFile(folder + "/" + name + ".module.xml",
                  ModuleFile(std::string("<module name='") + name + "'/>", ""));
    // References and inline modules alternate, so a merge that appended the files at the end would
    // give B D A C E, and one that put them first A C E B D.
    WriteFile(folder + "/p.tabula2",
              "<tabula><external-module storage-path='A.module.xml'/><module name='B'/>"
              "<external-module storage-path='C.module.xml'/><module name='D'/>"
              "<external-module storage-path='E.module.xml'/></tabula>");
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadProject(Quenta::CFilePath(Wide(folder + "/p.tabula2").c_str()), false);
    std::string names;
    // The path selects the direct children of the root, whatever their names, so the list would
    // also show a leftover external-module element.
    const auto modules = preloader.GetDocument().SelectElements(L"/tabula/*");
    for (int i = 0; i < modules->GetCount(); ++i)
        names += Narrow(modules->GetAt(i)->GetName()) + ":" +
                 Narrow(modules->GetAt(i)->GetAttribute(L"name")) + " ";
    // Three module files with a visual-data element each still give a single one, placed last. It
    // has no name attribute, and a missing attribute reads as (NULL).
    EXPECT_EQ("module:A module:B module:C module:D module:E visual-data:(NULL) ", names);
}

// The project file has no visual-data element to merge into, so one has to be made, after the
// modules, before the module's entity can be moved there.
TEST(CProjectPreloader, AVisualDataElementIsAddedWhenTheProjectHasNone)
{
    const std::string folder = MakeFolder("preload");
    WriteFile(folder + "/a.module.xml", ModuleFile("<module name='A'/>", "<entity uuid='u1'/>"));
    WriteFile(folder + "/p.tabula2",
              "<tabula><external-module storage-path='a.module.xml'/></tabula>");
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadProject(Quenta::CFilePath(Wide(folder + "/p.tabula2").c_str()), false);
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<tabula>"
              "<module name=\"A\" storage-path=\"" +
                  folder +
                  "/a.module.xml\"/>"
                  "<visual-data><entity uuid=\"u1\"/></visual-data></tabula>\n",
              Xml(preloader.GetDocument()));
    // The module file says orm='doctrine', but this name comes from the root of the project file,
    // which has no such attribute.
    EXPECT_EQ("(NULL)", Narrow(preloader.GetOrmName()));
}

// The message must name both the file that is missing, with its reference resolved to an absolute
// path, and the project file that refers to it.
TEST(CProjectPreloader, AMissingModuleFileFailsWithBothTraceLines)
{
    const std::string folder = MakeFolder("preload");
    WriteFile(folder + "/p.tabula2",
              "<tabula><external-module storage-path='gone.module.xml'/></tabula>");
    XmlSerialization::CProjectPreloader preloader;
    try {
        preloader.PreloadProject(Quenta::CFilePath(Wide(folder + "/p.tabula2").c_str()), false);
        // Reached when nothing was thrown. FAIL ends the test as failed, since the checks in the
        // handler would otherwise be skipped without notice.
        FAIL() << "no failure";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't find external module [" + folder +
                      "/gone.module.xml] referred from file [" + folder + "/p.tabula2].",
                  Message(e));
        // The missing file is found before the module's own guarded block.
        EXPECT_EQ("Error while loading root file [" + folder + "/p.tabula2]->(NULL)",
                  Narrow(e.GetErrorTrace()));
        const WString* caller = boost::get_error_info<Quenta::errinfo_message_caller>(e);
        // get_error_info gives a null pointer when the exception carries no such value, so the
        // test has to stop here before the pointer is used.
        ASSERT_NE(nullptr, caller);
        EXPECT_EQ("Error loading project XML", Narrow(*caller));
    }
}

TEST(CProjectPreloader, AnUnknownChildFailsAfterTheChildrenBeforeItWereMerged)
{
    const std::string folder = MakeFolder("preload");
    // The children are taken in order: module A is merged, the external-module is passed over
    // although x names no file here, project raises the flag, and diagram throws. Module Late is
    // not reached.
    WriteFile(folder + "/a.module.xml",
              "<tabula><module name='A'/><external-module storage-path='x'/><project/>"
              "<diagram/><module name='Late'/></tabula>");
    XmlSerialization::CProjectPreloader preloader;
    std::list<Quenta::CFilePath> files{Quenta::CFilePath(Wide(folder + "/a.module.xml").c_str())};
    try {
        preloader.AttachModuleFiles(Quenta::CFilePath(L"/p/x.tabula2"), files);
        FAIL() << "no failure";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Unknown element [diagram] found in external module file [" + folder +
                      "/a.module.xml]",
                  Message(e));
        // One trace line, because the file was attached directly and no project file was being
        // loaded around it.
        EXPECT_EQ("Error while loading external file [" + folder + "/a.module.xml]->(NULL)",
                  Narrow(e.GetErrorTrace()));
    }
    // Nothing is rolled back: after a failure the document keeps what was merged before the bad
    // element, so it must not be taken for a complete result.
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<tabula><module name=\"A\" storage-path=\"" + folder +
                  "/a.module.xml\"/></tabula>\n",
              Xml(preloader.GetDocument()));
    // The flag too keeps the value it had when the exception left.
    EXPECT_TRUE(preloader.IsProjectFound());
}

// The diagram element fails as it does when attached directly, but here the exception also passes
// through the loading of the project file, which puts its own line in front on the way out.
TEST(CProjectPreloader, AModuleErrorUnderAProjectFileCarriesBothTraceLines)
{
    const std::string folder = MakeFolder("preload");
    WriteFile(folder + "/a.module.xml", "<tabula><diagram/></tabula>");
    WriteFile(folder + "/p.tabula2",
              "<tabula><external-module storage-path='a.module.xml'/></tabula>");
    XmlSerialization::CProjectPreloader preloader;
    try {
        preloader.PreloadProject(Quenta::CFilePath(Wide(folder + "/p.tabula2").c_str()), false);
        FAIL() << "no failure";
    } catch (const Quenta::exception& e) {
        // Newest first: the project file's line, then the module file's.
        EXPECT_EQ("Error while loading root file [" + folder +
                      "/p.tabula2]->Error while loading external file [" + folder +
                      "/a.module.xml]->(NULL)",
                  Narrow(e.GetErrorTrace()));
    }
}

TEST(CProjectPreloader, AModuleListedTwiceIsMergedOnce)
{
    const std::string folder = MakeFolder("preload");
    // The region stands in the module and in the visual data, so a second merge would show in both
    // counts below.
    WriteFile(folder + "/a.module.xml",
              ModuleFile("<module name='A'><region caption='R'/></module>", "<region uuid='r'/>"));
    // The second path is spelled differently but leads to the same file, so the two listings can
    // be matched only after the path is normalised.
    WriteFile(folder + "/p.tabula2",
              "<tabula><external-module storage-path='a.module.xml'/>"
              "<external-module storage-path='./sub/../a.module.xml'/></tabula>");
    // Written for the sake of its folder: on disk sub/.. can be resolved only when sub exists.
    WriteFile(folder + "/sub/keep", "");
    // The handler is one instance for the whole process and keeps the list of files that the check
    // below reads, so it is set up before the preload.
    Quenta::CrashHandler::Instance().InitCrashHandler(
        Quenta::CFilePath(L"/bin/tolvi"), Quenta::CFilePath(Wide(folder + "/dumps").c_str()));
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadProject(Quenta::CFilePath(Wide(folder + "/p.tabula2").c_str()), false);
    const std::string xml = Xml(preloader.GetDocument());
    EXPECT_EQ(1u, preloader.GetDocument().SelectElements(L"//module")->GetCount()) << xml;
    EXPECT_EQ(1u, preloader.GetDocument().SelectElements(L"//visual-data/region")->GetCount());
    int recorded = 0;
    for (const Quenta::CrashHandler::stReportFile& file :
         Quenta::CrashHandler::Instance().GetReportFiles()) {
        // Keeps the entries whose path begins with this test's folder, as the shared list may also
        // hold files from elsewhere.
        if (Narrow(file.path.GetPath()).find(folder) == 0) {
            ++recorded;
            EXPECT_EQ(3, file.kind);
        }
    }
    // The project file, the module file; the second listing names the same file.
    EXPECT_GE(recorded, 2);
}

// The name ending in .tmp is announced with fixed words in place of the path. The comparison
// respects case, so .TMP is announced like an ordinary project file.
TEST(CProjectPreloader, ATmpProjectFileIsAnnouncedWithoutItsPath)
{
    const std::string folder = MakeFolder("preload");
    WriteFile(folder + "/session.tmp", "<tabula/>");
    WriteFile(folder + "/session.TMP", "<tabula/>");
    // One recorder spans both preloads, and each expected line can come from just one of them.
    CProgressRecorder progress;
    XmlSerialization::CProjectPreloader first;
    first.PreloadProject(Quenta::CFilePath(Wide(folder + "/session.tmp").c_str()), false);
    XmlSerialization::CProjectPreloader second;
    second.PreloadProject(Quenta::CFilePath(Wide(folder + "/session.TMP").c_str()), false);
    EXPECT_TRUE(progress.Has("status: Loading filewith project"));
    EXPECT_TRUE(progress.Has("status: Loading file" + folder + "/session.TMP"));
}

TEST(CProjectPreloader, AttachedModuleFilesJoinTheirFrameworkNamesAndFlagAProject)
{
    const std::string folder = MakeFolder("preload");
    WriteFile(folder + "/a.module.xml", ModuleFile("<module name='A'/>", "", "propel", "zend"));
    WriteFile(folder + "/b.module.xml", ModuleFile("<module name='B'/>", "", "doctrine", "zend"));
    // Without orm and mvc on its root, this file adds a (NULL) entry to both lists of names.
    WriteFile(folder + "/c.module.xml", "<tabula><module name='C'/></tabula>");
    WriteFile(folder + "/whole.tabula2", "<tabula name='whole' orm='Doctrine'/>");

    XmlSerialization::CProjectPreloader empty;
    // With no file attached the joined text is empty rather than null, which keeps it apart from
    // the (NULL) entry of a file without a name.
    EXPECT_EQ("", Narrow(empty.GetOrmNamesText()));
    EXPECT_FALSE(empty.GetOrmNamesText().IsNull());

    XmlSerialization::CProjectPreloader preloader;
    preloader.AttachModuleFiles(Quenta::CFilePath(Wide(folder + "/p.tabula2").c_str()),
                                {Quenta::CFilePath(Wide(folder + "/a.module.xml").c_str()),
                                 Quenta::CFilePath(Wide(folder + "/b.module.xml").c_str()),
                                 Quenta::CFilePath(Wide(folder + "/c.module.xml").c_str())});
    // The names form a sorted set: propel, doctrine and none give three entries in a new order,
    // while zend, given by two files, appears once. The bracket of (NULL) sorts before the
    // letters.
    EXPECT_EQ("(NULL), doctrine, propel", Narrow(preloader.GetOrmNamesText()));
    EXPECT_EQ("(NULL), zend", Narrow(preloader.GetMvcNamesText()));
    // The joined lists come from attached files, whereas this single name belongs to a preloaded
    // project, and there is none here.
    EXPECT_EQ("(NULL)", Narrow(preloader.GetOrmName()));
    EXPECT_FALSE(preloader.IsProjectFound());
    // Attached files are merged one after another, so visual-data stays where the first file put
    // it and later modules follow it. Preloading a project gives another order, with visual-data
    // last.
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<tabula><module name=\"A\" storage-path=\"" + folder +
                  "/a.module.xml\"/><visual-data/><module name=\"B\" storage-path=\"" + folder +
                  "/b.module.xml\"/><module name=\"C\" storage-path=\"" + folder +
                  "/c.module.xml\"/></tabula>\n",
              Xml(preloader.GetDocument()));

    XmlSerialization::CProjectPreloader whole;
    whole.AttachModuleFiles(Quenta::CFilePath(L"/p/x.tabula2"),
                            {Quenta::CFilePath(Wide(folder + "/whole.tabula2").c_str())});
    EXPECT_TRUE(whole.IsProjectFound());
    // The spelling of the file is kept, capital letter included.
    EXPECT_EQ("Doctrine", Narrow(whole.GetOrmNamesText()));
}

TEST(CProjectPreloader, TakesOverADocumentInMemory)
{
    stDocument source("<tabula " + kCurrentFormat +
                      " orm='propel' mvc='zend'><module name='M'/></tabula>");
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadDocument(source.document, true);
    EXPECT_EQ("propel", Narrow(preloader.GetOrmName()));
    EXPECT_EQ("zend", Narrow(preloader.GetMvcName()));
    // A document in memory comes from no file, so there is no path to report.
    EXPECT_TRUE(preloader.GetProjectFilePath().IsEmpty());
    // A copy: changing it leaves the source alone.
    preloader.GetDocument().GetRootElement()->SetAttribute(L"orm", L"other");
    EXPECT_EQ("propel", Narrow(source.Root()->GetAttribute(L"orm")));
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<tabula orm=\"other\" mvc=\"zend\"><module "
              "name=\"M\"/></tabula>\n",
              Xml(preloader.GetDocument()));
}

TEST(CProjectPreloader, AMissingOrMalformedProjectFileFails)
{
    const std::string folder = MakeFolder("preload");
    // The root is never closed, so the text isn't well-formed XML.
    WriteFile(folder + "/broken.tabula2", "<tabula>");
    XmlSerialization::CProjectPreloader missing;
    // Which message the reader gives is left open; the check is that the call throws at all.
    EXPECT_NE("no failure", FailureOf([&] {
                  missing.PreloadProject(Quenta::CFilePath(Wide(folder + "/none.tabula2").c_str()),
                                         false);
              }));
    // A preloader of its own, so that nothing left from the first failure can play a part.
    XmlSerialization::CProjectPreloader broken;
    EXPECT_NE("no failure", FailureOf([&] {
                  broken.PreloadProject(Quenta::CFilePath(Wide(folder + "/broken.tabula2").c_str()),
                                        false);
              }));
}

// Loads one project twice, from its path and from a tree read beforehand, and expects the same
// document, names and path. The reference to the module file must still be resolved, although the
// tree is handed over in memory.
TEST(CProjectPreloader, AProjectFileAlreadyReadGivesWhatItsReadGives)
{
    const std::string folder = MakeFolder("preload-read");
    WriteFile(folder + "/mods/a.module.xml",
              ModuleFile("<module name='A'><entity name='User'/></module>",
                         "<entity uuid='u1' position-x='1'/>"));
    const std::string project = folder + "/p.tabula2";
    WriteFile(project, "<tabula " + kCurrentFormat +
                           " name='p' orm='doctrine' mvc='symfony'><module name='Own'/>"
                           "<external-module storage-path='mods/a.module.xml'/></tabula>");
    const Quenta::CFilePath path(Wide(project).c_str());
    XmlSerialization::CProjectPreloader fromFile;
    fromFile.PreloadProject(path, true);

    Quenta::CXmlManipulator read;
    ASSERT_TRUE(read.LoadFromFile(path.c_str()));
    // Created after the first preload, which announces the same line, so that a match below must
    // come from the second.
    CProgressRecorder progress;
    XmlSerialization::CProjectPreloader fromTree;
    fromTree.PreloadReadProject(path, read, true);
    EXPECT_EQ(Xml(fromFile.GetDocument()), Xml(fromTree.GetDocument()));
    EXPECT_EQ("doctrine", Narrow(fromTree.GetOrmName()));
    EXPECT_EQ("symfony", Narrow(fromTree.GetMvcName()));
    EXPECT_EQ(project, Narrow(fromTree.GetProjectFilePath().GetPath()));
    // The document knows its file name as well, as if it had been read from disk by the preloader
    // itself.
    EXPECT_EQ(project, Narrow(fromTree.GetDocument().GetFileName()));
    EXPECT_TRUE(progress.Has("status: Loading file" + project));
    // Taken, not copied.
    EXPECT_FALSE(read.HasDocument());
}
