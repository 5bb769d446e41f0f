/*
 * Checks the model classes against the entity map that describes them, one table row per class. A
 * row supplies functions to create, copy and inspect its class; the parameterized tests use them
 * to compare an object's properties, associations and unique keys with the map. The helpers turn
 * map and object data into comparable strings and work out which columns a constructor fills. The
 * remaining tests cover the row list, temporary ids, typed accessors and filling properties from a
 * value list. An object's holder may be made on first use, so checks for its absence must come
 * before reads.
 */
#include <tests/OrmModel/modelrepositories.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/Behaviors/iuniqueprojectnumber.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/schema/projectmodelmap.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexmap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/ormObject/indexes/index.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/ormvaluelists.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace MM = Quenta::Orm::ModelMap;
namespace Orm = Quenta::Orm;
using OrmModelTest::ModelClassRows;
using OrmModelTest::stModelClassRow;
typedef String::CSmartString<wchar_t> WString;

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// Searches by entity name. An unmatched row throws, since there is no entity to refer to; the
// result refers into the map, which has to outlive the call.
const MM::CEntityMap& EntityOf(const stModelClassRow& row)
{
    for (const MM::CEntityMap* pEntity : OrmModel::BuildProjectModelMap().GetEntities()) {
        if (N(pEntity->GetName()) == row.entity)
            return *pEntity;
    }
    throw std::runtime_error("no entity " + row.entity);
}

// The association tags in holder order: owned associations, then those pointing here that
// have an alias on this side, both in registration order.
std::vector<std::string> MapAssociationTags(const MM::CEntityMap& entity)
{
    std::vector<std::string> tags;
    for (const MM::CAssociationMap* pAssociation : entity.GetOwnerAssociationList())
        tags.push_back(pAssociation->GetOwnerAlias().GetStaticType());
    for (const MM::CAssociationMap* pAssociation : entity.GetInverseAssociationList()) {
        // An inverse side without an alias gives this class no end, so it is skipped to keep
        // positions equal to those in the object's list.
        if (pAssociation->HasInverseAlias())
            tags.push_back(pAssociation->GetInverseAlias().GetStaticType());
    }
    return tags;
}

// A unique key as text: each column part its tag, each foreign key its association's tag.
std::string MapIndexText(const MM::CEntityMap& entity, const MM::CIndexMap& index)
{
    // A part starts as a column and is renamed when the same field is the owner field of an
    // association, so a foreign key is reported under its association. With key K over plain
    // column A and foreign key B of association C, the text is "K: column A association C".
    std::string text = std::string(index.GetStaticType()) + ":";
    for (const MM::CFieldMap* pField : index.GetFields()) {
        std::string part = std::string("column ") + pField->GetStaticType();
        for (const MM::CAssociationMap* pAssociation : entity.GetOwnerAssociationList()) {
            for (const MM::CAssociationFieldMap* pPair : pAssociation->GetFields()) {
                if (&pPair->GetOwnerField() == pField)
                    part =
                        std::string("association ") + pAssociation->GetOwnerAlias().GetStaticType();
            }
        }
        text += " " + part;
    }
    return text;
}

std::string ObjectIndexText(const Orm::Index& index)
{
    // Spacing and words have to follow MapIndexText exactly, because the results are compared as
    // whole strings.
    std::string text = std::string(index.GetTag()) + ":";
    for (const Orm::stIndexPart& part : index) {
        if (part.kind == Orm::stIndexPart::KindProperty)
            text += std::string(" column ") + part.pProperty->GetPropertyTag();
        else
            text += std::string(" association ") + part.pAssociation->GetAssociationTag();
    }
    return text;
}

// A null bool is written as 0 and a null of another type as (NULL), so the column type decides the
// expected text.
std::string NullTextOf(const MM::CFieldMap& field)
{
    return N(field.GetDataType()) == "bool" ? "0" : "(NULL)";
}

// The columns a new object of the project model is given by its constructor.
std::set<std::string> DefaultedColumns(Orm::IOrmObject& object)
{
    // An empty set means the constructor fills nothing, and the caller also reads it as a sign
    // that no holder has been made yet.
    if (dynamic_cast<Logic::IUniqueProjectNumber*>(&object) == nullptr)
        return {};
    std::set<std::string> columns{"uid"};
    if (!dynamic_cast<Logic::IUniqueProjectNumber&>(object).GetUuid().IsNull())
        columns.insert("uuid");
    if (dynamic_cast<OrmModel::CField*>(&object) != nullptr)
        columns.insert("sortOrder");
    if (dynamic_cast<OrmModel::CProject*>(&object) != nullptr)
        columns.insert({"tmpDirtyFlag", "tmpModifiedFlag"});
    return columns;
}

class ModelClass : public testing::TestWithParam<stModelClassRow>
{
};

TEST_P(ModelClass, NewObjectMatchesItsEntityMap)
{
    const stModelClassRow& row = GetParam();
    const MM::CEntityMap& entity = EntityOf(row);
    std::unique_ptr<Orm::IOrmObject> pObject(row.create());
    ASSERT_TRUE(row.isClass(pObject.get()));
    // A project-model object is given its identifiers (and a field its sort order, a project
    // its two flags) when it is made; every other column starts null.
    const std::set<std::string> defaulted = DefaultedColumns(*pObject);
    // Has to come before readKey, which makes a missing holder. A constructor that sets a column
    // has already made one.
    EXPECT_EQ(!defaulted.empty(), row.hasHolder(*pObject));

    // A null key reads as 2147483646, not 0. The read makes the holder, but the key stays null, as
    // checked below.
    EXPECT_EQ(2147483646, row.readKey(*pObject));
    ASSERT_TRUE(row.hasHolder(*pObject));
    const Orm::ObjectHolder* pHolder = &pObject->GetObjectHolder();
    row.readKey(*pObject);
    EXPECT_EQ(pHolder, &pObject->GetObjectHolder());
    EXPECT_EQ(pHolder, &static_cast<const Orm::IOrmObject&>(*pObject).GetObjectHolder());

    // The object type is the tag's one text, by address.
    EXPECT_EQ(row.tag(), pObject->GetObjectType());
    EXPECT_EQ(entity.GetStaticType(), pObject->GetObjectType());
    EXPECT_TRUE(pObject->GetPrimaryKey().IsNull());
    EXPECT_EQ(!defaulted.empty(), pObject->IsModified(Orm::ObjectHolder::PartAll));

    // Properties: the map's data columns in order, null, unmodified, flagged when temporary.
    const Orm::PropertyList& properties = pObject->GetPropertyList();
    ASSERT_EQ(entity.GetDataFieldList().GetCount(), properties.GetCount());
    unsigned int position = 0;
    for (const MM::CFieldMap* pField : entity.GetDataFieldList()) {
        const Orm::IOrmObjectProperty& property = properties.GetHolder(position++);
        SCOPED_TRACE(N(pField->GetName()));
        EXPECT_EQ(pField->GetStaticType(), property.GetPropertyTag());
        const std::string name = N(pField->GetName());
        if (defaulted.count(name)) {
            EXPECT_FALSE(property.IsNull());
            EXPECT_TRUE(property.IsModified());
        } else {
            EXPECT_TRUE(property.IsNull());
            EXPECT_FALSE(property.IsModified());
            EXPECT_EQ(NullTextOf(*pField),
                      N(property.GetValueAsString(Orm::enmSerializationModeCurrent)));
        }
        EXPECT_EQ(name == "tmpDirtyFlag" || name == "tmpModifiedFlag", property.GetLoadedFlag());
    }

    // Associations in holder order; nothing associated, and nothing asked of a repository even
    // with an entity manager at hand.
    OrmTestGraph::CFakeEntityManager manager;
    int lookups = 0;
    OrmModelTest::AddEmptyRepositories(manager.repositories, lookups);
    pObject->SetOwnerEntityManager(&manager);
    const Orm::AssociationList& associations = pObject->GetAssociationList();
    const std::vector<std::string> tags = MapAssociationTags(entity);
    ASSERT_EQ(tags.size(), associations.GetCount());
    // Owned associations come first, so this count divides the list: with 3 owned ones, ends 0 to
    // 2 are owner sides and end 3 is an inverse side.
    const unsigned int ownerCount = entity.GetOwnerAssociationList().GetCount();
    for (unsigned int i = 0; i < associations.GetCount(); ++i) {
        Orm::IOrmObjectAssociation& end = associations.GetAssociationHolder(i);
        SCOPED_TRACE(tags[i]);
        EXPECT_EQ(tags[i], end.GetAssociationTag());
        EXPECT_EQ(&end, &associations.GetAssociationHolder(end.GetAssociationTag()));
        EXPECT_EQ(i < ownerCount, end.IsOwnerSide());
        EXPECT_FALSE(end.IsModified());
        EXPECT_FALSE(end.HasAnyAssociatedObject());
        if (end.IsToMany()) {
            EXPECT_EQ(0u, end.GetAssociatedBaseObjectsArray(false).GetCount());
        } else {
            EXPECT_FALSE(end.HasAssociatedObject());
            EXPECT_TRUE(end.GetAssociatedBaseObject(false, false).IsEmpty());
        }
        if (end.IsOwnerSide()) {
            const MM::CAssociationMap& association =
                entity.GetOwnerAssociationList().GetByPosition(i);
            EXPECT_EQ(association.bOptional == 0, end.IsRequired());
            EXPECT_EQ(&association.GetInverseEntity() == &entity, end.IsSelfReferring());
            EXPECT_TRUE(end.IsKeyNull());
        }
    }

    EXPECT_EQ(0, lookups);
    // manager is declared after pObject and so is destroyed first; detaching it keeps the object
    // from holding a dead address.
    pObject->SetOwnerEntityManager(nullptr);

    // Unique keys with their parts, as the map registers them.
    std::set<std::string> mapIndexes;
    // Sets make the comparison independent of key order. They also merge equal texts, so the count
    // is checked separately to catch a key the object lists twice.
    for (const auto& entry : entity.GetIndexNames())
        mapIndexes.insert(MapIndexText(entity, *entry.second));
    std::set<std::string> objectIndexes;
    for (const Orm::Index* pIndex : pObject->GetIndexList())
        objectIndexes.insert(ObjectIndexText(*pIndex));
    EXPECT_EQ(mapIndexes, objectIndexes);
    EXPECT_EQ(mapIndexes.size(), pObject->GetIndexList().GetCount());
}

TEST_P(ModelClass, CopyOfAFilledObjectReadsNull)
{
    const stModelClassRow& row = GetParam();
    std::unique_ptr<Orm::IOrmObject> pSource(row.create());
    for (Orm::IOrmObjectProperty* pProperty : pSource->GetPropertyList())
        pProperty->SetValueFromString(L"7");
    pSource->GetPrimaryKey().GetKeyProperties()[0]->SetValueFromString(L"3");

    std::unique_ptr<Orm::IOrmObject> pCopy(row.copy(*pSource));
    ASSERT_TRUE(row.isClass(pCopy.get()));
    // The copy starts without a holder, so this must precede readKey. Reading the copy gives the
    // null value 2147483646 while the source keeps 3.
    EXPECT_FALSE(row.hasHolder(*pCopy));
    EXPECT_EQ(2147483646, row.readKey(*pCopy));
    EXPECT_EQ(3, row.readKey(*pSource));
    for (const Orm::IOrmObjectProperty* pProperty : pCopy->GetPropertyList())
        EXPECT_TRUE(pProperty->IsNull()) << pProperty->GetPropertyTag();
    EXPECT_NE(&pSource->GetObjectHolder(), &pCopy->GetObjectHolder());
}

// The test framework requires parameter names that are unique and made of letters, digits and
// underscores, so entity names must meet that.
std::string RowName(const testing::TestParamInfo<stModelClassRow>& info)
{
    return info.param.entity;
}

INSTANTIATE_TEST_SUITE_P(ProjectModel, ModelClass, testing::ValuesIn(ModelClassRows()), RowName);

TEST(ModelClasses, EveryEntityOfTheMapHasItsRowInOrder)
{
    std::vector<std::string> entities;
    for (const MM::CEntityMap* pEntity : OrmModel::BuildProjectModelMap().GetEntities())
        entities.push_back(N(pEntity->GetName()));
    std::vector<std::string> rows;
    for (const stModelClassRow& row : ModelClassRows())
        rows.push_back(row.entity);
    // Comparing whole vectors finds a missing, extra or misplaced class; the fixed 34 has to be
    // updated when an entity is added or removed.
    EXPECT_EQ(entities, rows);
    EXPECT_EQ(34u, rows.size());
}

TEST(ModelClasses, TemporaryIdsFollowTheOrderInWhichHoldersAreMade)
{
    // A class whose constructor sets no column, so that its holder is made on first use.
    OrmModel::CDataType first;
    OrmModel::CDataType second;
    // second is read first, so its holder is made first and it gets the lower temporary id,
    // whatever the order of construction.
    second.GetId();
    first.GetId();
    EXPECT_LT(second.GetPrimaryKey().GetTemporaryId(), first.GetPrimaryKey().GetTemporaryId());
}

TEST(ModelClasses, TypedAccessorsReadAndWriteTheCurrentValue)
{
    OrmModel::CEntity entity;
    EXPECT_EQ("(NULL)", N(entity.GetName()));
    entity.SetName(WString(L"Customer"));
    entity.SetVisSizeX(40);
    EXPECT_EQ("Customer", N(entity.GetName()));
    EXPECT_EQ(40, entity.GetVisSizeX());
    EXPECT_TRUE(entity.IsModified(Orm::ObjectHolder::PartProperties));
    // After accepting, 40 is the unmodified value, so setting 40 again is no change. Without this
    // call the name and size would still count as modified.
    entity.AcceptChanges(Orm::ObjectHolder::PartAll);
    entity.SetVisSizeX(40);
    EXPECT_FALSE(entity.IsModified(Orm::ObjectHolder::PartProperties));
    entity.SetId(12);
    EXPECT_EQ(12, entity.GetId());
    EXPECT_FALSE(entity.GetPrimaryKey().IsNull());
}

TEST(ModelClasses, BulkFillSkippingFlaggedPropertiesLeavesTmpDirtyFlagAlone)
{
    OrmModel::CEntity entity;
    // The value 1 lies outside the 100 and up used below, so an overwritten flag can be
    // recognized.
    entity.SetTmpDirtyFlag(1);
    const Orm::PropertyList::Holders& holders = entity.GetPropertyList().GetHolders();
    std::vector<Orm::IOrmObjectProperty*> all(holders.begin(), holders.end());
    Orm::TVariableList values;
    // Each value encodes its position: property 9 is offered 109. A wrong value thus shows how far
    // the sequence has shifted.
    for (unsigned int i = 0; i < all.size(); ++i)
        values.Insert(Orm::stVariable(Quenta::CVariantValue(static_cast<int>(100 + i))));
    // The caller releases the iterator. A new one is made for each fill, because a fill advances
    // it and the next must start again at 100.
    Orm::IVariableIterator* pIterator = values.CreateIterator();
    Orm::Utility::LoadPropertiesFromValueList(all, *pIterator, true);
    pIterator->Release();
    EXPECT_EQ(1, entity.GetTmpDirtyFlag());
    // "uuid" comes just before "tmpDirtyFlag" and "uid" before it: both got their own values.
    EXPECT_EQ(109, entity.GetUid());
    EXPECT_EQ("110", N(entity.GetUuid()));
    EXPECT_EQ(102, entity.GetInnerLoadOrder());

    // Its value is used up, so the column after it gets the next one.
    std::vector<Orm::IOrmObjectProperty*> flagFirst{all.back(), all.front()};
    pIterator = values.CreateIterator();
    // The flag sits last in the property list and the name first. In this swapped order the flag
    // is offered 100 and skipped, and the name takes 101.
    Orm::Utility::LoadPropertiesFromValueList(flagFirst, *pIterator, true);
    pIterator->Release();
    EXPECT_EQ(1, entity.GetTmpDirtyFlag());
    EXPECT_EQ("101", N(entity.GetName()));

    pIterator = values.CreateIterator();
    // Without skipping, the flag takes its own value; at position 11 that is 111.
    Orm::Utility::LoadPropertiesFromValueList(all, *pIterator, false);
    pIterator->Release();
    EXPECT_EQ(111, entity.GetTmpDirtyFlag());
}

} // namespace
