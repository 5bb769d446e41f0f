// The twin entries of a configuration (container and data types, custom settings and dynamic
// words), each through the same typed tests.
#include <tests/OrmModel/modeldatabase.h>

#include <OrmModel/projectConfiguration/containertype.h>
#include <OrmModel/projectConfiguration/customsetting.h>
#include <OrmModel/projectConfiguration/datatype.h>
#include <OrmModel/projectConfiguration/dynamicword.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/schema/containertypetags.h>
#include <OrmModel/schema/customsettingtags.h>
#include <OrmModel/schema/datatypetags.h>
#include <OrmModel/schema/dynamicwordtags.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
namespace MM = Quenta::Orm::ModelMap;
typedef OrmModel::ProjectConfiguration PC;
using OrmModel::TCollection;
using OrmModel::TSingle;
using OrmTestGraph::Held;
typedef String::CSmartString<wchar_t> WString;

template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// Describes one entry class to the typed tests: the class itself, its table and foreign key
// column, and how a configuration lists its entries (Of) or tests for one (In). The tests use
// these names alone, so a further entry class needs a struct of the same shape and a place in
// Entries.
struct ContainerTypeEntry {
    typedef OrmModel::CContainerType Class;
    typedef PC::ContainerType Tag;
    static constexpr bool bHasValue = false;
    static constexpr const char* table = "ContainerType";
    static constexpr const char* foreignKey = "projectCfg_id";
    static TCollection<Class> Of(OrmModel::CProjectCfg& cfg)
    {
        return cfg.GetContainerTypes(false);
    }
    static bool In(OrmModel::CProjectCfg& cfg, TSingle<Class> entry)
    {
        return cfg.HasContainerTypes(entry);
    }
};
struct DataTypeEntry {
    typedef OrmModel::CDataType Class;
    typedef PC::DataType Tag;
    static constexpr bool bHasValue = false;
    static constexpr const char* table = "DataType";
    static constexpr const char* foreignKey = "projectCfg_id";
    static TCollection<Class> Of(OrmModel::CProjectCfg& cfg) { return cfg.GetDataTypes(false); }
    static bool In(OrmModel::CProjectCfg& cfg, TSingle<Class> entry)
    {
        return cfg.HasDataTypes(entry);
    }
};
// bHasValue is true here, which switches on the parts of the typed tests that call GetValue and
// SetValue.
struct CustomSettingEntry {
    typedef OrmModel::CCustomSetting Class;
    typedef PC::CustomSetting Tag;
    static constexpr bool bHasValue = true;
    static constexpr const char* table = "CustomSetting";
    static constexpr const char* foreignKey = "projectCfg_id";
    static TCollection<Class> Of(OrmModel::CProjectCfg& cfg)
    {
        return cfg.GetCustomSettings(false);
    }
    static bool In(OrmModel::CProjectCfg& cfg, TSingle<Class> entry)
    {
        return cfg.HasCustomSettings(entry);
    }
};
// Unlike the other three, this class has the foreign key column "project_cfg_id". The name is
// pasted into a SELECT, so "projectCfg_id" would fail there.
struct DynamicWordEntry {
    typedef OrmModel::CDynamicWord Class;
    typedef PC::DynamicWord Tag;
    static constexpr bool bHasValue = true;
    static constexpr const char* table = "DynamicWord";
    static constexpr const char* foreignKey = "project_cfg_id";
    static TCollection<Class> Of(OrmModel::CProjectCfg& cfg) { return cfg.GetDynamicWords(false); }
    static bool In(OrmModel::CProjectCfg& cfg, TSingle<Class> entry)
    {
        return cfg.HasDynamicWords(entry);
    }
};

// A new configuration that can be stored: its two frameworks linked.
struct stStorableCfg {
    // Both frameworks get a name and are linked before anything is attached, so a test needs to
    // add nothing but its own entry.
    stStorableCfg()
    {
        mvc->SetName(WString(L"symfony"));
        orm->SetName(WString(L"doctrine"));
        cfg->SetOrm(S(orm));
        cfg->SetMvc(S(mvc));
    }
    // Attaches the frameworks before the configuration that refers to them. Entries linked to cfg
    // are not included; the test attaches those itself, and it also calls Flush.
    void Attach(Orm::IOrmEntityManager& manager)
    {
        manager.Attach(mvc.pObject);
        manager.Attach(orm.pObject);
        manager.Attach(cfg.pObject);
    }
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    Held<OrmModel::CProjectCfg> cfg;
};

// Empty on purpose: it carries the type parameter for the suite, and each test builds the database
// and objects it needs.
template <class Entry> class ConfigurationEntry : public testing::Test
{
};
// Each TYPED_TEST runs once per type in this list, so the four typed tests make 16 runs.
typedef testing::Types<ContainerTypeEntry, DataTypeEntry, CustomSettingEntry, DynamicWordEntry>
    Entries;
TYPED_TEST_SUITE(ConfigurationEntry, Entries);

TYPED_TEST(ConfigurationEntry, NewObjectIsNullAndAsksNoStore)
{
    OrmModelTest::stModelDatabase db;
    Held<typename TypeParam::Class> entry;
    // The object is attached so that its getters have a store they could ask. Without a manager, a
    // count of zero queries would prove nothing.
    db.manager.Attach(entry.pObject);
    db.Sent();
    EXPECT_EQ(2147483646, entry->GetId());
    EXPECT_EQ("(NULL)", N(entry->GetName()));
    // With if constexpr the call is not compiled for types where bHasValue is false. A plain if
    // would demand a GetValue() from all four classes.
    if constexpr (TypeParam::bHasValue) {
        EXPECT_TRUE(entry->GetValue().IsNull());
    }
    EXPECT_FALSE(entry->HasProjectCfg());
    EXPECT_EQ(nullptr, entry->GetProjectCfg(false).Get());
    EXPECT_TRUE(entry->GetProjectCfgKey().IsNull());
    EXPECT_EQ(0, db.Queries());
}

TYPED_TEST(ConfigurationEntry, RelinkingMovesTheEntryBetweenConfigurations)
{
    Held<OrmModel::CProjectCfg> first, second;
    Held<typename TypeParam::Class> entry, other;
    // Without a configuration an empty link changes nothing.
    entry->SetProjectCfg(TSingle<OrmModel::CProjectCfg>());
    EXPECT_FALSE(entry->HasProjectCfg());

    // The id is set before linking, so that the foreign key of the entry has a known value to
    // show, "4".
    first->SetId(4);
    entry->SetProjectCfg(S(first));
    // The second entry stays in the first configuration throughout. It shows that moving or
    // deleting one entry does not empty the whole collection.
    other->SetProjectCfg(S(first));
    EXPECT_TRUE(TypeParam::In(*first.pObject, S(entry)));
    // The first key property of the link carries the id of the configuration, here read as text.
    EXPECT_EQ("4", N(entry->GetProjectCfgKey().GetKeyProperties()[0]->GetValueAsString(
                       Orm::enmSerializationModeCurrent)));

    entry->SetProjectCfg(S(second));
    EXPECT_FALSE(TypeParam::In(*first.pObject, S(entry)));
    EXPECT_TRUE(TypeParam::In(*first.pObject, S(other)));
    EXPECT_TRUE(TypeParam::In(*second.pObject, S(entry)));
    // The count checks that the move added the entry once, which the membership test alone would
    // not reveal.
    EXPECT_EQ(1u, TypeParam::Of(*second.pObject).GetCount());
    EXPECT_EQ(second.pObject, entry->GetProjectCfg(false).Get());

    // Deleting clears both sides: the entry leaves the collection of the second configuration and
    // no longer reports a configuration of its own.
    entry->OnDeleted();
    EXPECT_FALSE(TypeParam::In(*second.pObject, S(entry)));
    EXPECT_EQ(0u, TypeParam::Of(*second.pObject).GetCount());
    EXPECT_FALSE(entry->HasProjectCfg());
    EXPECT_TRUE(TypeParam::In(*first.pObject, S(other)));
}

// The copy constructor takes over neither id, name, link nor object holder, although all of them
// are set on the source.
TYPED_TEST(ConfigurationEntry, CopyReadsAsNew)
{
    Held<OrmModel::CProjectCfg> cfg;
    Held<typename TypeParam::Class> entry;
    entry->SetId(9);
    entry->SetName(WString(L"Integer"));
    entry->SetProjectCfg(S(cfg));
    // The copy has no object holder, so the unique_ptr is what frees it.
    std::unique_ptr<typename TypeParam::Class> copy(new typename TypeParam::Class(*entry.pObject));
    EXPECT_FALSE(copy->HasObjectHolder());
    EXPECT_EQ(2147483646, copy->GetId());
    EXPECT_EQ("(NULL)", N(copy->GetName()));
    EXPECT_FALSE(copy->HasProjectCfg());
    // The count is still 1: copying a linked entry does not enter the copy into the
    // configuration's collection.
    EXPECT_EQ(1u, TypeParam::Of(*cfg.pObject).GetCount());
}

TYPED_TEST(ConfigurationEntry, StoredUnderItsOwnTableAndForeignKeyColumn)
{
    OrmModelTest::stModelDatabase db;
    stStorableCfg storable;
    Held<typename TypeParam::Class> entry;
    entry->SetName(WString(L"Integer"));
    if constexpr (TypeParam::bHasValue)
        entry->SetValue(WString(L"int"));
    entry->SetProjectCfg(S(storable.cfg));
    // The configuration and its frameworks are attached as well as the entry, because all of them
    // are new and the entry's row needs the id of the stored configuration.
    storable.Attach(db.manager);
    db.manager.Attach(entry.pObject);
    db.manager.Flush();
    // The id is read after Flush, when the configuration has been stored. The column name comes
    // from the type parameter, so a wrong mapping makes the SELECT fail or return another value.
    EXPECT_EQ("Integer|" + std::to_string(storable.cfg->GetId()) + "\n",
              db.Rows(std::string("SELECT name, ") + TypeParam::foreignKey + " FROM " +
                      TypeParam::table));
}

TEST(ConfigurationEntries, DataTypeAndContainerTypeOfOneNameLiveInOneConfiguration)
{
    OrmModelTest::stModelDatabase db;
    stStorableCfg storable;
    Held<OrmModel::CDataType> dataType;
    Held<OrmModel::CContainerType> containerType;
    dataType->SetName(WString(L"Collection"));
    containerType->SetName(WString(L"Collection"));
    // The links are made from the configuration's side here, unlike in the typed tests, which call
    // SetProjectCfg on the entry.
    storable.cfg->AddDataType(S(dataType));
    storable.cfg->AddContainerType(S(containerType));
    storable.Attach(db.manager);
    db.manager.Attach(dataType.pObject);
    db.manager.Attach(containerType.pObject);
    db.manager.Flush();
    // The same name appears once in each table: the two classes share neither rows nor a common
    // rule for unique names.
    EXPECT_EQ("Collection\n", db.Rows("SELECT name FROM DataType"));
    EXPECT_EQ("Collection\n", db.Rows("SELECT name FROM ContainerType"));
    EXPECT_TRUE(storable.cfg->HasDataTypes(S(dataType)));
    EXPECT_TRUE(storable.cfg->HasContainerTypes(S(containerType)));
}

TEST(ConfigurationEntries, DynamicWordKeepsItsOwnSchemaNames)
{
    const MM::CEntityMap* pWord = nullptr;
    // Searches the entity list by name. If there is no "DynamicWord", the pointer stays null and
    // the ASSERT after the loop ends the test before it is used.
    for (const MM::CEntityMap* pEntity : OrmModel::BuildProjectModelMap().GetEntities()) {
        if (N(pEntity->GetName()) == "DynamicWord")
            pWord = pEntity;
    }
    ASSERT_NE(nullptr, pWord);
    std::vector<const MM::CAssociationMap*> associations;
    for (const MM::CAssociationMap* pAssociation : pWord->GetOwnerAssociationList())
        associations.push_back(pAssociation);
    // An ASSERT, because the next line reads element 0, which must exist.
    ASSERT_EQ(1u, associations.size());
    const MM::CAssociationMap& association = *associations[0];
    // The aliases are "projectCfg" and "dynamicWords", while the column checked below is
    // "project_cfg_id". The column name therefore does not follow from the alias plus "_id" and
    // has to be mapped by itself.
    EXPECT_EQ("projectCfg", N(association.GetOwnerAlias().GetName()));
    EXPECT_EQ("dynamicWords", N(association.GetInverseAlias().GetName()));
    std::vector<std::string> columns;
    for (const MM::CAssociationFieldMap* pPair : association.GetFields())
        columns.push_back(N(pPair->GetOwnerField().GetName()));
    EXPECT_EQ(std::vector<std::string>{"project_cfg_id"}, columns);
    // EXPECT_STREQ compares the characters of the tags; EXPECT_EQ on character pointers would
    // compare addresses.
    EXPECT_STREQ(Orm::StaticTypeOf<PC::DynamicWord::Associations::ProjectCfg>(),
                 association.GetOwnerAlias().GetStaticType());
    EXPECT_STREQ(Orm::StaticTypeOf<PC::ProjectCfg::Associations::DynamicWords>(),
                 association.GetInverseAlias().GetStaticType());
}

} // namespace
