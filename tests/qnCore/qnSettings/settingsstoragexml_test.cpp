/*
 * Drives CSettingsStorageXml against real files below the test home. Each test opens a storage
 * from a path and a root element name, addresses values by slash-separated keys, and checks the
 * storage's answers, the text on disk, or both. SetValue changes the state in memory and marks it
 * modified; Flush carries it to the file, so a test flushes before it reads the file or opens a
 * second storage on the same path. Each test has its own file name, so none builds on what another
 * wrote.
 */
#include <qnCore/qnSettings/settingsstoragexml.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <string>

using Quenta::CSettingsStorageXml;
typedef String::CSmartString<wchar_t> WString;

namespace {

// Widens char by char without decoding, so the result is the right text only for ASCII paths.
std::wstring TempPath(const std::string& name)
{
    const std::string path = TolviTest::TempHome() + "/" + name;
    return std::wstring(path.begin(), path.end());
}

// Keeps only the low byte of each character, which is enough for the paths TempPath builds.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// A file that cannot be opened gives an empty string, so a check for expected text then fails
// instead of crashing.
std::string ReadFile(const std::wstring& path)
{
    std::ifstream stream(Narrow(path));
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

} // namespace

TEST(CSettingsStorageXml, CreatesFileAndStoresKeysAsElements)
{
    // The test makes neither directory itself; the constructor has to cope with the nested path.
    const std::wstring path = TempPath("settings/new/config.xml");
    CSettingsStorageXml storage(WString(path.c_str()), WString(L"root"));
    // The constructor already writes an empty root element, before any Flush.
    EXPECT_NE(std::string::npos, ReadFile(path).find("<root/>"));
    EXPECT_TRUE(storage.HasValue(WString(L"/")));

    storage.SetValue(WString(L"/a/b"), WString(L"x"));
    storage.SetValue(WString(L"/a/c"), WString(L"y"));
    bool found = false;
    // The value of a group is the text of its whole subtree in document order: x from b, then y
    // from c, gives xy.
    EXPECT_EQ(std::wstring(L"xy"), storage.GetValue(WString(L"/a"), found).c_str());
    EXPECT_TRUE(found);
    // Empty segments are skipped, so this reaches the same element as /a/b.
    EXPECT_EQ(std::wstring(L"x"), storage.GetValue(WString(L"/a//b/"), found).c_str());
    // found is still true from the call before, so the check below proves that a miss resets it.
    EXPECT_TRUE(storage.GetValue(WString(L"/missing"), found).IsNull());
    EXPECT_FALSE(found);

    Quenta::ISettingsStorage::TKeySet keys;
    storage.ListKeys(keys);
    // Only the two leaves are listed, not the group a. Listed keys start with the root name,
    // unlike the keys given to SetValue.
    EXPECT_EQ(2u, keys.size());
    EXPECT_EQ(1u, keys.count(WString(L"/root/a/b")));
    storage.Flush();

    CSettingsStorageXml reopened(WString(path.c_str()), WString(L"root"));
    EXPECT_EQ(std::wstring(L"y"), reopened.GetValue(WString(L"/a/c"), found).c_str());
    EXPECT_TRUE(found);
}

TEST(CSettingsStorageXml, ValueOnAGroupKeepsItsChildKeys)
{
    const std::wstring path = TempPath("group.xml");
    CSettingsStorageXml storage(WString(path.c_str()), WString(L"root"));
    storage.SetValue(WString(L"/a/b"), WString(L"x"));
    storage.SetValue(WString(L"/a/c"), WString(L"y"));
    // The group takes text of its own here; writing it must not replace the elements b and c
    // inside it.
    storage.SetValue(WString(L"/a"), WString(L"own"));
    bool found = false;
    EXPECT_EQ(std::wstring(L"x"), storage.GetValue(WString(L"/a/b"), found).c_str());
    EXPECT_TRUE(found);
    EXPECT_EQ(std::wstring(L"y"), storage.GetValue(WString(L"/a/c"), found).c_str());
    // A second, different value replaces only the group's own text.
    storage.SetValue(WString(L"/a"), WString(L"<new>"));
    storage.Flush();
    // The own text stands before the child elements, and its angle brackets are escaped so that
    // the file stays well-formed.
    EXPECT_NE(std::string::npos, ReadFile(path).find("<a>&lt;new&gt;<b>x</b><c>y</c></a>")) << ReadFile(path);
    // The comparison must use the group's own text. Its full value also contains x and y, so
    // comparing with that would report a change for an equal value.
    storage.SetValue(WString(L"/a"), WString(L"<new>"));
    EXPECT_FALSE(storage.IsModified());

    CSettingsStorageXml reopened(WString(path.c_str()), WString(L"root"));
    EXPECT_EQ(std::wstring(L"x"), reopened.GetValue(WString(L"/a/b"), found).c_str());
    EXPECT_TRUE(found);
}

TEST(CSettingsStorageXml, FlushesOnlyWhenModified)
{
    const std::wstring path = TempPath("flush.xml");
    CSettingsStorageXml storage(WString(path.c_str()), WString(L"root"));
    storage.SetValue(WString(L"/cfg/v"), WString(L"1"));
    storage.Flush();
    EXPECT_FALSE(storage.IsModified());
    // An outside change shows whether a later flush writes.
    std::ofstream(Narrow(path)) << "<?xml version=\"1.0\"?>\n<root><marker/></root>\n";
    // The storage compares with the value in memory and does not notice that the file has changed.
    storage.SetValue(WString(L"/cfg/v"), WString(L"1"));
    EXPECT_FALSE(storage.IsModified());
    storage.Flush();
    EXPECT_NE(std::string::npos, ReadFile(path).find("<marker/>"));
    storage.SetValue(WString(L"/cfg/v"), WString(L"2"));
    EXPECT_TRUE(storage.IsModified());
    storage.Flush();
    // A flush writes the whole document from memory, so the outside marker is overwritten, not
    // merged.
    EXPECT_EQ(std::string::npos, ReadFile(path).find("<marker/>"));
}

TEST(CSettingsStorageXml, NewKeyWithEmptyValueSurvivesAReload)
{
    const std::wstring path = TempPath("empty-value.xml");
    {
        CSettingsStorageXml storage(WString(path.c_str()), WString(L"root"));
        // A missing key and an empty value have the same text. Creating the element must count as
        // a change by itself, or Flush would skip it and the key would be lost.
        storage.SetValue(WString(L"/cfg/empty"), WString(L""));
        EXPECT_TRUE(storage.IsModified());
        storage.Flush();
    }
    CSettingsStorageXml reopened(WString(path.c_str()), WString(L"root"));
    EXPECT_TRUE(reopened.HasValue(WString(L"/cfg/empty")));
    bool found = false;
    // An empty value is no null marker, and found tells it from a missing key.
    EXPECT_STREQ(L"", reopened.GetValue(WString(L"/cfg/empty"), found).c_str());
    EXPECT_TRUE(found);
    // Setting the same empty value again is no change.
    reopened.SetValue(WString(L"/cfg/empty"), WString(L""));
    EXPECT_FALSE(reopened.IsModified());
}

TEST(CSettingsStorageXml, RemovalRefusesTheRootAndCreatesNothing)
{
    const std::wstring path = TempPath("remove.xml");
    CSettingsStorageXml storage(WString(path.c_str()), WString(L"root"));
    storage.SetValue(WString(L"/keep/me"), WString(L"1"));
    // Both "/" and "" name the root; removing it would take every key along, so the call throws
    // and leaves the content alone.
    EXPECT_THROW(storage.RemoveValue(WString(L"/")), Quenta::exception);
    EXPECT_THROW(storage.RemoveValue(WString(L"")), Quenta::exception);
    EXPECT_TRUE(storage.HasValue(WString(L"/keep/me")));
    // Removing an absent key is no error, and the lookup must not create /absent on its way.
    storage.RemoveValue(WString(L"/absent/key"));
    EXPECT_FALSE(storage.HasValue(WString(L"/absent")));
    storage.RemoveValue(WString(L"/keep/me"));
    EXPECT_FALSE(storage.HasValue(WString(L"/keep/me")));
    // Only the named element goes; its emptied parent stays a key.
    EXPECT_TRUE(storage.HasValue(WString(L"/keep")));

    // Clear drops the content but keeps the root element, so the file can be loaded again.
    storage.Clear();
    storage.Flush();
    const std::string text = ReadFile(path);
    EXPECT_NE(std::string::npos, text.find("<root/>"));
}

TEST(CSettingsStorageXml, RefusesSegmentsThatAreNoElementNames)
{
    const std::wstring path = TempPath("names.xml");
    CSettingsStorageXml storage(WString(path.c_str()), WString(L"root"));
    // An XML name cannot start with a digit or contain a space. The refusal comes before anything
    // is marked modified, even where the bad segment is only a parent.
    EXPECT_THROW(storage.SetValue(WString(L"/1bad/x"), WString(L"v")), Quenta::exception);
    EXPECT_THROW(storage.SetValue(WString(L"/a b"), WString(L"v")), Quenta::exception);
    EXPECT_FALSE(storage.IsModified());
}

TEST(CSettingsStorageXml, BrokenFileIsReportedWithCallerMessage)
{
    const std::wstring path = TempPath("broken.xml");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // constructor reads it.
    std::ofstream(Narrow(path)) << "<root><open></root>";
    try {
        CSettingsStorageXml storage(WString(path.c_str()), WString(L"root"));
        FAIL();
    } catch (const Quenta::exception& e) {
        // Boost returns a null pointer if the exception carries no such information, so the
        // pointer is asserted before it is used.
        const WString* caller = boost::get_error_info<Quenta::errinfo_message_caller>(e);
        ASSERT_NE(nullptr, caller);
        EXPECT_EQ(std::wstring(L"Error loading XML configuration"), caller->c_str());
    }
}
