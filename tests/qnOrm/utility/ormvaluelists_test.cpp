#include <qnOrm/utility/ormvaluelists.h>

#include <tests/qnOrm/ormtestobjects.h>

#include <qnOrm/utility/variantvaluetext.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
using Quenta::Orm::CVariableListInserter;
using Quenta::Orm::IOrmObjectProperty;
using Quenta::Orm::PropertyHolder;
using Quenta::Orm::stVariable;
using Quenta::Orm::TVariableList;

typedef String::CSmartString<wchar_t> WString;

namespace
{

struct A {
};
struct B {
};
struct C {
};

const auto kModifiedOrNull = Quenta::Orm::enmSerializationModeModifiedOrNull;
const auto kCurrent = Quenta::Orm::enmSerializationModeCurrent;
const auto kOriginal = Quenta::Orm::enmSerializationModeOriginal;

// "-" for a variable that holds no value, else its text.
std::string Texts(const TVariableList& list)
{
    std::string texts;
    for (const stVariable* pVariable : list) {
        if (!texts.empty())
            texts += ",";
        texts +=
            Quenta::HoldsNoValue(pVariable->value)
                ? "-"
                : String::ConvertToStdString(Quenta::Orm::VariantValueToString(pVariable->value));
    }
    return texts;
}

// Three loaded int properties 1, 2, 3.
struct ThreeProperties {
    ThreeProperties() : a(1), b(2), c(WString(L"3")), all{&a, &b, &c} {}
    PropertyHolder<int, A> a;
    PropertyHolder<int, B> b;
    PropertyHolder<WString, C> c;
    std::vector<IOrmObjectProperty*> all;
};

TVariableList Saved(const std::vector<IOrmObjectProperty*>& properties,
                    Quenta::Orm::TenmSerializationMode mode, bool bSkipLoaded)
{
    TVariableList list;
    CVariableListInserter target(list);
    Quenta::Orm::Utility::SavePrimaryKeyToInsertableContainer(properties, target, mode,
                                                              bSkipLoaded);
    return list;
}

} // namespace

TEST(OrmValueLists, SavingByModeGivesValuesOrNotGiven)
{
    ThreeProperties p;
    p.c.SetValueFromString(L"3");
    p.b.Set(20);
    EXPECT_EQ("-,20,-", Texts(Saved(p.all, kModifiedOrNull, false)));
    EXPECT_EQ("1,20,3", Texts(Saved(p.all, kCurrent, false)));
    EXPECT_EQ("1,2,3", Texts(Saved(p.all, kOriginal, false)));
    // Only modes 0 to 2 are saved.
    for (int mode : {3, 4}) {
        Failure failure = CatchFailure(
            [&] { Saved(p.all, static_cast<Quenta::Orm::TenmSerializationMode>(mode), false); });
        EXPECT_TRUE(failure.bThrown) << mode;
        EXPECT_EQ("not implemented", failure.title) << mode;
    }

    // A given value that is the type's null marker stays a value (SQL NULL), not "not given".
    p.a.Set(Quenta::Orm::kNullInt);
    TVariableList list = Saved(p.all, kModifiedOrNull, false);
    EXPECT_EQ("(NULL),20,-", Texts(list));
    EXPECT_FALSE(Quenta::HoldsNoValue(list.GetByPosition(0).value));
    EXPECT_EQ(0, list.GetByPosition(0).nFlags);
}

TEST(OrmValueLists, SkipLoadedGivesNotGivenWhateverTheMode)
{
    ThreeProperties p;
    p.a.SetLoadedFlag(true);
    p.c.SetLoadedFlag(true);
    p.a.Set(10);
    for (auto mode : {kModifiedOrNull, kCurrent, kOriginal}) {
        TVariableList list = Saved(p.all, mode, true);
        EXPECT_TRUE(Quenta::HoldsNoValue(list.GetByPosition(0).value));
        EXPECT_TRUE(Quenta::HoldsNoValue(list.GetByPosition(2).value));
    }
    EXPECT_EQ("10,2,3", Texts(Saved(p.all, kCurrent, false)));
}

TEST(OrmValueLists, LoadingReportsWhetherTheValuesAreUsedUp)
{
    TVariableList three;
    three.Insert(stVariable(Quenta::CVariantValue(7)));
    three.Insert(stVariable(Quenta::CVariantValue(WString(L"8"))));
    three.Insert(stVariable(Quenta::CVariantValue(9)));
    TVariableList two;
    two.Insert(stVariable(Quenta::CVariantValue(5)));
    two.Insert(stVariable());

    PropertyHolder<int, A> a;
    PropertyHolder<int, B> b(4);
    std::vector<IOrmObjectProperty*> properties{&a, &b};

    Quenta::Orm::IVariableIterator* pIterator = three.CreateIterator();
    EXPECT_FALSE(Quenta::Orm::Utility::LoadPropertiesFromValueList(properties, *pIterator, false));
    pIterator->Release();
    EXPECT_EQ(7, a.Get(kCurrent));
    EXPECT_EQ(8, b.Get(kCurrent));

    // A flagged property keeps its value but uses up its variable; "not given" loads null.
    a.SetLoadedFlag(true);
    pIterator = two.CreateIterator();
    EXPECT_TRUE(Quenta::Orm::Utility::LoadPropertiesFromValueList(properties, *pIterator, true));
    pIterator->Release();
    EXPECT_EQ(7, a.Get(kCurrent));
    EXPECT_TRUE(b.IsNull());

    TVariableList one;
    one.Insert(stVariable(Quenta::CVariantValue(1)));
    pIterator = one.CreateIterator();
    Failure failure = CatchFailure(
        [&] { Quenta::Orm::Utility::LoadPropertiesFromValueList(properties, *pIterator, false); });
    pIterator->Release();
    EXPECT_EQ("Not enough values", failure.title);
    EXPECT_EQ(1, a.Get(kCurrent));
}

// Copying current values sets the target as saving them to a list and loading it does.
TEST(OrmValueLists, CopiedValuesAreTheValuesALoadedListGives)
{
    struct Case {
        const char* name;
        std::vector<int> source;
        size_t targetCount;
    } cases[] = {
        {"same count", {7, Quenta::Orm::kNullInt}, 2},
        {"source longer", {-3, 0, 5}, 2},
        {"source shorter", {4}, 2},
        {"both empty", {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<PropertyHolder<int, A>> source(c.source.size());
        std::vector<IOrmObjectProperty*> sourceList;
        for (size_t i = 0; i < source.size(); ++i) {
            source[i].Set(c.source[i]);
            sourceList.push_back(&source[i]);
        }
        std::vector<PropertyHolder<int, B>> copied(c.targetCount), loaded(c.targetCount);
        std::vector<IOrmObjectProperty*> copiedList, loadedList;
        for (size_t i = 0; i < c.targetCount; ++i) {
            copied[i].Set(99);
            loaded[i].Set(99);
            copiedList.push_back(&copied[i]);
            loadedList.push_back(&loaded[i]);
        }
        const Failure copyFailure =
            CatchFailure([&] { Quenta::Orm::Utility::CopyCurrentValues(sourceList, copiedList); });
        TVariableList values = Saved(sourceList, kCurrent, false);
        Quenta::Orm::IVariableIterator* pIterator = values.CreateIterator();
        const Failure loadFailure = CatchFailure([&] {
            Quenta::Orm::Utility::LoadPropertiesFromValueList(loadedList, *pIterator, false);
        });
        pIterator->Release();
        EXPECT_EQ(loadFailure.title, copyFailure.title) << c.name;
        EXPECT_EQ(loadFailure.detail, copyFailure.detail) << c.name;
        for (size_t i = 0; i < c.targetCount; ++i) {
            EXPECT_EQ(loaded[i].Get(kCurrent), copied[i].Get(kCurrent)) << c.name << " " << i;
            EXPECT_EQ(loaded[i].IsModified(), copied[i].IsModified()) << c.name << " " << i;
        }
    }
}

TEST(OrmValueLists, InsertOrderDropsAndReordersVariables)
{
    TVariableList list;
    CVariableListInserter target(list);
    Quenta::Orm::TVariableInsertOrder order(target, {-1, -2, 0});
    for (const wchar_t* text : {L"a", L"b", L"c"})
        order.Insert(stVariable(Quenta::CVariantValue(WString(text))));
    EXPECT_EQ("c,b", Texts(list));
}

TEST(OrmValueLists, IntegersConvertToIntVariables)
{
    Quenta::Containers::ListHolder<int, Quenta::Containers::StaticAllocator> ids;
    ids.Insert(41);
    ids.Insert(42);
    Quenta::Orm::TIntToVariableConvert view(ids);
    Quenta::Orm::IVariableIterator* pIterator = view.CreateIterator();
    std::vector<int> values;
    while (!pIterator->IsEnd()) {
        stVariable* pVariable = pIterator->Next();
        EXPECT_EQ(0, pVariable->nFlags);
        values.push_back(std::get<int>(pVariable->value));
    }
    EXPECT_EQ((std::vector<int>{41, 42}), values);

    typedef Quenta::Containers::AlgorithmValueConvertIterator<const wchar_t*, stVariable,
                                                              Quenta::Orm::TextCellToVariable>
        CellIterator;
    Failure failure = CatchFailure([&] { pIterator->GetAs<CellIterator>(); });
    pIterator->Release();
    EXPECT_EQ("Unknown type", failure.title);
    EXPECT_NE(std::string::npos, failure.detail.find("] isn't inherited from ["));
}

TEST(OrmValueLists, TextCellsConvertToTextVariables)
{
    Quenta::Containers::ListHolder<const wchar_t*, Quenta::Containers::StaticAllocator> cells;
    cells.Insert(L"Users");
    cells.Insert(static_cast<const wchar_t*>(nullptr));
    Quenta::Orm::TTextCellToVariableConvert view(cells);
    Quenta::Orm::IVariableIterator* pIterator = view.CreateIterator();
    EXPECT_EQ("Users", String::ConvertToStdString(std::get<WString>(pIterator->Next()->value)));
    EXPECT_TRUE(std::get<WString>(pIterator->Next()->value).IsNull());
    pIterator->Release();
}

TEST(OrmValueLists, MarkNonNullPropertiesModified)
{
    PropertyHolder<int, A> set(5);
    PropertyHolder<int, B> null;
    PropertyHolder<bool, C> no(false);
    null.Set(Quenta::Orm::kNullInt);
    std::vector<IOrmObjectProperty*> properties{&set, &null, &no};
    Quenta::Orm::MarkNonNullPropertiesModified(properties);
    EXPECT_TRUE(set.IsModified());
    EXPECT_FALSE(null.IsModified());
    // false is the bool null marker.
    EXPECT_FALSE(no.IsModified());
    EXPECT_EQ("5,-,-", Texts(Saved(properties, kModifiedOrNull, false)));
}

TEST(OrmValueLists, AssociationKeysOfModifiedHoldersAreSavedWithCurrentValues)
{
    Quenta::Orm::PrimaryKey1<int> key;
    key.GetKeyProperty().Set(6);
    key.AcceptChanges();
    OrmTestObjects::CKeyAssociationStub unchanged(Quenta::Orm::StaticTypeOf<A>(), &key);
    OrmTestObjects::CKeyAssociationStub changed(Quenta::Orm::StaticTypeOf<B>(), &key);
    changed.SetModified();
    TVariableList list;
    CVariableListInserter target(list);
    Quenta::Orm::Utility::SaveAssociationKeysToInsertableContainer({&unchanged, &changed}, target,
                                                                   kModifiedOrNull);
    EXPECT_EQ("-,6", Texts(list));
}

TEST(OrmValueLists, FillLeavesAFlaggedPropertyAloneAndKeepsTheRestPaired)
{
    TVariableList values;
    for (int value : {11, 12, 13})
        values.Insert(stVariable(Quenta::CVariantValue(value)));
    PropertyHolder<int, A> first;
    PropertyHolder<int, B> middle(5);
    PropertyHolder<int, C> third;
    middle.SetLoadedFlag(true);
    std::vector<IOrmObjectProperty*> properties{&first, &middle, &third};

    Quenta::Orm::IVariableIterator* pIterator = values.CreateIterator();
    EXPECT_TRUE(Quenta::Orm::Utility::LoadPropertiesFromValueList(properties, *pIterator, true));
    pIterator->Release();
    EXPECT_EQ(11, first.Get(kCurrent));
    EXPECT_EQ(5, middle.Get(kCurrent));
    EXPECT_EQ(13, third.Get(kCurrent));

    // Without the option the flag means nothing.
    pIterator = values.CreateIterator();
    EXPECT_TRUE(Quenta::Orm::Utility::LoadPropertiesFromValueList(properties, *pIterator, false));
    pIterator->Release();
    EXPECT_EQ(12, middle.Get(kCurrent));
}

TEST(OrmValueLists, PerPropertyStepsAreTheBuildingBlocks)
{
    TVariableList values;
    values.Insert(stVariable(Quenta::CVariantValue(WString(L"abc"))));
    values.Insert(stVariable(Quenta::CVariantValue(2.5)));
    PropertyHolder<WString, A> text;
    PropertyHolder<double, B> real;
    Quenta::Orm::IVariableIterator* pIterator = values.CreateIterator();
    const Quenta::Orm::Utility::LoadPropertyFromIterator load{*pIterator, false};
    load(&text);
    EXPECT_FALSE(pIterator->IsEnd());
    load(&real);
    EXPECT_TRUE(pIterator->IsEnd());
    Failure failure = CatchFailure([&] { load(&real); });
    pIterator->Release();
    EXPECT_EQ("Not enough values", failure.title);
    EXPECT_EQ(WString(L"abc"), text.Get(kCurrent));
    EXPECT_EQ(2.5, real.Get(kCurrent));

    // The save step handed over as a function object, the way the key helpers pass it on.
    TVariableList saved;
    CVariableListInserter target(saved);
    Quenta::Orm::Utility::SavePrimaryKeyToInsertableContainer(
        {&text, &real},
        Quenta::Orm::Utility::SavePropertyToInsertableContainer{target, kCurrent, false});
    EXPECT_EQ("abc,2.5", Texts(saved));
}

TEST(OrmValueLists, SkipBackFromTheSecondRecordReachesTheFirst)
{
    TVariableList values;
    for (int value : {1, 2, 3})
        values.Insert(stVariable(Quenta::CVariantValue(value)));
    Quenta::Orm::IVariableIterator* pIterator = values.CreateIterator();
    pIterator->Next();
    pIterator->Skip(-1);
    EXPECT_EQ(1, std::get<int>(pIterator->Next()->value));
    pIterator->Skip(1);
    EXPECT_EQ(3, std::get<int>(pIterator->Next()->value));
    EXPECT_TRUE(pIterator->IsEnd());
    Quenta::Orm::IVariableIterator* pFresh = pIterator->NewIterator();
    EXPECT_EQ(1, std::get<int>(pFresh->Next()->value));
    pFresh->Release();
    pIterator->Release();

    // Three properties from three records use them up.
    PropertyHolder<int, A> a;
    PropertyHolder<int, B> b;
    PropertyHolder<int, C> c;
    pIterator = values.CreateIterator();
    EXPECT_TRUE(Quenta::Orm::Utility::LoadPropertiesFromValueList({&a, &b, &c}, *pIterator, false));
    pIterator->Release();
    EXPECT_EQ(3, c.Get(kCurrent));
}
