#include <qnCore/qnFileSystem/helpers/replacingfile.h>

#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>

#include <support/privatefolder.h>
#include <support/privatenodes.h>

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Quenta::CReplacingFile;

namespace
{

namespace fs = std::filesystem;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in the folder, sorted; a partial file left behind shows up here.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The kind, mode and device numbers of what is at the path, not following a link.
std::string Identity(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return "missing";
    return std::to_string(st.st_mode) + " " + std::to_string(st.st_rdev) + " " +
           std::to_string(st.st_size);
}

std::string Replace(const std::string& target, const std::string& bytes)
{
    CReplacingFile file(target);
    if (file.Open() && file.Write(bytes.data(), bytes.size()) && file.Commit())
        return std::string();
    return String::ConvertToStdString(String::CSmartString<wchar_t>(file.GetReason().c_str()));
}

} // namespace

// Each kind of path the output may name: a regular file or a link to one is replaced (in the
// file's own folder), a new name is created, anything else is refused with its reason and left
// exactly as it was, and no partial file remains either way.
TEST(CReplacingFile, ReplacesOnlyRegularFilesAndRefusesEveryOtherKind)
{
    const TolviTest::CPrivateFolder folder("tolvi-replacing");
    const struct {
        const char* name;
        // Makes what stands at "out" and answers why it cannot be made here, empty when made.
        std::function<std::string(const std::string& out)> make;
        // Empty when the write is taken.
        const char* refusal;
    } cases[] = {
        {"regular file",
         [](const std::string& out) {
             Write(out, "old");
             return std::string();
         },
         ""},
        {"missing file", [](const std::string&) { return std::string(); }, ""},
        {"link to a file",
         [&](const std::string& out) {
             fs::create_directories(folder / "elsewhere");
             Write(folder / "elsewhere/real.png", "old");
             fs::create_symlink(folder / "elsewhere/real.png", out);
             return std::string();
         },
         ""},
        {"dangling link",
         [&](const std::string& out) {
             fs::create_symlink(folder / "nothing-here.png", out);
             return std::string();
         },
         "the link's target does not exist"},
        {"link to a device node",
         [&](const std::string& out) {
             const std::string why = TolviTest::MakeDeviceNode(folder / "node");
             if (why.empty())
                 fs::create_symlink(folder / "node", out);
             return why;
         },
         "not a regular file (a character device)"},
        {"FIFO",
         [](const std::string& out) {
             return ::mkfifo(out.c_str(), 0600) == 0 ? std::string() : std::string("no FIFO");
         },
         "not a regular file (a FIFO)"},
        {"link to a FIFO",
         [&](const std::string& out) {
             ::mkfifo((folder / "pipe").c_str(), 0600);
             fs::create_symlink(folder / "pipe", out);
             return std::string();
         },
         "not a regular file (a FIFO)"},
        {"folder",
         [](const std::string& out) {
             fs::create_directory(out);
             return std::string();
         },
         "not a regular file (a folder)"},
        {"socket",
         [](const std::string& out) {
             return TolviTest::MakeSocket(out) ? std::string() : std::string("no socket");
         },
         "not a regular file (a socket)"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.Path());
        fs::create_directory(folder.Path());
        const std::string out = folder / ("out" + std::to_string(index++) + ".png");
        const std::string why = c.make(out);
        if (!why.empty()) {
            std::cout << "[  SKIPPED ] the case " << c.name << ": " << why << std::endl;
            continue;
        }
        const std::string before = Identity(out);
        std::vector<std::string> names = Names(folder.Path());
        const std::string reason = Replace(out, "new picture");
        EXPECT_EQ(c.refusal, reason);
        if (*c.refusal != 0) {
            EXPECT_EQ(before, Identity(out));
        } else {
            EXPECT_EQ("new picture", Read(out));
            if (std::string(c.name) == "missing file")
                names.push_back(fs::path(out).filename().string());
            // A link stays a link, and its file was replaced in its own folder.
            if (fs::is_symlink(out)) {
                EXPECT_EQ((std::vector<std::string>{"real.png"}), Names(folder / "elsewhere"));
            }
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, Names(folder.Path()));
    }
}

TEST(CReplacingFile, RefusesAFolderThatDoesNotExistAndWritersSayWhyInOneLine)
{
    const TolviTest::CPrivateFolder folder("tolvi-replacing");
    EXPECT_EQ("the folder does not exist", Replace(folder / "missing/out.png", "x"));
    EXPECT_FALSE(fs::exists(folder / "missing"));

    // The file helpers' writers report the refusal with the path, as one line.
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    try {
        Quenta::CFileHelper::WriteBufferToFile(
            Quenta::CFilePath(String::ConvertToWide(pipe).c_str()), "x", 1);
        ADD_FAILURE() << "a FIFO was written";
    } catch (const boost::filesystem::filesystem_error& e) {
        EXPECT_EQ("Can't write file [" + pipe + "]: not a regular file (a FIFO)",
                  std::string(e.what()));
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ((std::vector<std::string>{"pipe"}), Names(folder.Path()));
}

// A new file is written under no name; it has one, beside the target, only once sealed, and
// a stop signal then removes it with the run's other temporary files.
TEST(CReplacingFile, AStoppedWriteLeavesTheOldFileAndNothingElse)
{
    const TolviTest::CPrivateFolder folder("tolvi-replacing");
    const std::string out = folder / "out.png";
    Write(out, "old");
    for (bool bSealed : {false, true}) {
        SCOPED_TRACE(bSealed ? "sealed" : "writing");
        const pid_t child = ::fork();
        if (child == 0) {
            CReplacingFile file(out);
            file.Open();
            file.Write("\x89PNG\r\n\x1a\n", 8);
            if (bSealed)
                file.Seal();
            ::raise(SIGTERM);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        EXPECT_EQ("old", Read(out));
        EXPECT_EQ((std::vector<std::string>{"out.png"}), Names(folder.Path()));
    }
}

// After a kill that no handler sees, the next write into the folder removes the partial files
// of this host's runs that are gone, and only those.
TEST(CReplacingFile, TheNextWriteRemovesPartialFilesOfRunsThatAreGone)
{
    const TolviTest::CPrivateFolder folder("tolvi-replacing");
    const std::string out = folder / "out.png";
    Write(out, "old");
    const pid_t child = ::fork();
    if (child == 0) {
        CReplacingFile file(out);
        file.Open();
        file.Write("half", 4);
        file.Seal();
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    std::vector<std::string> left = Names(folder.Path());
    ASSERT_EQ(2u, left.size());
    const std::string dead = left[0] == "out.png" ? left[1] : left[0];
    EXPECT_EQ(0u, dead.rfind(".tolvi-", 0)) << dead;
    EXPECT_NE(std::string::npos, dead.find("-" + std::to_string(child) + "-")) << dead;

    // Of a running process, of another host, and a folder of the pattern: all stay.
    const std::string prefix = CReplacingFile::PartialPrefix();
    const std::string mine = prefix + "abcdef";
    Write(folder / mine, "mine");
    const std::string other = ".tolvi-some-other-host-" + std::to_string(child) + "-abcdef";
    Write(folder / other, "other host");
    const std::string host = prefix.substr(0, prefix.rfind('-', prefix.size() - 2) + 1);
    const std::string namedFolder = host + std::to_string(child) + "-folder";
    fs::create_directory(folder / namedFolder);

    EXPECT_EQ("", Replace(out, "new"));
    EXPECT_EQ("new", Read(out));
    std::vector<std::string> expected{"out.png", mine, other, namedFolder};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Names(folder.Path()));
}
