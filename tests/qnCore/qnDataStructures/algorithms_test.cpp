/*
 * Tests three adapters that sit between a container and its user: one sorts inserted values into
 * given positions, one shows a container's values converted to another type, and one reads a row
 * through a list of input positions. Small containers defined here act as target and input, so
 * each step can be seen from outside. Iterators are created by the adapter and handed back with
 * Release(). Error texts are compared as well, since they name the position that failed.
 */
#include <qnCore/qnDataStructures/templateContainers/algorithms/algorithminsertorder.h>
#include <qnCore/qnDataStructures/templateContainers/algorithms/algorithmordertransform.h>
#include <qnCore/qnDataStructures/templateContainers/algorithms/algorithmvalueconvert.h>
#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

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
    // The returned pointer refers to the vector's own element and is good until a later insert
    // makes the vector grow.
    std::string* Insert(const std::string& element) override
    {
        m_items.push_back(element);
        return &m_items.back();
    }
    unsigned int GetCount() const override { return static_cast<unsigned int>(m_items.size()); }
    std::vector<std::string> m_items;
};

struct InsertOrderCase {
    // Entry n tells where the nth received value goes. In the cases below -1 drops the value and
    // -2 gives it a place behind the numbered ones: with {-1, -1, -2, 0, 1} the third value waits
    // until places 0 and 1 are written and then follows as the last.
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
    // No Flush() was called, so a value held back must be written by itself as soon as the places
    // before it are filled.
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
    // Inserting "c" also writes the waiting "b" behind it. Without the reserved room that second
    // insert could move the elements and leave pStored dangling.
    target.m_items.reserve(4);
    AlgorithmInsertOrder<std::string> order(target, {-1, 1, 0});
    // Null stands for two outcomes: "a" is dropped, and "b" is held back for position 1. The held
    // back count tells them apart.
    EXPECT_EQ(nullptr, order.Insert("a"));
    EXPECT_EQ(nullptr, order.Insert("b"));
    EXPECT_EQ(1u, order.GetHeldBackCount());
    // The answer is the element for "c" itself, not the "b" that was released by the same call.
    std::string* pStored = order.Insert("c");
    ASSERT_NE(nullptr, pStored);
    EXPECT_EQ("c", *pStored);
    EXPECT_EQ(0u, order.GetHeldBackCount());
}

TEST(AlgorithmInsertOrder, FlushWritesPositionsNeverReached)
{
    CCollector target;
    // No value arrives for position 0, so both wait. Flush() writes them by ascending position, 3
    // before 5, and closes the gaps.
    AlgorithmInsertOrder<std::string> order(target, {5, 3});
    order.Insert("a");
    order.Insert("b");
    EXPECT_TRUE(target.m_items.empty());
    order.Flush();
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), target.m_items);
}

// The mark in front shows that a value went through the conversion and was not merely printed.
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

    // The first walk passes the iterator to the view's own IsEnd and Next; the second, further
    // down, calls the iterator directly. Both must see the same values.
    IIterator<std::string>* pIterator = view.CreateIterator();
    std::vector<std::string> texts;
    while (!view.IsEnd(pIterator))
        texts.push_back(*view.Next(pIterator));
    pIterator->Release();
    EXPECT_EQ((std::vector<std::string>{"#4", "#-7", "#12"}), texts);

    pIterator = view.CreateIterator();
    // Passes over 4 and -7, so the next value is the last one.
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
    // The list is empty on purpose of simplicity: the type check needs no element.
    IIterator<std::string>* pIterator = view.CreateIterator();
    // Differs from the real iterator in the source type alone, long instead of int, which is
    // enough for GetAs to refuse it.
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

namespace AlgorithmsTest {

using Quenta::Containers::AlgorithmOrderTransform;
using Quenta::Containers::IColumnableContainer;

// One row of nullable texts.
class CRow : public IColumnableContainer<const wchar_t*>
{
public:
    explicit CRow(std::vector<const wchar_t*> cells) : m_cells(std::move(cells)) {}
    // Indexes without a bounds check, so the caller has to keep the position below GetCount().
    const wchar_t*& GetByPosition(unsigned int position) override { return m_cells[position]; }
    unsigned int GetCount() const override { return static_cast<unsigned int>(m_cells.size()); }

private:
    std::vector<const wchar_t*> m_cells;
};

// Narrows character by character, which is enough for the ASCII cells used here, and spells a null
// cell as NULL.
std::string Text(const wchar_t* cell)
{
    if (cell == nullptr)
        return "NULL";
    std::string text;
    for (; *cell != 0; ++cell)
        text += static_cast<char>(*cell);
    return text;
}

// Runs the call and returns the title and the message of the exception it throws. A pair of empty
// strings means that nothing was thrown.
template <class F> std::pair<std::string, std::string> Failure(F&& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        const auto* pTitle = boost::get_error_info<Quenta::errinfo_message_header>(e);
        return {pTitle != nullptr ? String::ConvertToStdString(*pTitle) : std::string(),
                String::ConvertToStdString(e.GetErrorMessage())};
    }
    return {};
}

TEST(AlgorithmOrderTransform, ReadsTheInputInTheOrderWithNullsForNoInput)
{
    const unsigned int none = AlgorithmOrderTransform<const wchar_t*>::kNoInput;
    EXPECT_EQ(0xffffffffu, none);
    // Entry n names the input cell shown at place n. Cell 2 is used twice and cell 1 not at all,
    // so the row a, null, c reads c, NULL, a, c, where the NULL comes from the missing input and
    // not from the row's own null cell.
    AlgorithmOrderTransform<const wchar_t*> order({2, none, 0, 2});
    CRow first({L"a", nullptr, L"c"});
    order.SetInput(&first);
    EXPECT_EQ(4u, order.GetCount());

    IIterator<const wchar_t*>* pIterator = order.CreateIterator();
    std::string read;
    while (!pIterator->IsEnd())
        read += Text(*pIterator->Next()) + ",";
    EXPECT_EQ("c,NULL,a,c,", read);
    // Back two and forward again; a step back past the start stops at the start.
    pIterator->Skip(-2);
    EXPECT_EQ("a", Text(*pIterator->Next()));
    pIterator->Skip(-10);
    EXPECT_EQ("c", Text(*pIterator->Next()));

    // The iterator reads the input set now: the next row through the same order.
    CRow second({L"x", L"y", L"z"});
    order.SetInput(&second);
    // After the last read the iterator stands at place 1. One step back leads to place 0, which
    // now shows cell 2 of the second row.
    pIterator->Skip(-1);
    EXPECT_EQ("z", Text(*pIterator->Next()));
    EXPECT_EQ("NULL", Text(*pIterator->Next()));
    pIterator->Release();
}

TEST(AlgorithmOrderTransform, FailsWithoutInputAndOutOfBounds)
{
    AlgorithmOrderTransform<const wchar_t*> order;
    order.AppendOrder(0);
    // An entry past the end of the input is accepted here, since the input may be set later; it
    // fails when that place is read.
    order.AppendOrder(5);
    // Place 0 is valid, so the failure comes from the missing input alone.
    auto failure = Failure([&] { order.GetByPosition(0); });
    EXPECT_EQ("Missing input data", failure.first);
    EXPECT_EQ("AlgorithmOrderTransform doesn't have entered input data.", failure.second);

    CRow row({L"a", L"b"});
    order.SetInput(&row);
    // Place 2 is past the order's own two entries, so it fails before the row is looked at.
    failure = Failure([&] { order.GetByPosition(2); });
    EXPECT_EQ("Requested item is out of AlgorithmOrderTransform bounds", failure.first);
    EXPECT_EQ("Error getting object [wchar_t const*] from position 2 because "
              "AlgorithmOrderTransform has only 2 items.",
              failure.second);
    // Place 1 exists, but it points at cell 5 of a row with two cells. The message names the input
    // position 5, not the requested place.
    failure = Failure([&] { order.GetByPosition(1); });
    EXPECT_EQ("Requested item is out of input data bounds", failure.first);
    EXPECT_EQ("Error getting object [wchar_t const*] from position 5 because input container "
              "has only 2 items.",
              failure.second);
    order.ClearOrder();
    EXPECT_EQ(0u, order.GetCount());
}

} // namespace AlgorithmsTest
