/*
 * Checks a process-wide store that keeps the parsed form of a file just written, so that the next
 * reader can take it instead of loading the file. A test writes a file, hands its text to
 * ParseWritten and then calls Take, which gives the document at most once and only while the file
 * still holds that text.
 */
#include <qnCore/qnXmlManipulator/xmlparsedfilestore.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

using Quenta::CFilePath;
using Quenta::CXmlManipulator;
using Quenta::CXmlParsedFileStore;

namespace {

// The stream is a temporary, so it is flushed and closed at the end of its statement. The bytes
// are on disk before the path is returned and the store looks at the file.
CFilePath Write(const std::string& name, const std::string& bytes)
{
    const std::string path = TolviTest::TempHome() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return CFilePath(std::wstring(path.begin(), path.end()).c_str());
}

std::string Saved(CXmlManipulator& document)
{
    return document.SaveToBuffer().c_str();
}

} // namespace

TEST(CXmlParsedFileStore, HandsOutWhatALoadOfTheUnchangedFileGivesOnce)
{
    CXmlParsedFileStore& store = CXmlParsedFileStore::Instance();
    const std::string text = "<a x='1'>\n  <b>t</b>\n  <c/>\n</a>";
    const CFilePath file = Write("store-kept.xml", text);
    // Parsed on another thread, taken on this one.
    std::thread([&]() { store.ParseWritten(file, String::CSmartString<char>(text.c_str())); }).join();
    std::unique_ptr<CXmlManipulator> taken = store.Take(file);
    ASSERT_TRUE(taken);
    CXmlManipulator read;
    ASSERT_TRUE(read.LoadFromFile(file.c_str()));
    EXPECT_EQ(Saved(*taken), Saved(read));
    // The names must match those of an ordinary load as well, with and without the argument, so
    // that a caller cannot tell which way the document came.
    EXPECT_EQ(std::wstring(taken->GetFileName().c_str()), std::wstring(read.GetFileName().c_str()));
    EXPECT_EQ(std::wstring(taken->GetFileName(false).c_str()),
              std::wstring(read.GetFileName(false).c_str()));
    // Take gives up the entry together with the document, so a second call finds nothing.
    EXPECT_FALSE(store.Take(file));
}

TEST(CXmlParsedFileStore, KeepsNothingForChangedMissingOrUnparsableFiles)
{
    CXmlParsedFileStore& store = CXmlParsedFileStore::Instance();
    // The store is shared by the whole process, so counts are compared with this starting value
    // and not with zero.
    const int before = store.GetCount();
    const std::string text = "<a>one</a>";
    // The same size, another content.
    const CFilePath changed = Write("store-changed.xml", text);
    store.ParseWritten(changed, String::CSmartString<char>(text.c_str()));
    Write("store-changed.xml", "<a>two</a>");
    EXPECT_FALSE(store.Take(changed));
    const CFilePath missing = Write("store-missing.xml", text);
    store.ParseWritten(missing, String::CSmartString<char>(text.c_str()));
    std::remove(missing.GetNativePath().c_str());
    EXPECT_FALSE(store.Take(missing));
    const CFilePath broken = Write("store-broken.xml", "<a>");
    store.ParseWritten(broken, String::CSmartString<char>("<a>"));
    // Checked before the last Take, this shows that the unparsable text was never kept, and also
    // that the two refused calls above left no stale entry behind.
    EXPECT_EQ(before, store.GetCount());
    EXPECT_FALSE(store.Take(broken));
    // A newer parse replaces the kept one; a dropped file keeps nothing.
    const CFilePath twice = Write("store-twice.xml", "<b>2</b>");
    // The file holds <b>2</b> from the start, so only the second parse agrees with the disk.
    store.ParseWritten(twice, String::CSmartString<char>("<b>1</b>"));
    store.ParseWritten(twice, String::CSmartString<char>("<b>2</b>"));
    std::unique_ptr<CXmlManipulator> second = store.Take(twice);
    ASSERT_TRUE(second);
    EXPECT_EQ(std::wstring(second->GetValueByXPath(L"/b").c_str()), std::wstring(L"2"));
    store.ParseWritten(twice, String::CSmartString<char>("<b>2</b>"));
    EXPECT_EQ(before + 1, store.GetCount());
    store.Drop(twice);
    EXPECT_EQ(before, store.GetCount());
    EXPECT_FALSE(store.Take(twice));
}
