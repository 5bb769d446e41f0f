#include <tests/qnOrm/ormtestmodel.h>

#include <gtest/gtest.h>

#include <string>

using namespace OrmTestModel;
using MM::CEntityMap;
using MM::CFieldMap;
using MM::CModelMap;

TEST(CEntityMap, ColumnsTakeColumnAndDataPositionsFromTheCountsAtRegistration)
{
    CTestModel model;
    struct Case {
        const CFieldMap* pField;
        unsigned column;
        unsigned data;
    } cases[] = {
        {model.pParentId, 0, 0},
        {model.pParentName, 1, 0},
        {model.pParentFlag, 2, 1},
        {model.pLinkParentId, 0, 0},
        {model.pLinkChildId, 1, 0},
        {model.pLinkWeight, 2, 0},
        // An association column counts every data column of its entity.
        {&model.pChild->GetFieldByName(L"parent_id"), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String::ConvertToStdString(c.pField->GetName()));
        EXPECT_EQ(c.column, c.pField->GetColumnPosition());
        EXPECT_EQ(c.data, c.pField->GetDataPosition());
    }
}

TEST(CEntityMap, ListsKeepRegistrationOrderByKind)
{
    CTestModel model;
    EXPECT_EQ("id,name,parent_id", NamesOf(model.pChild->GetFieldList()));
    EXPECT_EQ("id", NamesOf(model.pChild->GetPrimaryKeyList()));
    EXPECT_EQ("name", NamesOf(model.pChild->GetDataFieldList()));
    EXPECT_EQ("parent_id,child_id,weight", NamesOf(model.pLink->GetFieldList()));
    EXPECT_EQ("parent_id,child_id", NamesOf(model.pLink->GetPrimaryKeyList()));
    EXPECT_EQ("weight", NamesOf(model.pLink->GetDataFieldList()));
    // The entity list of the model map, and name order in the module.
    EXPECT_EQ("Parent,Child,Node,Link", NamesOf(model.map.GetEntities()));
    std::string moduleOrder;
    for (const auto& entry : model.pModule->GetEntities())
        moduleOrder += String::ConvertToStdString(entry.second->GetName()) + " ";
    EXPECT_EQ("Child Link Node Parent ", moduleOrder);
}

TEST(CEntityMap, ColumnAttributesAreKeptAsRegistered)
{
    CTestModel model;
    const CFieldMap& id = *model.pParentId;
    EXPECT_EQ(String::CSmartString<wchar_t>(L"integer"), id.GetDataType());
    EXPECT_EQ(-1, id.GetSize());
    EXPECT_FALSE(id.AllowsNull());
    EXPECT_TRUE(id.IsAutoIncrement());
    EXPECT_TRUE(id.GetDefaultValue().IsNull());
    EXPECT_TRUE(id.IsCaseSensitive());
    EXPECT_TRUE(id.IsPrimaryKey());
    EXPECT_FALSE(id.IsAssociationField());
    EXPECT_EQ(model.pParent, &id.GetOwnerEntity());
    EXPECT_EQ(&model.map, &id.GetModelMap());
    EXPECT_EQ(Quenta::Orm::StaticTypeOf<Parent::Id>(), id.GetStaticType());

    const CFieldMap& name = *model.pParentName;
    EXPECT_EQ(255, name.GetSize());
    EXPECT_FALSE(name.IsCaseSensitive());
    EXPECT_FALSE(name.IsAutoIncrement());
    EXPECT_FALSE(name.IsPrimaryKey());

    EXPECT_TRUE(model.pParent->HasAutoIncrementPrimaryKey());
    EXPECT_FALSE(model.pLink->HasAutoIncrementPrimaryKey());
    EXPECT_FALSE(model.pLinkParentId->IsAutoIncrement());
    EXPECT_EQ(3u, model.pParent->GetFieldCount());
    EXPECT_EQ(1u, model.pParent->GetPrimaryKeyCount());
    EXPECT_EQ(2u, model.pParent->GetPropertyBaseIndex());
    EXPECT_EQ(0u, model.pParent->GetAssociationFieldCount());
    EXPECT_EQ(&model.pModule->GetModelMap(), &model.pParent->GetModelMap());
}

TEST(CEntityMap, AssociationColumnNamedLikeAnExistingColumnAddsNoElement)
{
    CTestModel model;
    // Link's foreign keys are its key columns.
    EXPECT_EQ(3u, model.pLink->GetFieldList().GetCount());
    EXPECT_EQ(3u, model.pLink->GetFieldCount());
    EXPECT_EQ(2u, model.pLink->GetAssociationFieldCount());
    EXPECT_EQ(model.pLinkParentId, &model.pLink->GetAssociationFieldNames().GetByKey(L"parent_id"));
    EXPECT_TRUE(model.pLink->IsPrimaryKeyAssociated());
    EXPECT_TRUE(model.pLinkParentId->IsAssociationField());
    EXPECT_FALSE(model.pChild->IsPrimaryKeyAssociated());

    // A reused data column: the flag stays false, the global items gain only the pair.
    CModelMap map;
    CEntityMap& target = map.AddModule(L"M", nullptr).AddEntity(L"Target", nullptr);
    const CFieldMap& targetId =
        target.AddPrimaryKeyField(L"id", L"integer", -1, false, true, nullptr);
    CEntityMap& owner = target.GetModule().AddEntity(L"Owner", nullptr);
    owner.AddPrimaryKeyField(L"id", L"integer", -1, false, true, nullptr);
    const CFieldMap& ref = owner.AddField(L"ref", L"integer", -1, true, NullText(), nullptr);
    MM::CAssociationMap& association = owner.AddAssociation(&target, L"", 1);
    const unsigned before = map.GetGlobalItems().GetCount();
    const MM::CAssociationFieldMap& pair = association.AddField(L"ref", targetId, nullptr);
    EXPECT_EQ(before + 1, map.GetGlobalItems().GetCount());
    EXPECT_EQ(&ref, &pair.GetOwnerField());
    EXPECT_EQ(2u, owner.GetFieldList().GetCount());
    EXPECT_EQ(2u, owner.GetFieldCount());
    EXPECT_EQ(1u, owner.GetAssociationFieldCount());
    EXPECT_FALSE(owner.IsPrimaryKeyAssociated());
    EXPECT_TRUE(ref.IsAssociationField());
}

TEST(CEntityMap, TwoColumnsOfOneNameBothStandInTheListAndTheLaterIsFoundByName)
{
    CModelMap map;
    CEntityMap& entity = map.AddModule(L"M", nullptr).AddEntity(L"E", nullptr);
    const CFieldMap& first = entity.AddField(L"a", L"integer", -1, true, NullText(), nullptr);
    const CFieldMap& second = entity.AddField(L"a", L"string", -1, true, NullText(), nullptr);
    const CFieldMap& third = entity.AddField(L"b", L"integer", -1, true, NullText(), nullptr);
    EXPECT_EQ("a,a,b", NamesOf(entity.GetFieldList()));
    EXPECT_EQ(&second, &entity.GetFieldByName(L"a"));
    EXPECT_EQ(2u, entity.GetFieldCount());
    EXPECT_EQ(0u, first.GetColumnPosition());
    EXPECT_EQ(1u, second.GetColumnPosition());
    EXPECT_EQ(1u, third.GetColumnPosition()); // the name count grew only once
    EXPECT_EQ(2u, third.GetDataPosition());
}

TEST(CEntityMap, GetPrimaryKeyPastTheLastKeyFails)
{
    CTestModel model;
    EXPECT_EQ(model.pLinkChildId, &model.pLink->GetPrimaryKey(1));
    const Failure failure = CatchFailure([&] { model.pParent->GetPrimaryKey(1); });
    ASSERT_TRUE(failure.bThrown);
    EXPECT_EQ("Invalid PK index", failure.title);
    EXPECT_EQ("Entity [Parent] has only 1 PKs, requested was: 1", failure.detail);
    EXPECT_TRUE(CatchFailure([&] { model.pParent->GetPrimaryKey(-1); }).bThrown);
}

TEST(CEntityMap, NameLookupsAreCaseSensitiveAndFailWithTheHolderTexts)
{
    CTestModel model;
    EXPECT_EQ(model.pParentName, &model.pParent->GetFieldByName(L"name"));
    EXPECT_EQ(model.pParent, &model.pModule->GetEntityByName(L"Parent"));
    EXPECT_EQ(model.pModule, &model.map.GetModuleByName(L"Test"));

    const Failure field = CatchFailure([&] { model.pParent->GetFieldByName(L"Name"); });
    ASSERT_TRUE(field.bThrown);
    EXPECT_EQ("Can't find item with specified name", field.title);
    EXPECT_EQ("Error getting object [Quenta::Orm::ModelMap::CFieldMap] from MapHolder",
              field.detail);

    EXPECT_TRUE(CatchFailure([&] { model.pModule->GetEntityByName(L"parent"); }).bThrown);
    EXPECT_TRUE(CatchFailure([&] { model.map.GetModuleByName(L"test"); }).bThrown);
    EXPECT_TRUE(CatchFailure([&] { model.pParent->GetIndexByName(L"uid"); }).bThrown);
    EXPECT_TRUE(CatchFailure([&] { model.pParent->GetOwnerAssociationByName(L""); }).bThrown);
}

TEST(CEntityMap, EmptySingleReferenceFailsWithTheHolderTexts)
{
    CModelMap map;
    MM::CModuleMap& module = map.AddModule(L"M", nullptr);
    CEntityMap& entity = module.AddEntity(L"E", nullptr);
    MM::CAssociationMap& association = entity.AddAssociation(&entity, L"", 1);
    const Failure failure = CatchFailure([&] { association.GetOwnerAlias(); });
    ASSERT_TRUE(failure.bThrown);
    EXPECT_EQ("Can't get item from SingleHolder because is empty", failure.title);
    EXPECT_EQ(
        "Error getting object [Quenta::Orm::ModelMap::CAssociationAliasMap] from SingleHolder",
        failure.detail);
}

TEST(GlobalItemsHolder, GetFromGlobalByNameFindsEntitiesOnly)
{
    CTestModel model;
    const MM::GlobalItemsHolder& global = model.map.GetGlobalItems();
    EXPECT_EQ(model.pChild, &global.GetFromGlobalByName<CEntityMap>(L"Child"));

    const Failure wrongKind =
        CatchFailure([&] { global.GetFromGlobalByName<CEntityMap>(L"label"); });
    ASSERT_TRUE(wrongKind.bThrown);
    EXPECT_EQ("Found object doesn't have required type", wrongKind.title);
    EXPECT_EQ("Error casting found object [label] to type [Quenta::Orm::ModelMap::CEntityMap]",
              wrongKind.detail);

    const Failure missing = CatchFailure([&] { global.GetFromGlobalByName<CEntityMap>(L"child"); });
    ASSERT_TRUE(missing.bThrown);
    EXPECT_EQ("Can't find item with specified name", missing.title);
}

TEST(GlobalItemsHolder, TheEarliestElementUnderAKeyIsTaken)
{
    CModelMap map;
    MM::CModuleMap& module = map.AddModule(L"M", nullptr);
    CEntityMap& first = module.AddEntity(L"E", nullptr);
    // A column named like the entity is registered under the same key, later.
    first.AddField(L"E", L"integer", -1, true, NullText(), nullptr);
    EXPECT_EQ(&first, &map.GetGlobalItems().GetFromGlobalByName<CEntityMap>(L"E"));

    CEntityMap& holder = module.AddEntity(L"H", nullptr);
    holder.AddField(L"Late", L"integer", -1, true, NullText(), nullptr);
    module.AddEntity(L"Late", nullptr);
    EXPECT_TRUE(CatchFailure([&] {
                    map.GetGlobalItems().GetFromGlobalByName<CEntityMap>(L"Late");
                }).bThrown);
}

TEST(CModelMap, DestructionDeletesEveryElementExactlyOnce)
{
    const long before = MM::IModelMapObject::GetLiveCount();
    {
        CTestModel model;
        // The map itself is the one element its global items do not hold.
        const long elements = MM::IModelMapObject::GetLiveCount() - before - 1;
        // 1 module, 4 entities, 12 columns, 4 associations, 7 aliases, 4 pairs, 4 indexes,
        // 6 index columns; Link's key columns and Child's parent_id stand in several name maps.
        EXPECT_EQ(42, elements);
        EXPECT_EQ(static_cast<unsigned>(elements), model.map.GetGlobalItems().GetCount());
    }
    EXPECT_EQ(before, MM::IModelMapObject::GetLiveCount());
}
