// Saved files read back: the project loader over what the saver wrote, with and without the
// updater, and saved again.
#include "savertestsupport.h"

#include <Logic/xmlSerialization/projectLoader/projectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>
#include <Logic/xmlSerialization/projectSaver/projectsaver.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/repositoryprojectcfg.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using SaverTest::CSavedProject;
using SaverTest::Wide;
using XmlSerialization::CProjectSaver;

// The project file (and its module files) read into a new project of the configuration.
OrmModel::TSingle<OrmModel::CProject> Load(CSavedProject& model, const std::string& path,
                                           bool bUpdate)
{
    // The preloader first merges the module files into one tree; the loader then fills the project
    // from that tree and doesn't have to follow references itself.
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadProject(Quenta::CFilePath(Wide(path)), bUpdate);
    OrmModel::TSingle<OrmModel::CProject> project;
    // The single starts out empty, so the project is created here. It needs a configuration before
    // the load, and the one with id 1 must exist in the model's database.
    project.CreateIfEmpty()->SetProjectCfg(
        OrmModel::FetchRepository<OrmModel::CProjectCfgRepository>(model.Manager()).GetById(1));
    // A later save works out relative paths from this name. With a null name the saver refuses the
    // first absolute path it has to convert.
    project->SetFullFileName(Wide(path));
    XmlSerialization::CProjectLoader(model.Manager(), 0).LoadProject(preloader, project, true);
    return project;
}

// Mode 0 sets no flag, so external modules go to files of their own and visual data is written.
void Save(CSavedProject& model, OrmModel::TSingle<OrmModel::CProject> project,
          const std::string& path)
{
    CProjectSaver(model.Manager(), project, 0).SaveTblaProject(Quenta::CFilePath(Wide(path)));
}

// Texts of one save, held in memory because the next save writes to the same paths.
struct stSavedFiles {
    std::string project;
    std::string module;
};

// The files stay on disk after this model is gone, and the next model, built with true, loads them
// from there.
stSavedFiles SaveTheShop()
{
    CSavedProject model;
    Save(model, model.Project(), model.ProjectPath());
    return {model.File("shop.tabula2"), model.File("modules/catalog.module.xml")};
}

// Save, load (with or without the update), save again: the same bytes, and the associations
// and many-to-many associations read back from under their entities.
void ExpectTheSameFilesAfterALoad(bool bUpdate)
{
    // Has to come first: it writes the files that the load below reads.
    const stSavedFiles first = SaveTheShop();
    CSavedProject model(true);
    OrmModel::TSingle<OrmModel::CProject> project = Load(model, model.ProjectPath(), bUpdate);
    // Counted after the load and before the second save, so that associations lost in loading show
    // up as a number rather than as a difference between two long texts.
    EXPECT_EQ("2", model.Value("SELECT count(*) FROM [Association]"));
    EXPECT_EQ("3", model.Value("SELECT count(*) FROM [AssociationField]"));
    EXPECT_EQ("2", model.Value("SELECT count(*) FROM [ManyToManyAssociationEntity]"));
    EXPECT_EQ("2", model.Value("SELECT count(*) FROM [ManyToManyAssociationField]"));
    Save(model, project, model.ProjectPath());
    EXPECT_EQ(first.project, model.File("shop.tabula2"));
    EXPECT_EQ(first.module, model.File("modules/catalog.module.xml"));
}

TEST(ProjectRoundTrip, SaveLoadSaveGivesTheSameBytes)
{
    ExpectTheSameFilesAfterALoad(false);
}

// The updater runs over a file that is already in the current format and must change nothing that
// reaches the saved bytes.
TEST(ProjectRoundTrip, ASavedFileLoadedWithUpdateKeepsEveryVisualValue)
{
    ExpectTheSameFilesAfterALoad(true);
}

// A file of revision 2.0.649: visual values on the objects' own elements, no "visual-data".
TEST(ProjectRoundTrip, ARevision649FileKeepsItsVisualValuesThroughSaveAndLoad)
{
    // Declared outside the block, so that the first model is gone before the second is built on
    // the same files.
    std::string second;
    {
        CSavedProject model(true);
        // Clears the folder by hand, so that no file of an earlier save takes part.
        boost::filesystem::remove_all(model.folder);
        SaverTest::WriteBytes(
            model.ProjectPath(),
            "<tabula version=\"2.0.649\" name=\"Old\" mvc=\"symfony\" orm=\"doctrine2\" "
            "uuid=\"p-9\" size-x=\"640\"><module name=\"Main\" uuid=\"m-9\" position-x=\"5\" "
            "bk-color=\"255\"><entity name=\"User\" uuid=\"e-9\" position-x=\"10\" "
            "position-y=\"20\" size-x2=\"100\"><field name=\"id\" type=\"integer\" "
            "uuid=\"f-9\"/></entity><comment caption=\"Note\" uuid=\"c-9\" txt-color=\"65280\"/>"
            "</module></tabula>");
        Save(model, Load(model, model.ProjectPath(), true), model.ProjectPath());
        second = model.File("shop.tabula2");
    }
    EXPECT_NE(std::string::npos, second.find("<entity uuid=\"e-9\" position-x=\"10\" "
                                             "position-y=\"20\" size-x2=\"100\"/>"))
        << second;
    // Values are matched to their objects by uuid. The attributes follow the saver's order, not
    // the source's: position-x came before bk-color in the old file.
    EXPECT_NE(std::string::npos, second.find("<module uuid=\"m-9\" bk-color=\"255\" "
                                             "position-x=\"5\"/>"))
        << second;
    EXPECT_NE(std::string::npos, second.find("<comment uuid=\"c-9\" txt-color=\"65280\"/>"));
    // The root's own visual values move to a project element, so size-x is no longer on the root.
    EXPECT_NE(std::string::npos, second.find("<project uuid=\"p-9\" size-x=\"640\"/>"));
    CSavedProject again(true);
    Save(again, Load(again, again.ProjectPath(), true), again.ProjectPath());
    // Once converted, the file is stable: loading and saving it again changes no byte.
    EXPECT_EQ(second, again.File("shop.tabula2"));
}

} // namespace
