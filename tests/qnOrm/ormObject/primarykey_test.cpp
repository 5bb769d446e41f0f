/*
 * Checks the temporary numbers and the null and modified state of keys with zero, one and two
 * columns. All key types draw their numbers from one counter for the whole process, so tests
 * compare differences between numbers, and only the test in a fresh process expects exact ones.
 * The state of a key is derived from its column properties.
 */
#include <qnOrm/ormObject/object/primarykey0.h>
#include <qnOrm/ormObject/object/primarykey1.h>
#include <qnOrm/ormObject/object/primarykey2.h>

#include <tests/qnOrm/ormtestobjects.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

using Quenta::Orm::PrimaryKey0;
using Quenta::Orm::PrimaryKey1;
using Quenta::Orm::PrimaryKey2;

TEST(PrimaryKey, FirstKeyOfTheProcessGetsOne)
{
    // A fresh process: the child runs this test alone from its start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 only if the keys got 1 and 2. A key built during
    // start-up would shift both numbers and fail this test.
    EXPECT_EXIT(
        {
            PrimaryKey1<int> first;
            PrimaryKey0<void> second;
            std::exit(first.GetTemporaryId() == 1 && second.GetTemporaryId() == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PrimaryKey, EveryKeyObjectTakesTheNextNumber)
{
    PrimaryKey0<void> key0;
    PrimaryKey1<int> key1;
    PrimaryKey2<int, int> key2;
    EXPECT_EQ(key0.GetTemporaryId() + 1, key1.GetTemporaryId());
    // A key takes one number per object, not per column.
    EXPECT_EQ(key1.GetTemporaryId() + 1, key2.GetTemporaryId());

    // A holder's default key and the object's own key both take one.
    const int before = PrimaryKey1<int>().GetTemporaryId();
    OrmTestObjects::CParentObject parent;
    const int id = parent.GetPrimaryKey().GetTemporaryId();
    // If before is 10, the holder's default key takes 11 and the parent's own key 12.
    EXPECT_EQ(before + 2, id);
}

TEST(PrimaryKey, TwoThreadsNeverShareANumber)
{
    const int kPerThread = 2000;
    std::vector<int> first, second;
    auto take = [kPerThread](std::vector<int>& ids) {
        for (int i = 0; i < kPerThread; ++i)
            ids.push_back(PrimaryKey1<int>().GetTemporaryId());
    };
    // std::ref is needed because std::thread copies its arguments; each thread fills its own
    // vector, so only the counter is shared.
    std::thread a(take, std::ref(first));
    std::thread b(take, std::ref(second));
    a.join();
    b.join();
    // Both threads are joined before their vectors are read. A number handed out twice would leave
    // fewer than 4000 entries in the set.
    std::set<int> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    EXPECT_EQ(static_cast<size_t>(2 * kPerThread), all.size());
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
}

TEST(PrimaryKey, KeyWithoutColumnsIsAlwaysNullAndUnmodified)
{
    PrimaryKey0<void> key;
    EXPECT_TRUE(key.IsNull());
    EXPECT_FALSE(key.IsModified());
    // With no column to act on, both calls must change nothing.
    key.SetNull();
    key.AcceptChanges();
    EXPECT_TRUE(key.IsNull());
    EXPECT_FALSE(key.IsModified());
    EXPECT_TRUE(key.GetKeyProperties().empty());
}

TEST(PrimaryKey, OneColumnKeyIsBuiltNullAndFollowsItsProperty)
{
    PrimaryKey1<int> key;
    EXPECT_TRUE(key.IsNull());
    EXPECT_FALSE(key.IsModified());
    ASSERT_EQ(1u, key.GetKeyProperties().size());
    EXPECT_EQ(&key.GetKeyProperty(), key.GetKeyProperties()[0]);
    EXPECT_EQ(Quenta::Orm::kNullInt,
              key.GetKeyProperty().Get(Quenta::Orm::enmSerializationModeOriginal));

    // The original value is still null, so 12 counts as a change until it is accepted. SetNull
    // later resets both values, which is why the key ends unmodified.
    key.GetKeyProperty().Set(12);
    EXPECT_FALSE(key.IsNull());
    EXPECT_TRUE(key.IsModified());
    key.AcceptChanges();
    EXPECT_FALSE(key.IsModified());
    key.SetNull();
    EXPECT_TRUE(key.IsNull());
    EXPECT_FALSE(key.IsModified());
}

TEST(PrimaryKey, TwoColumnKeyIsNotNullOnceOneValueIsSet)
{
    PrimaryKey2<int, int> key;
    EXPECT_TRUE(key.IsNull());
    ASSERT_EQ(2u, key.GetKeyProperties().size());
    key.GetSecond().Set(7);
    // The key is null only while both columns are; 7 in the second is enough, though the first is
    // unset.
    EXPECT_FALSE(key.IsNull());
    EXPECT_TRUE(key.IsModified());
    key.AcceptChanges();
    EXPECT_FALSE(key.IsModified());
    key.GetFirst().Set(3);
    // A change in one column marks the whole key as modified.
    EXPECT_TRUE(key.IsModified());
    key.SetNull();
    EXPECT_TRUE(key.IsNull());
    EXPECT_FALSE(key.IsModified());
}
