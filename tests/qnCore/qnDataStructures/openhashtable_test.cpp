#include <qnCore/qnDataStructures/openhashtable.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

using Quenta::Containers::COpenHashTable;

namespace
{

// A key, its value and the hash it was filed under, which the case chooses.
struct stOpenHashSlot {
    int key;
    int value;
    std::uint64_t hash;
};

struct stOpenHashSlotBase {
    static stOpenHashSlot EmptySlot() { return stOpenHashSlot{-1, 0, 0}; }
    static bool IsEmpty(const stOpenHashSlot& slot) { return slot.key < 0; }
    static std::uint64_t Hash(const stOpenHashSlot& slot) { return slot.hash; }
};

// As the ORM identity map fills its tables.
struct stLowBitsThreeQuarters : stOpenHashSlotBase {
    static constexpr size_t kMinSize = 16;
    static constexpr size_t kLoadNumerator = 3;
    static constexpr size_t kLoadDenominator = 4;
    static constexpr bool kHomeFromHighBits = false;
};

// As the graph memory manager fills its records.
struct stHighBitsHalf : stOpenHashSlotBase {
    static constexpr size_t kMinSize = 64;
    static constexpr size_t kLoadNumerator = 1;
    static constexpr size_t kLoadDenominator = 2;
    static constexpr bool kHomeFromHighBits = true;
};

std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return x;
}

struct stHashCase {
    const char* name;
    std::function<std::uint64_t(int)> hash;
};

// Every hash that is all ones starts its probe at the last position, of any size and from either
// end of the hash: its run wraps round to the front, among the others.
const std::vector<stHashCase>& HashCases()
{
    static const std::vector<stHashCase> cases = {
        {"scrambled", [](int key) { return Mix(static_cast<std::uint64_t>(key) + 1); }},
        {"runs of four sharing a home",
         [](int key) { return Mix(static_cast<std::uint64_t>(key / 4) + 1); }},
        {"one in eight at the last position",
         [](int key) {
             return key % 8 == 0 ? ~std::uint64_t{0} : Mix(static_cast<std::uint64_t>(key) + 1);
         }},
    };
    return cases;
}

template <class Traits> class CKeyTable
{
public:
    explicit CKeyTable(std::function<std::uint64_t(int)> hash) : m_hash(std::move(hash)) {}

    COpenHashTable<stOpenHashSlot, Traits>& Table() { return m_table; }

    size_t Position(int key) const
    {
        return m_table.Probe(m_hash(key),
                             [key](const stOpenHashSlot& slot) { return slot.key == key; });
    }

    const stOpenHashSlot* Find(int key) const
    {
        const stOpenHashSlot& slot = m_table.At(Position(key));
        return Traits::IsEmpty(slot) ? nullptr : &slot;
    }

    bool Insert(int key, int value)
    {
        m_table.MakeRoom();
        const size_t position = Position(key);
        if (!Traits::IsEmpty(m_table.At(position)))
            return false;
        m_table.Fill(position, stOpenHashSlot{key, value, m_hash(key)});
        return true;
    }

    bool Erase(int key)
    {
        const size_t position = Position(key);
        if (Traits::IsEmpty(m_table.At(position)))
            return false;
        m_table.Erase(position);
        return true;
    }

private:
    std::function<std::uint64_t(int)> m_hash;
    COpenHashTable<stOpenHashSlot, Traits> m_table;
};

template <class Traits> void ExpectSameAs(CKeyTable<Traits>& table, const std::map<int, int>& model)
{
    ASSERT_EQ(model.size(), table.Table().GetCount());
    for (const auto& entry : model) {
        const stOpenHashSlot* pSlot = table.Find(entry.first);
        ASSERT_NE(nullptr, pSlot) << "key " << entry.first;
        EXPECT_EQ(entry.second, pSlot->value) << "key " << entry.first;
    }
    std::map<int, int> walked;
    table.Table().ForEach([&walked](const stOpenHashSlot& slot) {
        EXPECT_TRUE(walked.emplace(slot.key, slot.value).second) << "key " << slot.key;
    });
    EXPECT_EQ(model, walked);
}

// Grows to several hundred keys and shrinks back to none in random order; after each erase every
// key left is still found, which a backward shift that skipped or misplaced a slot breaks.
template <class Traits> void ChurnAgainstAMap(const stHashCase& hashCase)
{
    SCOPED_TRACE(hashCase.name);
    CKeyTable<Traits> table(hashCase.hash);
    std::map<int, int> model;
    std::mt19937 random(20260311);
    const int kKeys = 1200;
    const int kSteps = 3000;
    for (int step = 0; step < 2 * kSteps; ++step) {
        const bool bGrowing = step < kSteps;
        const int key = static_cast<int>(random() % kKeys);
        if (random() % 4 == 0 ? !bGrowing : bGrowing) {
            const bool bNew = model.emplace(key, step).second;
            ASSERT_EQ(bNew, table.Insert(key, step)) << "step " << step;
        } else {
            const bool bFiled = model.erase(key) != 0;
            ASSERT_EQ(bFiled, table.Erase(key)) << "step " << step;
            EXPECT_EQ(nullptr, table.Find(key)) << "step " << step;
            if (bFiled && model.size() < 300)
                ExpectSameAs(table, model);
        }
        if (step % 500 == 0)
            ExpectSameAs(table, model);
    }
    for (auto it = model.begin(); it != model.end();) {
        ASSERT_TRUE(table.Erase(it->first));
        it = model.erase(it);
    }
    ExpectSameAs(table, model);
}

TEST(COpenHashTable, AnswersAsAMapThroughGrowthWrapAroundAndErasing)
{
    for (const stHashCase& hashCase : HashCases()) {
        ChurnAgainstAMap<stLowBitsThreeQuarters>(hashCase);
        ChurnAgainstAMap<stHighBitsHalf>(hashCase);
    }
}

// Room for more than the address space fails: the table, and a position probed before, stay.
template <class Traits> void ExpectFailedGrowthChangesNothing(const stHashCase& hashCase)
{
    SCOPED_TRACE(hashCase.name);
    CKeyTable<Traits> table(hashCase.hash);
    for (int key = 0; key < 40; ++key)
        ASSERT_TRUE(table.Insert(key, key));
    table.Table().MakeRoom();
    const size_t position = table.Position(1000);
    std::vector<int> before;
    for (size_t i = 0; i < table.Table().GetSize(); ++i)
        before.push_back(table.Table().At(i).key);

    const size_t kTooMany = size_t{1} << 44;
    EXPECT_THROW(table.Table().MakeRoom(kTooMany), std::bad_alloc);
    EXPECT_THROW(table.Table().Reserve(kTooMany), std::bad_alloc);

    std::vector<int> after;
    for (size_t i = 0; i < table.Table().GetSize(); ++i)
        after.push_back(table.Table().At(i).key);
    EXPECT_EQ(before, after);
    table.Table().Fill(position, stOpenHashSlot{1000, 1000, hashCase.hash(1000)});
    std::map<int, int> model;
    for (int key = 0; key < 40; ++key)
        model[key] = key;
    model[1000] = 1000;
    ExpectSameAs(table, model);
}

TEST(COpenHashTable, AFailedGrowthChangesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer ends the process on an allocation past its limit, where new would throw.
    GTEST_SKIP() << "no failing allocation under AddressSanitizer";
#endif
    for (const stHashCase& hashCase : HashCases()) {
        ExpectFailedGrowthChangesNothing<stLowBitsThreeQuarters>(hashCase);
        ExpectFailedGrowthChangesNothing<stHighBitsHalf>(hashCase);
    }
}

} // namespace
