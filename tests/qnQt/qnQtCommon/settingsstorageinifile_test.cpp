#include <qnQt/qnQtCommon/settingsstorageinifile.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <QtCore/QByteArray>
#include <QtCore/QSettings>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Quenta::QtExt::CSettingsStorageIniFile;
namespace fs = std::filesystem;
typedef String::CSmartString<wchar_t> WString;

std::string Folder()
{
    const std::string folder = TolviTest::TempHome() + "/settingsstorageinifile/" +
                               testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

Quenta::CFilePath Path(const std::string& path) { return Quenta::CFilePath(String::ConvertToWide(path)); }

WString W(const std::string& text) { return WString(String::ConvertToWide(text)); }

// The file as the Qt settings read it afresh.
QString Stored(const std::string& path, const char* key)
{
    return QSettings(QString::fromStdString(path), QSettings::IniFormat).value(key).toString();
}

// Runs work in count processes at once, each with its own storage of path, as runs of the
// program are, and expects each to end well.
void InProcesses(int count, const std::string& path,
                 const std::function<void(int, CSettingsStorageIniFile&)>& work)
{
    std::vector<pid_t> children;
    for (int process = 0; process < count; ++process) {
        const pid_t child = fork();
        if (child == 0) {
            int status = 0;
            try {
                CSettingsStorageIniFile storage(Path(path));
                work(process, storage);
            } catch (...) {
                status = 1;
            }
            _exit(status);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

} // namespace

TEST(CSettingsStorageIniFile, WritesTheQtIniFormatAndReadsItBack)
{
    const std::string path = Folder() + "/tolvi.ini";
    {
        QSettings before(QString::fromStdString(path), QSettings::IniFormat);
        before.setValue("recent", QStringList{"a b", "c"});
        before.setValue("cfg/system/old", "1");
    }
    {
        CSettingsStorageIniFile storage(Path(path));
        EXPECT_TRUE(storage.IsWritable());
        bool bFound = false;
        EXPECT_EQ("1", String::ConvertToStdString(storage.GetValue(W("/cfg/system/old"), bFound)));
        EXPECT_TRUE(bFound);
        storage.SetValue(W("/cfg/runCount"), W("3"));
        storage.SetValue(W("/quoted"), W("a, \"b\" = c; d"));
        storage.RemoveValue(W("/cfg/system/old"));
        EXPECT_FALSE(storage.HasValue(W("/cfg/system/old")));
        // Nothing reaches the file before the flush.
        EXPECT_EQ("", Stored(path, "cfg/runCount").toStdString());
        storage.Flush();
        Quenta::ISettingsStorage::TKeySet keys;
        storage.ListKeys(keys);
        EXPECT_EQ((Quenta::ISettingsStorage::TKeySet{W("/cfg/runCount"), W("/quoted"), W("/recent")}), keys);
    }
    EXPECT_EQ("3", Stored(path, "cfg/runCount").toStdString());
    EXPECT_EQ("a, \"b\" = c; d", Stored(path, "quoted").toStdString());
    EXPECT_EQ((QStringList{"a b", "c"}),
              QSettings(QString::fromStdString(path), QSettings::IniFormat).value("recent").toStringList());
    EXPECT_FALSE(QSettings(QString::fromStdString(path), QSettings::IniFormat).contains("cfg/system/old"));
    std::ifstream ini(path);
    const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("[cfg]\nrunCount=3\n")) << text;
    // Only the file and its lock: no copy is left beside it.
    EXPECT_EQ(2, std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()));
}

// Each writer changes its own keys while the others have loaded the file before: the flushes
// merge, so every key arrives, also a removal made over a key another writer added.
TEST(CSettingsStorageIniFile, ConcurrentWritersLoseNoKey)
{
    const std::string path = Folder() + "/tolvi.ini";
    {
        CSettingsStorageIniFile first(Path(path));
        first.SetValue(W("/shared/gone"), W("x"));
        first.Flush();
    }
    constexpr int kWriters = 6;
    constexpr int kKeys = 15;
    std::vector<std::unique_ptr<CSettingsStorageIniFile>> storages;
    for (int writer = 0; writer < kWriters; ++writer)
        storages.push_back(std::make_unique<CSettingsStorageIniFile>(Path(path)));
    std::vector<std::thread> threads;
    for (int writer = 0; writer < kWriters; ++writer) {
        threads.emplace_back([&, writer] {
            CSettingsStorageIniFile& storage = *storages[writer];
            for (int key = 0; key < kKeys; ++key) {
                storage.SetValue(W("/thread" + std::to_string(writer) + "/k" + std::to_string(key)),
                                 W(std::to_string(key)));
                storage.Flush();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    storages.front()->RemoveValue(W("/shared/gone"));
    storages.front()->Flush();
    storages.clear();

    // Processes as runs of the program are: each its own storage, all flushing at once.
    InProcesses(kWriters, path, [](int writer, CSettingsStorageIniFile& storage) {
        for (int key = 0; key < kKeys; ++key) {
            storage.SetValue(W("/process" + std::to_string(writer) + "/k" + std::to_string(key)),
                             W(std::to_string(key)));
            storage.Flush();
        }
    });

    QSettings result(QString::fromStdString(path), QSettings::IniFormat);
    EXPECT_FALSE(result.contains("shared/gone"));
    int found = 0;
    for (const char* kind : {"thread", "process"}) {
        for (int writer = 0; writer < kWriters; ++writer) {
            for (int key = 0; key < kKeys; ++key) {
                const QString name = QString("%1%2/k%3").arg(kind).arg(writer).arg(key);
                if (result.value(name).toString() == QString::number(key))
                    ++found;
                else
                    ADD_FAILURE() << name.toStdString() << " lost";
            }
        }
    }
    EXPECT_EQ(2 * kWriters * kKeys, found);
}

// A folder that cannot be made: the values live in memory, a flush writes nothing and fails
// nothing.
TEST(CSettingsStorageIniFile, AnUnwritableFileKeepsTheSettingsInMemory)
{
    const std::string folder = Folder();
    std::ofstream(folder + "/file") << "not a folder";
    for (const std::string& path : {folder + "/file/Tolvi/tolvi.ini", folder + "/file/tolvi.ini"}) {
        CSettingsStorageIniFile storage(Path(path));
        EXPECT_FALSE(storage.IsWritable()) << path;
        storage.SetValue(W("/a"), W("1"));
        EXPECT_NO_THROW(storage.Flush());
        bool bFound = false;
        EXPECT_EQ("1", String::ConvertToStdString(storage.GetValue(W("/a"), bFound)));
    }
    // A folder in the file's place can never be replaced.
    fs::create_directories(folder + "/dir.ini");
    CSettingsStorageIniFile storage(Path(folder + "/dir.ini"));
    EXPECT_FALSE(storage.IsWritable());
}

// A file the ini format can't read is somebody else's or damaged: it stays byte for byte, and
// the settings live in memory; ini text, even empty, is taken.
TEST(CSettingsStorageIniFile, AFileThatIsNoIniTextIsLeftAsItIs)
{
    const std::string folder = Folder();
    const struct
    {
        const char* name;
        std::string text;
        bool bIniText;
    } cases[] = {
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
        {"prose", "just some text\n", false},
        {"open section", "[cfg\nx=1\n", false},
        {"ini", "[cfg]\nx=1\n", true},
        {"empty", "", true},
    };
    for (const auto& item : cases) {
        const std::string path = folder + "/" + item.name + ".ini";
        std::ofstream(path, std::ios::binary) << item.text;
        {
            CSettingsStorageIniFile storage(Path(path));
            EXPECT_EQ(item.bIniText, storage.IsIniText()) << item.name;
            EXPECT_EQ(item.bIniText, storage.IsWritable()) << item.name;
            storage.SetValue(W("cfg/y"), W("2"));
            EXPECT_NO_THROW(storage.Flush()) << item.name;
            bool bFound = false;
            EXPECT_EQ("2", String::ConvertToStdString(storage.GetValue(W("cfg/y"), bFound)))
                << item.name;
        }
        std::ifstream in(path, std::ios::binary);
        const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (item.bIniText)
            EXPECT_EQ("2", Stored(path, "cfg/y").toStdString()) << item.name;
        else
            EXPECT_EQ(item.text, now) << item.name;
    }
}

TEST(CSettingsStorageIniFile, EscapesOfHalfAUtf16PairReadAsReplacementCharacters)
{
    // The Qt ini format's escapes ("\x" in values, "%U" in keys) can stand for half of a UTF-16
    // pair: such a value reads with U+FFFD in its place, and such a key, which no text names,
    // is not listed.
    const std::string path = Folder() + "/halves.ini";
    std::ofstream(path, std::ios::binary)
        << "[cfg]\nlone=a\\xd800zb\npair=\\xd83d\\xde00\nk%UDC00=1\nplain=x\n";
    CSettingsStorageIniFile storage(Path(path));
    bool bFound = false;
    EXPECT_EQ(std::wstring(L"a\uFFFDzb"), storage.GetValue(W("cfg/lone"), bFound).c_str());
    EXPECT_TRUE(bFound);
    EXPECT_EQ(std::wstring(L"\U0001F600"), storage.GetValue(W("cfg/pair"), bFound).c_str());
    Quenta::ISettingsStorage::TKeySet keys;
    storage.ListKeys(keys);
    std::vector<std::string> listed;
    for (const auto& key : keys)
        listed.push_back(String::ConvertToStdString(key));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ((std::vector<std::string>{"/cfg/lone", "/cfg/pair", "/cfg/plain"}), listed);
}

// A flush that changes no value leaves the file as it is (the same inode, its own bytes) and
// still sees what another writer stored meanwhile; any real change replaces it.
TEST(CSettingsStorageIniFile, AFlushThatChangesNothingLeavesTheFileAlone)
{
    const std::string path = Folder() + "/tolvi.ini";
    auto read = [&path] {
        std::ifstream ini(path);
        return std::string((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    };
    auto inode = [&path] {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    struct stCase
    {
        const char* what;
        std::function<void(CSettingsStorageIniFile&)> change;
        bool bWrites;
    };
    const std::vector<stCase> cases = {
        {"the same value again", [](CSettingsStorageIniFile& s) { s.SetValue(W("/version"), W("1.0")); }, false},
        {"an absent key removed", [](CSettingsStorageIniFile& s) { s.RemoveValue(W("/other")); }, false},
        {"a value set and set back",
         [](CSettingsStorageIniFile& s) {
             s.SetValue(W("/name"), W("x"));
             s.SetValue(W("/name"), W("Tolvi"));
         },
         false},
        {"a new value", [](CSettingsStorageIniFile& s) { s.SetValue(W("/version"), W("1.1")); }, true},
        {"a new key", [](CSettingsStorageIniFile& s) { s.SetValue(W("/first"), W("1.0")); }, true},
        {"a key removed", [](CSettingsStorageIniFile& s) { s.RemoveValue(W("/name")); }, true},
        // A typed value reads as the same text but is not the same value.
        {"a typed value set as text", [](CSettingsStorageIniFile& s) { s.SetValue(W("/count"), W("7")); }, true},
    };
    // The line the Qt writer gives a typed value, as the program never writes one.
    std::string typedLine;
    {
        QSettings(QString::fromStdString(path), QSettings::IniFormat).setValue("count", QByteArray("7"));
        std::istringstream lines(read());
        for (std::string line; std::getline(lines, line);)
            typedLine = line.rfind("count=", 0) == 0 ? line : typedLine;
    }
    ASSERT_NE("", typedLine);
    for (const stCase& item : cases) {
        // Hand-written: the Qt writer would drop the comment and the spaces.
        std::ofstream(path, std::ios::trunc)
            << "; kept\n[General]\nversion = 1.0\nname=Tolvi\n" << typedLine << "\n";
        CSettingsStorageIniFile storage(Path(path));
        // Another run stores a key after this one loaded the file.
        std::ofstream(path, std::ios::app) << "late=2\n";
        const std::string between = read();
        const auto betweenInode = inode();
        item.change(storage);
        storage.Flush();
        if (item.bWrites) {
            EXPECT_NE(betweenInode, inode()) << item.what;
        } else {
            EXPECT_EQ(betweenInode, inode()) << item.what;
            EXPECT_EQ(between, read()) << item.what;
        }
        bool bFound = false;
        EXPECT_EQ("2", String::ConvertToStdString(storage.GetValue(W("/late"), bFound))) << item.what;
        EXPECT_EQ("2", Stored(path, "late").toStdString()) << item.what;
    }
}

// Runs at once each raise a counter by one: every update reads the file's value under the lock,
// so none is lost, whichever storage or process makes it.
TEST(CSettingsStorageIniFile, UpdatesOfConcurrentRunsAllCount)
{
    const std::string path = Folder() + "/tolvi.ini";
    constexpr int kRuns = 8;
    constexpr int kUpdates = 5;
    const auto raise = [](CSettingsStorageIniFile& storage) {
        storage.UpdateValue(W("/cfg/runCount"), [](const WString& value, bool found) {
            const int count = found ? std::stoi(String::ConvertToStdString(value)) : 0;
            return W(std::to_string(count + 1));
        });
    };
    // Storages loaded before any update, as runs started at the same moment are.
    std::vector<std::unique_ptr<CSettingsStorageIniFile>> storages;
    for (int run = 0; run < kRuns; ++run)
        storages.push_back(std::make_unique<CSettingsStorageIniFile>(Path(path)));
    std::vector<std::thread> threads;
    for (int run = 0; run < kRuns; ++run) {
        threads.emplace_back([&, run] {
            for (int update = 0; update < kUpdates; ++update)
                raise(*storages[run]);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    storages.clear();
    EXPECT_EQ(QString::number(kRuns * kUpdates), Stored(path, "cfg/runCount"));

    InProcesses(kRuns, path, [&](int, CSettingsStorageIniFile& storage) {
        for (int update = 0; update < kUpdates; ++update)
            raise(storage);
        storage.Flush();
    });
    EXPECT_EQ(QString::number(2 * kRuns * kUpdates), Stored(path, "cfg/runCount"));
}
