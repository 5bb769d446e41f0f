#include <tests/qnOrm/ormtestmodel.h>

#include <gtest/gtest.h>

#include <string>

using namespace OrmTestModel;
using MM::CEntityMap;
using MM::CIndexMap;
using MM::CModelMap;

namespace
{

std::string IndexFieldNames(const CIndexMap& index)
{
    std::string names;
    for (const MM::CIndexFieldMap* pIndexField : index.GetIndexFields()) {
        EXPECT_EQ(&index, &pIndexField->GetIndex());
        names += String::ConvertToStdString(pIndexField->GetField().GetName()) + " ";
    }
    return names;
}

} // namespace

TEST(CIndexMap, ColumnsStandInCallOrder)
{
    CTestModel model;
    const CIndexMap& index = model.pChild->GetIndexByName(L"NameAndParent");
    EXPECT_EQ(model.pNameAndParent, &index);
    EXPECT_EQ("name,parent_id", NamesOf(index.GetFields()));
    EXPECT_EQ("name parent_id ", IndexFieldNames(index));
    EXPECT_EQ(&model.pChild->GetFieldByName(L"parent_id"), &index.GetFields().GetByPosition(1));
    EXPECT_TRUE(index.IsUnique());
    EXPECT_EQ(model.pChild, &index.GetEntity());
    EXPECT_EQ(&model.map, &index.GetModelMap());
    EXPECT_EQ(&model.map, &index.GetIndexFields().GetByPosition(0).GetModelMap());
    EXPECT_EQ(StaticTypeOf<Child::NameAndParent>(), index.GetStaticType());
    EXPECT_EQ(nullptr, index.GetIndexFields().GetByPosition(0).GetStaticType());

    const Failure failure = CatchFailure([&] { index.GetFields().GetByPosition(2); });
    ASSERT_TRUE(failure.bThrown);
    EXPECT_EQ("Requested item is out of ListHolder bounds", failure.title);
    EXPECT_EQ("Error getting object [Quenta::Orm::ModelMap::CFieldMap] from position 2 because "
              "ListHodler have only 2 items.",
              failure.detail);
}

TEST(CIndexMap, AssociationReusingAKeyColumnContributesThatKeyColumn)
{
    CTestModel model;
    EXPECT_EQ("parent_id,child_id", NamesOf(model.pLinkPair->GetFields()));
    EXPECT_EQ(model.pLinkParentId, &model.pLinkPair->GetFields().GetByPosition(0));
    EXPECT_EQ(model.pLinkChildId, &model.pLinkPair->GetFields().GetByPosition(1));
    EXPECT_EQ(2u, model.pLinkPair->GetIndexFields().GetCount());
}

TEST(CIndexMap, EntitiesKeepTheirOwnIndexOfOneName)
{
    CTestModel model;
    EXPECT_EQ(model.pParentUid, &model.pParent->GetIndexByName(L"Uid"));
    EXPECT_EQ(model.pNodeUid, &model.pNode->GetIndexByName(L"Uid"));
    auto range =
        model.map.GetGlobalItems().EqualRange(MM::GlobalItemKey(MM::enmObjectTypeIndex, L"Uid"));
    int count = 0;
    for (auto it = range.first; it != range.second; ++it)
        ++count;
    EXPECT_EQ(2, count);

    const Failure failure = CatchFailure([&] { model.pParent->GetIndexByName(L"UID"); });
    ASSERT_TRUE(failure.bThrown);
    EXPECT_EQ("Error getting object [Quenta::Orm::ModelMap::CIndexMap] from MapHolder",
              failure.detail);
}

TEST(CIndexMap, UniqueFlagAndRepeatedColumnsAreKeptAsRegistered)
{
    CModelMap map;
    CEntityMap& entity = map.AddModule(L"M", nullptr).AddEntity(L"E", nullptr);
    const MM::CFieldMap& a = entity.AddField(L"a", L"integer", -1, true, NullText(), nullptr);
    CIndexMap& plain = entity.AddIndex(L"plain", false, nullptr);
    plain.AddField(a);
    plain.AddField(a);
    EXPECT_FALSE(plain.IsUnique());
    EXPECT_EQ("a,a", NamesOf(plain.GetFields()));
    // A later index of one name replaces the entry by name; the global items keep both.
    CIndexMap& again = entity.AddIndex(L"plain", true, nullptr);
    EXPECT_EQ(&again, &entity.GetIndexByName(L"plain"));
    EXPECT_EQ(1u, entity.GetIndexNames().GetCount());
}
