/*
 * Runs CSettingsStorageDatabase on a real in-memory SQLite table and compares its two sides: the
 * copy of the settings it keeps and the rows in the table. The fixture creates the table first,
 * Storage() makes a storage that loads it, and Stored and Count read the table directly, past the
 * storage. Where a test asks for a second storage, that one sees only what really reached the
 * table.
 */
#include "dbtestsupport.h"

#include <qnOrm/dbConnection/connection/settingsstoragedatabase.h>
#include <qnOrm/dbConnection/connection/sqliteconnection.h>
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>

#include <gtest/gtest.h>

#include <memory>

using namespace DbTest;
using Quenta::Database::CSettingsStorageDatabase;
using Quenta::Database::CSqliteConnection;

namespace {

class SettingsStorageDatabase : public testing::Test
{
protected:
    SettingsStorageDatabase()
    {
        Quenta::Database::SqliteConnectionParams params;
        // Each test gets a fixture object of its own and with it a private database, so no rows
        // pass from one test to another.
        params.path = Quenta::CFilePath(L":memory:");
        connection.Open(params);
        connection.ExecuteNonQuery(L"CREATE TABLE settings (k TEXT PRIMARY KEY, v TEXT)");
    }

    std::unique_ptr<CSettingsStorageDatabase> Storage()
    {
        // Each call builds a new storage, which reads the rows present at that moment. Rows a test
        // wants loaded must therefore be inserted before this call.
        return std::make_unique<CSettingsStorageDatabase>(connection, WString(L"settings"),
                                                          WString(L"k"), WString(L"v"));
    }

    std::string Count()
    {
        connection.ExecuteQuery(L"SELECT count(*) AS n FROM settings");
        return N(connection.GetResultValue(L"n"));
    }

    std::string Stored(const wchar_t* key)
    {
        // The key is placed between the quotes as it stands, so callers pass keys without a quote
        // character. The query replaces the result held by the shared connection.
        connection.ExecuteQueryFormat(L"SELECT v FROM settings WHERE k = '%ts'", key);
        return N(connection.GetResultValue(L"v"));
    }

    CSqliteConnection connection;
};

} // namespace

TEST_F(SettingsStorageDatabase, InsertsThenUpdatesAndSkipsTheSameValue)
{
    auto storage = Storage();
    storage->SetValue(WString(L"/a"), WString(L"1"));
    EXPECT_EQ("1", Stored(L"/a"));
    storage->SetValue(WString(L"/a"), WString(L"2"));
    EXPECT_EQ("2", Stored(L"/a"));
    // One row after two writes shows that the second write changed the row and did not add
    // another.
    EXPECT_EQ("1", Count());
    // The same value again sends nothing: a row changed behind the storage's back stays changed.
    connection.ExecuteNonQuery(L"UPDATE settings SET v = 'outside'");
    // The value is compared with the storage's copy, which still says "2", not with the table.
    // That is why GetValue goes on answering "2" while the row says "outside".
    storage->SetValue(WString(L"/a"), WString(L"2"));
    EXPECT_EQ("outside", Stored(L"/a"));
    bool bFound = false;
    EXPECT_EQ("2", N(storage->GetValue(WString(L"/a"), bFound)));
    EXPECT_TRUE(bFound);
}

TEST_F(SettingsStorageDatabase, ValuesWithQuotesComeBackUnchanged)
{
    const WString value(L"O'Brien'); DROP TABLE settings; --");
    // This storage is gone at the end of the statement, so the text compared below has to come
    // from the table.
    Storage()->SetValue(WString(L"/q"), value);
    auto reloaded = Storage();
    bool bFound = false;
    EXPECT_EQ(N(value), N(reloaded->GetValue(WString(L"/q"), bFound)));
    EXPECT_EQ("1", Count());
}

TEST_F(SettingsStorageDatabase, KeysLoadWithALeadingSlash)
{
    connection.ExecuteNonQuery(
        L"INSERT INTO settings VALUES ('a/b', 'x'); INSERT INTO settings VALUES ('/c', 'y');");
    auto storage = Storage();
    // The row 'a/b' is found under "/a/b", while '/c' keeps its single slash.
    EXPECT_TRUE(storage->HasValue(WString(L"/a/b")));
    EXPECT_TRUE(storage->HasValue(WString(L"/c")));
    Quenta::ISettingsStorage::TKeySet keys;
    storage->ListKeys(keys);
    EXPECT_EQ(2u, keys.size());
    storage->RemoveValue(WString(L"/c"));
    EXPECT_FALSE(storage->HasValue(WString(L"/c")));
    EXPECT_EQ("1", Count());
}

TEST_F(SettingsStorageDatabase, ClearEmptiesTableAndCopy)
{
    auto storage = Storage();
    storage->SetValue(WString(L"/a"), WString(L"1"));
    storage->SetValue(WString(L"/b"), WString(L"2"));
    storage->Clear();
    EXPECT_FALSE(storage->HasValue(WString(L"/a")));
    EXPECT_FALSE(storage->HasValue(WString(L"/b")));
    EXPECT_EQ("0", Count());
}

TEST_F(SettingsStorageDatabase, AFailingStatementLeavesTheCopyUnchanged)
{
    auto storage = Storage();
    storage->SetValue(WString(L"/a"), WString(L"1"));
    connection.ExecuteNonQuery(L"DROP TABLE settings");
    // Two paths are tried without a table: changing a known key and adding a new one. Both must
    // run their statement before touching the copy, or the copy would hold values that were never
    // stored.
    EXPECT_NE("no exception", Failure([&] { storage->SetValue(WString(L"/a"), WString(L"2")); }));
    EXPECT_NE("no exception", Failure([&] { storage->SetValue(WString(L"/new"), WString(L"3")); }));
    bool bFound = false;
    EXPECT_EQ("1", N(storage->GetValue(WString(L"/a"), bFound)));
    EXPECT_FALSE(storage->HasValue(WString(L"/new")));
}

TEST_F(SettingsStorageDatabase, OnlyPlainIdentifiersNameTheTable)
{
    for (const wchar_t* name : {L"my table", L"t]", L"[t", L"1t", L"", L"t;--"}) {
        // The names cover a space, brackets, a leading digit, an empty text and a statement
        // separator. The failure comes from the constructor, before anything is read from a table;
        // it has no title, hence the leading "|".
        EXPECT_EQ("|Invalid settings table or column name [" + N(WString(name)) + "]", Failure([&] {
                      CSettingsStorageDatabase(connection, WString(name), WString(L"k"),
                                               WString(L"v"));
                  }));
    }
    EXPECT_EQ("|Invalid settings table or column name [k k]", Failure([&] {
                  CSettingsStorageDatabase(connection, WString(L"settings"), WString(L"k k"),
                                           WString(L"v"));
              }));
    // A storage given only a connection can be constructed; the missing table is reported at the
    // first write.
    CSettingsStorageDatabase unnamed(connection);
    EXPECT_EQ("|The settings storage has no table",
              Failure([&] { unnamed.SetValue(WString(L"/a"), WString(L"1")); }));
}

// A row stored without the leading slash is the same setting as the loaded key: writes over it
// reach that row, and a key given without the slash names the same setting too.
TEST_F(SettingsStorageDatabase, RelativeRowsAndKeysAreOneSetting)
{
    connection.ExecuteNonQuery(L"INSERT INTO settings VALUES ('a/b', 'old');"
                               L"INSERT INTO settings VALUES ('c/d', 'gone');");
    {
        auto storage = Storage();
        // This write must reach the row stored as 'a/b'. Updating by the loaded key "/a/b" would
        // match no row and leave 'old' in place.
        storage->SetValue(WString(L"/a/b"), WString(L"new"));
        storage->RemoveValue(WString(L"/c/d"));
        storage->SetValue(WString(L"e"), WString(L"1"));
        // The second write of "e" must find the setting made by the first, although the key is
        // kept with a slash.
        storage->SetValue(WString(L"e"), WString(L"2"));
        EXPECT_TRUE(storage->HasValue(WString(L"a/b")));
        EXPECT_TRUE(storage->HasValue(WString(L"/e")));
    }
    // Two rows went in, one was removed and "e" was added once, which leaves 2.
    EXPECT_EQ("2", Count());
    auto reloaded = Storage();
    bool bFound = false;
    EXPECT_EQ("new", N(reloaded->GetValue(WString(L"/a/b"), bFound)));
    EXPECT_FALSE(reloaded->HasValue(WString(L"/c/d")));
    EXPECT_EQ("2", N(reloaded->GetValue(WString(L"/e"), bFound)));
    Quenta::ISettingsStorage::TKeySet keys;
    reloaded->ListKeys(keys);
    EXPECT_EQ((Quenta::ISettingsStorage::TKeySet{WString(L"/a/b"), WString(L"/e")}), keys);
    // Removing by "e" must hit the same row that was listed as "/e", leaving only the row of
    // "/a/b".
    reloaded->RemoveValue(WString(L"e"));
    EXPECT_EQ("1", Count());
}
