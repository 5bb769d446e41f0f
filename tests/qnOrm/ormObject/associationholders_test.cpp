#include <qnOrm/ormObject/associations/associationinversemanyholder.h>
#include <qnOrm/ormObject/associations/associationinverseoneholder.h>
#include <qnOrm/ormObject/associations/associationowneroneholder.h>

#include <tests/qnOrm/ormtestgraph.h>

#include <qnOrm/utility/hashHelper/keyhashcreator.h>
#include <qnOrm/utility/ormvaluelists.h>
#include <qnOrm/utility/variantvaluetext.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace OrmTestGraph;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace
{

const auto kCurrent = Orm::enmSerializationModeCurrent;
const auto kOriginal = Orm::enmSerializationModeOriginal;

std::string KeyText(Orm::IOrmObjectPrimaryKey& key)
{
    Orm::Utility::KeyHashCreator hash(kCurrent, Orm::Utility::KeyHashCreator::NullModeAsValue);
    hash.HashPrimaryKey(&key);
    return String::ConvertToStdString(hash.GetKey());
}

// A foreign key loaded from the database, as the result-set mapper writes it.
void LoadForeignKey(Orm::IOrmObjectAssociation& holder, const wchar_t* value)
{
    holder.GetKeyForUpdate().GetKeyProperties()[0]->SetValueFromString(value);
    holder.AcceptChanges();
}

} // namespace

TEST(AssociationOwnerOneHolder, NewHolderIsKeyOnlyWithANullKey)
{
    Held<CGChild> child;
    Orm::IOrmObjectAssociation& holder = child->H().toParent;
    EXPECT_FALSE(holder.HasAssociatedObject());
    EXPECT_TRUE(holder.IsKeyNull());
    EXPECT_TRUE(holder.GetKey(kCurrent).IsNull());
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_FALSE(holder.IsModified());
    EXPECT_TRUE(holder.IsOwnerSide());
    EXPECT_FALSE(holder.IsToMany());
    EXPECT_TRUE(holder.IsRequired());
    EXPECT_FALSE(holder.IsSelfReferring());
    EXPECT_EQ(StaticTypeOf<TM::Child::ToParent>(), holder.GetAssociationTag());
    // Named: a temporary Held would release the node at the end of the statement.
    Held<CGNode> node;
    Orm::IOrmObjectAssociation& self = node->H().parentNode;
    EXPECT_TRUE(self.IsSelfReferring());
    EXPECT_FALSE(self.IsRequired());
}

TEST(AssociationOwnerOneHolder, FollowsAnUnsavedObjectAndKeepsItsIdAfterAccept)
{
    Held<CGChild> child;
    Held<CGParent> parent;
    Orm::IOrmObjectAssociation& holder = child->H().toParent;
    holder.AttachAssociatedObject(parent.pObject);
    EXPECT_TRUE(holder.IsModified());
    EXPECT_FALSE(holder.IsLoaded());
    EXPECT_TRUE(holder.HasAssociatedObject());
    EXPECT_TRUE(holder.IsKeyNull());
    EXPECT_EQ(&parent->GetPrimaryKey(), &holder.GetKey(kCurrent));
    EXPECT_EQ("UQID-" + std::to_string(parent->GetPrimaryKey().GetTemporaryId()),
              KeyText(holder.GetKey(kCurrent)));

    // The parent is inserted and gets its id; the child's holder accepts afterwards.
    parent->H().key.GetKeyProperty().Set(12);
    parent->AcceptChanges(3);
    holder.AcceptChanges();
    EXPECT_FALSE(holder.IsModified());
    Orm::PrimaryKey1<int>& own = child->H().toParent.GetOwnKey();
    EXPECT_EQ(12, own.GetKeyProperty().Get(kCurrent));
    EXPECT_EQ(12, own.GetKeyProperty().Get(kOriginal));
    EXPECT_EQ("12", KeyText(holder.GetKey(kOriginal)));
}

TEST(AssociationOwnerOneHolder, LoadedKeyAnswersBeforeAnyLoadAndRemovalWritesNull)
{
    Held<CGChild> child;
    Orm::IOrmObjectAssociation& holder = child->H().toParent;
    LoadForeignKey(holder, L"7");
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_TRUE(holder.HasAssociatedObject());
    EXPECT_FALSE(holder.IsModified());
    EXPECT_EQ("7", KeyText(holder.GetKey(kCurrent)));
    EXPECT_EQ("7", KeyText(holder.GetKey(kOriginal)));

    holder.RemoveAssociatedObject();
    EXPECT_TRUE(holder.GetKey(kCurrent).IsNull());
    EXPECT_EQ("7", KeyText(holder.GetKey(kOriginal)));
    EXPECT_TRUE(holder.IsModified());
    EXPECT_FALSE(holder.HasAssociatedObject());

    // The modified holder's foreign key is a given null value: written as SQL NULL.
    Orm::TVariableList values;
    Orm::CVariableListInserter target(values);
    Orm::Utility::SaveAssociationKeysToInsertableContainer(holder, target,
                                                           Orm::enmSerializationModeModifiedOrNull);
    ASSERT_EQ(1u, values.GetCount());
    EXPECT_FALSE(Quenta::HoldsNoValue(values.GetByPosition(0).value));
    EXPECT_TRUE(Quenta::IsNullVariant(values.GetByPosition(0).value));
}

TEST(AssociationOwnerOneHolder, IdentityMapOnlyLookupOfAMissingObjectStaysKeyOnly)
{
    CFakeEntityManager manager;
    Held<CGChild> child;
    child->SetOwnerEntityManager(&manager);
    Orm::IOrmObjectAssociation& holder = child->H().toParent;
    LoadForeignKey(holder, L"7");

    Orm::COrmObjectSingleContainer found = holder.GetAssociatedBaseObject(true, false);
    EXPECT_TRUE(found.IsEmpty());
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_EQ(1, manager.pParents->primaryKeyCalls);
    EXPECT_TRUE(manager.pParents->lastOnlyIdentityMap);
    EXPECT_EQ(&manager, &manager.pParents->GetEntityManager());
}

TEST(AssociationOwnerOneHolder, ResolvesASetKeyOnceThroughTheRepository)
{
    CFakeEntityManager manager;
    Held<CGParent> parent;
    parent->H().key.GetKeyProperty().Set(7);
    Held<CGChild> child;
    child->SetOwnerEntityManager(&manager);
    LoadForeignKey(child->H().toParent, L"7");
    manager.pParents->pByPrimaryKey = parent.pObject;

    EXPECT_EQ(parent.pObject, child->H().toParent.Get(false).Get());
    EXPECT_EQ(parent.pObject, child->H().toParent.Get(false).Get());
    EXPECT_EQ(1, manager.pParents->primaryKeyCalls);
    EXPECT_FALSE(manager.pParents->lastOnlyIdentityMap);
    ASSERT_EQ(1u, manager.pParents->lastKey.size());
    EXPECT_EQ(
        7, std::get<int>(std::get<Quenta::CVariantValue>(manager.pParents->lastKey.front())));
    EXPECT_FALSE(child->H().toParent.IsLoaded());
    EXPECT_FALSE(child->H().toParent.IsModified());
    // A forced load asks again.
    child->H().toParent.GetAssociatedBaseObject(false, true);
    EXPECT_EQ(2, manager.pParents->primaryKeyCalls);
}

TEST(AssociationOwnerOneHolder, NoLoadWithoutOwnerOrEntityManagerOrKey)
{
    CFakeEntityManager manager;
    Held<CGChild> unattached;
    LoadForeignKey(unattached->H().toParent, L"7");
    EXPECT_TRUE(unattached->H().toParent.GetAssociatedBaseObject(false, false).IsEmpty());

    Orm::AssociationOwnerOneHolder<CGParent, TM::Parent, TM::Child::ToParent> ownerless;
    LoadForeignKey(ownerless, L"7");
    EXPECT_TRUE(ownerless.GetAssociatedBaseObject(false, false).IsEmpty());

    Held<CGChild> nullKey;
    nullKey->SetOwnerEntityManager(&manager);
    EXPECT_TRUE(nullKey->H().toParent.GetAssociatedBaseObject(false, false).IsEmpty());
    EXPECT_EQ(0, manager.pParents->primaryKeyCalls);
    EXPECT_TRUE(unattached->H().toParent.IsLoaded());
}

TEST(AssociationOwnerOneHolder, AttachRefusesAnObjectOfAnotherClass)
{
    Held<CGChild> child;
    Held<CGNode> node;
    Failure failure =
        CatchFailure([&] { child->H().toParent.AttachAssociatedObject(node.pObject); });
    EXPECT_EQ("Convert from ISmartObject failed", failure.title);
    EXPECT_FALSE(child->H().toParent.IsModified());
    EXPECT_TRUE(child->H().toParent.IsLoaded());
}

TEST(AssociationOwnerOneHolder, DeletedOwnerReleasesItsLinks)
{
    Held<CGChild> child;
    auto* pParent = new CGParent();
    {
        Quenta::SmartObject3::CSingleContainer<CGParent, MM, Orm::IOrmObject> root;
        root.Attach(pParent);
        child->H().toParent.AttachAssociatedObject(pParent);
    }
    // Only the child's link keeps the parent; deleting the child's links lets it go.
    EXPECT_EQ(1, MM::Instance()->GetReferencesCount(pParent));
    child->OnDeleted();
    EXPECT_FALSE(child->H().toParent.HasAssociatedObject());
    EXPECT_EQ(0, MM::Instance()->GetObjectsCountOfType(typeid(CGParent)));
}

TEST(AssociationInverseOneHolder, LoadsTheFirstOfSeveralResultsOnce)
{
    CFakeEntityManager manager;
    Held<CGNode> node;
    Held<CGNode> first;
    Held<CGNode> second;
    node->SetOwnerEntityManager(&manager);
    manager.pNodes->byParentId = {first.pObject, second.pObject};
    Orm::IOrmObjectAssociation& holder = node->H().firstChild;

    // No id yet: nothing is asked and the holder still needs loading.
    EXPECT_TRUE(holder.GetAssociatedBaseObject(false, false).IsEmpty());
    EXPECT_EQ(0, manager.pNodes->parentIdCalls);
    EXPECT_TRUE(holder.IsLoaded());

    node->H().key.GetKeyProperty().Set(5);
    EXPECT_EQ(first.pObject, holder.GetAssociatedBaseObject(false, false).Get());
    EXPECT_EQ(1, manager.pNodes->parentIdCalls);
    EXPECT_EQ(StaticTypeOf<TM::Node::ChildNodes>(), manager.pNodes->lastAlias);
    EXPECT_FALSE(holder.IsLoaded());
    EXPECT_TRUE(holder.HasAssociatedObject());
    holder.GetAssociatedBaseObject(false, false);
    EXPECT_EQ(1, manager.pNodes->parentIdCalls);

    manager.pNodes->byParentId.clear();
    EXPECT_TRUE(holder.GetAssociatedBaseObject(false, true).IsEmpty());
    EXPECT_FALSE(holder.HasAssociatedObject());
}

TEST(AssociationInverseManyHolder, NewOwnerAnswersItsAttachedObjectsWithoutAQuery)
{
    CFakeEntityManager manager;
    Held<CGParent> parent;
    parent->SetOwnerEntityManager(&manager);
    Held<CGChild> attached;
    Held<CGChild> stored;
    manager.pChildren->byParentId = {stored.pObject};
    Orm::IOrmObjectAssociation& holder = parent->H().children;
    EXPECT_FALSE(holder.HasAnyAssociatedObject());
    EXPECT_TRUE(holder.IsToMany());

    // The owner has no id: the load does not run and the holder still needs loading.
    EXPECT_EQ(0u, holder.GetAssociatedBaseObjectsArray(false).GetCount());
    EXPECT_TRUE(holder.IsLoaded());

    holder.AttachAssociatedObject(attached.pObject);
    holder.AttachAssociatedObject(attached.pObject);
    Orm::COrmObjectCollectionContainer objects = holder.GetAssociatedBaseObjectsArray(false);
    ASSERT_EQ(1u, objects.GetCount());
    EXPECT_EQ(attached.pObject, objects.Get(0).Get());
    EXPECT_TRUE(holder.HasAssociatedObject(attached.pObject));
    EXPECT_FALSE(holder.HasAssociatedObject(stored.pObject));
    EXPECT_EQ(0, manager.pChildren->parentIdCalls);

    holder.RemoveAssociatedObject(stored.pObject);
    holder.RemoveAssociatedObject(attached.pObject);
    EXPECT_FALSE(holder.HasAnyAssociatedObject());
}

TEST(AssociationInverseManyHolder, LoadsByTheOwnerKeyOnceItHasAnId)
{
    CFakeEntityManager manager;
    Held<CGParent> parent;
    parent->SetOwnerEntityManager(&manager);
    Held<CGChild> a;
    Held<CGChild> b;
    manager.pChildren->byParentId = {a.pObject, b.pObject};
    Orm::IOrmObjectAssociation& holder = parent->H().children;
    holder.GetAssociatedBaseObjectsArray(false);
    EXPECT_EQ(0, manager.pChildren->parentIdCalls);

    parent->H().key.GetKeyProperty().Set(4);
    Orm::COrmObjectCollectionContainer objects = holder.GetAssociatedBaseObjectsArray(false);
    EXPECT_EQ(1, manager.pChildren->parentIdCalls);
    EXPECT_EQ(StaticTypeOf<TM::Parent::Children>(), manager.pChildren->lastAlias);
    ASSERT_EQ(2u, objects.GetCount());
    EXPECT_EQ(a.pObject, objects.Get(0).Get());
    EXPECT_EQ(b.pObject, objects.Get(1).Get());
    EXPECT_FALSE(holder.IsLoaded());
    // Loaded: no second query; a mapped row sets it back to pending.
    holder.GetAssociatedBaseObjectsArray(false);
    EXPECT_EQ(1, manager.pChildren->parentIdCalls);
    holder.GetKeyForUpdate();
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_EQ(2u, parent->H().children.Get(false).GetCount());
    EXPECT_EQ(2, manager.pChildren->parentIdCalls);
}

TEST(AssociationHolders, SlotsAKindLacksAreNotImplemented)
{
    Held<CGChild> child;
    Held<CGNode> node;
    Held<CGParent> parent;
    Orm::IOrmObjectAssociation& ownerOne = child->H().toParent;
    Orm::IOrmObjectAssociation& inverseOne = node->H().firstChild;
    Orm::IOrmObjectAssociation& inverseMany = parent->H().children;
    std::function<void()> calls[] = {
        [&] { ownerOne.GetAssociatedBaseObjectsArray(false); },
        [&] { ownerOne.RemoveAssociatedObject(child.pObject); },
        [&] { ownerOne.HasAssociatedObject(child.pObject); },
        [&] { inverseOne.GetAssociatedBaseObjectsArray(false); },
        [&] { inverseOne.RemoveAssociatedObject(child.pObject); },
        [&] { inverseOne.HasAssociatedObject(child.pObject); },
        [&] { inverseMany.GetAssociatedBaseObject(false, false); },
        [&] { inverseMany.RemoveAssociatedObject(); },
        [&] { inverseMany.HasAssociatedObject(); },
    };
    auto states = [&] {
        return std::string() + (ownerOne.IsLoaded() ? "1" : "0") +
               (ownerOne.IsModified() ? "1" : "0") + (inverseOne.IsLoaded() ? "1" : "0") +
               (inverseMany.IsLoaded() ? "1" : "0") +
               (inverseMany.HasAnyAssociatedObject() ? "1" : "0");
    };
    const std::string before = states();
    int n = 0;
    for (auto& call : calls) {
        Failure failure = CatchFailure(call);
        EXPECT_EQ("not implemented", failure.title) << n;
        EXPECT_EQ("not implemented", failure.detail) << n;
        ++n;
    }
    EXPECT_EQ(before, states());
    // The inverse sides have no key and are never modified.
    EXPECT_TRUE(inverseMany.IsKeyNull());
    inverseMany.SetModified();
    EXPECT_FALSE(inverseMany.IsModified());
    EXPECT_TRUE(inverseMany.GetKey(kCurrent).GetKeyProperties().empty());
}
