/*
 * Checks CRepositoryParamList, an ordered list whose parts are plain values or references to
 * objects and keys. The tests follow a list through its uses: building it, expanding references
 * into key values, asking whether the key values are set, comparing it with an index's columns and
 * turning it into a key text. Texts and KeyText render lists as strings so that expectations can
 * be read as literals. References are filled in through AddObject and AddKey after construction.
 */
#include <qnOrm/repository/repositoryparamlist.h>

#include <tests/qnOrm/ormtestmodel.h>
#include <tests/qnOrm/ormtestobjects.h>

#include <qnOrm/utility/variantvaluetext.h>

#include <gtest/gtest.h>

#include <variant>

#include <string>

using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
using Quenta::CVariantValue;
using Quenta::Orm::CRepositoryParamList;
using Quenta::Orm::Utility::AreAllKeyValuesSet;

typedef String::CSmartString<wchar_t> WString;

namespace
{

// "-" for a part that holds no value, else the value's text; references as "ref".
std::string Texts(const CRepositoryParamList& list)
{
    std::string texts;
    for (const Quenta::Orm::TRepositoryParam& part : list) {
        if (!texts.empty())
            texts += ",";
        // Index 2 is the variant alternative that holds a plain value. Other alternatives are
        // written as "ref" first, because std::get would throw std::bad_variant_access on them.
        if (part.index() != 2) {
            texts += "ref";
            continue;
        }
        const CVariantValue& value = std::get<CVariantValue>(part);
        texts += Quenta::HoldsNoValue(value)
                     ? "-"
                     : String::ConvertToStdString(Quenta::Orm::VariantValueToString(value));
    }
    return texts;
}

// With no index the parts are written as they are; with one, its columns decide whether a text
// part is folded to lower case.
std::string KeyText(const CRepositoryParamList& list,
                    const Quenta::Orm::ModelMap::CIndexMap* pIndex = nullptr)
{
    WString text;
    list.CreateKeyText(text, pIndex);
    return String::ConvertToStdString(text);
}

} // namespace

TEST(CRepositoryParamList, ConstructorStopsAtTheFirstValueNotGiven)
{
    // The 7 is dropped although it was given, because the empty value before it ends the list.
    EXPECT_EQ("5",
              Texts(CRepositoryParamList(CVariantValue(5), CVariantValue(), CVariantValue(7))));
    EXPECT_EQ("", Texts(CRepositoryParamList()));
    // The int null marker is a value.
    CRepositoryParamList marker(CVariantValue(Quenta::Orm::kNullInt), CVariantValue(WString(L"a")));
    // The marker does not end the list, so "a" is kept after it. AreAllKeyValuesSet still counts
    // the marker as not set.
    EXPECT_EQ("(NULL),a", Texts(marker));
    EXPECT_FALSE(AreAllKeyValuesSet(marker));
}

TEST(CRepositoryParamList, ExpandsReferencesToTheirKeyValues)
{
    // A link has a key of two parts, so one reference to it expands to two values, 3 and 7.
    OrmTestObjects::CLinkObject link;
    link.H().key.GetFirst().Set(3);
    link.H().key.GetSecond().Set(7);
    OrmTestObjects::CParentObject parent;
    parent.H().key.GetKeyProperty().Set(4);

    CRepositoryParamList list;
    list.AddValue(CVariantValue(WString(L"x")));
    list.AddObject(&link);
    list.AddKey(&parent.GetPrimaryKey());
    list.AddObject(nullptr);
    list.AddKey(nullptr);
    EXPECT_EQ("x,ref,ref,ref,ref", Texts(list));

    CRepositoryParamList values;
    // Five parts become six values: x stays, the link gives 3 and 7, the parent key gives 4, and
    // each null reference gives one part without a value. Null references do not make the call
    // return false.
    EXPECT_TRUE(list.ExpandToValues(values));
    EXPECT_EQ("x,3,7,4,-,-", Texts(values));
}

TEST(CRepositoryParamList, AllKeyValuesSet)
{
    // Its key is never set, so a reference to it, as object or as key, makes the list incomplete.
    OrmTestObjects::CParentObject unsaved;
    OrmTestObjects::CParentObject saved;
    saved.H().key.GetKeyProperty().Set(9);
    struct Case {
        const char* name;
        CRepositoryParamList list;
        bool expected;
    } cases[] = {
        {"empty", CRepositoryParamList(), true},
        {"values", CRepositoryParamList(CVariantValue(1), CVariantValue(WString(L"a"))), true},
        {"null text", CRepositoryParamList(CVariantValue(OrmTestModel::NullText())), false},
        {"saved object", CRepositoryParamList(), true},
        {"unsaved object", CRepositoryParamList(), false},
        {"null object", CRepositoryParamList(), false},
        {"unsaved key", CRepositoryParamList(), false},
    };
    // These indices are positions in the table above, so a row inserted before them would put the
    // references into the wrong cases.
    cases[3].list.AddObject(&saved);
    cases[4].list.AddObject(&unsaved);
    cases[5].list.AddObject(nullptr);
    cases[6].list.AddKey(&unsaved.GetPrimaryKey());
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, AreAllKeyValuesSet(c.list)) << c.name;
}

TEST(CRepositoryParamList, QueryableAgainstTheIndexColumns)
{
    OrmTestModel::CTestModel model;
    // NameAndParent: name allows NULL, parent_id does not.
    const auto& index = *model.pNameAndParent;
    EXPECT_TRUE(CRepositoryParamList(CVariantValue(WString(L"a")), CVariantValue(4))
                    .IsParamListQueryable(index));
    // A null is accepted for name and refused for parent_id below, so the answer depends on the
    // column and not just on the value.
    EXPECT_TRUE(CRepositoryParamList(CVariantValue(OrmTestModel::NullText()), CVariantValue(4))
                    .IsParamListQueryable(index));
    EXPECT_FALSE(
        CRepositoryParamList(CVariantValue(WString(L"a")), CVariantValue(Quenta::Orm::kNullInt))
            .IsParamListQueryable(index));

    // Three values against two index columns is an error that throws, not a plain false.
    Failure longer = CatchFailure([&] {
        CRepositoryParamList(CVariantValue(WString(L"a")), CVariantValue(4), CVariantValue(5))
            .IsParamListQueryable(index);
    });
    EXPECT_EQ("Inconsist list of variants and size of index", longer.title);
    EXPECT_EQ(
        "Error while checking list of variant-values in index field list. Different list sizes",
        longer.detail);

    OrmTestObjects::CParentObject parent;
    CRepositoryParamList withReference(CVariantValue(WString(L"a")));
    withReference.AddObject(&parent);
    // The check reads the parts as values, so references have to be expanded with ExpandToValues
    // before it is called.
    EXPECT_THROW(withReference.IsParamListQueryable(index), std::bad_variant_access);
}

TEST(CRepositoryParamList, KeyTexts)
{
    OrmTestModel::CTestModel model;
    OrmTestObjects::CParentObject unsaved;
    OrmTestObjects::CParentObject saved;
    saved.H().key.GetKeyProperty().Set(7);

    CRepositoryParamList customer(CVariantValue(WString(L"Customer")));
    customer.AddObject(&saved);
    // Parts are joined with "#", and a reference contributes the key value of its object, here 7.
    EXPECT_EQ("Customer#7", KeyText(customer));
    CRepositoryParamList reference;
    reference.AddObject(&unsaved);
    // Without a key value the text is built from the temporary id of the object's primary key.
    EXPECT_EQ("UQID-" + std::to_string(unsaved.GetPrimaryKey().GetTemporaryId()),
              KeyText(reference));
    CRepositoryParamList nulls(CVariantValue(WString(L"Customer")));
    nulls.AddObject(nullptr);
    EXPECT_EQ("Customer#(NULL)", KeyText(nulls));

    // Parent's name is case-insensitive, Child's name is not.
    EXPECT_EQ("users",
              KeyText(CRepositoryParamList(CVariantValue(WString(L"Users"))), model.pParentUid));
    // The same text goes through an index on Child's name, so the capital U stays.
    CRepositoryParamList users(CVariantValue(WString(L"Users")));
    users.AddObject(&saved);
    EXPECT_EQ("Users#7", KeyText(users, model.pNameAndParent));
}
