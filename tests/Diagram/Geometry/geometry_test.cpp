/*
 * Checks the arithmetic of the geometry values and when they notify their subscribers. The
 * notification tests mostly bring a value to a starting state, attach a Counter and compare its
 * calls after each step. Those counts add up within a test, so a step put in the middle shifts the
 * numbers expected after it. Coordinates are compared exactly, which holds because the inputs are
 * whole numbers or halves.
 */
#include <Diagram/Base/callablefunction.h>
#include <Diagram/Base/memberfunction.h>
#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Geometry/size.h>
#include <Diagram/Geometry/sizequarto.h>

#include "../geometryprinters.h"

#include <gtest/gtest.h>

#include <memory>

using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::CSize;
using Diagram::CSizeQuarto;

namespace {

// Counts the notifications of one value.
struct Counter {
    int calls = 0;
    // The lambda captures this and the notifier gets the callback's address, so a Counter must
    // stay where it was built.
    Function::CCallable<void> callback{[this] { ++calls; }};
    explicit Counter(INotifier& n) { n.AddSubscriber(&callback); }
};

// Takes four edges, not a width and height. A failure is reported at the lines in here, not at the
// caller's.
void ExpectRect(const CRectangle& r, double l, double t, double ri, double b)
{
    EXPECT_EQ(r.GetLeft(), l);
    EXPECT_EQ(r.GetTop(), t);
    EXPECT_EQ(r.GetRight(), ri);
    EXPECT_EQ(r.GetBottom(), b);
}

} // namespace

TEST(CPosition, UndefinedIsNeutralInSumAndDifference)
{
    const CPosition p(3, 4);
    EXPECT_EQ(p + CPosition::Undefined, p);
    EXPECT_EQ(CPosition::Undefined + p, p);
    // Undefined counts as zero in a sum, but here the result is p itself and not its negative.
    EXPECT_EQ(CPosition::Undefined - p, p);
    EXPECT_EQ(p - CPosition::Undefined, p);
    EXPECT_EQ(p - CPosition(1, 1), CPosition(2, 3));
    EXPECT_TRUE(CPosition().IsUndefined());
    EXPECT_EQ(p + CSize(1, 2), CPosition(4, 6));
}

TEST(CPosition, NotifiesOnlyOnARealChange)
{
    CPosition p(1, 2);
    Counter c(p);
    p.Set(1, 2);
    p.Offset(0, 0);
    p.SetX(1);
    p = CPosition(1, 2);
    EXPECT_EQ(c.calls, 0);
    p.Set(2, 3);
    EXPECT_EQ(c.calls, 1);
    p += CPosition(1, 0);
    EXPECT_EQ(c.calls, 2);
    // The negated zero compares equal to the old value, yet one call is expected: Negate does not
    // follow the rule above.
    CPosition zero(0, 0);
    Counter z(zero);
    zero.Negate();
    EXPECT_EQ(z.calls, 1);
    // Copies start without subscribers.
    CPosition copy(p);
    EXPECT_EQ(copy.GetSubscriberCount(), 0u);
}

TEST(INotifier, SubscriberRemovedDuringAPassIsNotCalled)
{
    CPosition p(0, 0);
    int second = 0;
    std::unique_ptr<Function::CCallable<void>> later;
    // Captures later by reference because it is still null here and is read only when the callback
    // runs. Being subscribed first, this callback removes the other before its turn in the same
    // pass.
    Function::CCallable<void> first([&] { p.RemoveSubscriber(later.get()); });
    later = std::make_unique<Function::CCallable<void>>([&] { ++second; });
    p.AddSubscriber(&first);
    p.AddSubscriber(later.get());
    p.Set(1, 1);
    EXPECT_EQ(second, 0);
}

TEST(INotifier, ValuesWithoutSubscribersHoldNoRoomForThem)
{
    // Routes hold millions of points: a point is its coordinates and two pointers.
    EXPECT_LE(sizeof(CPosition), 2 * sizeof(double) + 2 * sizeof(void*));
    CPosition p(0, 0);
    EXPECT_FALSE(p.HasSubscriber(nullptr));
    int calls = 0;
    Function::CCallable<void> callback([&] { ++calls; });
    EXPECT_FALSE(p.HasSubscriber(&callback));
    p.RemoveSubscriber(&callback);
    p.Set(1, 1);
    p.AddSubscriber(&callback);
    // Adding the same callback again has no effect, so the next change calls it once, not twice.
    p.AddSubscriber(&callback);
    EXPECT_EQ(p.GetSubscriberCount(), 1u);
    p.Set(2, 2);
    EXPECT_EQ(calls, 1);
    p.RemoveSubscriber(&callback);
    EXPECT_EQ(p.GetSubscriberCount(), 0u);
    p.Set(3, 3);
    EXPECT_EQ(calls, 1);
    // Assigned, a value keeps its own subscribers and takes none.
    p.AddSubscriber(&callback);
    CPosition other(5, 5);
    other = p;
    EXPECT_EQ(other.GetSubscriberCount(), 0u);
    // Goes from (3, 3) to (7, 7), so the subscriber that p kept is called a second time.
    p = CPosition(7, 7);
    EXPECT_EQ(p.GetSubscriberCount(), 1u);
    EXPECT_EQ(calls, 2);
}

TEST(CSize, FitAspectAndMaximize)
{
    bool widthLimited = false;
    // The aspect is 200:100, so the full width of 100 is used and the height becomes 100 * 100 /
    // 200 = 50.
    const CSize fit = CSize::FitAspect(CSize(100, 100), CSize(200, 100), &widthLimited);
    EXPECT_EQ(fit, CSize(100, 50));
    EXPECT_TRUE(widthLimited);
    EXPECT_EQ(CSize::FitAspect(CSize(100, 100), CSize(50, 100), &widthLimited), CSize(50, 100));
    EXPECT_FALSE(widthLimited);
    CSize s(10, 20);
    Counter c(s);
    s.Maximize(CSize(5, 5));
    EXPECT_EQ(c.calls, 0);
    s.Maximize(CSize(30, 5));
    EXPECT_EQ(s, CSize(30, 20));
    EXPECT_EQ(c.calls, 1);
}

TEST(CRectangle, ConstructionNormalises)
{
    ExpectRect(CRectangle(10, 20, 0, 5), 0, 5, 10, 20);
    // The corners are put in order first, giving 0, 0, 10, 10, and then each side moves out by 5.
    ExpectRect(CRectangle(CPosition(10, 0), CPosition(0, 10), 5), -5, -5, 15, 15);
    ExpectRect(CRectangle(CPosition(1, 2), CSize(3, 4)), 1, 2, 4, 6);
    EXPECT_TRUE(CRectangle().IsUndefined());
    EXPECT_EQ(CRectangle(0, 0, 10, 20).GetCenter(), CPosition(5, 10));
}

TEST(CRectangle, UnionAndIntersectionWithTheConstants)
{
    const CRectangle r(0, 0, 10, 10);
    // Undefined adds nothing to a union, while Unlimited swallows whatever it is joined with, in
    // either order.
    CRectangle u = CRectangle::Undefined;
    u.Include(r);
    EXPECT_EQ(u, r);
    u.Include(CRectangle::Undefined);
    EXPECT_EQ(u, r);
    u.Include(CRectangle::Unlimited);
    EXPECT_TRUE(u.IsUnlimited());
    CRectangle unlimited = CRectangle::Unlimited;
    unlimited.Include(r);
    EXPECT_TRUE(unlimited.IsUnlimited());
    CRectangle grown = r;
    grown.Include(CRectangle(20, -5, 30, 5));
    ExpectRect(grown, 0, -5, 30, 10);
    CRectangle point = CRectangle::Undefined;
    point.Include(CPosition(3, 4));
    ExpectRect(point, 3, 4, 3, 4);

    EXPECT_TRUE(r.Intersects(CRectangle::Unlimited));
    // Unlimited wins over Undefined here; an ordinary rectangle does not intersect Undefined.
    EXPECT_TRUE(CRectangle::Undefined.Intersects(CRectangle::Unlimited));
    EXPECT_TRUE(r.Intersects(CRectangle(10, 10, 20, 20))); // touching
    EXPECT_FALSE(r.Intersects(CRectangle(11, 0, 20, 10)));
    EXPECT_FALSE(r.Intersects(CRectangle::Undefined));
    EXPECT_TRUE(r.Contains(CPosition(10, 0)));
    EXPECT_FALSE(r.Contains(CPosition(10.5, 0)));
    EXPECT_TRUE(r.Contains(CRectangle(0, 0, 10, 10)));

    for (CRectangle c : {CRectangle::Undefined, CRectangle::Unlimited}) {
        const CRectangle before = c;
        c.Offset(5, 5);
        c.Inflate(2);
        c.Deflate(1, 1);
        EXPECT_EQ(c, before);
    }
    CRectangle d = r;
    // Left becomes 0 + 6 = 6 and right 10 - 6 = 4; the crossed edges are swapped.
    d.Deflate(6, 0);
    ExpectRect(d, 4, 0, 6, 10); // normalised
}

TEST(CSizeQuarto, SetExtentsBelowTheMinimumKeepsTheMinimumAndNotifiesNobody)
{
    CSizeQuarto q;
    q.SetExtents(0, 0, 0, 0);
    ExpectRect(CRectangle(-q.GetLeft(), -q.GetTop(), q.GetRight(), q.GetBottom()), 0, 0, 20, 20);
    Counter c(q);
    // 5 + 5 = 10 is below the minimum of 20 on both axes. The extents stay at 0 and 20 instead of
    // becoming 5 and 15, so there is no change to report.
    q.SetExtents(5, 5, 5, 5);
    EXPECT_EQ(q.GetLeft(), 0);
    EXPECT_EQ(q.GetRight(), 20);
    EXPECT_EQ(q.GetBottom(), 20);
    EXPECT_EQ(c.calls, 0);
    q.SetExtents(10, 0, 30, 40);
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(q.GetSize(), CSize(40, 40));
}

TEST(CSizeQuarto, GrowRightBeyondTheMinimumReturnsTheRest)
{
    CSizeQuarto q;
    q.SetSize(100, 50);
    Counter c(q);
    // Right can shrink from 100 to the minimum of 20, which uses 80 of the 100; the unused -20 is
    // returned.
    EXPECT_EQ(q.GrowRight(-100), -20);
    EXPECT_EQ(q.GetRight(), 20);
    EXPECT_EQ(q.GetLeft(), 0);
    EXPECT_EQ(q.GrowLeft(30), 0);
    EXPECT_EQ(q.GetLeft(), 30);
    EXPECT_EQ(c.calls, 0); // growing never notifies by itself
}

TEST(CSizeQuarto, CentredAnchorsSplitTheSize)
{
    CSizeQuarto q;
    q.SetAnchorFlags(0x24);
    Counter c(q);
    q.SetSize(60, 30);
    EXPECT_EQ(q.GetLeft(), 30);
    EXPECT_EQ(q.GetRight(), 30);
    EXPECT_EQ(q.GetTop(), 15);
    EXPECT_EQ(q.GetBottom(), 15);
    EXPECT_EQ(c.calls, 1);
    // Changing the flags splits the present size anew: 30 + 30 becomes 60 + 0 and 15 + 15 becomes
    // 30 + 0, with a single call.
    q.SetAnchorFlags(0x08 | 0x40);
    EXPECT_EQ(q.GetLeft(), 60);
    EXPECT_EQ(q.GetRight(), 0);
    EXPECT_EQ(q.GetTop(), 30);
    EXPECT_EQ(q.GetBottom(), 0);
    EXPECT_EQ(c.calls, 2);
}

TEST(CSizeQuarto, NestedBracketsNotifyOnceAndOnlyForAChange)
{
    CSizeQuarto q;
    Counter c(q);
    // False opens a bracket and true closes it. Only the outermost close notifies, and only if
    // something changed in between.
    q.UpdateBracket(false);
    q.UpdateBracket(false);
    q.GrowRight(30);
    q.UpdateBracket(true);
    EXPECT_EQ(c.calls, 0);
    q.UpdateBracket(true);
    EXPECT_EQ(c.calls, 1);
    q.UpdateBracket(true); // unbalanced close: nothing
    q.UpdateBracket(false);
    q.GrowRight(0);
    q.UpdateBracket(true);
    EXPECT_EQ(c.calls, 1);
}

TEST(CSizeQuarto, ClampedSingleExtentsAndMinimums)
{
    CSizeQuarto q;
    q.SetSize(50, 50);
    Counter c(q);
    q.SetLeft(-40); // at most minimum - right = 20 - 50 = -30
    EXPECT_EQ(q.GetLeft(), -30);
    EXPECT_EQ(c.calls, 1);
    q.SetLeft(-30);
    EXPECT_EQ(c.calls, 1);
    // The width grows from -30 + 50 = 20 to 80, but raising the minimum does not notify.
    q.SetMinimumWidth(80);
    EXPECT_EQ(q.GetHorizontal(), 80);
    EXPECT_EQ(c.calls, 1);
}
