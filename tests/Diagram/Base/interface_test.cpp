/*
 * Checks the two-way link between an object and its interfaces. The object holds a pointer in a
 * slot, and the interface holds a list of owners and a primary owner. Declare fills both sides,
 * Undeclare takes the object off the owner list, and the end of either side updates the other.
 * Locals, inner scopes and unique_ptr decide which side ends first.
 */
#include "testtree.h"

#include <Diagram/Base/objectchildrenbase.h>

#include <gtest/gtest.h>

#include <memory>

using Diagram::CObject;
using Diagram::IObjectChildrenBase;
using Diagram::IObjectDiagram;

TEST(InterfaceDeclaration, DeclaringTwiceChangesNothingAndNullEmptiesTheSlot)
{
    CObject object;
    IObjectChildrenBase children;
    object.Declare<IObjectChildrenBase>(&children);
    object.Declare<IObjectChildrenBase>(&children);
    EXPECT_EQ(object.GetInterface<IObjectChildrenBase>(), &children);
    // The second Declare with the same pointer must not add a second owner entry.
    EXPECT_EQ(children.GetOwners().size(), 1u);
    EXPECT_EQ(children.GetPrimaryOwner(), &object);

    // Declaring null works on both sides: the slot is emptied and the object leaves the owner
    // list.
    object.Declare<IObjectChildrenBase>(nullptr);
    EXPECT_EQ(object.GetInterface<IObjectChildrenBase>(), nullptr);
    EXPECT_FALSE(object.HasInterface<IObjectChildrenBase>());
    EXPECT_TRUE(children.GetOwners().empty());
}

TEST(InterfaceDeclaration, PrimaryOwnerStaysAfterTheFirstOwnerUndeclares)
{
    CObject first;
    CObject second;
    IObjectChildrenBase children;
    first.Declare<IObjectChildrenBase>(&children);
    second.Declare<IObjectChildrenBase>(&children);
    first.Undeclare<IObjectChildrenBase>();
    // The primary owner is the first one declared and is not passed on to second, so it may name
    // an object that is no longer in the owner list.
    EXPECT_EQ(children.GetPrimaryOwner(), &first);
    EXPECT_FALSE(children.IsOwnedBy(&first));
    EXPECT_TRUE(children.IsOwnedBy(&second));
    // Undeclaring keeps the pointer in the slot.
    EXPECT_EQ(first.GetInterface<IObjectChildrenBase>(), &children);
}

TEST(InterfaceDeclaration, DeclaringAgainAfterUndeclareMakesTheObjectAnOwnerAgain)
{
    CObject object;
    auto children = std::make_unique<IObjectChildrenBase>();
    object.Declare<IObjectChildrenBase>(children.get());
    object.Undeclare<IObjectChildrenBase>();
    // The slot still holds this very pointer after Undeclare. A check of the slot alone would take
    // this call for a repeat and skip it, so ownership has to count too.
    object.Declare<IObjectChildrenBase>(children.get());
    EXPECT_TRUE(children->IsOwnedBy(&object));
    // Being an owner again, the object hears of the interface's end.
    children.reset();
    EXPECT_EQ(object.GetInterface<IObjectChildrenBase>(), nullptr);
}

TEST(InterfaceDeclaration, SwappingAnInterfaceLeavesTheOldOne)
{
    CObject object;
    IObjectChildrenBase a;
    IObjectChildrenBase b;
    object.Declare<IObjectChildrenBase>(&a);
    object.Declare<IObjectChildrenBase>(&b);
    // Without leaving the old list, the object would still be told of the end of a, although its
    // slot now holds b.
    EXPECT_TRUE(a.GetOwners().empty());
    EXPECT_TRUE(b.IsOwnedBy(&object));
}

TEST(InterfaceDeclaration, DestroyedInterfaceEmptiesEverySlotThatHeldIt)
{
    CObject first;
    CObject second;
    auto children = std::make_unique<IObjectChildrenBase>();
    first.Declare<IObjectChildrenBase>(children.get());
    second.Declare<IObjectChildrenBase>(children.get());
    // Both owners must be told, not just the primary one; otherwise second would keep a pointer to
    // freed memory.
    children.reset();
    EXPECT_EQ(first.GetInterface<IObjectChildrenBase>(), nullptr);
    EXPECT_EQ(second.GetInterface<IObjectChildrenBase>(), nullptr);
}

TEST(InterfaceDeclaration, DestroyedObjectLeavesTheOwnersOfItsInterfaces)
{
    // Declared outside the inner scope so that the interface outlives the object and its owner
    // list can still be read.
    IObjectChildrenBase children;
    {
        CObject object;
        object.Declare<IObjectChildrenBase>(&children);
    }
    EXPECT_TRUE(children.GetOwners().empty());
}

TEST(InterfaceDeclaration, EmptySlotAnswersNullEvenWhenTheClassDerivesFromTheInterface)
{
    CObject object;
    // A new object already has itself in this slot, without any Declare by the test.
    EXPECT_EQ(object.GetInterface<IObjectDiagram>(), static_cast<IObjectDiagram*>(&object));
    object.Declare<IObjectDiagram>(nullptr);
    // The slot decides for a declared interface type; there is no fallback to a cast, which would
    // have found the base class.
    EXPECT_EQ(object.GetInterface<IObjectDiagram>(), nullptr);
}

TEST(InterfaceDeclaration, OtherTypesAreFoundByRunTimeCast)
{
    DiagramTest::CNode node("n");
    DiagramTest::CLeaf leaf;
    EXPECT_EQ(node.GetInterface<CObject>(), static_cast<CObject*>(&node));
    // The lookup starts from a CObject reference, so the node type is known only at run time; the
    // same call on a leaf gives null.
    EXPECT_EQ(static_cast<CObject&>(node).GetInterface<DiagramTest::CNode>(), &node);
    EXPECT_EQ(static_cast<CObject&>(leaf).GetInterface<DiagramTest::CNode>(), nullptr);
    // A container declares the shared children interface in its owner's slot.
    EXPECT_EQ(node.GetInterface<IObjectChildrenBase>(), static_cast<IObjectChildrenBase*>(&node));
}
