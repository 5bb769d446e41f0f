// The root type names of ORM attributes, both ways, as one table.
#include <OrmModel/Behaviors/roottypeshelper.h>

#include <tests/qnOrm/ormtestmodel.h>

#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/associationfieldtags.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/deletedobjecttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/indextags.h>
#include <OrmModel/schema/indexfieldtags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationfieldtags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/regiontags.h>

#include <qnOrm/utility/statictypeof.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

typedef OrmModel::ProjectModel PM;
using Logic::CRootTypesHelper;
using OrmTestModel::CatchFailure;
using Quenta::Orm::StaticTypeOf;
typedef String::CSmartString<wchar_t> WString;

// One line of the translation in both directions. The name and what comes back are kept apart
// because several names share one type: ENTITYFIELDS leads to the entity type, which gives back
// ENTITY.
struct stRootRow {
    const wchar_t* name;
    const char* type;
    const wchar_t* back; // what the type gives back
};

const std::vector<stRootRow>& RootRows()
{
    // Built once, on the first call, and returned by reference afterwards. Five names lead to the
    // entity type, so only ENTITY itself survives the round trip; INHERITANCE stands for the child
    // class, while the parent class is among those refused below. A new root type name needs a row
    // here to be covered in both directions.
    static const std::vector<stRootRow> rows{
        {L"PROJECT", StaticTypeOf<PM::Project>(), L"PROJECT"},
        {L"MODULE", StaticTypeOf<PM::Module>(), L"MODULE"},
        {L"REGION", StaticTypeOf<PM::Region>(), L"REGION"},
        {L"COMMENT", StaticTypeOf<PM::Comment>(), L"COMMENT"},
        {L"ENTITY", StaticTypeOf<PM::Entity>(), L"ENTITY"},
        {L"ENTITYFIELDS", StaticTypeOf<PM::Entity>(), L"ENTITY"},
        {L"ENTITYASSOCIATIONS", StaticTypeOf<PM::Entity>(), L"ENTITY"},
        {L"ENTITYINDEXES", StaticTypeOf<PM::Entity>(), L"ENTITY"},
        {L"ENTITYINHERITANCES", StaticTypeOf<PM::Entity>(), L"ENTITY"},
        {L"FIELD", StaticTypeOf<PM::Field>(), L"FIELD"},
        {L"INDEX", StaticTypeOf<PM::Index>(), L"INDEX"},
        {L"INDEXFIELD", StaticTypeOf<PM::IndexField>(), L"INDEXFIELD"},
        {L"ASSOCIATION", StaticTypeOf<PM::Association>(), L"ASSOCIATION"},
        {L"MANYTOMANY", StaticTypeOf<PM::ManyToManyAssociation>(), L"MANYTOMANY"},
        {L"MANYTOMANYENTITY", StaticTypeOf<PM::ManyToManyAssociationEntity>(), L"MANYTOMANYENTITY"},
        {L"INHERITANCE", StaticTypeOf<PM::InheritanceChild>(), L"INHERITANCE"},
    };
    return rows;
}

TEST(CRootTypesHelper, TranslatesEveryRootTypeNameAndBack)
{
    for (const stRootRow& row : RootRows()) {
        SCOPED_TRACE(String::ConvertToStdString(WString(row.name)));
        // For two plain C string pointers EXPECT_EQ compares addresses, so this expects the very
        // pointer that StaticTypeOf gives, not just an equal spelling.
        EXPECT_EQ(row.type,
                  CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(WString(row.name)));
        // Wrapping the expected name in a std::wstring makes this a comparison of characters,
        // unlike the one above. It starts from the type in the row, so it doesn't depend on
        // whether the first translation succeeded.
        EXPECT_EQ(std::wstring(row.back),
                  CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(row.type).c_str());
    }
}

TEST(CRootTypesHelper, RefusesClassesWithoutOrmAttributes)
{
    // These are model classes with a static type of their own, but none of them is the target of a
    // row in RootRows, so the translation has no name to give and must throw.
    for (const char* type :
         {StaticTypeOf<PM::InheritanceParent>(), StaticTypeOf<PM::AssociationField>(),
          StaticTypeOf<PM::ManyToManyAssociationField>(), StaticTypeOf<PM::DeletedObject>()}) {
        const OrmTestModel::Failure failure =
            CatchFailure([&] { CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(type); });
        // Title and detail mean something only if the call threw, so a call that returns normally
        // ends the test here, and the remaining types are not tried.
        ASSERT_TRUE(failure.bThrown) << type;
        EXPECT_EQ("Unsupported entity type for ORM attribute", failure.title);
        // The detail quotes the static type exactly as it was passed in.
        EXPECT_EQ("Object [" + std::string(type) + "] doesn't support ORM attributes",
                  failure.detail);
    }
}

TEST(CRootTypesHelper, RefusesNamesOfNoRootTypeCaseSensitively)
{
    // Each name is close to a valid one: two differ from ENTITY only in case, one has a trailing
    // space, and FIELDS is the plural of FIELD. A lookup that folded case, trimmed or matched by
    // prefix would accept some of them.
    for (const wchar_t* name : {L"entity", L"Entity", L"ENTITY ", L"FIELDS"}) {
        const OrmTestModel::Failure failure = CatchFailure(
            [&] { CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(WString(name)); });
        ASSERT_TRUE(failure.bThrown);
        EXPECT_EQ("Unsupported root type name for ORM attribute", failure.title);
        EXPECT_EQ("Object [" + String::ConvertToStdString(WString(name)) +
                      "] doesn't support ORM attributes",
                  failure.detail);
    }
}

TEST(CRootTypesHelper, MissingArgumentsGiveNoValue)
{
    // A null type is no error: the result is a null string, whose characters read as "(NULL)". The
    // next check tells that null apart from an ordinary string with the same text.
    EXPECT_EQ(std::wstring(L"(NULL)"),
              CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(nullptr).c_str());
    EXPECT_TRUE(CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(nullptr).IsNull());
    // An empty name gives a null pointer and, unlike an unknown name, doesn't throw. A caller
    // therefore has to check the result before using it as a type.
    EXPECT_EQ(nullptr, CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(WString(L"")));
    // A null text takes the same path as the empty one.
    EXPECT_EQ(nullptr, CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(
                           WString(static_cast<const wchar_t*>(nullptr))));
}

} // namespace
