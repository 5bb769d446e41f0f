#include <qnOrm/ormObject/associations/associationinverseoneholder.h>

#include <tests/qnOrm/ormtestgraph.h>

#include <gtest/gtest.h>

#include <string>

using namespace OrmTestGraph;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace
{

typedef Orm::AssociationInverseOneHolder<CGNode, TM::Node, TM::Node::ChildNodes> CFirstChild;

// A stored node whose inverse to-one finds the nodes the test puts "in the store".
struct stNodeScene {
    stNodeScene()
    {
        node->SetOwnerEntityManager(&manager);
        node->H().key.GetKeyProperty().Set(5);
    }

    CFakeEntityManager manager;
    Held<CGNode> node;
    Held<CGNode> first;
    Held<CGNode> second;

    CFirstChild& Holder() { return node->H().firstChild; }
    Orm::IOrmObjectAssociation& Slots() { return node->H().firstChild; }
    int Queries() const { return manager.pNodes->parentIdCalls; }
    Orm::IOrmObject* Read(bool bOnlyIdentityMap = false, bool bReload = false)
    {
        return Slots().GetAssociatedBaseObject(bOnlyIdentityMap, bReload).Get();
    }
};

} // namespace

TEST(AssociationInverseOneHolder, NoRowLeavesItEmptyAndRead)
{
    stNodeScene scene;
    EXPECT_EQ(nullptr, scene.Read());
    EXPECT_EQ(1, scene.Queries());
    EXPECT_FALSE(scene.Slots().IsLoaded());
    EXPECT_FALSE(scene.Slots().HasAssociatedObject());
    EXPECT_FALSE(scene.Slots().HasAnyAssociatedObject());
    EXPECT_EQ(nullptr, scene.Read());
    EXPECT_EQ(1, scene.Queries());
}

TEST(AssociationInverseOneHolder, HasIsFalseWhilePendingEvenWithAPartnerHeld)
{
    stNodeScene scene;
    scene.manager.pNodes->byParentId = {scene.first.pObject};
    EXPECT_FALSE(scene.Slots().HasAssociatedObject());
    EXPECT_EQ(0, scene.Queries());
    EXPECT_EQ(scene.first.pObject, scene.Read());
    EXPECT_TRUE(scene.Slots().HasAssociatedObject());

    scene.Slots().GetKeyForUpdate();
    EXPECT_TRUE(scene.Slots().IsLoaded());
    EXPECT_FALSE(scene.Slots().HasAssociatedObject());
    EXPECT_EQ(scene.first.pObject, scene.Holder().GetContainer().Get());
    EXPECT_EQ(scene.first.pObject, scene.Holder().GetAssociatedObject(false).Get());
    EXPECT_EQ(2, scene.Queries());
}

TEST(AssociationInverseOneHolder, KeyHasNoColumnsInEveryMode)
{
    stNodeScene scene;
    const Orm::TenmSerializationMode modes[] = {Orm::enmSerializationModeCurrent,
                                                Orm::enmSerializationModeOriginal,
                                                Orm::enmSerializationModeNull};
    for (Orm::TenmSerializationMode mode : modes) {
        EXPECT_TRUE(scene.Slots().GetKey(mode).GetKeyProperties().empty()) << mode;
        EXPECT_TRUE(scene.Slots().GetKey(mode).IsNull()) << mode;
    }
    EXPECT_TRUE(scene.Slots().GetKeyForUpdate().GetKeyProperties().empty());
    EXPECT_TRUE(scene.Slots().IsKeyNull());
    EXPECT_TRUE(scene.Slots().IsKeyEmpty());
    EXPECT_FALSE(scene.Slots().IsModified());
    EXPECT_FALSE(scene.Slots().IsOwnerSide());
    EXPECT_FALSE(scene.Slots().IsToMany());
    EXPECT_FALSE(scene.Slots().IsRequired());
    EXPECT_FALSE(scene.Slots().IsSelfReferring());
    EXPECT_EQ(StaticTypeOf<TM::Node::ChildNodes>(), scene.Slots().GetAssociationTag());
}

TEST(AssociationInverseOneHolder, AttachReplacesAndNullEmptiesAndMarksRead)
{
    stNodeScene scene;
    scene.manager.pNodes->byParentId = {scene.second.pObject};
    scene.Slots().AttachAssociatedObject(scene.first.pObject);
    EXPECT_FALSE(scene.Slots().IsLoaded());
    EXPECT_TRUE(scene.Slots().HasAssociatedObject());
    scene.Slots().AttachAssociatedObject(scene.second.pObject);
    EXPECT_EQ(scene.second.pObject, scene.Read());

    scene.Slots().AttachAssociatedObject(nullptr);
    EXPECT_FALSE(scene.Slots().IsLoaded());
    EXPECT_FALSE(scene.Slots().HasAssociatedObject());
    EXPECT_EQ(nullptr, scene.Read());
    EXPECT_EQ(0, scene.Queries());

    // Only a reload or a mapped row reads again.
    EXPECT_EQ(scene.second.pObject, scene.Read(false, true));
    EXPECT_EQ(1, scene.Queries());
    scene.Slots().RemoveAssociatedObject();
    EXPECT_FALSE(scene.Slots().HasAssociatedObject());
    EXPECT_FALSE(scene.Slots().IsLoaded());

    // The typed Set does the same as an attach.
    CFirstChild::Container partner = scene.first.holder;
    scene.Slots().GetKeyForUpdate();
    scene.Holder().Set(partner);
    EXPECT_FALSE(scene.Slots().IsLoaded());
    EXPECT_EQ(scene.first.pObject, scene.Read());
    EXPECT_EQ(1, scene.Queries());
}

TEST(AssociationInverseOneHolder, IdentityMapOnlyFlagMakesNoDifference)
{
    for (bool bOnlyIdentityMap : {false, true}) {
        stNodeScene scene;
        scene.manager.pNodes->byParentId = {scene.first.pObject, scene.second.pObject};
        EXPECT_EQ(scene.first.pObject, scene.Read(bOnlyIdentityMap)) << bOnlyIdentityMap;
        EXPECT_EQ(scene.first.pObject, scene.Read(bOnlyIdentityMap)) << bOnlyIdentityMap;
        EXPECT_EQ(1, scene.Queries()) << bOnlyIdentityMap;
        EXPECT_FALSE(scene.Slots().IsLoaded()) << bOnlyIdentityMap;
    }
}

TEST(AssociationInverseOneHolder, ObjectsOfAnotherClassAreRefusedWithTheHolderUnchanged)
{
    stNodeScene scene;
    Held<CGChild> stranger;
    scene.manager.pNodes->byParentId = {scene.first.pObject, stranger.pObject};
    Failure load = CatchFailure([&] { scene.Read(); });
    EXPECT_EQ("Convert from ISmartObject failed", load.title);
    EXPECT_TRUE(scene.Slots().IsLoaded());
    EXPECT_TRUE(scene.Holder().GetContainer().IsEmpty());

    scene.Slots().AttachAssociatedObject(scene.second.pObject);
    Failure attach = CatchFailure([&] { scene.Slots().AttachAssociatedObject(stranger.pObject); });
    EXPECT_EQ("Convert from ISmartObject failed", attach.title);
    EXPECT_FALSE(scene.Slots().IsLoaded());
    EXPECT_EQ(scene.second.pObject, scene.Read());
}
