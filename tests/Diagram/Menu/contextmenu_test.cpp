/*
 * Builds small menu trees and checks how items join, sort, filter and copy, and how the menus of
 * objects borrow from one another. Raw items go straight into a menu and the tests do not delete
 * them; AddOrMerge answers the item that stands in the menu afterwards, so callers go on with that
 * pointer. A collected object menu puts the lenders' filtered items before the object's own.
 * Clearing a menu must also empty its group, order and merge indexes, since the same menu can be
 * filled again.
 */
#include "../Base/testtree.h"

#include <Diagram/Base/callablefunction.h>
#include <Diagram/Base/memberfunction.h>
#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Menu/contextmenu.h>
#include <Diagram/Menu/contextmenuitem.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using Diagram::CContextMenu;
using Diagram::CContextMenuItem;
using Diagram::CObject;
using Diagram::IObjectContextMenu;

namespace
{

// A merge id of 0 keeps the item apart from the others, and an order of 0 leaves the choice of the
// key to the menu.
CContextMenuItem* Item(int32_t group, int32_t flags, const char* caption, int32_t mergeId = 0,
                       int32_t order = 0)
{
    auto* item = new CContextMenuItem;
    item->SetGroup(group);
    item->SetFlags(flags);
    item->SetCaption(caption);
    item->SetMergeId(mergeId);
    item->SetOrder(order);
    return item;
}

// Direct children in the order of the menu; submenus are not walked.
std::vector<QString> Captions(const CContextMenuItem& menu)
{
    std::vector<QString> out;
    for (CContextMenuItem* c : menu.GetChildren())
        out.push_back(c->GetCaption());
    return out;
}

} // namespace

TEST(CContextMenuItem, EqualNonZeroMergeIdsJoinTheirTargets)
{
    CObject a, b, c;
    CContextMenu menu;
    CContextMenuItem* first = Item(0, 1, "Edit", 7);
    first->AddTarget(&a);
    CContextMenuItem* second = Item(0, 1, "Edit", 7);
    second->AddTarget(&b);
    second->AddTarget(&c);
    menu.AddItem(first);
    // The earlier item stays and takes over the targets, so the answer is first and not the
    // pointer passed in.
    EXPECT_EQ(menu.AddOrMerge(second, true), first);
    ASSERT_EQ(menu.GetChildren().size(), 1u);
    // The joined targets go behind those already there, in their own order.
    EXPECT_EQ(first->GetTargets(), (std::vector<CObject*>{&a, &b, &c}));

    // Equal captions do not join items whose merge id is 0: one merged item and these two make
    // three.
    menu.AddItem(Item(0, 1, "Same"));
    menu.AddItem(Item(0, 1, "Same"));
    EXPECT_EQ(menu.GetChildren().size(), 3u);
}

TEST(CContextMenuItem, OrderKeysContinueAfterTheHighestOrder)
{
    CContextMenu menu;
    std::vector<CContextMenuItem*> items;
    // An order of 0 takes the highest key so far plus one. The first three get 1, 2 and 3, the
    // explicit 10 is kept, and the last one gets 11, not 4.
    for (int32_t order : {0, 0, 0, 10, 0})
        items.push_back(menu.AddOrMerge(Item(1, 1, "x", 0, order), true));
    std::vector<int32_t> keys;
    for (CContextMenuItem* i : items)
        keys.push_back(menu.GetOrderKeyOf(i));
    EXPECT_EQ(keys, (std::vector<int32_t>{1, 2, 3, 10, 11}));
    std::vector<CContextMenuItem*> group;
    menu.GetGroupItems(group, 1);
    EXPECT_EQ(group, items);
    // Emptied first, so that the check below speaks for group 2 alone.
    group.clear();
    menu.GetGroupItems(group, 2);
    EXPECT_TRUE(group.empty());
}

TEST(CContextMenuItem, EqualOrdersKeepCreationOrder)
{
    CContextMenu menu;
    CContextMenuItem* a = menu.AddOrMerge(Item(1, 1, "a", 0, 5), true);
    // Both share order 5, so the one added first has to come first.
    CContextMenuItem* b = menu.AddOrMerge(Item(1, 1, "b", 0, 5), true);
    std::vector<CContextMenuItem*> group;
    menu.GetGroupItems(group, 1);
    EXPECT_EQ(group, (std::vector<CContextMenuItem*>{a, b}));
}

TEST(CContextMenuItem, FilteredCopiesByModeAndMask)
{
    CContextMenu source;
    // Bit 0x1 admits an item to mode 0 and bit 0x2 to mode 1, so 0x3 admits it to both. The last
    // argument of AddFilteredCopies is a mask that drops items having one of its bits, which is
    // how 0x20 removes the third item.
    source.AddItem(Item(0, 0x1, "mode0"));
    source.AddItem(Item(0, 0x2, "mode1"));
    source.AddItem(Item(0, 0x3 | 0x20, "both-private"));
    CContextMenu mode1;
    mode1.AddFilteredCopies(source, 1, 0);
    EXPECT_EQ(Captions(mode1), (std::vector<QString>{"mode1", "both-private"}));
    CContextMenu masked;
    masked.AddFilteredCopies(source, 1, 0x20);
    EXPECT_EQ(Captions(masked), (std::vector<QString>{"mode1"}));
    CContextMenu any;
    // Mode 5 is not read as bit 5, or just the item with 0x20 would pass; all three come through.
    any.AddFilteredCopies(source, 5, 0);
    EXPECT_EQ(any.GetChildren().size(), 3u);
}

TEST(CContextMenuItem, ClonesMergeItemByItemAndShareTheCallables)
{
    int runs = 0;
    CContextMenu menu;
    CContextMenuItem* parent = Item(0, 1, "Parent", 3);
    parent->AddItem(Item(0, 1, "Child", 4));
    // The callable writes to a local declared before the menu, so the reference holds as long as
    // the menu can invoke it.
    parent->SetActions(new Function::CCallable<void>([&] { ++runs; }), nullptr, nullptr);
    menu.AddItem(parent);

    CContextMenu merged;
    merged.AddOrMerge(menu.GetChildren().front()->Clone(), true);
    // Both clones carry merge id 3 and become one item. Their children are merged in turn by id 4,
    // which leaves one child and not two.
    merged.AddOrMerge(menu.GetChildren().front()->Clone(), true);
    ASSERT_EQ(merged.GetChildren().size(), 1u);
    CContextMenuItem* copy = merged.GetChildren().front();
    EXPECT_FALSE(copy->OwnsCallables());
    EXPECT_EQ(copy->GetAction(), parent->GetAction());
    EXPECT_EQ(copy->GetChildren().size(), 1u);
    EXPECT_EQ(copy->GetChildren().front()->GetMergeId(), 4);

    // The copies go while the parent lives on. They share its callable without owning it, so the
    // callable must still run afterwards.
    merged.Clear();
    ASSERT_NE(parent->GetAction(), nullptr);
    parent->GetAction()->Invoke();
    EXPECT_EQ(runs, 1);
}

TEST(CContextMenuItem, AlternativeCaptionOnlyWhenAskedAndSet)
{
    CContextMenuItem item;
    item.SetCaption("Delete");
    // Without an alternative the normal caption is the fallback.
    EXPECT_EQ(item.GetCaption(true), "Delete");
    item.SetAlternativeCaption("Delete all");
    EXPECT_EQ(item.GetCaption(true), "Delete all");
    EXPECT_EQ(item.GetCaption(false), "Delete");
}

TEST(IObjectContextMenu, ItemsTargetTheirObjectAndBorrowedMenusAreFiltered)
{
    CObject table, line;
    IObjectContextMenu tableMenu(&table);
    IObjectContextMenu lineMenu(&line);
    tableMenu.AddNewItem(2, 0x25, "AssociationEdit", QString(), 0, 0);
    // Both table items contain 0x20 (0x25 is 0x20, 0x4 and 0x1), which keeps them out of a
    // borrower's menu but not out of their own.
    tableMenu.AddNewItem(0, 0x21, nullptr, "Table only");
    lineMenu.AddNewItem(0, 0x2, nullptr, "Line, mode 1 only");
    lineMenu.AddNewItem(0, 0x1, nullptr, "Line");

    // Without borrowed menus the own menu comes back unchanged.
    EXPECT_EQ(&lineMenu.GetContextMenu(), &lineMenu.GetOwnMenu());
    EXPECT_EQ(lineMenu.GetContextMenu().GetChildren().size(), 2u);
    EXPECT_EQ(tableMenu.GetOwnMenu().GetChildren().front()->GetTargets(),
              (std::vector<CObject*>{&table}));

    lineMenu.BorrowMenu(&tableMenu);
    // A null lender is accepted and adds nothing.
    lineMenu.BorrowMenu(nullptr);
    CContextMenu& collected = lineMenu.GetContextMenu();
    EXPECT_NE(&collected, &lineMenu.GetOwnMenu());
    std::vector<QString> captions = Captions(collected);
    // With a lender present the own items are filtered as well: the one with 0x2 alone, still
    // counted above, drops out.
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Line");
    // The lender still shows its own items.
    EXPECT_EQ(tableMenu.GetContextMenu().GetChildren().size(), 2u);
    EXPECT_EQ(&lineMenu.GetContextMenu(), &collected);

    // A lender item without 0x20 comes through, with the lender as its target.
    tableMenu.AddNewItem(0, 0x1, nullptr, "Rename");
    // Collecting again fills the same menu object anew, so the earlier reference shows the new
    // content.
    CContextMenu& again = lineMenu.GetContextMenu();
    EXPECT_EQ(&again, &collected);
    captions = Captions(again);
    EXPECT_EQ(captions, (std::vector<QString>{"Rename", "Line"}));
    EXPECT_EQ(again.GetChildren().front()->GetTargets(), (std::vector<CObject*>{&table}));
}

TEST(IObjectContextMenu, MutualBorrowingEnds)
{
    CObject a, b;
    IObjectContextMenu ma(&a), mb(&b);
    ma.AddNewItem(0, 0x1, nullptr, "A");
    mb.AddNewItem(0, 0x1, nullptr, "B");
    // Collecting for a asks b, which asks a again; that inner request gets a's own menu instead of
    // recursing. So b yields A and B, and a adds its own A behind them.
    ma.BorrowMenu(&mb);
    mb.BorrowMenu(&ma);
    // b's menu, collected while a's is being collected, sees a's own items.
    EXPECT_EQ(Captions(ma.GetContextMenu()), (std::vector<QString>{"A", "B", "A"}));
}

// The indexes of an item's children exist only from its first child on: a leaf answers no
// groups and no order keys, and a cleared menu merges, groups and orders its new items as a
// fresh one does.
TEST(CContextMenuItem, LeavesHaveNoGroupsAndClearedMenusIndexAnew)
{
    CContextMenuItem leaf;
    EXPECT_TRUE(leaf.GetGroups().empty());
    std::vector<CContextMenuItem*> items;
    leaf.GetGroupItems(items, 0);
    EXPECT_TRUE(items.empty());
    // Real keys start at 1, so 0 can tell that the item is not among the children.
    EXPECT_EQ(leaf.GetOrderKeyOf(&leaf), 0);
    std::unique_ptr<CContextMenuItem> copy(leaf.Clone());
    EXPECT_TRUE(copy->GetChildren().empty());

    CObject a, b;
    CContextMenu menu;
    // The second round meets a cleared menu; leftovers in an index would change the keys or merge
    // into an item that is gone.
    for (int round = 0; round < 2; ++round) {
        CContextMenuItem* edit = Item(2, 1, "Edit", 7);
        edit->AddTarget(&a);
        menu.AddItem(edit);
        CContextMenuItem* again = Item(2, 1, "Edit", 7);
        again->AddTarget(&b);
        EXPECT_EQ(menu.AddOrMerge(again, true), edit);
        menu.AddItem(Item(4, 1, "Copy"));
        CContextMenuItem* locate = Item(1, 1, "Locate");
        menu.AddItem(locate);
        EXPECT_EQ(Captions(menu), (std::vector<QString>{"Edit", "Copy", "Locate"}));
        EXPECT_EQ(menu.GetGroups(), (std::set<int32_t>{1, 2, 4}));
        // Keys run across groups: Edit has 1, Copy 2 and Locate 3. The merged second Edit used up
        // no key.
        EXPECT_EQ(menu.GetOrderKeyOf(locate), 3);
        EXPECT_EQ(edit->GetTargets(), (std::vector<CObject*>{&a, &b}));
        items.clear();
        menu.GetGroupItems(items, 2);
        EXPECT_EQ(items, std::vector<CContextMenuItem*>{edit});
        menu.Clear();
        EXPECT_TRUE(menu.GetChildren().empty());
        EXPECT_TRUE(menu.GetGroups().empty());
    }
}
