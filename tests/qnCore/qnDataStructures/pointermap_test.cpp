#include <qnCore/qnDataStructures/pointermap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

using Quenta::Containers::CPointerMap;

// Keys come, change their values and go in a shuffled order, the table growing and closing its
// gaps: every answer is that of an ordered map of the same keys.
TEST(CPointerMap, AnswersAsAnOrderedMapThroughChurn)
{
    std::vector<int> objects(5000);
    CPointerMap<int, int> map;
    std::map<const int*, int> expected;
    std::mt19937 random(11);
    for (int round = 0; round < 6; ++round) {
        for (int n = 0; n < 4000; ++n) {
            int* pKey = &objects[random() % objects.size()];
            const int value = static_cast<int>(random() % 1000);
            if (random() % 3 == 0) {
                const auto found = expected.find(pKey);
                EXPECT_EQ(found != expected.end() ? found->second : 0, map.Take(pKey));
                if (found != expected.end())
                    expected.erase(found);
            } else if (int* pValue = map.Find(pKey)) {
                ASSERT_EQ(expected.at(pKey), *pValue);
                EXPECT_FALSE(map.Insert(pKey, value));
                *pValue = value;
                expected[pKey] = value;
            } else {
                EXPECT_TRUE(map.Insert(pKey, value));
                expected[pKey] = value;
            }
        }
        ASSERT_EQ(expected.size(), map.GetCount()) << "round " << round;
        for (const int& object : objects) {
            const auto found = expected.find(&object);
            const int* pValue = static_cast<const CPointerMap<int, int>&>(map).Find(&object);
            ASSERT_EQ(found != expected.end(), pValue != nullptr) << "round " << round;
            if (pValue != nullptr) {
                ASSERT_EQ(found->second, *pValue);
            }
        }
        std::map<const int*, int> walked;
        map.ForEach([&walked](int* pKey, int value) { walked.emplace(pKey, value); });
        ASSERT_EQ(expected, walked) << "round " << round;
    }
    CPointerMap<int, int> other;
    other.Swap(map);
    EXPECT_EQ(0u, map.GetCount());
    EXPECT_EQ(expected.size(), other.GetCount());
}
