/*
 * Checks that a list holder owns its elements and shows when it copies them and when it takes them
 * over. Item marks a copy in its text and counts live instances, so the expected texts reveal
 * unwanted copies, and a count of zero after each scope shows that nothing leaked.
 */
#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ListHolderTest {

struct Item
{
    explicit Item(std::string t) : text(std::move(t)) { ++alive; }
    // Each copy adds an apostrophe: b becomes b', and a copy of that would be b''.
    Item(const Item& other) : text(other.text + "'") { ++alive; }
    virtual ~Item() { --alive; }
    virtual Item* Duplicate() const { return new Item(*this); }
    std::string text;
    static int alive;
};
int Item::alive = 0;

typedef Quenta::Containers::ListHolder<Item, Quenta::Containers::DuplicateAllocator> List;

std::vector<std::string> Texts(const List& list)
{
    std::vector<std::string> texts;
    for (const Item* pItem : list)
        texts.push_back(pItem->text);
    return texts;
}

TEST(ListHolder, PositionalInsertEraseAndDetach)
{
    {
        List list;
        Item& a = list.AddNew<Item>("a");
        list.AddNew<Item>("c");
        EXPECT_EQ("a", a.text); // taken over, not copied
        Item b("b");
        // Insert puts a duplicate before the given position, so the list gets b' and the local b
        // stays with the test.
        auto itB = list.Insert(std::next(list.begin()), b);
        EXPECT_EQ((std::vector<std::string>{"a", "b'", "c"}), Texts(list));
        EXPECT_NE(&b, *itB);

        auto next = list.Erase(list.begin());
        // Erase returns the position after the removed element; the iterator from the insertion is
        // still valid.
        EXPECT_EQ(itB, next);
        EXPECT_EQ((std::vector<std::string>{"b'", "c"}), Texts(list));

        List::iterator afterDetached;
        // Detach gives the element to the caller without deleting it, and the second argument
        // receives the position that follows.
        Item* pDetached = list.Detach(list.begin(), &afterDetached);
        EXPECT_EQ("b'", pDetached->text);
        EXPECT_EQ("c", (*afterDetached)->text);
        // Adopt takes the same object back without copying, so the text is still b' and the list
        // frees it again.
        list.Adopt(list.end(), pDetached);
        EXPECT_EQ((std::vector<std::string>{"c", "b'"}), Texts(list));
        EXPECT_EQ(3, Item::alive); // b on the stack, c and b' in the list
    }
    EXPECT_EQ(0, Item::alive);
}

// Taking over moves the elements themselves, in order, and leaves the source empty; each
// element is freed once, by its new holder.
TEST(ListHolder, TakeAllMovesElementsWithoutCopies)
{
    {
        List list;
        list.AddNew<Item>("a");
        List other;
        const Item& b = other.AddNew<Item>("b");
        other.AddNew<Item>("c");
        list.TakeAll(other);
        EXPECT_TRUE(other.IsEmpty());
        EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Texts(list));
        // The address is unchanged, so the element itself has moved.
        EXPECT_EQ(&b, *std::next(list.begin()));
        // Taking from itself must leave the list as it is; the next line then moves all three into
        // the emptied one.
        list.TakeAll(list);
        other.TakeAll(list);
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Texts(other));
        EXPECT_EQ(3, Item::alive);
    }
    EXPECT_EQ(0, Item::alive);
}

} // namespace ListHolderTest
