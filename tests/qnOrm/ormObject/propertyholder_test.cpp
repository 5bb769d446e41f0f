#include <qnOrm/ormObject/properties/propertyholder.h>

#include <tests/qnOrm/ormtestmodel.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
using Quenta::Orm::AliasNone;
using Quenta::Orm::PropertyHolder;
using Quenta::Orm::TenmSerializationMode;

typedef String::CSmartString<wchar_t> WString;

namespace
{

struct ValueTag {
};

const TenmSerializationMode kCurrent = Quenta::Orm::enmSerializationModeCurrent;
const TenmSerializationMode kOriginal = Quenta::Orm::enmSerializationModeOriginal;
const TenmSerializationMode kNull = Quenta::Orm::enmSerializationModeNull;

// Sets a fresh holder from text through the interface and reports value text and null test.
template <class T> std::string FromText(const wchar_t* text)
{
    PropertyHolder<T, ValueTag> holder;
    Quenta::Orm::IOrmObjectProperty& property = holder;
    property.SetValueFromString(text);
    return String::ConvertToStdString(property.GetValueAsString(kCurrent)) +
           (property.IsNull() ? " null" : "");
}

} // namespace

TEST(PropertyHolder, TextConvertsToTheValueOfTheColumnType)
{
    struct Case {
        std::string actual;
        std::string expected;
    } cases[] = {
        {FromText<int>(L"42abc"), "42"},
        {FromText<int>(L"abc"), "0"},
        {FromText<int>(L""), "0"},
        {FromText<int>(L"  -12"), "-12"},
        {FromText<int>(L"(NULL)"), "(NULL) null"},
        {FromText<int>(nullptr), "(NULL) null"},
        {FromText<int>(L"2147483646"), "(NULL) null"},
        {FromText<int>(L"99999999999"), "2147483647"},
        {FromText<int>(L"-99999999999"), "-2147483648"},
        {FromText<bool>(L"YES"), "1"},
        {FromText<bool>(L"True"), "1"},
        {FromText<bool>(L"2"), "1"},
        {FromText<bool>(L"no"), "0 null"},
        {FromText<bool>(L"-1"), "0 null"},
        {FromText<bool>(L"(NULL)"), "0 null"},
        {FromText<bool>(nullptr), "0 null"},
        {FromText<double>(L"0.5"), "0.5"},
        {FromText<double>(L"0.1"), "0.10000000000000001"},
        {FromText<double>(L"-2.5e3x"), "-2500"},
        {FromText<double>(L""), "0"},
        {FromText<double>(L"(NULL)"), "(NULL) null"},
        {FromText<WString>(L"text"), "text"},
        {FromText<WString>(L""), ""},
        {FromText<WString>(L"(NULL)"), "(NULL) null"},
        {FromText<WString>(nullptr), "(NULL) null"},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_EQ(cases[i].expected, cases[i].actual) << "case " << i;
}

// A whole value set as it is gives what its decimal text gives, in the current value only; a
// column of another type refuses it and keeps its value.
TEST(PropertyHolder, WholeValueSetsAnIntColumnAsItsTextWould)
{
    for (const int value : {0, 1, 42, -5, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(value);
        PropertyHolder<int, ValueTag> direct, byText;
        Quenta::Orm::IOrmObjectProperty& property = direct;
        ASSERT_TRUE(property.SetWholeValue(value));
        byText.SetValueFromString(String::ConvertNullableIntToString(value));
        EXPECT_EQ(byText.Get(kCurrent), direct.Get(kCurrent));
        EXPECT_EQ(byText.Get(kOriginal), direct.Get(kOriginal));
        EXPECT_EQ(byText.IsModified(), direct.IsModified());
    }
    PropertyHolder<WString, ValueTag> text;
    PropertyHolder<double, ValueTag> number;
    PropertyHolder<bool, ValueTag> flag;
    text.Set(WString(L"kept"));
    EXPECT_FALSE(static_cast<Quenta::Orm::IOrmObjectProperty&>(text).SetWholeValue(7));
    EXPECT_FALSE(static_cast<Quenta::Orm::IOrmObjectProperty&>(number).SetWholeValue(7));
    EXPECT_FALSE(static_cast<Quenta::Orm::IOrmObjectProperty&>(flag).SetWholeValue(7));
    EXPECT_EQ(L"kept", std::wstring(text.Get(kCurrent).c_str()));
    EXPECT_TRUE(number.IsNull());
    EXPECT_FALSE(flag.IsModified());
}

TEST(PropertyHolder, SmartStringArgumentSetsTheCurrentValueOnly)
{
    PropertyHolder<int, ValueTag> holder(5);
    holder.SetValueFromString(WString(L"8"));
    EXPECT_EQ(8, holder.Get(kCurrent));
    EXPECT_EQ(5, holder.Get(kOriginal));
    EXPECT_TRUE(holder.IsModified());
    PropertyHolder<double, ValueTag> real;
    real.SetValueFromString(WString(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(DBL_MAX, real.Get(kCurrent));
}

TEST(PropertyHolder, ModifiedMeansCurrentDiffersFromOriginal)
{
    PropertyHolder<int, ValueTag> holder(5);
    EXPECT_FALSE(holder.IsModified());
    holder.Set(6);
    EXPECT_TRUE(holder.IsModified());
    holder.Set(5);
    EXPECT_FALSE(holder.IsModified());

    holder.Set(7);
    holder.AcceptChanges();
    EXPECT_FALSE(holder.IsModified());
    EXPECT_EQ(7, holder.Get(kOriginal));
    holder.MarkModified();
    EXPECT_TRUE(holder.IsModified());
    EXPECT_EQ(Quenta::Orm::kNullInt, holder.Get(kOriginal));
    EXPECT_EQ(7, holder.Get(kCurrent));

    holder.SetNull();
    EXPECT_TRUE(holder.IsNull());
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_FALSE(holder.IsModified());
    EXPECT_EQ(Quenta::Orm::kNullInt, holder.Get(kCurrent));
    EXPECT_EQ(Quenta::Orm::kNullInt, holder.Get(kOriginal));
    // Marking a null property leaves it unmodified.
    holder.MarkModified();
    EXPECT_FALSE(holder.IsModified());
}

TEST(PropertyHolder, NullRulesOfEveryValueType)
{
    PropertyHolder<WString, ValueTag> text;
    EXPECT_TRUE(text.IsNull());
    EXPECT_FALSE(text.IsModified());
    text.Set(WString(L"(NULL)"));
    EXPECT_TRUE(text.IsNull());
    EXPECT_FALSE(text.IsModified()); // the same text as the null marker
    text.Set(WString(L""));
    EXPECT_FALSE(text.IsNull());
    EXPECT_TRUE(text.IsModified());
    text.MarkModified();
    EXPECT_TRUE(text.Get(kOriginal).IsNull());

    // False is the bool null marker: marking it modified changes nothing.
    PropertyHolder<bool, ValueTag> flag(false);
    EXPECT_TRUE(flag.IsNull());
    flag.MarkModified();
    EXPECT_FALSE(flag.IsModified());
    flag.Set(true);
    flag.AcceptChanges();
    flag.MarkModified();
    EXPECT_TRUE(flag.IsModified());
    EXPECT_EQ("0", String::ConvertToStdString(flag.GetValueAsString(kOriginal)));

    PropertyHolder<double, ValueTag> real;
    EXPECT_TRUE(real.IsNull());
    EXPECT_EQ("(NULL)", String::ConvertToStdString(real.GetValueAsString(kCurrent)));
    real.Set(0.5);
    EXPECT_EQ("0.5", String::ConvertToStdString(real.GetValueAsString(kCurrent)));
    EXPECT_EQ("(NULL)", String::ConvertToStdString(real.GetValueAsString(kNull)));
}

TEST(PropertyHolder, VariantHoldsTheAlternativeOfTheValueType)
{
    PropertyHolder<int, ValueTag> number;
    const Quenta::CVariantValue nullNumber = number.GetValueAsVariant(kCurrent);
    EXPECT_EQ(2, nullNumber.index()); // the marker stays an int
    EXPECT_EQ(Quenta::Orm::kNullInt, std::get<int>(nullNumber));
    number.Set(-3);
    EXPECT_EQ(-3, std::get<int>(number.GetValueAsVariant(kCurrent)));

    // A bool travels as the int 0 or 1.
    PropertyHolder<bool, ValueTag> flag(true);
    EXPECT_EQ(2, flag.GetValueAsVariant(kCurrent).index());
    EXPECT_EQ(1, std::get<int>(flag.GetValueAsVariant(kCurrent)));
    EXPECT_EQ(0, std::get<int>(flag.GetValueAsVariant(kNull)));

    PropertyHolder<double, ValueTag> real(0.25);
    EXPECT_EQ(4, real.GetValueAsVariant(kOriginal).index());

    PropertyHolder<WString, ValueTag> text(WString(L"abc"));
    const Quenta::CVariantValue value = text.GetValueAsVariant(kCurrent);
    EXPECT_EQ(5, value.index());
    EXPECT_EQ(WString(L"abc"), std::get<WString>(value));
}

TEST(PropertyHolder, OtherModesAreNotImplemented)
{
    PropertyHolder<int, ValueTag> holder(1);
    for (int mode : {0, 4}) {
        SCOPED_TRACE(mode);
        const auto selected = static_cast<TenmSerializationMode>(mode);
        for (const Failure& failure : {CatchFailure([&] { holder.Get(selected); }),
                                       CatchFailure([&] { holder.GetValueAsString(selected); }),
                                       CatchFailure([&] { holder.GetValueAsVariant(selected); })}) {
            ASSERT_TRUE(failure.bThrown);
            EXPECT_EQ("not implemented", failure.title);
            EXPECT_EQ("not implemented", failure.detail);
        }
    }
}

TEST(PropertyHolder, LoadedFlagAndTag)
{
    PropertyHolder<WString, ValueTag> holder;
    Quenta::Orm::IOrmObjectProperty& property = holder;
    EXPECT_FALSE(property.GetLoadedFlag());
    EXPECT_TRUE(holder.SetLoadedFlag(true));
    EXPECT_TRUE(property.GetLoadedFlag());
    EXPECT_FALSE(holder.SetLoadedFlag(false));
    EXPECT_EQ(Quenta::Orm::StaticTypeOf<ValueTag>(), property.GetPropertyTag());
}

TEST(PropertyHolder, KeyHolderBuiltInTheLibraryCarriesTheSameTag)
{
    // The key holder is instantiated once, in the ORM library; its tag is the tag taken here.
    PropertyHolder<int, AliasNone> key;
    const Quenta::Orm::IOrmObjectProperty& property = key;
    EXPECT_EQ(Quenta::Orm::StaticTypeOf<AliasNone>(), property.GetPropertyTag());
    EXPECT_STREQ("Quenta::Orm::AliasNone", property.GetPropertyTag());
    EXPECT_TRUE(property.IsNull());
}

namespace
{

// Text in, then the value as text (mode 1) and whether it is null, for each column type.
struct TextCase {
    const char* type;
    const wchar_t* text;
    std::string expected;
};

std::string ThroughHolder(const TextCase& c)
{
    const std::string type = c.type;
    if (type == "int")
        return FromText<int>(c.text);
    if (type == "bool")
        return FromText<bool>(c.text);
    if (type == "double")
        return FromText<double>(c.text);
    return FromText<WString>(c.text);
}

} // namespace

TEST(PropertyHolder, OneConversionTableForTheFourColumnTypes)
{
    const TextCase cases[] = {
        {"int", L"12abc", "12"},
        {"int", L" 7", "7"},
        {"int", L"abc", "0"},
        {"int", L"", "0"},
        {"int", L"2147483646", "(NULL) null"},
        {"int", L"(NULL)", "(NULL) null"},
        {"int", L"3000000000", "2147483647"},
        {"int", L"-3000000000", "-2147483648"},
        {"int", L"-5", "-5"},
        {"bool", L"Yes", "1"},
        {"bool", L"TRUE", "1"},
        {"bool", L"2", "1"},
        {"bool", L"7", "1"},
        {"bool", L"-1", "0 null"},
        {"bool", L"0", "0 null"},
        {"bool", L"abc", "0 null"},
        {"bool", L"", "0 null"},
        {"bool", L"(NULL)", "0 null"},
        {"string", L"(NULL)", "(NULL) null"},
        {"string", L"", ""},
        {"string", L"Name", "Name"},
        {"double", L"1e3", "1000"},
        {"double", L"0.1", "0.10000000000000001"},
        {"double", L"1.7976931348623157e308", "(NULL) null"},
        {"double", L"(NULL)", "(NULL) null"},
        {"double", L"inf", "inf"},
        {"double", L"-inf", "-inf"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.expected, ThroughHolder(c))
            << c.type << " " << String::ConvertToStdString(WString(c.text));
}

TEST(PropertyHolder, ValuesComeBackFromTheirOwnText)
{
    // Text is how a foreign key takes the target's key: every value must survive it exactly.
    for (double value :
         {0.1, -2.5e-300, DBL_MAX, 1.0 / 3.0, std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        PropertyHolder<double, ValueTag> source(value);
        PropertyHolder<double, ValueTag> target;
        target.SetValueFromString(source.GetValueAsString(kCurrent));
        EXPECT_EQ(value, target.Get(kCurrent)) << value;
    }
    PropertyHolder<int, ValueTag> number(-5);
    EXPECT_EQ("-5", String::ConvertToStdString(number.GetValueAsString(kCurrent)));
    EXPECT_EQ("(NULL)", String::ConvertToStdString(number.GetValueAsString(kNull)));
    PropertyHolder<bool, ValueTag> flag(true);
    EXPECT_EQ("1", String::ConvertToStdString(flag.GetValueAsString(kCurrent)));
    EXPECT_EQ("0", String::ConvertToStdString(flag.GetValueAsString(kNull)));

    // The named helpers follow the same rules.
    EXPECT_EQ(12, Quenta::Orm::IntFromString(L"12abc"));
    EXPECT_EQ(Quenta::Orm::kNullInt, Quenta::Orm::IntFromString(nullptr));
    EXPECT_TRUE(Quenta::Orm::BoolFromString(L"yes"));
    EXPECT_FALSE(Quenta::Orm::BoolFromString(nullptr));
    EXPECT_TRUE(Quenta::Orm::IntToString(Quenta::Orm::kNullInt).IsNull());
    EXPECT_EQ("0.10000000000000001", String::ConvertToStdString(Quenta::Orm::DoubleToString(0.1)));
    WString text(L"x");
    Quenta::Orm::AssignNullString(text);
    EXPECT_TRUE(text.IsNull());
}

// Value texts are read by the thousand (the commit journal keeps two of every value): a number's
// text takes a buffer of its own size, a flag's text is shared, and writing to one read never
// changes another.
TEST(PropertyHolder, ValueTextsAreSmallAndIndependent)
{
    for (int value : {0, -5, 42, 2147483647, -2147483647 - 1}) {
        PropertyHolder<int, ValueTag> number(value);
        const WString text = number.GetValueAsString(kCurrent);
        EXPECT_EQ(std::to_string(value), String::ConvertToStdString(text));
        EXPECT_EQ(text.GetLength() + 1, text.GetCapacity()) << value;
        WString written = text;
        written.Append(L"0");
        EXPECT_EQ(std::to_string(value) + "0", String::ConvertToStdString(written));
        EXPECT_EQ(std::to_string(value), String::ConvertToStdString(text));
    }
    PropertyHolder<bool, ValueTag> flag(true);
    WString first = flag.GetValueAsString(kCurrent);
    first.Append(L"x");
    EXPECT_EQ("1x", String::ConvertToStdString(first));
    EXPECT_EQ("1", String::ConvertToStdString(flag.GetValueAsString(kCurrent)));
    flag.Set(false);
    EXPECT_EQ("0", String::ConvertToStdString(flag.GetValueAsString(kCurrent)));
}

TEST(PropertyHolder, NotANumberAlwaysCountsAsModified)
{
    PropertyHolder<double, ValueTag> real(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(real.IsModified());
    real.AcceptChanges();
    EXPECT_TRUE(real.IsModified());
    EXPECT_FALSE(real.IsNull());
    EXPECT_EQ("nan", String::ConvertToStdString(real.GetValueAsString(kCurrent)));
}

namespace
{

// A non-null value of each column type, for the change rules they share.
template <class T> T Sample();
template <> int Sample<int>()
{
    return 7;
}
template <> bool Sample<bool>()
{
    return true;
}
template <> double Sample<double>()
{
    return 2.5;
}
template <> WString Sample<WString>()
{
    return WString(L"seven");
}

template <class T> class PropertyHolderChangeRules : public ::testing::Test
{
};
typedef ::testing::Types<int, bool, double, WString> ColumnTypes;
TYPED_TEST_SUITE(PropertyHolderChangeRules, ColumnTypes);

} // namespace

TYPED_TEST(PropertyHolderChangeRules, ModifiedIsComputedFromTheTwoValues)
{
    PropertyHolder<TypeParam, ValueTag> holder;
    Quenta::Orm::IOrmObjectProperty& property = holder;
    EXPECT_TRUE(property.IsNull());
    EXPECT_TRUE(property.IsEmpty());
    EXPECT_FALSE(property.IsModified());
    EXPECT_FALSE(property.GetLoadedFlag());

    // Set and back to the null value: not modified.
    holder.Set(Sample<TypeParam>());
    EXPECT_TRUE(property.IsModified());
    EXPECT_FALSE(property.IsNull());
    holder.Set(Quenta::Orm::GetStaticNullValue<TypeParam>());
    EXPECT_FALSE(property.IsModified());

    // Marking a null holder changes nothing; a set one counts as modified, its original null.
    property.MarkModified();
    EXPECT_FALSE(property.IsModified());
    holder.Set(Sample<TypeParam>());
    property.AcceptChanges();
    EXPECT_FALSE(property.IsModified());
    property.MarkModified();
    EXPECT_TRUE(property.IsModified());
    EXPECT_TRUE(Quenta::Orm::IsNullValue<TypeParam>(holder.Get(kOriginal)));
    EXPECT_TRUE(Quenta::IsNullVariant(property.GetValueAsVariant(kOriginal)) ||
                (std::is_same<TypeParam, bool>::value)); // a bool's null travels as the int 0

    // SetNull leaves it null and not modified; the loaded flag stays as it was.
    holder.SetLoadedFlag(true);
    property.SetNull();
    EXPECT_TRUE(property.IsNull());
    EXPECT_FALSE(property.IsModified());
    EXPECT_TRUE(property.GetLoadedFlag());
}

namespace
{

// Saves a holder whose original is `before` and current `after` into a stream, changes both,
// restores, and reports whether both values and the modified state came back.
template <class T> void ExpectStreamRestores(const T& before, const T& after, const T& other)
{
    PropertyHolder<T, ValueTag> holder(before);
    holder.Set(after);
    Quenta::Orm::IOrmObjectProperty& property = holder;
    Quenta::Orm::CPropertyValueStream stream;
    const Quenta::Orm::CPropertyValueStream::stPosition start = stream.GetEnd();
    property.SaveValues(stream);
    const bool bModified = property.IsModified();
    holder.Set(other);
    holder.AcceptChanges();
    holder.Set(before);
    stream.Seek(start);
    property.RestoreValues(stream);
    EXPECT_TRUE(holder.Get(kOriginal) == before);
    EXPECT_TRUE(holder.Get(kCurrent) == after);
    EXPECT_EQ(bModified, property.IsModified());
    // Nulled and read again from the same place: what was written serves any number of restores.
    property.SetNull();
    stream.Seek(start);
    property.RestoreValues(stream);
    EXPECT_TRUE(holder.Get(kOriginal) == before);
    EXPECT_TRUE(holder.Get(kCurrent) == after);
}

} // namespace

// The commit journal keeps every value of a flush this way and puts them back on a rollback.
TEST(PropertyHolder, StreamPutsBackBothValuesOfEveryType)
{
    ExpectStreamRestores<int>(3, 4, 5);
    ExpectStreamRestores<int>(Quenta::Orm::kNullInt, 7, -1);
    ExpectStreamRestores<int>(9, 9, 0);
    ExpectStreamRestores<bool>(false, true, false);
    ExpectStreamRestores<bool>(true, true, false);
    ExpectStreamRestores<double>(0.1, 1.0 / 3.0, -2.0);
    ExpectStreamRestores<double>(DBL_MAX, -0.0, 1.0);
    ExpectStreamRestores<WString>(WString(L"old"), WString(L"new"), WString(L"other"));
    ExpectStreamRestores<WString>(Quenta::Orm::GetStaticNullValue<WString>(), WString(L""),
                                  WString(L"x"));

    // A text written after the save leaves the saved one as it was.
    PropertyHolder<WString, ValueTag> text(WString(L"kept"));
    Quenta::Orm::CPropertyValueStream stream;
    text.SaveValues(stream);
    WString changed = text.Get(kCurrent);
    changed.Append(L"!");
    text.Set(changed);
    stream.Seek(Quenta::Orm::CPropertyValueStream::stPosition());
    text.RestoreValues(stream);
    EXPECT_EQ("kept", String::ConvertToStdString(text.Get(kCurrent)));
    EXPECT_FALSE(text.IsModified());
}

namespace
{

// A holder of one type with its two values, saved into a shared stream.
struct stStreamedHolder {
    Quenta::Orm::IOrmObjectProperty* pProperty;
    Quenta::Orm::CPropertyValueStream::stPosition position;
};

} // namespace

// The commit journal writes the values of a whole flush into one stream, a value equal to the
// other once, and reads each object back from its own place, last object first.
TEST(PropertyHolder, StreamPutsBackBothValuesOfEveryTypeFromItsPlace)
{
    const WString null = Quenta::Orm::GetStaticNullValue<WString>();
    PropertyHolder<int, ValueTag> modifiedInt(3);
    modifiedInt.Set(4);
    PropertyHolder<int, ValueTag> sameInt(9);
    PropertyHolder<bool, ValueTag> modifiedBool(false);
    modifiedBool.Set(true);
    // Equal by ==, yet each keeps its own sign.
    PropertyHolder<double, ValueTag> zeros(0.0);
    zeros.Set(-0.0);
    PropertyHolder<double, ValueTag> nan(-std::numeric_limits<double>::quiet_NaN());
    PropertyHolder<WString, ValueTag> texts(WString(L"old"));
    texts.Set(WString(L"new"));
    // The null text and an equal text of another buffer stay apart.
    PropertyHolder<WString, ValueTag> nullText(null);
    nullText.Set(WString(null.c_str()));
    PropertyHolder<WString, ValueTag> sharedText(WString(L"kept"));

    Quenta::Orm::CPropertyValueStream stream;
    std::vector<stStreamedHolder> saved;
    for (Quenta::Orm::IOrmObjectProperty* pProperty : std::vector<Quenta::Orm::IOrmObjectProperty*>{
             &modifiedInt, &sameInt, &modifiedBool, &zeros, &nan, &texts, &nullText, &sharedText}) {
        saved.push_back(stStreamedHolder{pProperty, stream.GetEnd()});
        pProperty->SaveValues(stream);
    }
    std::vector<bool> modified;
    for (const stStreamedHolder& holder : saved) {
        modified.push_back(holder.pProperty->IsModified());
        holder.pProperty->SetNull();
    }
    sharedText.Set(WString(L"other"));
    for (auto holder = saved.rbegin(); holder != saved.rend(); ++holder) {
        stream.Seek(holder->position);
        holder->pProperty->RestoreValues(stream);
    }

    EXPECT_EQ(3, modifiedInt.Get(kOriginal));
    EXPECT_EQ(4, modifiedInt.Get(kCurrent));
    EXPECT_EQ(9, sameInt.Get(kCurrent));
    EXPECT_FALSE(modifiedBool.Get(kOriginal));
    EXPECT_TRUE(modifiedBool.Get(kCurrent));
    EXPECT_FALSE(std::signbit(zeros.Get(kOriginal)));
    EXPECT_TRUE(std::signbit(zeros.Get(kCurrent)));
    EXPECT_TRUE(std::isnan(nan.Get(kCurrent)));
    EXPECT_TRUE(std::signbit(nan.Get(kCurrent)));
    EXPECT_EQ("old", String::ConvertToStdString(texts.Get(kOriginal)));
    EXPECT_EQ("new", String::ConvertToStdString(texts.Get(kCurrent)));
    EXPECT_EQ(null.GetBufferPointer(), nullText.Get(kOriginal).GetBufferPointer());
    EXPECT_NE(null.GetBufferPointer(), nullText.Get(kCurrent).GetBufferPointer());
    EXPECT_EQ("kept", String::ConvertToStdString(sharedText.Get(kCurrent)));
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(modified[i], saved[i].pProperty->IsModified()) << "holder " << i;
}
