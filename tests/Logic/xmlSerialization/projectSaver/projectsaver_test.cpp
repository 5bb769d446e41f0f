/*
 * Saves a sample project out of a model's database and checks the texts, the files left in the
 * folder and the status lines. Tests that need other data change rows by SQL before they ask the
 * model for its project, then run a saver over it, either to disk or into a list of texts in
 * memory. The failure tests look at the folder as well as the message, because a refused save must
 * leave the files as they were.
 */
#include "savertestsupport.h"

#include <Logic/xmlSerialization/projectSaver/projectsaver.h>

#include <tests/Logic/xmlSerialization/projectUpdater/updatertestsupport.h>

#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/repositorymanytomanyassociationentity.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using SaverTest::CSavedProject;
using SaverTest::ExpectGolden;
using SaverTest::FailureOf;
using XmlSerialization::CProjectSaver;

std::string Narrow(const CProjectSaver::WString& text)
{
    return String::ConvertToStdString(text);
}

// Runs a save without touching the disk. Module files come before the project file in the list, so
// back() is the project's text in every mode, and with the sample data and no one-file flag index
// 0 is the Catalog module.
std::vector<std::string> Texts(CSavedProject& model, int mode)
{
    CProjectSaver::TFileList files;
    CProjectSaver(model.Manager(), model.Project(), mode).SaveTblaProjectToFileList(files);
    std::vector<std::string> texts;
    for (const auto& file : files)
        texts.push_back(Narrow(file.second));
    return texts;
}

TEST(CProjectSaver, WritesTheModuleFileAndTheProjectFile)
{
    CSavedProject model;
    // Has to exist before the save, whose status lines it collects.
    UpdaterTest::CStatusRecorder recorder;
    CProjectSaver(model.Manager(), model.Project(), 0)
        .SaveTblaProject(Quenta::CFilePath(SaverTest::Wide(model.ProjectPath())));
    ExpectGolden("shop.tabula2", model.File("shop.tabula2"));
    ExpectGolden("catalog.module.xml", model.File("modules/catalog.module.xml"));
    // The list is compared as a whole, so a temporary file left behind would fail here too.
    EXPECT_EQ((std::vector<std::string>{"modules/catalog.module.xml", "shop.tabula2"}),
              SaverTest::FilesBelow(model.folder));
    const std::string folder = model.folder;
    // The order matters: all modules and the visual data are turned into XML before the first file
    // is written, and the project file is written last, after the module file it refers to.
    EXPECT_EQ((std::vector<std::string>{
                  "operation: Saving Tabula  project", "status: Serializing project to XML files",
                  "status: Caching all attributes", "status: Serializing project [Shop]",
                  "status: Serializing module [Sales]", "status: Serializing module [Catalog]",
                  "status: Saving visual data",
                  "status: Saving XML file " + folder + "/modules/catalog.module.xml",
                  "status: Saving XML file " + folder + "/shop.tabula2"}),
              recorder.lines);
}

// Catalog has a storage path of its own, yet with this flag it is written inside the project file
// and no module file appears.
TEST(CProjectSaver, SavesEveryModuleInlineAsOneFile)
{
    CSavedProject model;
    CProjectSaver(model.Manager(), model.Project(), CProjectSaver::SaveAsOneFile)
        .SaveTblaProject(Quenta::CFilePath(SaverTest::Wide(model.ProjectPath())));
    ExpectGolden("shop-onefile.tabula2", model.File("shop.tabula2"));
    EXPECT_EQ((std::vector<std::string>{"shop.tabula2"}), SaverTest::FilesBelow(model.folder));
}

TEST(CProjectSaver, LeavesOutVisualDataAndWritesExportTagsOnRequest)
{
    CSavedProject model;
    UpdaterTest::CStatusRecorder recorder;
    // The mode is a set of bits, so the two requests are joined with a bitwise or.
    const std::vector<std::string> texts =
        Texts(model, CProjectSaver::SaveWithoutVisualData | CProjectSaver::SaveWithExportTags);
    // Stops the test if a text is missing, since both are indexed next.
    ASSERT_EQ(2u, texts.size());
    ExpectGolden("catalog-exporttags.module.xml", texts[0]);
    ExpectGolden("shop-exporttags.tabula2", texts[1]);
    for (const std::string& text : texts)
        EXPECT_EQ(std::string::npos, text.find("visual-data"));
    // The step itself is skipped, not just its output, so its status line must be absent as well.
    for (const std::string& line : recorder.lines)
        EXPECT_NE("status: Saving visual data", line);
}

TEST(CProjectSaver, FollowsTheValueRulesOfTheFormat)
{
    CSavedProject model;
    // The last text is the project file, which holds the Sales module and its entities inline.
    const std::string project = Texts(model, 0).back();
    // Each row is a piece of text and whether it must occur. Rows are searched as plain
    // substrings, so a row that spells out a tag also fixes the order of its attributes and shows
    // that nothing stands between them.
    const struct {
        const char* text;
        bool present;
    } cases[] = {
        // A null description is left out, an empty one written, the text "(NULL)" counts as null.
        {"<tabula version=\"1.0.2.18\" format-version=\"650\" name=\"Shop\" mvc=\"symfony\" "
         "orm=\"doctrine2\" uuid=\"p-1\">",
         true},
        {"<region caption=\"Side\" description=\"\" uuid=\"r-4\"/>", true},
        {"<field name=\"name\" type=\"string\" size=\"0\" default=\"\" required=\"true\" "
         "uuid=\"f-2\"/>",
         true},
        // Size and scale: the no-value marker leaves them out, other numbers are written.
        {"<field name=\"id\" type=\"integer\" required=\"true\" unique=\"true\" primary=\"true\" "
         "auto-increment=\"true\" uuid=\"f-1\">",
         true},
        {"scale=\"-1\"", true},
        // The owning side is settled on the first many-to-many entity and always written.
        {"<many-to-many-entity name=\"Customer\" owning-side=\"true\" alias=\"customers\" "
         "uuid=\"mme-1\">",
         true},
        {"<many-to-many-entity name=\"Group\" owning-side=\"false\" alias=\"groups\" "
         "uuid=\"mme-2\">",
         true},
        // Non-ASCII text as character references.
        {"<entity name=\"Stra&#xDF;e\" description=\"Gr&#xF6;&#xDF;e &amp; Ma&#xDF;\" "
         "uuid=\"e-6\">",
         true},
        // An empty root attribute writes no orm-attributes; a null scalar value is "(NULL)".
        {"<comment caption=\"Outside\" description=\"at module level\" uuid=\"c-1\"/>", true},
        {"<attribute name=\"option\" key=\"engine\">(NULL)</attribute>", true},
        {"uuid=\"\"", false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.present, project.find(entry.text) != std::string::npos) << entry.text;
    // The mark stays on the model object, queued for the next flush.
    EXPECT_EQ(1, OrmModel::FetchRepository<OrmModel::CManyToManyAssociationEntityRepository>(
                     model.Manager())
                     .GetById(1)
                     ->GetIsOwningSide());
}

TEST(CProjectSaver, ComputesRelativePathsAndRefusesRelativeOnes)
{
    // Each row damages one path and gives the message expected for it. The folder is known only
    // when the model exists, so {DIR} stands in its place until then.
    const struct {
        std::string sql;
        std::string message;
    } cases[] = {
        {"UPDATE [Module] SET externalStoragePath = 'modules/catalog.module.xml' WHERE id = 2",
         "Error, module path is relative [modules/catalog.module.xml]."},
        {"UPDATE [Module] SET importExportPath = 'import/sales' WHERE id = 1",
         "Error, module path is relative [import/sales]."},
        {"UPDATE [Project] SET fullFileName = NULL",
         "Project root path isn't set. Can't create correct relative path for "
         "[{DIR}/import/sales]."},
        {"UPDATE [Project] SET fullFileName = 'shop.tabula2'",
         "Error, project root path is relative! Can't create correct relative path for "
         "[{DIR}/import/sales]."},
    };
    for (const auto& entry : cases) {
        // A new model for each row, as the update would otherwise carry over into the next one.
        CSavedProject broken;
        // The row is changed before Project() is called, so the save works on the changed value.
        broken.Exec(entry.sql);
        std::string message = entry.message;
        const std::string::size_type at = message.find("{DIR}");
        // The first two messages have no placeholder. Calling replace with npos would throw, hence
        // the check; 5 is the length of {DIR}.
        if (at != std::string::npos)
            message.replace(at, 5, broken.folder);
        EXPECT_EQ(message, FailureOf([&] {
                      CProjectSaver(broken.Manager(), broken.Project(), 0)
                          .SaveTblaProject(
                              Quenta::CFilePath(SaverTest::Wide(broken.ProjectPath())));
                  }))
            << entry.sql;
        // Paths are worked out while the XML is built, so a bad one stops the save before the
        // first file is written.
        EXPECT_TRUE(SaverTest::FilesBelow(broken.folder).empty()) << entry.sql;
    }
    // Without paths to convert, a project without file name saves.
    CSavedProject model;
    model.Exec("UPDATE [Project] SET fullFileName = NULL");
    // Clearing the import format is enough to leave the import path alone: the path column keeps
    // its value but is not converted. Without a storage path Catalog is inline, which leaves one
    // file.
    model.Exec("UPDATE [Module] SET importExportFormat_id = NULL, externalStoragePath = NULL");
    EXPECT_EQ(1u, Texts(model, 0).size());
}

// The base is the folder of the file in which the path is written, so the same import path reads
// differently when the module moves from its own file into the project file.
TEST(CProjectSaver, PathsAreRelativeToTheirFilesFolder)
{
    CSavedProject model;
    // The stored path climbs out of the folder with /.. and has to be normalised first:
    // {folder}/../elsewhere/import gives ../elsewhere/import, seen from the project file.
    model.Exec("UPDATE [Module] SET importExportPath = '" + model.folder +
               "/../elsewhere/import' WHERE id = 1");
    model.Exec("UPDATE [Module] SET importExportPath = '" + model.folder +
               "/catalog.xml' WHERE id = 2");
    const std::vector<std::string> texts = Texts(model, 0);
    EXPECT_NE(std::string::npos, texts[1].find("import-path=\"../elsewhere/import\""));
    EXPECT_NE(std::string::npos,
              texts[1].find("<external-module storage-path=\"modules/catalog.module.xml\"/>"));
    // Catalog's file lies in modules, one level below catalog.xml, hence the leading ../ here.
    EXPECT_NE(std::string::npos, texts[0].find("import-path=\"../catalog.xml\""));
    // With everything in one file the base is the project's folder, so the same target is plain
    // catalog.xml.
    const std::string single = Texts(model, CProjectSaver::SaveAsOneFile).back();
    EXPECT_NE(std::string::npos,
              single.find("<module name=\"Catalog\" storage-path=\"modules/catalog.module.xml\" "
                          "import-format=\"xml-file\" import-path=\"catalog.xml\" uuid=\"m-2\">"));
}

TEST(CProjectSaver, AFailedSaveLeavesTheOldFilesAndNoTemporary)
{
    CSavedProject model;
    // The old text must contain a module. Seen from the folder blocker this file lies outside the
    // project, where the saver replaces a file only if it is already a module file.
    const std::string oldModule = "<tabula><module name=\"Catalog\"/></tabula>";
    SaverTest::WriteBytes(model.folder + "/modules/catalog.module.xml", oldModule);
    // The project file's folder is a file: the module file (a module file beside that folder)
    // is staged, the project file is not.
    SaverTest::WriteBytes(model.folder + "/blocker", "old blocker");
    const std::string failure = FailureOf([&] {
        CProjectSaver(model.Manager(), model.Project(), 0)
            .SaveTblaProject(
                Quenta::CFilePath(SaverTest::Wide(model.folder + "/blocker/shop.tabula2")));
    });
    // rfind with position 0 can match only at the start, so this tests for a prefix. What follows
    // is the reason for the failure, which is left open.
    EXPECT_EQ(0u, failure.rfind(
                      "Can't write file [" + model.folder + "/blocker/shop.tabula2]. Error: ", 0))
        << failure;
    // The exact list shows that the staged copy of the module file was removed again.
    EXPECT_EQ((std::vector<std::string>{"blocker", "modules/catalog.module.xml"}),
              SaverTest::FilesBelow(model.folder));
    EXPECT_EQ(oldModule, model.File("modules/catalog.module.xml"));
    // A target that is a folder is refused before anything is written.
    boost::filesystem::create_directories(model.folder + "/shop.tabula2");
    // Here the project path itself is taken by a folder, and the check of the targets comes before
    // the module file is replaced.
    EXPECT_EQ("Can't replace [" + model.folder + "/shop.tabula2]: it isn't a file", FailureOf([&] {
                  CProjectSaver(model.Manager(), model.Project(), 0)
                      .SaveTblaProject(Quenta::CFilePath(SaverTest::Wide(model.ProjectPath())));
              }));
    EXPECT_EQ(oldModule, model.File("modules/catalog.module.xml"));
    // The folder shop.tabula2 is not in the list, because FilesBelow names files and not empty
    // folders.
    EXPECT_EQ((std::vector<std::string>{"blocker", "modules/catalog.module.xml"}),
              SaverTest::FilesBelow(model.folder));
}

// A project file named by a link: the file the link names is replaced and the link stays; a
// link that names nothing is refused before any file of the save is replaced.
TEST(CProjectSaver, AProjectFileThatIsALinkReplacesTheFileItNames)
{
    CSavedProject model;
    const std::string real = model.folder + "/real.tabula2";
    SaverTest::WriteBytes(real, "old");
    boost::filesystem::create_symlink(real, model.ProjectPath());
    // Run twice with the same path, first while the link has a target and then after the target is
    // gone.
    auto save = [&] {
        CProjectSaver(model.Manager(), model.Project(), 0)
            .SaveTblaProject(Quenta::CFilePath(SaverTest::Wide(model.ProjectPath())));
    };
    save();
    // Replacing a file by renaming a new one over the link's own path would turn the link into a
    // regular file; this check guards against that.
    EXPECT_TRUE(boost::filesystem::is_symlink(model.ProjectPath()));
    const std::string saved = model.File("real.tabula2");
    EXPECT_NE(std::string::npos, saved.find("<tabula")) << saved;
    const std::vector<std::string> files = SaverTest::FilesBelow(model.folder);
    const std::string module = model.File("modules/catalog.module.xml");

    // Leaves the link pointing at nothing for the second save.
    boost::filesystem::remove(real);
    EXPECT_EQ("Can't write file [" + model.ProjectPath() +
                  "]. Error: the link's target does not exist",
              FailureOf(save));
    EXPECT_TRUE(boost::filesystem::is_symlink(model.ProjectPath()));
    // The save must not create the missing target either.
    EXPECT_FALSE(boost::filesystem::exists(real));
    EXPECT_EQ(module, model.File("modules/catalog.module.xml"));
    // The regular files less the project file and the link, which names nothing now.
    std::vector<std::string> left = files;
    // std::remove moves the other names forward in their old order, so the rest can be compared
    // directly. A name that isn't in the list erases nothing.
    for (const char* gone : {"real.tabula2", "shop.tabula2"})
        left.erase(std::remove(left.begin(), left.end(), gone), left.end());
    EXPECT_EQ(left, SaverTest::FilesBelow(model.folder));
}

TEST(CProjectSaver, ReplacesOnlyModuleFilesOutsideTheProjectFolder)
{
    CSavedProject model;
    // The name begins with the full text of the project folder, so a test that merely compared the
    // start of the two strings would take this file to be inside.
    const std::string outside = model.folder + "-shared/catalog.module.xml";
    // This folder lies beside the model's own, so leftovers of an earlier run are removed here.
    boost::filesystem::remove_all(model.folder + "-shared");
    model.Exec("UPDATE [Module] SET externalStoragePath = '" + outside + "' WHERE id = 2");
    auto save = [&] {
        CProjectSaver(model.Manager(), model.Project(), 0)
            .SaveTblaProject(Quenta::CFilePath(SaverTest::Wide(model.ProjectPath())));
    };
    const std::string refused =
        "Module file [" + outside + "] lies outside the project folder and isn't a module file";
    // The target doesn't exist yet. Outside the project folder that is refused too, and not even
    // the folder is created.
    EXPECT_EQ(refused, FailureOf(save));
    EXPECT_FALSE(boost::filesystem::exists(model.folder + "-shared"));
    // A tabula root alone doesn't make a module file: this one has an entity where a module is
    // expected, so it is refused and keeps its text.
    SaverTest::WriteBytes(outside, "<tabula><entity/></tabula>");
    EXPECT_EQ(refused, FailureOf(save));
    EXPECT_EQ("<tabula><entity/></tabula>", SaverTest::ReadBytes(outside));
    // Now the existing file holds a module, which allows the same save to replace it.
    SaverTest::WriteBytes(outside,
                          "<tabula version=\"1.0.2.18\"><module name=\"Catalog\"/></tabula>");
    EXPECT_EQ("no failure", FailureOf(save));
    EXPECT_NE(std::string::npos, SaverTest::ReadBytes(outside).find("<entity name=\"Product\""));
    // The reference climbs one level and goes down into the neighbouring folder, whose name is the
    // last part of its path.
    EXPECT_NE(std::string::npos,
              model.File("shop.tabula2")
                  .find("<external-module storage-path=\"../" +
                        boost::filesystem::path(model.folder + "-shared").filename().string() +
                        "/catalog.module.xml\"/>"));
    // A folder inside the project that links elsewhere counts as elsewhere.
    boost::filesystem::create_directory_symlink(model.folder + "-shared", model.folder + "/link");
    // By its text this path is inside the project folder, so the link has to be resolved before
    // the saver can tell where the file would end up.
    model.Exec("UPDATE [Module] SET externalStoragePath = '" + model.folder +
               "/link/other.module.xml' WHERE id = 2");
    EXPECT_EQ("Module file [" + model.folder +
                  "/link/other.module.xml] lies outside the project folder and isn't a module file",
              FailureOf(save));
    // Checked under the real folder, to show that nothing was written through the link.
    EXPECT_FALSE(boost::filesystem::exists(model.folder + "-shared/other.module.xml"));
}

TEST(CProjectSaver, RefusesToWriteOneFileTwice)
{
    CSavedProject model;
    // The path is spelled by way of modules/.. but names the project file itself. The message
    // gives the normalised path, the form in which the two targets are compared.
    model.Exec("UPDATE [Module] SET externalStoragePath = '" + model.folder +
               "/modules/../shop.tabula2' WHERE id = 2");
    EXPECT_EQ("File [" + model.folder + "/shop.tabula2] would be written twice by one save",
              FailureOf([&] {
                  CProjectSaver(model.Manager(), model.Project(), 0)
                      .SaveTblaProject(Quenta::CFilePath(SaverTest::Wide(model.ProjectPath())));
              }));
    // The clash is found before writing, so neither of the two files exists.
    EXPECT_TRUE(SaverTest::FilesBelow(model.folder).empty());
}

TEST(CProjectSaver, SavesIntoADocumentWithEveryModuleInlineAndKeepsItsMode)
{
    CSavedProject model;
    // The mode does not ask for one file. Saving to a document has to do so by itself, since a
    // single document has no place for external files.
    CProjectSaver saver(model.Manager(), model.Project(), CProjectSaver::SaveWithoutVisualData);
    Quenta::CXmlManipulator document;
    saver.SaveTblaProjectToDocument(document);
    // The text is copied into the string within this statement, while the buffer returned by the
    // call still exists.
    const std::string text = document.SaveToBuffer(false).c_str();
    // The inline module keeps its storage-path, so the place of its own file is not lost.
    EXPECT_NE(std::string::npos, text.find("<module name=\"Catalog\" storage-path="));
    EXPECT_EQ(std::string::npos, text.find("external-module"));
    EXPECT_EQ(std::string::npos, text.find("visual-data"));
    // The mode is back: a file list still puts the module into a file of its own.
    CProjectSaver::TFileList files;
    // The same saver object is used again on purpose: a mode left changed by the document save
    // would give one file here instead of two.
    saver.SaveTblaProjectToFileList(files);
    EXPECT_EQ(2u, files.size());
}

TEST(CProjectSaver, AnAttributeFailureNamesTheObject)
{
    CSavedProject model;
    // Gives one attribute type a class the saver doesn't know, so the save fails deep inside,
    // while it writes the attributes of an entity.
    model.Exec("UPDATE [AttributeType] SET class = 'bogus' WHERE id = 12");
    try {
        Texts(model, 0);
        ADD_FAILURE() << "no failure";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Unknown class [bogus]", Narrow(e.GetErrorMessage()));
        // The message names the bad class and the trace adds the object that was being saved. The
        // line is searched for within the trace, so other lines may surround it.
        EXPECT_NE(
            std::string::npos,
            Narrow(e.GetErrorTrace()).find("Save ORM Attributes for object [Entity 'Customer']"))
            << Narrow(e.GetErrorTrace());
    }
}

} // namespace
