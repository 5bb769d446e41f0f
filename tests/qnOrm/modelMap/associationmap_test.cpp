#include <tests/qnOrm/ormtestmodel.h>

#include <gtest/gtest.h>

#include <vector>

using namespace OrmTestModel;
using MM::CAssociationMap;
using MM::CEntityMap;
using MM::CFieldMap;
using MM::CModelMap;

TEST(CAssociationMap, AliasesLeadToTheirSidesAndKnowTheirSource)
{
    CTestModel model;
    const CAssociationMap& association = *model.pChildToParent;
    EXPECT_EQ(model.pChild, &association.GetOwnerEntity());
    EXPECT_EQ(model.pParent, &association.GetInverseEntity());
    EXPECT_EQ(model.pToParent, &association.GetOwnerAlias());
    EXPECT_EQ(model.pChildren, &association.GetInverseAlias());
    EXPECT_EQ(&model.map, &association.GetModelMap());
    EXPECT_EQ(0, association.bOptional);
    EXPECT_FALSE(association.bDeferred);

    // The owner alias leads to the referenced parent, the inverse alias to the children.
    EXPECT_EQ(model.pParent, &model.pToParent->GetEntity());
    EXPECT_EQ(model.pChild, &model.pToParent->GetSourceEntity());
    EXPECT_FALSE(model.pToParent->IsOwnerDirection());
    EXPECT_FALSE(model.pToParent->bCascadeRemove);
    EXPECT_EQ(model.pChild, &model.pChildren->GetEntity());
    EXPECT_EQ(model.pParent, &model.pChildren->GetSourceEntity());
    EXPECT_TRUE(model.pChildren->IsOwnerDirection());
    EXPECT_TRUE(model.pChildren->bCascadeRemove);
    EXPECT_EQ(&association, &model.pChildren->GetAssociation());
    EXPECT_EQ(String::CSmartString<wchar_t>(L"Children"), model.pChildren->GetName());
    EXPECT_EQ(StaticTypeOf<Parent::Children>(), model.pChildren->GetStaticType());
    EXPECT_EQ(nullptr, association.GetStaticType());

    // Each side's lists.
    EXPECT_EQ(1u, model.pChild->GetOwnerAssociationList().GetCount());
    EXPECT_EQ(2u, model.pParent->GetInverseAssociationList().GetCount());
    EXPECT_EQ(model.pChildToParent, &model.pParent->GetInverseAssociationList().GetByPosition(0));
    EXPECT_EQ(model.pLinkToParent, &model.pParent->GetInverseAssociationList().GetByPosition(1));
}

TEST(CAssociationMap, OwnerOnlyAssociationHasNoInverseAlias)
{
    CTestModel model;
    EXPECT_TRUE(model.pLinkToChild->HasOwnerAlias());
    EXPECT_FALSE(model.pLinkToChild->HasInverseAlias());
    EXPECT_TRUE(CatchFailure([&] { model.pLinkToChild->GetInverseAlias(); }).bThrown);
}

TEST(CAssociationMap, SelfReferenceStandsInBothListsOfItsEntity)
{
    CTestModel model;
    const CEntityMap& node = *model.pNode;
    EXPECT_TRUE(node.IsSelfReferencing());
    EXPECT_FALSE(model.pParent->IsSelfReferencing());
    EXPECT_EQ(model.pNodeToNode, &node.GetOwnerAssociationList().GetByPosition(0));
    EXPECT_EQ(model.pNodeToNode, &node.GetInverseAssociationList().GetByPosition(0));
    for (const MM::CAssociationAliasMap* pAlias : {model.pParentNode, model.pChildNodes}) {
        EXPECT_EQ(&node, &pAlias->GetEntity());
        EXPECT_EQ(&node, &pAlias->GetSourceEntity());
    }
    // Found from either side.
    EXPECT_EQ(model.pNodeToNode, &node.GetFirstAssociationByDestination(node));
}

TEST(CAssociationMap, OptionalFlagDecidesWhetherKeyColumnsAllowNull)
{
    CModelMap map;
    MM::CModuleMap& module = map.AddModule(L"M", nullptr);
    CEntityMap& target = module.AddEntity(L"Target", nullptr);
    // The inverse column's own flag does not matter.
    const CFieldMap& nullableKey =
        target.AddPrimaryKeyField(L"id", L"integer", -1, true, true, nullptr);
    const CFieldMap& text = target.AddField(L"code", L"string", 40, false, NullText(), nullptr);
    CEntityMap& owner = module.AddEntity(L"Owner", nullptr);
    struct Case {
        int optional;
        const CFieldMap* pInverse;
        const wchar_t* name;
        bool bAllowsNull;
    } cases[] = {
        {1, &nullableKey, L"a", true},
        {0, &nullableKey, L"b", false},
        {1, &text, L"c", true},
        {0, &text, L"d", false},
    };
    for (const Case& c : cases) {
        CAssociationMap& association = owner.AddAssociation(&target, L"", c.optional);
        const CFieldMap& column =
            association.AddField(c.name, *c.pInverse, nullptr).GetOwnerField();
        EXPECT_EQ(c.bAllowsNull, column.AllowsNull()) << c.optional;
        EXPECT_EQ(c.pInverse->GetDataType(), column.GetDataType());
        EXPECT_EQ(c.pInverse->GetSize(), column.GetSize());
        EXPECT_TRUE(column.GetDefaultValue().IsNull());
    }
    CTestModel model;
    EXPECT_TRUE(model.pNode->GetFieldByName(L"parent_id").AllowsNull());
    EXPECT_FALSE(model.pChild->GetFieldByName(L"parent_id").AllowsNull());
}

TEST(CAssociationMap, FirstAssociationByDestinationPrefersAnOwnedOne)
{
    CModelMap map;
    MM::CModuleMap& module = map.AddModule(L"M", nullptr);
    CEntityMap& a = module.AddEntity(L"A", nullptr);
    CEntityMap& b = module.AddEntity(L"B", nullptr);
    CEntityMap& c = module.AddEntity(L"C", nullptr);
    CAssociationMap& bToA = b.AddAssociation(&a, L"", 1);
    CAssociationMap& aToB = a.AddAssociation(&b, L"", 1);
    EXPECT_EQ(&aToB, &a.GetFirstAssociationByDestination(b));
    EXPECT_EQ(&bToA, &b.GetFirstAssociationByDestination(a));
    EXPECT_EQ(&bToA, &a.GetInverseAssociationByName(L""));
    EXPECT_EQ(&aToB, &a.GetAssociationByName(L""));
    EXPECT_EQ(&bToA, &c.AddAssociation(&b, L"x", 0).GetInverseEntity().GetAssociationByName(L""));

    const Failure failure = CatchFailure([&] { a.GetFirstAssociationByDestination(c); });
    ASSERT_TRUE(failure.bThrown);
    EXPECT_EQ("", failure.title);
    EXPECT_EQ("Association from entity [A] to specified destination [C] doesn't exists.",
              failure.detail);
}

TEST(CAssociationMap, ColumnBasesCountThePairsOfEarlierOwnedAssociations)
{
    CTestModel model;
    // Link: two keys, one data column, then one block per owned association.
    EXPECT_EQ(0, model.pLinkToParent->GetColumnOffset());
    EXPECT_EQ(1, model.pLinkToChild->GetColumnOffset());
    EXPECT_EQ(3, model.pLinkToParent->GetColumnBase());
    EXPECT_EQ(4, model.pLinkToChild->GetColumnBase());
    EXPECT_EQ(3, model.pLinkToParent->GetFields().GetByPosition(0).GetColumnPosition());
    EXPECT_EQ(4, model.pLinkToChild->GetFields().GetByPosition(0).GetColumnPosition());
    EXPECT_EQ(2, model.pLink->GetAssociationColumnBase());
    // Child: one key, one data column; its new foreign key sits where the block begins.
    EXPECT_EQ(2, model.pChildParentPair->GetColumnPosition());
    EXPECT_EQ(0, model.pChildParentPair->GetIndex());
    EXPECT_EQ(model.pParentId, &model.pChildParentPair->GetInverseField());
    EXPECT_EQ(model.pChildToParent, &model.pChildParentPair->GetAssociation());
    EXPECT_EQ(0, model.pParent->GetAssociationColumnBase());
}

TEST(CAssociationMap, PairsOfOneAssociationAreIndexedInRegistrationOrder)
{
    CModelMap map;
    MM::CModuleMap& module = map.AddModule(L"M", nullptr);
    CEntityMap& target = module.AddEntity(L"T", nullptr);
    const CFieldMap& k1 = target.AddPrimaryKeyField(L"k1", L"integer", -1, false, false, nullptr);
    const CFieldMap& k2 = target.AddPrimaryKeyField(L"k2", L"integer", -1, false, false, nullptr);
    CEntityMap& owner = module.AddEntity(L"O", nullptr);
    owner.AddPrimaryKeyField(L"id", L"integer", -1, false, true, nullptr);
    CAssociationMap& association = owner.AddAssociation(&target, L"", 0);
    association.AddField(L"t1", k1, nullptr);
    association.AddField(L"t2", k2, nullptr);
    ASSERT_EQ(2u, association.GetFieldCount());
    std::vector<int> positions;
    for (const MM::CAssociationFieldMap* pPair : association.GetFields())
        positions.push_back(pPair->GetIndex() * 10 + pPair->GetColumnPosition());
    EXPECT_EQ((std::vector<int>{1, 12}), positions);
    EXPECT_EQ(2, owner.GetAssociationColumnBase());
    // A later association starts after both pairs.
    EXPECT_EQ(2, owner.AddAssociation(&target, L"", 1).GetColumnOffset());
    EXPECT_EQ("id,t1,t2", NamesOf(owner.GetFieldList()));
}

TEST(CEntityMap, CollectKeyColumnSourcesMarksWhereKeyValuesComeFrom)
{
    CTestModel model;
    struct Case {
        int part;
        std::vector<long> expected;
    } cases[] = {
        {3, {-1, -1, -2, 0, 1}},
        {0, {-1, -1}},
        {1, {-2}},
        {2, {0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<long> sources;
        EXPECT_TRUE(model.pLink->CollectKeyColumnSources(sources, c.part));
        EXPECT_EQ(c.expected, sources) << "part " << c.part;
    }
    std::vector<long> untouched{7};
    EXPECT_TRUE(model.pParent->CollectKeyColumnSources(untouched, 3));
    EXPECT_TRUE(model.pChild->CollectKeyColumnSources(untouched, 3));
    EXPECT_EQ(std::vector<long>{7}, untouched);
}

TEST(CAssociationMap, SettersOfTheSchemaFlags)
{
    CTestModel model;
    model.pNodeToNode->SetDeferred(true);
    EXPECT_TRUE(model.pNodeToNode->bDeferred);
    model.pChildren->SetCascadeRemove(false);
    EXPECT_FALSE(model.pChildren->bCascadeRemove);
}
