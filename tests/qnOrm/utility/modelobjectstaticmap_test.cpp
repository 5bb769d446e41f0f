/*
 * Builds a static map over a model and checks which element it returns for a type tag, comparing
 * addresses with the elements the model itself hands out. The tests share no state. Each makes its
 * model first and the map second, because the map's constructor walks the model as it stands at
 * that moment. The failing cases run inside CatchFailure, which reports whether an error was
 * thrown, along with its title and detail.
 */
#include <qnOrm/utility/modelobjectstaticmap.h>

#include <tests/qnOrm/ormtestmodel.h>

#include <gtest/gtest.h>

#include <string>

using namespace OrmTestModel;
using MM::CModelObjectStaticMap;

// Looks up elements of five classes by tag, then checks the total. The 7 aliases in that total are
// three associations with two aliases each plus one with a single alias. A tagged element added to
// the test model changes the total.
TEST(CModelObjectStaticMap, FindsEveryTaggedElementOfTheModel)
{
    CTestModel model;
    const CModelObjectStaticMap map(&model.map);
    const MM::IModelStaticMap& lookup = map;
    EXPECT_EQ(&model.map, lookup.GetModelMap());
    EXPECT_EQ(model.pParent, &lookup.GetModelElementByType<MM::CEntityMap>(StaticTypeOf<Parent>()));
    EXPECT_EQ(model.pModule, &lookup.GetModelElementByType<MM::CModuleMap>(StaticTypeOf<Module>()));
    EXPECT_EQ(model.pParentName,
              &lookup.GetModelElementByType<MM::CFieldMap>(StaticTypeOf<Parent::Name>()));
    // The column is fetched by name here, and the map must return that very object, not an equal
    // one.
    EXPECT_EQ(&model.pChild->GetFieldByName(L"parent_id"),
              &lookup.GetModelElementByType<MM::CFieldMap>(StaticTypeOf<Child::ParentId>()));
    EXPECT_EQ(model.pNameAndParent,
              &lookup.GetModelElementByType<MM::CIndexMap>(StaticTypeOf<Child::NameAndParent>()));
    EXPECT_EQ(model.pNodeUid,
              &lookup.GetModelElementByType<MM::CIndexMap>(StaticTypeOf<Node::Uid>()));
    // Both aliases of an association, each under its own tag.
    EXPECT_EQ(model.pChildren, &lookup.GetModelElementByType<MM::CAssociationAliasMap>(
                                   StaticTypeOf<Parent::Children>()));
    EXPECT_EQ(model.pToParent, &lookup.GetModelElementByType<MM::CAssociationAliasMap>(
                                   StaticTypeOf<Child::ToParent>()));
    EXPECT_EQ(
        &model.pLinkToChild->GetOwnerAlias(),
        &lookup.GetModelElementByType<MM::CAssociationAliasMap>(StaticTypeOf<Link::ToChild>()));
    // 1 module, 4 entities, 12 columns, 7 aliases (the owner-only association gives one), 4
    // indexes.
    EXPECT_EQ(28u, map.GetCount());
}

TEST(CModelObjectStaticMap, ElementOfAnotherClassFails)
{
    CTestModel model;
    const CModelObjectStaticMap map(&model.map);
    // The tag is in the map but belongs to an entity, so the failure comes from the requested
    // class, not from the search. The detail names both the class asked for and the tag.
    const Failure failure =
        CatchFailure([&] { map.GetModelElementByType<MM::CFieldMap>(StaticTypeOf<Parent>()); });
    ASSERT_TRUE(failure.bThrown);
    EXPECT_EQ("Invalid EntityMap object type", failure.title);
    EXPECT_NE(std::string::npos, failure.detail.find("Quenta::Orm::ModelMap::CFieldMap"));
    EXPECT_NE(std::string::npos, failure.detail.find("[OrmTestModel::Parent]"));
}

TEST(CModelObjectStaticMap, TagsCompareByAddressNotByText)
{
    CTestModel model;
    const CModelObjectStaticMap map(&model.map);
    // The copy has the same characters at another address, so a lookup that compared text would
    // succeed here.
    const std::string copy(StaticTypeOf<Parent>());
    const Failure failure = CatchFailure([&] { map.GetModelElementByTypeVirtual(copy.c_str()); });
    ASSERT_TRUE(failure.bThrown);
    EXPECT_EQ("Search in static map failed", failure.title);
    EXPECT_EQ("Required static type [OrmTestModel::Parent] wasn't found in map", failure.detail);
    // A null tag throws as well; it does not return an empty result.
    EXPECT_TRUE(CatchFailure([&] { map.GetModelElementByTypeVirtual(nullptr); }).bThrown);
}

TEST(CModelObjectStaticMap, ElementWithoutTagStopsConstruction)
{
    MM::CModelMap modelMap;
    MM::CModuleMap& module = modelMap.AddModule(L"M", StaticTypeOf<Module>());
    MM::CEntityMap& entity = module.AddEntity(L"E", StaticTypeOf<Parent>());
    // The last argument is the tag. Null is accepted when the column is added, and the error comes
    // only when a map is built over the model.
    entity.AddField(L"untagged", L"integer", -1, true, NullText(), nullptr);
    const Failure failure = CatchFailure([&] { CModelObjectStaticMap map(&modelMap); });
    ASSERT_TRUE(failure.bThrown);
    EXPECT_EQ("StaticType is NULL", failure.title);
    EXPECT_EQ("Convert register NULL static type to ObjectStaticMap. Object "
              "[Quenta::Orm::ModelMap::CFieldMap]",
              failure.detail);
}

TEST(CModelObjectStaticMap, TheLaterOfTwoElementsUnderOneTagIsFound)
{
    MM::CModelMap modelMap;
    MM::CModuleMap& module = modelMap.AddModule(L"M", StaticTypeOf<Module>());
    // Walked in name order: A before B, and an entity before its columns.
    MM::CEntityMap& b = module.AddEntity(L"B", StaticTypeOf<Parent>());
    // A is added after B but walked before it, so B is the later of the two, and creation order
    // has no say.
    module.AddEntity(L"A", StaticTypeOf<Parent>());
    const CModelObjectStaticMap map(&modelMap);
    EXPECT_EQ(&b, &map.GetModelElementByType<MM::CEntityMap>(StaticTypeOf<Parent>()));

    const MM::CFieldMap& column =
        b.AddField(L"c", L"integer", -1, true, NullText(), StaticTypeOf<Parent>());
    // A new map is needed to take in the column. Its walk meets A, B and then B's column c, so the
    // column now holds the tag that all three share.
    const CModelObjectStaticMap again(&modelMap);
    EXPECT_EQ(&column, &again.GetModelElementByType<MM::CFieldMap>(StaticTypeOf<Parent>()));
}
