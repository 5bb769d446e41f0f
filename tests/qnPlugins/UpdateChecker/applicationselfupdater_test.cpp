/*
 * Takes the self-updater through an update on a small application in a temporary folder: unpack
 * the archive, back up, move installed files aside, bring the new ones in, set the modes, then
 * remove or restore the files moved aside. Each step works on what the one before left on disk, so
 * the order of calls in the tests matters. The fixture lays down the installed files, and the
 * tests compare folder contents and modes after the calls. Other tests cover archives that must be
 * refused and inputs that don't exist.
 */
#include "updatetestzip.h"

#include <qnPlugins/UpdateChecker/Logic/applicationselfupdater.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using UpdateTest::Listing;
using UpdateTest::ModeOf;
using UpdateTest::ReadFile;
using UpdateTest::WriteFile;
using UpdateTest::WriteZip;

namespace
{

Quenta::CFilePath PathOf(const fs::path& path)
{
    return Quenta::CFilePath(String::ConvertToWide(path.string()));
}

// An installed application and a work folder beside it.
class CSelfUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The archive replaces tolvi and data/table.txt but has no notes.txt, which stands for a
        // user's own file that an update must leave alone.
        WriteFile(App() / "tolvi", "old program", 0755);
        WriteFile(App() / "data" / "table.txt", "old table");
        WriteFile(App() / "notes.txt", "mine");
    }
    fs::path App() const { return m_folder / "app"; }
    fs::path Work() const { return m_folder / "work"; }
    fs::path Archive() const { return m_folder / "update.zip"; }
    Quenta::CApplicationSelfUpdater Updater() const
    {
        // Nothing in the fixture creates Work(), so the updater has to make that folder itself.
        return Quenta::CApplicationSelfUpdater(PathOf(Work()), PathOf(App()), false);
    }
    void WriteUpdate()
    {
        // The numbers are Unix modes with the file type: 0100755 is a regular file (0100000) with
        // 0755, and 0 means the entry carries no mode. The explicit length 3 keeps the zero byte
        // in the content; without it the string would end after "a".
        WriteZip(Archive().string(), {{"tolvi", "new program", 0100755},
                                      {"data/table.txt", "new table", 0100644},
                                      {"data/extra.bin", std::string("a\0b", 3), 0},
                                      {"tools/helper", "new helper", 0100775}});
    }

    UpdateTest::CTempFolder m_folder;
};

} // namespace

TEST_F(CSelfUpdaterTest, AppliesAnUpdateAndRemovesTheBackups)
{
    WriteUpdate();
    Quenta::CApplicationSelfUpdater updater = Updater();
    updater.ExtractZipWithApplication(PathOf(Archive()));
    // The unpacked files wait in a folder that only its owner can enter.
    EXPECT_EQ(0700u, ModeOf(Work() / "update"));
    updater.BackupApplication();
    // The backup holds the whole application, including notes.txt, which the update doesn't touch.
    EXPECT_EQ(Listing(App()), Listing(Work() / "backup"));
    updater.RenameAllExistingFilesToTemporary();
    EXPECT_EQ("old program", ReadFile(App() / "tolvi.updater-backup"));
    // Only files that the update replaces are moved aside, so tolvi is gone from its name while
    // notes.txt stays.
    EXPECT_FALSE(fs::exists(App() / "tolvi"));
    EXPECT_TRUE(fs::exists(App() / "notes.txt"));
    updater.UpdateApplicationFromUpdateDirectory();
    updater.CopyFilePermissions();

    EXPECT_EQ("new program", ReadFile(App() / "tolvi"));
    EXPECT_EQ(0755u, ModeOf(App() / "tolvi"));
    EXPECT_EQ("new table", ReadFile(App() / "data" / "table.txt"));
    EXPECT_EQ(std::string("a\0b", 3), ReadFile(App() / "data" / "extra.bin"));
    // The archive gave this file no mode and there was no installed one to copy from, so it ends
    // up with 0644.
    EXPECT_EQ(0644u, ModeOf(App() / "data" / "extra.bin"));
    // A new executable keeps its bits, masked to 0755.
    EXPECT_EQ(0755u, ModeOf(App() / "tools" / "helper"));
    // The old files stay beside the new ones until RemoveBackupFiles, which keeps a restore
    // possible up to then.
    EXPECT_EQ("old table", ReadFile(App() / "data" / "table.txt.updater-backup"));

    updater.RemoveBackupFiles();
    EXPECT_EQ((std::vector<std::string>{"data/extra.bin=" + std::string("a\0b", 3),
                                        "data/table.txt=new table", "notes.txt=mine",
                                        "tolvi=new program", "tools/helper=new helper"}),
              Listing(App()));
    // Nothing to remove is no error.
    EXPECT_NO_THROW(Quenta::CApplicationSelfUpdater::RemoveBackupFiles(PathOf(App())));
}

TEST_F(CSelfUpdaterTest, RestoresEveryFileToItsExactName)
{
    WriteUpdate();
    // A leftover of an interrupted update holds the first backup name.
    WriteFile(App() / "tolvi.updater-backup", "stale");
    Quenta::CApplicationSelfUpdater updater = Updater();
    updater.ExtractZipWithApplication(PathOf(Archive()));
    updater.BackupApplication();
    updater.RenameAllExistingFilesToTemporary();
    // The plain suffix is taken by the stale file, so the rename goes on to ".1" and doesn't
    // overwrite it.
    EXPECT_EQ("old program", ReadFile(App() / "tolvi.updater-backup.1"));
    updater.UpdateApplicationFromUpdateDirectory();
    // A step after this failed: the renamed files come back, the newest one winning.
    updater.RestoreBackupFiles();
    EXPECT_EQ("old program", ReadFile(App() / "tolvi"));
    EXPECT_EQ("old table", ReadFile(App() / "data" / "table.txt"));
    EXPECT_EQ(0755u, ModeOf(App() / "tolvi"));
    // Both candidates for tolvi are gone after the restore, the losing stale one too.
    EXPECT_FALSE(fs::exists(App() / "tolvi.updater-backup"));
    EXPECT_FALSE(fs::exists(App() / "tolvi.updater-backup.1"));
    // Files the update brought anew stay; every installed one is back.
    EXPECT_EQ((std::vector<std::string>{"data/extra.bin=" + std::string("a\0b", 3),
                                        "data/table.txt=old table", "notes.txt=mine",
                                        "tolvi=old program", "tools/helper=new helper"}),
              Listing(App()));
    // The suffix may carry a number, so ".updater-backup.12" still leads back to tolvi. With ".x"
    // it is no backup name and the answer is an empty path.
    EXPECT_EQ((App() / "tolvi").string(),
              Quenta::CApplicationSelfUpdater::GetInstalledName(PathOf(App() / "tolvi.updater-backup.12"))
                  .GetNativePath(false));
    EXPECT_TRUE(Quenta::CApplicationSelfUpdater::GetInstalledName(
                    PathOf(App() / "tolvi.updater-backup.x")).IsEmpty());
}

TEST_F(CSelfUpdaterTest, RefusesArchivesThatWriteOutsideOrLink)
{
    // Outside the extraction's folder, and still the test's own.
    const std::string absolute = (m_folder / "evil").string();
    // A good ok.txt comes first in each archive, so a refusal must also leave nothing of the
    // entries before the bad one. "a/../b" would end up inside the folder and is refused all the
    // same. Mode 0120777 marks a symbolic link, whose content is its target.
    const struct {
        const char* what;
        std::vector<UpdateTest::stZipEntry> entries;
    } cases[] = {
        {"climbing", {{"ok.txt", "ok", 0100644}, {"../x", "evil", 0100644}}},
        {"climbing inside", {{"ok.txt", "ok", 0100644}, {"a/../b", "evil", 0100644}}},
        {"absolute", {{"ok.txt", "ok", 0100644}, {absolute, "evil", 0100644}}},
        {"symlink", {{"ok.txt", "ok", 0100644}, {"link", "/etc/passwd", 0120777}}},
    };
    for (const auto& c : cases) {
        WriteZip(Archive().string(), c.entries);
        Quenta::CApplicationSelfUpdater updater = Updater();
        EXPECT_THROW(updater.ExtractZipWithApplication(PathOf(Archive())), Quenta::exception)
            << c.what;
        EXPECT_FALSE(fs::exists(Work() / "update")) << c.what;
        EXPECT_TRUE(Listing(Work()).empty()) << c.what;
        EXPECT_FALSE(fs::exists(m_folder / "x")) << c.what;
        EXPECT_FALSE(fs::exists(absolute)) << c.what;
        fs::remove(Archive());
    }
}

TEST_F(CSelfUpdaterTest, MissingFoldersAndArchivesAreNamed)
{
    // The constructor itself insists on an existing application folder.
    EXPECT_THROW(Quenta::CApplicationSelfUpdater(PathOf(Work()), PathOf(m_folder / "none"), false),
                 Quenta::exception);
    Quenta::CApplicationSelfUpdater updater = Updater();
    try {
        updater.ExtractZipWithApplication(PathOf(m_folder / "none.zip"));
        ADD_FAILURE() << "a missing archive must throw";
    } catch (const Quenta::exception& e) {
        EXPECT_NE(std::string::npos,
                  String::ConvertToStdString(e.GetErrorMessage()).find("Can't find zip ["));
    }
    // No archive was unpacked, so there is no update folder, and both steps throw instead of
    // treating it as an empty update.
    EXPECT_THROW(updater.RenameAllExistingFilesToTemporary(), Quenta::exception);
    EXPECT_THROW(updater.UpdateApplicationFromUpdateDirectory(), Quenta::exception);
}
