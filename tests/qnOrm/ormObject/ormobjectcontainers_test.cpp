/*
 * Checks that typed handles and lists of model objects and their untyped ORM counterparts are two
 * views of the same thing. Converting between them shares the object or list and copies nothing,
 * while the class is tested whenever something untyped becomes typed. A conversion or insertion of
 * the wrong class fails and leaves the target unchanged.
 */
#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <tests/qnOrm/ormtestobjects.h>

#include <gtest/gtest.h>

using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
using OrmTestObjects::CLinkObject;
using OrmTestObjects::CParentObject;
using Quenta::Orm::COrmObjectCollectionContainer;
using Quenta::Orm::COrmObjectInnerContainer;
using Quenta::Orm::COrmObjectSingleContainer;
using Quenta::Orm::IOrmObject;

namespace
{

typedef Quenta::SmartObject3::CMemoryManagerGraphImpl MM;
// IOrmObject as the last argument is the base the typed handle shares with
// COrmObjectSingleContainer, which makes the conversions below possible.
typedef Quenta::SmartObject3::CSingleContainer<CParentObject, MM, IOrmObject> ParentHandle;
typedef Quenta::SmartObject3::CCollectionContainer<
    CParentObject, Quenta::SmartObject3::CInnerContainerStl, std::vector, MM, IOrmObject>
    ParentCollection;

} // namespace

TEST(OrmObjectContainers, TypedAndUntypedSingleHandlesShareTheObject)
{
    ParentHandle typed;
    CParentObject* parent = typed.CreateIfEmpty();
    COrmObjectSingleContainer untyped = typed;
    EXPECT_EQ(static_cast<IOrmObject*>(parent), untyped.Get());
    ParentHandle back(untyped);
    EXPECT_EQ(parent, back.Get());
    // One reference each for typed, untyped and back; the raw pointer parent counts for nothing.
    EXPECT_EQ(3, MM::Instance()->GetReferencesCount(parent));

    COrmObjectSingleContainer link;
    link.Attach(new CLinkObject());
    Failure failure = CatchFailure([&] { ParentHandle wrong(link); });
    EXPECT_EQ("Convert from ISmartObject failed", failure.title);
    EXPECT_EQ("Can't convert object of type [OrmTestObjects::CLinkObject] to type "
              "[OrmTestObjects::CParentObject]",
              failure.detail);

    // A refused object leaves the handle as it was.
    failure = CatchFailure([&] { typed.Attach(link.Get()); });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_EQ(parent, typed.Get());
}

TEST(OrmObjectContainers, AModelListIsItsUntypedList)
{
    ParentCollection typed;
    // No list exists before the first Add, so an empty collection converts to a null pointer.
    EXPECT_EQ(nullptr, static_cast<COrmObjectInnerContainer*>(typed));
    ParentHandle first;
    first.CreateIfEmpty();
    typed.Add(first.Get());

    // The ORM core sees the same list, elements and class test included.
    COrmObjectInnerContainer* pView = typed;
    ASSERT_EQ(static_cast<COrmObjectInnerContainer*>(typed.GetInner()), pView);
    EXPECT_TRUE(pView->Contains(first.Get()));
    COrmObjectSingleContainer link;
    link.Attach(new CLinkObject());
    EXPECT_EQ("Convert from TBaseObject failed",
              CatchFailure([&] { pView->Add(link.Get()); }).title);
    // The class test runs before the insertion: the refused link leaves the single parent in
    // place.
    EXPECT_EQ(1u, pView->GetCount());

    // Handed over untyped and adopted typed again: still the one list, nothing copied.
    COrmObjectCollectionContainer untyped(typed);
    ParentHandle second;
    second.CreateIfEmpty();
    // Added through the untyped side, yet it passes the class test and shows up at position 1 of
    // the typed list below.
    untyped.Add(second.Get());
    ParentCollection adopted(untyped);
    EXPECT_EQ(typed.GetInner(), adopted.GetInner());
    EXPECT_EQ(second.Get(), adopted.Get(1).Get());

    // A list made untyped is no model list.
    COrmObjectCollectionContainer plain;
    plain.Add(link.Get());
    EXPECT_EQ("Convert from ISmartObject failed",
              CatchFailure([&] { ParentCollection wrong(plain); }).title);
}
