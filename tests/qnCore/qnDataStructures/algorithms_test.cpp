#include <qnCore/qnDataStructures/templateContainers/algorithms/algorithminsertorder.h>
#include <qnCore/qnDataStructures/templateContainers/algorithms/algorithmvalueconvert.h>
#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace AlgorithmsTest {

using Quenta::Containers::AlgorithmInsertOrder;
using Quenta::Containers::AlgorithmValueConvert;
using Quenta::Containers::IInsertable;
using Quenta::Containers::IIterator;

// Collects what it is given.
class CCollector : public IInsertable<std::string>
{
public:
    std::string* Insert(const std::string& element) override
    {
        m_items.push_back(element);
        return &m_items.back();
    }
    unsigned int GetCount() const override { return static_cast<unsigned int>(m_items.size()); }
    std::vector<std::string> m_items;
};

struct InsertOrderCase {
    std::vector<long> positions;
    std::vector<std::string> received;
    std::vector<std::string> written;
};

class AlgorithmInsertOrderCases : public ::testing::TestWithParam<InsertOrderCase>
{
};

TEST_P(AlgorithmInsertOrderCases, WritesInPositionOrder)
{
    CCollector target;
    AlgorithmInsertOrder<std::string> order(target, GetParam().positions);
    for (const std::string& value : GetParam().received)
        order.Insert(value);
    EXPECT_EQ(GetParam().written, target.m_items);
    EXPECT_EQ(target.GetCount(), order.GetCount());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AlgorithmInsertOrderCases,
    ::testing::Values(
        // a dropped, b held back for position 1, c written at 0, then b.
        InsertOrderCase{{-1, -2, 0}, {"a", "b", "c"}, {"c", "b"}},
        InsertOrderCase{{}, {"a", "b", "c"}, {"a", "b", "c"}},
        // Values past the vector are written as they come.
        InsertOrderCase{{-2}, {"a", "b"}, {"a", "b"}},
        // Key values dropped, foreign-key values land in the key columns' places.
        InsertOrderCase{{-1, -1, -2, 0, 1}, {"k1", "k2", "w", "f1", "f2"}, {"f1", "f2", "w"}},
        InsertOrderCase{{2, 1, 0}, {"a", "b", "c"}, {"c", "b", "a"}}));

TEST(AlgorithmInsertOrder, AnswersStoredElementOrNull)
{
    CCollector target;
    target.m_items.reserve(4);
    AlgorithmInsertOrder<std::string> order(target, {-1, 1, 0});
    EXPECT_EQ(nullptr, order.Insert("a"));
    EXPECT_EQ(nullptr, order.Insert("b"));
    EXPECT_EQ(1u, order.GetHeldBackCount());
    std::string* pStored = order.Insert("c");
    ASSERT_NE(nullptr, pStored);
    EXPECT_EQ("c", *pStored);
    EXPECT_EQ(0u, order.GetHeldBackCount());
}

TEST(AlgorithmInsertOrder, FlushWritesPositionsNeverReached)
{
    CCollector target;
    AlgorithmInsertOrder<std::string> order(target, {5, 3});
    order.Insert("a");
    order.Insert("b");
    EXPECT_TRUE(target.m_items.empty());
    order.Flush();
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), target.m_items);
}

struct IntToText {
    std::string operator()(const int& value) const { return "#" + std::to_string(value); }
};

typedef Quenta::Containers::ListHolder<int, Quenta::Containers::StaticAllocator> IntList;
typedef AlgorithmValueConvert<int, std::string, IntToText> IntsAsTexts;

TEST(AlgorithmValueConvert, WalksTheSourceConverted)
{
    IntList ints;
    ints.Insert(4);
    ints.Insert(-7);
    ints.Insert(12);
    IntsAsTexts view(ints);

    IIterator<std::string>* pIterator = view.CreateIterator();
    std::vector<std::string> texts;
    while (!view.IsEnd(pIterator))
        texts.push_back(*view.Next(pIterator));
    pIterator->Release();
    EXPECT_EQ((std::vector<std::string>{"#4", "#-7", "#12"}), texts);

    pIterator = view.CreateIterator();
    view.Skip(pIterator, 2);
    ASSERT_FALSE(pIterator->IsEnd());
    EXPECT_EQ("#12", *pIterator->Next());
    EXPECT_TRUE(pIterator->IsEnd());
    pIterator->Release();
}

TEST(AlgorithmValueConvert, RefusesAnotherIteratorType)
{
    IntList ints;
    IntsAsTexts view(ints);
    IIterator<std::string>* pIterator = view.CreateIterator();
    typedef Quenta::Containers::AlgorithmValueConvertIterator<long, std::string, IntToText> Other;
    try {
        pIterator->GetAs<Other>();
        ADD_FAILURE() << "no throw";
    } catch (const Quenta::exception& e) {
        const auto* pTitle = boost::get_error_info<Quenta::errinfo_message_header>(e);
        ASSERT_NE(nullptr, pTitle);
        EXPECT_EQ("Unknown type", String::ConvertToStdString(*pTitle));
        const std::string detail = String::ConvertToStdString(e.GetErrorMessage());
        EXPECT_NE(std::string::npos, detail.find("isn't inherited from")) << detail;
    }
    pIterator->Release();
}

} // namespace AlgorithmsTest
