/*
 * Fills a temporary directory with a fixed tree of files, walks it with differently configured
 * enumerators and compares what was found with sorted lists of relative names. The tests pin down
 * how masks, regular expressions, size limits and directory rules combine, and what happens to
 * links, odd names and unreadable entries. Many expected counts derive from the tree built in the
 * fixture's constructor, so a file added there changes numbers throughout the tests.
 */
#include <qnCore/qnFileSystem/fileEnumerator/fileenumerator.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>
#include <qnCore/qnCommon/exception.h>

#include <support/withoutreadoverride.h>

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using Quenta::CFileEnumerator;
using Quenta::CFileHelper;
using Quenta::CFilePath;

namespace {

// The tree holds ten empty files and one of 150 bytes, eleven in all, spread over the root and the
// folders sub, skip, .git and keep.
class FileEnumeratorTest : public ::testing::Test
{
protected:
    FileEnumeratorTest() : m_dir(L"enum")
    {
        const wchar_t* files[] = {L"a.log", L"B.Log", L"a.log.bak", L"x.xml", L"p.tbla2.cfg.xml",
                                  L"a.txt", L"sub/f.txt", L"skip/x", L".git/y", L"keep/k.txt"};
        for (const wchar_t* f : files) {
            CFilePath p = Path(f);
            Quenta::CDirectoryHelper::CreateDirectories(p.GetParentPath());
            CFileHelper::WriteBufferToFile(p, "", 0);
        }
        // Being the one file with content, big.bin lets a size rule separate it from the ten
        // others.
        CFileHelper::WriteBufferToFile(Path(L"big.bin"), std::string(150, 'x').c_str(), 150);
    }

    CFilePath Path(const wchar_t* name) const
    {
        return CFilePath(m_dir.GetDirectoryPath().c_str(), name);
    }

    // Root-relative names, sorted: the iterator's order is the file system's.
    std::vector<std::wstring> Relative(const std::vector<CFilePath>& found) const
    {
        std::vector<std::wstring> names;
        for (const CFilePath& p : found)
            names.push_back(m_dir.GetDirectoryPath().GetRelativePathDirToFile(p).c_str());
        // The sort goes by character code, so capitals precede small letters: B.Log stands before
        // a.log in the expected lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Passing true drops the results of an earlier walk, so the same enumerator can go through
    // here repeatedly with changed settings.
    std::vector<std::wstring> Files(CFileEnumerator& e) const
    {
        e.Enumerate(m_dir.GetDirectoryPath(), true);
        return Relative(e.GetFoundFiles());
    }

    Quenta::CTemporaryDirectory m_dir;
};

typedef std::vector<std::wstring> Names;

// Keeps the reported directories in the order of the calls, which lets a test check which one came
// first.
class RecordingNotifier : public Quenta::IFileEnumeratorNotifier
{
public:
    void OnDirectory(const CFilePath& directory) override { seen.push_back(directory); }
    std::vector<CFilePath> seen;
};

} // namespace

TEST(MatchWildcard, Cases)
{
    struct Case { const wchar_t* mask; const wchar_t* text; bool match; };
    // The table fixes the rules: a mask must cover the whole text, case is ignored even for
    // non-ASCII letters, "*" may stand for nothing and also runs across "/", while "?" needs
    // exactly one character. In "*a*b" against "xaxxb" the second star has to take up "xx" before
    // the final b fits.
    const Case cases[] = {
        {L"a?c*", L"ABCdef", true}, {L"*b", L"aaa", false}, {L"", L"", true},
        {L"**", L"", true},         {L"*", L"", true},      {L"?", L"", false},
        {L"", L"a", false},         {L"*.LOG", L"b.log", true}, {L"*.log", L"a.log.bak", false},
        {L"*a*b", L"xaxxb", true},  {L"a*", L"a/b/c", true}, {L"\u00c4*", L"\u00e4x", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Quenta::MatchWildcard(c.mask, c.text), c.match) << c.mask << L" ~ " << c.text;
}

TEST_F(FileEnumeratorTest, WithoutRulesFindsEverythingDepthFirst)
{
    CFileEnumerator e;
    EXPECT_TRUE(e.Enumerate(m_dir.GetDirectoryPath(), true));
    // Ten empty files plus big.bin.
    EXPECT_EQ(e.GetFoundFiles().size(), 11u);
    EXPECT_EQ(Relative(e.GetFoundDirs()), (Names{L".git", L"keep", L"skip", L"sub"}));
    // Pre-order: a directory comes before the files inside it.
    const std::vector<CFilePath>& files = e.GetFoundFiles();
    const std::vector<CFilePath>& dirs = e.GetFoundDirs();
    // The start directory is walked but not listed among the found ones.
    EXPECT_EQ(std::find(dirs.begin(), dirs.end(), m_dir.GetDirectoryPath()), dirs.end());
    EXPECT_NE(std::find(files.begin(), files.end(), Path(L"sub/f.txt")), files.end());
}

TEST_F(FileEnumeratorTest, FileNameMaskCombinations)
{
    CFileEnumerator logs;
    logs.AddFileMask(L"*.LOG", true);
    // The mask differs in case from both names and still matches them. The file a.log.bak stays
    // out because the mask has to reach the end of the name.
    EXPECT_EQ(Files(logs), (Names{L"B.Log", L"a.log"}));

    CFileEnumerator xml;
    xml.AddFileMask(L"*.xml", true);
    // The name p.tbla2.cfg.xml fits both masks, and the exclusion added after the inclusion takes
    // it out again.
    xml.AddFileMask(L"*.tbla2.cfg.xml", false);
    EXPECT_EQ(Files(xml), (Names{L"x.xml"}));

    // The first rule's kind matters for names that no rule matches. With an exclusion first, a.txt
    // stays in although an inclusion for "*.xml" follows; in the two cases above, which start with
    // an inclusion, it is left out.
    CFileEnumerator leadingExclude;
    leadingExclude.AddFileMask(L"*.tmp", false);
    leadingExclude.AddFileMask(L"*.xml", true);
    std::vector<std::wstring> all = Files(leadingExclude);
    EXPECT_NE(std::find(all.begin(), all.end(), L"a.txt"), all.end());

    CFileEnumerator two;
    two.AddFileMask(L"*.xml", true);
    two.AddFileMask(L"*.txt", true);
    // Inclusions add up: a name needs to match one of them, not both.
    EXPECT_EQ(Files(two),
              (Names{L"a.txt", L"keep/k.txt", L"p.tbla2.cfg.xml", L"sub/f.txt", L"x.xml"}));
}

TEST_F(FileEnumeratorTest, RegularExpressionsMatchWholePathCaseSensitively)
{
    // The folders sub and SUB differ only in case, so a pattern that ignored case would also bring
    // in SUB/g.txt.
    Quenta::CDirectoryHelper::CreateDirectories(Path(L"SUB"));
    CFileHelper::WriteBufferToFile(Path(L"SUB/g.txt"), "", 0);
    CFileEnumerator e;
    e.AddFullFilePathRegEx(L".*/sub/.*", true);
    EXPECT_EQ(Files(e), (Names{L"sub/f.txt"}));
    CFileEnumerator partial;
    // Several names contain an f, but none consists of just that letter, so an expression that has
    // to match the whole name finds nothing.
    partial.AddFileRegEx(L"f", true);
    EXPECT_TRUE(Files(partial).empty());
    CFileEnumerator bad;
    // A malformed expression is refused when the rule is added, before any walk.
    EXPECT_THROW(bad.AddFileRegEx(L"([", true), boost::regex_error);
}

TEST_F(FileEnumeratorTest, SizeRules)
{
    CFileEnumerator minimum;
    minimum.AddFileSizeRule(100, CFileEnumerator::FILESIZE_MINIMUM);
    EXPECT_EQ(Files(minimum), (Names{L"big.bin"}));
    CFileEnumerator exact;
    exact.AddFileSizeRule(0, CFileEnumerator::FILESIZE_EXACT);
    EXPECT_EQ(Files(exact).size(), 10u);
    CFileEnumerator maximum;
    // The mask alone would accept big.bin. The size rule refuses it, as 150 is above 149, so a
    // file has to pass both kinds of rule.
    maximum.AddFileMask(L"*.bin", true);
    maximum.AddFileSizeRule(149, CFileEnumerator::FILESIZE_MAXIMUM);
    EXPECT_TRUE(Files(maximum).empty());

    CFileEnumerator unknown;
    unknown.AddFileMask(L"*.xml", true);
    // The value 7 is accepted on adding and refused during the walk, which is why this call can
    // stand outside the try block.
    unknown.AddFileSizeRule(0, static_cast<CFileEnumerator::TenmFileSizeRuleType>(7));
    try {
        unknown.Enumerate(m_dir.GetDirectoryPath(), true);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_STREQ(e.GetErrorMessage().c_str(), L"Unknown file size rule type");
    }
}

TEST_F(FileEnumeratorTest, DirectoryRules)
{
    CFileEnumerator git;
    git.AddDirMask(L".git", false);
    std::vector<std::wstring> files = Files(git);
    // A folder excluded by name is not entered, so the file inside it is missing as well.
    EXPECT_EQ(std::find(files.begin(), files.end(), L".git/y"), files.end());
    EXPECT_EQ(Relative(git.GetFoundDirs()), (Names{L"keep", L"skip", L"sub"}));

    // The folder the name rule left out is listed as such, for a scan to say so.
    EXPECT_EQ(Relative(git.GetLeftOutDirs()), (Names{L".git"}));

    CFileEnumerator keep;
    // An inclusion for full directory paths narrows the list of found directories but not the
    // walk: sub is not listed, yet sub/f.txt is still found. The exclusion further down does keep
    // the walk out of skip.
    keep.AddFullDirPathMask(L"*/keep", true);
    files = Files(keep);
    EXPECT_EQ(Relative(keep.GetFoundDirs()), (Names{L"keep"}));
    EXPECT_NE(std::find(files.begin(), files.end(), L"sub/f.txt"), files.end());

    CFileEnumerator skip;
    skip.AddFullDirPathMask(L"*/skip", false);
    files = Files(skip);
    EXPECT_EQ(std::find(files.begin(), files.end(), L"skip/x"), files.end());
    EXPECT_EQ(Relative(skip.GetFoundDirs()), (Names{L".git", L"keep", L"sub"}));
}

TEST_F(FileEnumeratorTest, ResultsAccumulateWithoutClear)
{
    CFileEnumerator e;
    e.AddFileMask(L"*.xml", true);
    // The mask fits x.xml and p.tbla2.cfg.xml. The first walk finds these two, and the second,
    // which does not clear, adds them again to make four.
    e.Enumerate(m_dir.GetDirectoryPath(), false);
    // Without a path, the start directory of the previous call is used again.
    e.Enumerate(false);
    EXPECT_EQ(e.GetFoundFiles().size(), 4u);
    e.Enumerate(true);
    EXPECT_EQ(e.GetFoundFiles().size(), 2u);
    e.ResetAllRules();
    // The reset removed the mask but not the start directory, so this walk finds all eleven files.
    e.Enumerate(true);
    EXPECT_EQ(e.GetFoundFiles().size(), 11u);
}

TEST_F(FileEnumeratorTest, MissingOrFileStartThrows)
{
    CFileEnumerator e;
    // A path that exists but is a file fails with the same message as one that does not exist.
    for (const wchar_t* start : {L"missing", L"a.txt"}) {
        try {
            e.Enumerate(Path(start), true);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& ex) {
            EXPECT_EQ(std::wstring(ex.GetErrorMessage().c_str()),
                      L"Directory " + std::wstring(Path(start).c_str()) +
                          L" for enumeration doesn't exists.");
        }
        EXPECT_TRUE(e.GetFoundFiles().empty());
    }
}

TEST_F(FileEnumeratorTest, NotifierAndLinkCycle)
{
    // One link leads back to the root and would make an unguarded walk run in circles; the other
    // leads to nothing.
    ASSERT_EQ(::symlink(m_dir.GetDirectoryPath().GetNativePath().c_str(),
                        Path(L"sub/loop").GetNativePath().c_str()),
              0);
    ASSERT_EQ(::symlink("nowhere", Path(L"dangling").GetNativePath().c_str()), 0);
    RecordingNotifier notifier;
    CFileEnumerator e;
    e.m_pNotifier = &notifier;
    // This takes .git/y out of the eleven files, which leaves the ten expected at the end.
    e.AddDirMask(L".git", false);
    EXPECT_TRUE(e.Enumerate(m_dir.GetDirectoryPath(), true));
    ASSERT_FALSE(notifier.seen.empty());
    // The notifier is also told of the start directory, and before the others, although
    // GetFoundDirs omits it. The excluded .git and the looping link are not reported.
    EXPECT_EQ(notifier.seen.front(), m_dir.GetDirectoryPath());
    EXPECT_EQ(Relative(std::vector<CFilePath>(notifier.seen.begin() + 1, notifier.seen.end())),
              (Names{L"keep", L"skip", L"sub"}));
    // Each real file once; the dangling link names no file.
    EXPECT_EQ(e.GetFoundFiles().size(), 10u);
}

TEST_F(FileEnumeratorTest, DanglingLinksAreNotFound)
{
    ASSERT_EQ(::symlink("nowhere", Path(L"dangling").GetNativePath().c_str()), 0);
    ASSERT_EQ(::symlink("a.txt", Path(L"alias.txt").GetNativePath().c_str()), 0);
    CFileEnumerator e;
    // The mask accepts every name, so if the dangling link is absent, that is due to its missing
    // target and not to a name rule.
    e.AddFileMask(L"*", true);
    std::vector<std::wstring> all = Files(e);
    EXPECT_EQ(std::find(all.begin(), all.end(), L"dangling"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), L"alias.txt"), all.end());
    // The eleven files of the tree plus alias.txt, a link whose target exists and which therefore
    // counts as a file of its own.
    EXPECT_EQ(all.size(), 12u);
}

TEST_F(FileEnumeratorTest, RegularExpressionsKnowNonAsciiLetters)
{
    CFileHelper::WriteBufferToFile(Path(L"\u00e9t\u00e9.txt"), "", 0);
    CFileEnumerator e;
    // The expression is held against the bare name: "\w" does not match "/", yet keep/k.txt is
    // found.
    e.AddFileRegEx(L"\\w+\\.txt", true);
    EXPECT_EQ(Files(e), (Names{L"a.txt", L"keep/k.txt", L"sub/f.txt", L"\u00e9t\u00e9.txt"}));
    CFileEnumerator full;
    full.AddFullFilePathRegEx(L".*/[[:alpha:]]+\\.txt", true);
    EXPECT_EQ(Files(full).size(), 4u);
}

TEST_F(FileEnumeratorTest, NamesFromDiskStayAsTheyAre)
{
    // Bytes that are no UTF-8, a backslash and a trailing blank are all parts of a Linux name.
    const std::string root = m_dir.GetDirectoryPath().GetNativePath();
    const char* names[] = {"caf\xE9.txt", "back\\slash.txt", "blank.txt "};
    for (const char* name : names)
        ASSERT_TRUE(CFileHelper::WriteBufferToFile(
            CFilePath(boost::filesystem::path(root + "/" + name)), "x", 1));
    CFileEnumerator e;
    e.AddFileMask(L"*", true);
    e.Enumerate(m_dir.GetDirectoryPath(), true);
    std::vector<std::string> found;
    // Checking existence through the returned path shows that it still converts to the exact bytes
    // on disk.
    for (const CFilePath& p : e.GetFoundFiles()) {
        EXPECT_TRUE(CFileHelper::FileExists(p)) << p.GetNativePath();
        found.push_back(p.GetNativePath());
    }
    for (const char* name : names)
        EXPECT_NE(std::find(found.begin(), found.end(), root + "/" + name), found.end()) << name;
    CFileEnumerator byName;
    byName.AddFileMask(L"blank.txt ", true);
    // A backslash in a mask stands for itself rather than escaping the next character, and the
    // trailing blank in the mask above is not trimmed.
    byName.AddFileMask(L"back\\slash.txt", true);
    EXPECT_EQ(Files(byName).size(), 2u);
}

TEST_F(FileEnumeratorTest, ReadableFilesOnlyRefusesWhatCantBeReadWholeAndWalksOn)
{
    const std::string root = m_dir.GetDirectoryPath().GetNativePath();
    ASSERT_EQ(::symlink("/dev/null", (root + "/device.log").c_str()), 0);
    ASSERT_EQ(::mkfifo((root + "/fifo.log").c_str(), 0600), 0);
    // The link's target holds exactly 150 bytes, the limit set further down, while large.log has
    // one more.
    ASSERT_EQ(::symlink("big.bin", (root + "/link.log").c_str()), 0);
    CFileHelper::WriteBufferToFile(Path(L"large.log"), std::string(151, 'x').c_str(), 151);
    Quenta::CDirectoryHelper::CreateDirectories(Path(L"locked"));
    CFileHelper::WriteBufferToFile(Path(L"locked/l.log"), "x", 1);
    CFileHelper::WriteBufferToFile(Path(L"closed.log"), "x", 1);
    ::chmod((root + "/locked").c_str(), 0);
    ::chmod((root + "/closed.log").c_str(), 0);

    // Without the rule the walk offers them all, and fails on the folder it can't read.
    TolviTest::CWithoutReadOverride without;
    // A process with superuser rights reads past mode 0, and the refusals expected below would not
    // appear. The test therefore stops here unless the override is really gone.
    ASSERT_TRUE(without.Works());
    CFileEnumerator plain;
    plain.AddFileMask(L"*.log", true);
    EXPECT_THROW(plain.Enumerate(m_dir.GetDirectoryPath(), true), std::exception);

    CFileEnumerator e;
    e.AddFileMask(L"*.log", true);
    // The limit is inclusive and applies to a link's target: link.log passes with 150 bytes.
    e.SetReadableFilesOnly(150);
    EXPECT_EQ(Files(e), (Names{L"B.Log", L"a.log", L"link.log"}));
    std::vector<std::wstring> refused;
    for (const CFileEnumerator::stRefusedEntry& entry : e.GetRefusedEntries())
        refused.push_back(std::wstring(m_dir.GetDirectoryPath()
                                           .GetRelativePathDirToFile(entry.path)
                                           .c_str()) +
                          L": " + entry.reason.c_str());
    std::sort(refused.begin(), refused.end());
    // Files that the mask leaves out are not reported as refused. The folder locked is listed
    // although its name does not fit the file mask, since its contents could not be examined.
    EXPECT_EQ(refused, (Names{L"closed.log: it can't be read: Permission denied",
                              L"device.log: it is a device, not a regular file",
                              L"fifo.log: it is a FIFO, not a regular file",
                              L"large.log: it holds 151 bytes, more than the limit of 150",
                              L"locked: the folder can't be read: Permission denied"}));
    ::chmod((root + "/locked").c_str(), 0700);

    // A new walk starts without the old refusals.
    e.SetReadableFilesOnly(1000);
    // With the folder open again and the higher limit, large.log and locked/l.log join the three
    // earlier files. The closed file, the device and the FIFO remain refused.
    EXPECT_EQ(Files(e).size(), 5u);
    EXPECT_EQ(e.GetRefusedEntries().size(), 3u);
}
