#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>
#include <qnCore/qnCommon/exception.h>

#include <QtCore/QString>

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

using Quenta::CFilePath;

namespace {

// Copies the text into a std::wstring, so that EXPECT_EQ compares characters instead of pointers
// and the result outlives a temporary path.
std::wstring W(const CFilePath& p)
{
    return p.c_str();
}

std::wstring W(const String::CSmartString<wchar_t>& s)
{
    return s.c_str();
}

std::wstring MessageOf(const Quenta::exception& e)
{
    return e.GetErrorMessage().c_str();
}

} // namespace

TEST(CFilePath, SetPathTrimsAndConvertsBackslashes)
{
    EXPECT_EQ(W(CFilePath(L"  \\home\\u/b.txt \t")), L"/home/u/b.txt");
    // Backslashes become slashes only in plain paths; after a protocol they stay as they are.
    EXPECT_EQ(W(CFilePath(L"gfs://lib\\a.xml")), L"gfs://lib\\a.xml");
    CFilePath null(static_cast<const wchar_t*>(nullptr));
    // A path made from a null pointer reads as "(NULL)" through c_str(), so emptiness has to be
    // tested with IsEmpty() and not by looking at the text.
    EXPECT_EQ(W(null), L"(NULL)");
    EXPECT_TRUE(null.IsEmpty());
    EXPECT_TRUE(CFilePath().IsEmpty());
    EXPECT_EQ(W(CFilePath(QString::fromUtf8(" /tmp/\xc3\xa4.txt"))), L"/tmp/\u00e4.txt");
}

TEST(CFilePath, AppendJoinsWithExactlyOneSeparator)
{
    struct Case { const wchar_t* base; const wchar_t* part; const wchar_t* result; };
    // An empty side adds no separator: "" with "/b" stays "/b", and "/a" with "" stays "/a". Where
    // both sides bring a slash, as in "/a/" with "/b", one of them is dropped.
    const Case cases[] = {
        {L"/a/", L"/b", L"/a/b"},   {L"/a", L"b", L"/a/b"},     {L"", L"/b", L"/b"},
        {L"/a", L"", L"/a"},        {L"/a/", L"b\\c", L"/a/b/c"},
        {L"gfs://lib", L"a/b.xml", L"gfs://lib/a/b.xml"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(W(CFilePath(c.base, c.part)), c.result) << c.base << L" + " << c.part;
    EXPECT_EQ(W(CFilePath(L"/a").Append(nullptr)), L"/a");
    EXPECT_EQ(W(CFilePath(L"/a", L"b", L"c.txt")), L"/a/b/c.txt");
    EXPECT_EQ(W(Quenta::CombinePaths(CFilePath(), CFilePath(L"x"))), L"x");
    EXPECT_EQ(W(Quenta::CombinePaths(CFilePath(L"/a"), CFilePath(nullptr))), L"/a");
}

TEST(CFilePath, Decomposition)
{
    struct Case { const wchar_t* path; const wchar_t* name; const wchar_t* parent; };
    // After a trailing separator the name is ".", so "/a/" splits into "/a" and ".", while "/a"
    // splits into "/" and "a". The root is its own name and has an empty parent.
    const Case cases[] = {
        {L"/a/b.txt", L"b.txt", L"/a"}, {L"/a/", L".", L"/a"},  {L"/a", L"a", L"/"},
        {L"/", L"/", L""},              {L"a", L"a", L""},      {L"", L"", L""},
        {L"gfs://x/y.xml", L"y.xml", L"gfs://x"},               {L"a//b", L"b", L"a"},
    };
    for (const Case& c : cases) {
        CFilePath p(c.path);
        EXPECT_EQ(W(p.GetFileName()), c.name) << c.path;
        EXPECT_EQ(W(p.GetParentPath()), c.parent) << c.path;
    }
}

TEST(CFilePath, Extensions)
{
    // Only the last element is searched for a dot, so the one in "dir.d" doesn't count.
    EXPECT_EQ(W(CFilePath(L"/dir.d/file").GetExtension(true)), L"");
    EXPECT_EQ(W(CFilePath(L"x.tar.gz").GetExtension(true)), L".gz");
    EXPECT_EQ(W(CFilePath(L"x.tar.gz").GetExtension(false)), L"gz");
    // A name whose only dot comes first is all extension, which is why its name without extension
    // is empty below. The element ".." has no extension.
    EXPECT_EQ(W(CFilePath(L".profile").GetExtension(true)), L".profile");
    EXPECT_EQ(W(CFilePath(L"a.txt").GetExtension(false)), L"txt");
    EXPECT_EQ(W(CFilePath(L"/a/..").GetExtension(true)), L"");
    EXPECT_EQ(W(CFilePath(L"a.tar.gz").GetFileNameWithoutExtension()), L"a.tar");
    EXPECT_EQ(W(CFilePath(L".profile").GetFileNameWithoutExtension()), L"");
    EXPECT_EQ(W(CFilePath(L"/a/b.txt").GetPathWithoutExtension()), L"/a/b");

    CFilePath p(L"a.txt");
    // The new extension goes in exactly as passed, with no dot added: "a.txt" loses ".txt" and
    // gains "xml". To get "a.xml" the dot must be part of the argument, as in the next check.
    p.ChangeExtension(L"xml");
    EXPECT_EQ(W(p), L"axml");
    EXPECT_EQ(W(CFilePath(L"a.txt").GetPathWithExtension(L".xml")), L"a.xml");
    CFilePath q(L"/d/a.b.c");
    q.RemoveExtension();
    EXPECT_EQ(W(q), L"/d/a.b");
}

TEST(CFilePath, NormalizeCollapsesDotsAndSeparators)
{
    struct Case { const wchar_t* in; const wchar_t* out; };
    // In "a/../../b" the first ".." cancels "a", and the second has nothing left to cancel and
    // stays, giving "../b". Directly below the root a ".." is dropped instead, and a path that
    // cancels out completely becomes empty, not ".".
    const Case cases[] = {
        {L"/a/./b/../c/", L"/a/c"}, {L"../../a", L"../../a"}, {L"a/../../b", L"../b"},
        {L"gfs://x/y/../z", L"gfs://x/z"}, {L"/a//b///c", L"/a/b/c"}, {L"/..", L"/"},
        {L"a/..", L""}, {L"./a", L"a"},
    };
    for (const Case& c : cases) {
        CFilePath p(c.in);
        p.NormalizePath();
        EXPECT_EQ(W(p), c.out) << c.in;
    }
}

TEST(CFilePath, NormalizeKeepsDotDotAfterSymbolicLink)
{
    Quenta::CTemporaryDirectory dir(L"norm");
    std::string root = dir.GetDirectoryPath().GetNativePath();
    boost::filesystem::create_directories(root + "/real/inner");
    boost::filesystem::create_directory_symlink(root + "/real/inner", root + "/link");
    // On disk "link/.." is "real", the parent of the link's target, so this path means "real/x".
    // Cancelling "link" against ".." would turn it into "x" beside the link, a different file, so
    // normalizing has to look at the disk first.
    CFilePath p(dir.GetDirectoryPath().c_str(), L"link/../x");
    p.NormalizePath();
    EXPECT_EQ(W(p), W(CFilePath(dir.GetDirectoryPath().c_str(), L"link/../x")));
}

TEST(CFilePath, TrailingSeparatorProtocolAndTests)
{
    CFilePath root(L"/");
    root.RemoveTrailingSeparator();
    EXPECT_EQ(W(root), L"/");
    CFilePath dir(L"/a/");
    dir.RemoveTrailingSeparator();
    EXPECT_EQ(W(dir), L"/a");

    // The slashes that follow the protocol go with it, so the rest comes out as a relative path.
    CFilePath url(L"gfs:///a/b");
    EXPECT_TRUE(url.RemoveProtocol());
    EXPECT_EQ(W(url), L"a/b");
    CFilePath plain(L"/a");
    plain.RemoveProtocol();
    EXPECT_EQ(W(plain), L"/a");

    EXPECT_TRUE(CFilePath(L"/home/u").IsAbsolute());
    EXPECT_FALSE(CFilePath(L"home/u").IsAbsolute());
    EXPECT_FALSE(CFilePath(L"gfs://x/y").IsAbsolute());
    EXPECT_TRUE(CFilePath(L"gfs://x").IsUrl());
    EXPECT_EQ(W(CFilePath(L"gfs://x").GetProtocol()), L"gfs");
    // Without a protocol the result is a null string, not merely an empty one.
    EXPECT_TRUE(CFilePath(L"/x").GetProtocol().IsNull());
    EXPECT_FALSE(CFilePath(L"/Home/x").StartsWith(L"/home"));
    EXPECT_TRUE(CFilePath(L"/home/x").StartsWith(L"/home"));
    // An empty or null prefix matches nothing, unlike the usual string convention.
    EXPECT_FALSE(CFilePath(L"/x").StartsWith(L""));
    EXPECT_FALSE(CFilePath(L"/x").StartsWith(nullptr));
    EXPECT_TRUE(CFilePath(L"/x/").EndsWithSeparator());
    EXPECT_FALSE(CFilePath().EndsWithSeparator());
    // The file-system form of a URL never gains anything in front.
    EXPECT_EQ(CFilePath(L"gfs://x/../y").GetFileSystemPath().string(), "gfs://y");
}

TEST(CFilePath, RelativePaths)
{
    struct Case { const wchar_t* base; const wchar_t* target; int type; bool dot; const wchar_t* out; };
    // Types 2 and 3 treat the base as a file and start from its folder: from "/a/f.txt" to "/a/b"
    // type 2 gives "b". A relative target, or one that shares no root with the base, comes back
    // unchanged, and an empty target gives the base. The flag only decides whether two equal paths
    // yield "." or an empty path.
    const Case cases[] = {
        {L"/a/b", L"/a/c/d", 0, false, L"../c/d"},
        {L"/a/b", L"/a", 0, false, L".."},
        {L"/a", L"/a/b/c.txt", 1, false, L"b/c.txt"},
        {L"/a/", L"/a", 0, false, L""},
        {L"/a/", L"/a", 0, true, L"."},
        {L"/A", L"/a", 0, false, L"../a"},
        {L"/a", L"", 0, false, L"/a"},
        {L"/a", L"b/c", 0, false, L"b/c"},
        {L"/a/f.txt", L"/a/b", 2, false, L"b"},
        {L"/a/x/f.txt", L"/a/y/g.txt", 3, false, L"../y/g.txt"},
        {L"gfs://a", L"/a", 0, false, L"/a"},
    };
    for (const Case& c : cases) {
        CFilePath result = CFilePath(c.base).GetRelativePath(
            CFilePath(c.target), static_cast<CFilePath::TenmRelativePathType>(c.type), c.dot);
        EXPECT_EQ(W(result), c.out) << c.base << L" -> " << c.target;
    }
    try {
        CFilePath(L"/a").GetRelativePath(CFilePath(L"/b"),
                                         static_cast<CFilePath::TenmRelativePathType>(4));
        // FAIL() returns from the test without throwing, so the handler below sees only what
        // GetRelativePath throws.
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), L"Unknown relative type");
    }
}

// Ordering goes by UTF-16 units even where wchar_t is wider: U+1F600 starts with the surrogate
// D83D, which is below E000, although its code point is higher.
TEST(CFilePath, CompareIsCaseSensitiveWithBothSlashes)
{
    EXPECT_EQ(CFilePath::Compare(CFilePath(L"/A/b"), CFilePath(L"/A/b")), 0);
    EXPECT_NE(CFilePath::Compare(CFilePath(L"/A/b"), CFilePath(L"/a/B")), 0);
    // The literal is cleaned like a path before comparing: its backslashes are converted and the
    // trailing blank is cut.
    EXPECT_TRUE(CFilePath(L"/a/b") == L"\\a\\b ");
    EXPECT_TRUE(CFilePath(L"/a") != CFilePath(L"/A"));
    EXPECT_GT(CFilePath::Compare(CFilePath(L"/a/bc"), CFilePath(L"/a/b")), 0);
    EXPECT_TRUE(CFilePath(L"/a/b") < CFilePath(L"/a/c"));
    EXPECT_TRUE(CFilePath(L"/a/c") > CFilePath(L"/a/b"));
    // UTF-16 order: a private-use letter sorts after an astral one.
    EXPECT_TRUE(CFilePath(L"\U0001F600") < CFilePath(L"\uE000"));
    EXPECT_EQ(CFilePath::Compare(CFilePath(), CFilePath(nullptr)), 0);
}

TEST(CFilePath, FileSystemFormRoundTripsUtf8)
{
    CFilePath p(L"/tmp/\u00e4\u4e2d.txt");
    boost::filesystem::path native = p.GetFileSystemPath();
    EXPECT_EQ(native.string(), "/tmp/\xc3\xa4\xe4\xb8\xad.txt");
    EXPECT_EQ(W(CFilePath(native)), L"/tmp/\u00e4\u4e2d.txt");
    // A byte that is no UTF-8 keeps its identity: U+EF00 + byte, and back to the same byte.
    CFilePath foreign(boost::filesystem::path("/x/caf\xe9\xff"));
    EXPECT_EQ(W(foreign), L"/x/caf\uEFE9\uEFFF");
    EXPECT_EQ(foreign.GetNativePath(), "/x/caf\xe9\xff");
    // These three bytes are valid UTF-8 for U+EF80, which lies in the range used to escape foreign
    // bytes. Decoded normally, it would be written back as the single byte 80, so each byte is
    // escaped on its own.
    CFilePath lookalike(boost::filesystem::path("/x/\xee\xbe\x80"));
    EXPECT_EQ(W(lookalike), L"/x/\uEFEE\uEFBE\uEF80");
    EXPECT_EQ(lookalike.GetNativePath(), "/x/\xee\xbe\x80");
    EXPECT_EQ(p.ToQString(), QString::fromUtf8("/tmp/\xc3\xa4\xe4\xb8\xad.txt"));
}

TEST(CFilePath, AbsoluteAndCanonical)
{
    Quenta::CTemporaryDirectory dir(L"canon");
    CFilePath cwd(boost::filesystem::current_path());
    CFilePath rel(L"x/y");
    rel.MakeAbsolute();
    EXPECT_EQ(W(rel), W(CFilePath(cwd.c_str(), L"x/y")));
    CFilePath url(L"gfs://a");
    url.MakeAbsolute();
    EXPECT_EQ(W(url), L"gfs://a");

    CFilePath relative(L"a/b");
    try {
        relative.MakeCanonicalPath();
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), L"Can't call MakeCanonicalPath on relative paths!");
    }
    // Canonicalizing resolves the path on disk, so it fails for an entry that doesn't exist.
    CFilePath missing(dir.GetDirectoryPath().c_str(), L"missing");
    try {
        missing.MakeCanonicalPath();
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), L"Canonicalization of path [" + W(missing) + L"] failed");
    }
    CFilePath through(dir.GetDirectoryPath().c_str(), L"./sub/..");
    // The folder must exist before the call below, even though ".." cancels it again.
    boost::filesystem::create_directory(CFilePath(dir.GetDirectoryPath().c_str(), L"sub")
                                            .GetFileSystemPath());
    through.MakeCanonicalPath();
    CFilePath expected(dir.GetDirectoryPath());
    // The temporary directory may itself be reached through a symbolic link, so the expected path
    // has to be made canonical too.
    expected.MakeCanonicalPath();
    EXPECT_EQ(W(through), W(expected));
}
