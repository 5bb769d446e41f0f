/*
 * Checks how the archive, folder and project locators list configuration files and find single
 * files by name, and how a located file is then loaded as XML. Listing appends to a list in a
 * fixed search order, and locating returns the first match in that order or a null pointer. The
 * disk tests share a fixture that points the process-wide application at private folders, so the
 * locators, which take no folder arguments, search there. Results are compared as path strings,
 * which makes both the choice of file and the order visible.
 */
#include "../configurationtestsupport.h"

#include <Logic/xmlSerialization/configurationLocators/configurationdocument.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>
#include <Logic/xmlSerialization/configurationLocators/projectconfigurationlocator.h>
#include <Logic/xmlSerialization/configurationLocators/tblaconfigurationlocator.h>

#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace ConfigurationTest;
using XmlSerialization::CGfsConfigurationLocator;
using XmlSerialization::CProjectConfigurationLocator;
using XmlSerialization::CTblaConfigurationLocator;
using XmlSerialization::TConfigurationFileList;

namespace
{

// Starts from an empty list and also expects the call to report success, so an empty result here
// means that nothing was found, not that listing failed.
std::vector<std::string> Listed(XmlSerialization::IConfigurationLocator& locator)
{
    TConfigurationFileList files;
    EXPECT_TRUE(locator.GetConfigurationFiles(files));
    return NamesOf(files);
}

std::string Located(XmlSerialization::IConfigurationLocator& locator, const std::string& name)
{
    return NameOf(locator.LocateFile(String::CSmartString<wchar_t>(Wide(name).c_str())));
}

// ReadDirect sets the pointer instead of filling a caller's buffer. The bytes are copied into a
// string of explicit length while the file object is still held, so the result outlives it.
std::string Content(const boost::shared_ptr<Quenta::CAbstractFile>& file)
{
    const char* data = nullptr;
    const unsigned int size = file->ReadDirect(data, file->GetSize());
    return std::string(data, size);
}

// Built on first use and shared by the tests that call it, so they must not alter it. The entries
// are given out of order, with one upper-case name and one .bak name, to exercise sorting and the
// mask.
CTestArchive& Archive()
{
    static CTestArchive archive(TArchiveEntries{
        {"orm/doctrine.tbla2.cfg.xml", "<cfg/>"},
        {"00-catalogue.tbla2.cfg.xml", "<catalogue/>"},
        {"scripts/common.js", "var x;"},
        {"Zed.TBLA2.CFG.XML", "<upper/>"},
        {"mvc/sub/symfony.tbla2.cfg.xml", "<mvc/>"},
        {"notes.tbla2.cfg.xml.bak", "x"},
    });
    return archive;
}

// The application folder, the per-user data folder and a project folder below one private
// folder of the test, with the application pointed at the first two.
class DiskLocators : public testing::Test
{
protected:
    // Only the application folder is created. The data and project folders appear when a test
    // writes into them, and the tests about creating the user folder rely on its absence at the
    // start.
    void SetUp() override
    {
        m_root = MakeFolder("locators");
        // MakeFolder returns an empty string on failure, and the paths below would then start at
        // the file system root.
        ASSERT_FALSE(m_root.empty());
        m_application = m_root + "/app";
        m_data = m_root + "/data";
        m_project = m_root + "/project";
        std::filesystem::create_directories(m_application);
        // The application object outlives a single test, so the folders have to be set again for
        // each one.
        CTestApplication::Get().SetFolders(m_application, m_data);
    }

    // Returns the full path in the form the locators report, so tests can compare it directly. The
    // name may contain subfolders, which are created as needed. The default contents differ
    // between the three writers and so tell which folder a file was read from.
    std::string AppFile(const std::string& name, const std::string& content = "<a/>")
    {
        WriteFile(m_application + "/Configurations/" + name, content);
        return m_application + "/Configurations/" + name;
    }
    std::string UserFile(const std::string& name, const std::string& content = "<u/>")
    {
        WriteFile(m_data + "/Configurations/" + name, content);
        return m_data + "/Configurations/" + name;
    }
    std::string ProjectFile(const std::string& name, const std::string& content = "<p/>")
    {
        WriteFile(m_project + "/" + name, content);
        return m_project + "/" + name;
    }
    bool UserFolderExists() const
    {
        return std::filesystem::is_directory(m_data + "/Configurations");
    }

    std::string m_root;
    std::string m_application;
    std::string m_data;
    std::string m_project;
};

} // namespace

TEST(CGfsConfigurationLocator, ListsConfigurationEntriesInTheLoadersNameOrder)
{
    CGfsConfigurationLocator locator(Archive().Loader());
    TConfigurationFileList files;
    // A null entry put in first shows up as "(none)" and proves that the list is extended, not
    // cleared.
    files.push_back(boost::shared_ptr<Quenta::CAbstractFile>());
    EXPECT_TRUE(locator.GetConfigurationFiles(files));
    // Appended after what the list held; the mask ignores letter case, as on disk.
    const std::vector<std::string> expected = {
        "(none)",
        "gfs://00-catalogue.tbla2.cfg.xml",
        "gfs://Zed.TBLA2.CFG.XML",
        "gfs://mvc/sub/symfony.tbla2.cfg.xml",
        "gfs://orm/doctrine.tbla2.cfg.xml",
    };
    // The order goes by character code: digits, then upper case, then lower case, which puts Zed
    // before mvc and orm.
    EXPECT_EQ(expected, NamesOf(files));
    EXPECT_EQ("<cfg/>", Content(files.back()));
}

TEST(CGfsConfigurationLocator, ArchiveWithoutConfigurationsAddsNothing)
{
    // Finding nothing still counts as success, which Listed checks.
    CTestArchive archive(TArchiveEntries{{"scripts/common.js", "var x;"}});
    CGfsConfigurationLocator locator(archive.Loader());
    EXPECT_TRUE(Listed(locator).empty());
}

TEST(CGfsConfigurationLocator, LocatesEntriesByTheirExactName)
{
    CGfsConfigurationLocator locator(Archive().Loader());
    const struct {
        const char* name;
        const char* located;
    } cases[] = {
        {"gfs://scripts/common.js", "gfs://scripts/common.js"},
        {"gfs://orm/doctrine.tbla2.cfg.xml", "gfs://orm/doctrine.tbla2.cfg.xml"},
        {"gfs://Scripts/common.js", "(none)"},
        {"gfs://scripts\\common.js", "(none)"},
        {"gfs://scripts/*.js", "(none)"},
        {"scripts/common.js", "(none)"},
        {"gfs://missing.js", "(none)"},
        {"", "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.located, Located(locator, c.name)) << c.name;
    EXPECT_EQ("var x;", Content(locator.LocateFile(L"gfs://scripts/common.js")));
}

TEST_F(DiskLocators, ArchiveLocatorNeverAcceptsADiskPath)
{
    // The file exists on disk, so the empty result comes from the locator and not from a missing
    // file.
    const std::string path = AppFile("a.tbla2.cfg.xml");
    CGfsConfigurationLocator locator(Archive().Loader());
    EXPECT_EQ("(none)", Located(locator, path));
}

TEST_F(DiskLocators, ArchiveLocatorCloneSharesTheLoader)
{
    CGfsConfigurationLocator locator(Archive().Loader());
    locator.SetProjectPath(Quenta::CFilePath(Wide(m_project).c_str()));
    const boost::shared_ptr<XmlSerialization::IConfigurationLocator> copy = locator.Clone();
    CGfsConfigurationLocator* pCopy = dynamic_cast<CGfsConfigurationLocator*>(copy.get());
    ASSERT_NE(nullptr, pCopy);
    // Addresses are compared because the clone must refer to the same loader, not to a copy. The
    // loader therefore has to outlive the locator and its clones.
    EXPECT_EQ(&Archive().Loader(), &pCopy->GetLoader());
    EXPECT_EQ(Listed(locator), Listed(*copy));
}

TEST_F(DiskLocators, FolderLocatorListsTheApplicationFolderTreeThenTheUserFolderTree)
{
    const std::string b = AppFile("b.tbla2.cfg.xml");
    const std::string a = AppFile("orm/deep/a.tbla2.cfg.xml");
    const std::string c = AppFile("c.TBLA2.cfg.xml");
    AppFile("readme.txt");
    const std::string u = UserFile("mine/u.tbla2.cfg.xml");
    CTblaConfigurationLocator locator;
    // Files directly in a folder come before those of its subfolders, so b and c precede
    // orm/deep/a although a sorts first by name. The text file is filtered out, and the mixed-case
    // extension is accepted.
    EXPECT_EQ((std::vector<std::string>{b, c, a, u}), Listed(locator));
}

TEST_F(DiskLocators, FolderLocatorWithoutFoldersListsNothingAndCreatesNothing)
{
    // The user folder was never created, so neither search folder exists now.
    std::filesystem::remove_all(m_application);
    CTblaConfigurationLocator locator;
    EXPECT_TRUE(Listed(locator).empty());
    // Listing leaves the disk untouched, whereas LocateFile creates the user folder, as a later
    // test shows.
    EXPECT_FALSE(UserFolderExists());
}

TEST_F(DiskLocators, FolderLocatorLocatesInTheApplicationFolderFirst)
{
    // The application's copy lies deeper than the user's, yet it must win: the order of the
    // folders counts before depth.
    const std::string app = AppFile("sub/same.tbla2.cfg.xml");
    const std::string user = UserFile("same.tbla2.cfg.xml");
    const std::string onlyUser = UserFile("deep/only-user.js");
    const std::string outside = ProjectFile("outside.js");
    CTblaConfigurationLocator locator;
    EXPECT_EQ(app, Located(locator, "same.tbla2.cfg.xml"));
    EXPECT_EQ(onlyUser, Located(locator, "only-user.js"));
    // The name is the walker's mask.
    EXPECT_EQ(app, Located(locator, "s?me.tbla2.*"));
    // An absolute path of an existing file is taken as it is, wherever it lies.
    EXPECT_EQ(outside, Located(locator, outside));
    EXPECT_EQ("(none)", Located(locator, m_project + "/missing.js"));
    EXPECT_EQ("(none)", Located(locator, "missing.js"));
    // The project folder exists by now, but a directory is not accepted as a located file.
    EXPECT_EQ("(none)", Located(locator, m_project));
    EXPECT_EQ("<a/>", Content(locator.LocateFile(L"same.tbla2.cfg.xml")));
}

TEST_F(DiskLocators, FolderLocatorLocateCreatesTheUserFolder)
{
    CTblaConfigurationLocator locator;
    // Guards the check at the end: without it, a folder left by the fixture or the constructor
    // would look like the work of LocateFile.
    EXPECT_FALSE(UserFolderExists());
    EXPECT_EQ("(none)", Located(locator, "missing.tbla2.cfg.xml"));
    EXPECT_TRUE(UserFolderExists());
}

TEST_F(DiskLocators, ProjectLocatorAddsTheTabulaTreeAndTheProjectRoot)
{
    const std::string app = AppFile("a.tbla2.cfg.xml");
    const std::string user = UserFile("u.tbla2.cfg.xml");
    const std::string tabula = ProjectFile("Tabula/x/t.tbla2.cfg.xml");
    const std::string root = ProjectFile("r.tbla2.cfg.xml");
    // Lies in a project subfolder other than Tabula, which is not searched, so it must be missing
    // from both the listing and the lookup.
    ProjectFile("other/o.tbla2.cfg.xml");
    CProjectConfigurationLocator locator;
    locator.SetProjectPath(Quenta::CFilePath(Wide(m_project).c_str()));
    // The order is application, user, Tabula tree, project root. Lookup follows the same order, so
    // a project file cannot replace an application file of the same name.
    EXPECT_EQ((std::vector<std::string>{app, user, tabula, root}), Listed(locator));
    EXPECT_EQ(tabula, Located(locator, "t.tbla2.cfg.xml"));
    EXPECT_EQ(root, Located(locator, "r.tbla2.cfg.xml"));
    // Only the root itself, not its other subfolders.
    EXPECT_EQ("(none)", Located(locator, "o.tbla2.cfg.xml"));
}

TEST_F(DiskLocators, ProjectLocatorPrefersTheConfigurationFolders)
{
    const std::string app = AppFile("same.tbla2.cfg.xml");
    ProjectFile("Tabula/same.tbla2.cfg.xml");
    ProjectFile("same.tbla2.cfg.xml");
    const std::string tabula = ProjectFile("Tabula/both.js");
    ProjectFile("both.js");
    CProjectConfigurationLocator locator;
    // The project file itself is never created. Its folder alone is taken as the project path,
    // which gives the same search as SetProjectPath.
    locator.SetProjectFile(Quenta::CFilePath(Wide(m_project + "/model.tabula2").c_str()));
    EXPECT_EQ(m_project, Narrow(locator.GetProjectPath().GetPath()));
    EXPECT_EQ(app, Located(locator, "same.tbla2.cfg.xml"));
    // Present in both project places but in neither configuration folder, so this settles that
    // Tabula comes before the root.
    EXPECT_EQ(tabula, Located(locator, "both.js"));
}

TEST_F(DiskLocators, ProjectLocatorWithoutProjectDirectoryHasNoProjectRoot)
{
    const std::string app = AppFile("a.tbla2.cfg.xml");
    CProjectConfigurationLocator locator;
    // Without a project, passing false yields the bare relative name and passing true yields an
    // empty path. A caller has to check for the empty one before using it.
    EXPECT_EQ("Tabula", Narrow(locator.GetProjectConfigurationDirectory(false).GetPath()));
    EXPECT_TRUE(locator.GetProjectConfigurationDirectory(true).IsEmpty());
    EXPECT_EQ((std::vector<std::string>{app}), Listed(locator));
}

TEST_F(DiskLocators, CloneKeepsTheProjectDirectory)
{
    const std::string root = ProjectFile("r.tbla2.cfg.xml");
    CProjectConfigurationLocator locator;
    locator.SetProjectPath(Quenta::CFilePath(Wide(m_project).c_str()));
    const boost::shared_ptr<XmlSerialization::IConfigurationLocator> copy = locator.Clone();
    CProjectConfigurationLocator* pCopy = dynamic_cast<CProjectConfigurationLocator*>(copy.get());
    ASSERT_NE(nullptr, pCopy);
    EXPECT_EQ(m_project, Narrow(pCopy->GetProjectPath().GetPath()));
    // The project file is the sole configuration on disk here, so the clone can list it only if it
    // kept the project path.
    EXPECT_EQ((std::vector<std::string>{root}), Listed(*copy));
    // The folder locator ignores a project path and clones as its own class.
    CTblaConfigurationLocator folders;
    folders.SetProjectPath(Quenta::CFilePath(Wide(m_project).c_str()));
    const boost::shared_ptr<XmlSerialization::IConfigurationLocator> folderCopy = folders.Clone();
    EXPECT_NE(nullptr, dynamic_cast<CTblaConfigurationLocator*>(folderCopy.get()));
    // The clone must not turn into the project class, which would add the project's files to the
    // search.
    EXPECT_EQ(nullptr, dynamic_cast<CProjectConfigurationLocator*>(folderCopy.get()));
    // The project path was set on the original and r.tbla2.cfg.xml exists, yet nothing is listed,
    // because this locator searches only the application and user folders.
    EXPECT_TRUE(Listed(*folderCopy).empty());
}

TEST_F(DiskLocators, EmptyConfigurationFileFailsAsAnEmptyFile)
{
    const std::string empty = AppFile("empty.tbla2.cfg.xml", "");
    AppFile("good.tbla2.cfg.xml", "<good/>");
    CTblaConfigurationLocator locator;
    TConfigurationFileList files;
    locator.GetConfigurationFiles(files);
    // Fatal on purpose, since front and back are used below. Name order puts the empty file at the
    // front and the good one at the back.
    ASSERT_EQ(2u, files.size());
    Quenta::CXmlManipulator document;
    try {
        XmlSerialization::LoadConfigurationDocument(document, files.front());
        ADD_FAILURE() << "an empty file loaded";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Error loading XML file [" + empty + "], file is empty", Message(e));
    }
    // The same document object is reused after the failed load, so a failure must leave it able to
    // load another file.
    ASSERT_TRUE(XmlSerialization::LoadConfigurationDocument(document, files.back()));
    EXPECT_EQ("good", Narrow(document.GetRootElement()->GetName()));
    EXPECT_EQ(m_application + "/Configurations/good.tbla2.cfg.xml",
              Narrow(document.GetFileName(true)));
}

TEST(LoadConfigurationDocument, ArchiveEntryKeepsItsNameAndAnEmptyOneFails)
{
    CTestArchive archive(TArchiveEntries{{"a.tbla2.cfg.xml", "<a/>"}, {"e.tbla2.cfg.xml", ""}});
    CGfsConfigurationLocator locator(archive.Loader());
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(XmlSerialization::LoadConfigurationDocument(document, locator.LocateFile(L"gfs://a.tbla2.cfg.xml")));
    EXPECT_EQ("gfs://a.tbla2.cfg.xml", Narrow(document.GetFileName(true)));
    try {
        XmlSerialization::LoadConfigurationDocument(document, locator.LocateFile(L"gfs://e.tbla2.cfg.xml"));
        ADD_FAILURE() << "an empty entry loaded";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Error loading XML file [gfs://e.tbla2.cfg.xml], file is empty", Message(e));
    }
}
