#include <qnOrm/qql/constants/qqlDataTypes/qqldatatypes.h>

#include "qqltestsupport.h"

#include <qnCore/qnString/nullstring.h>

#include <gtest/gtest.h>

using namespace QqlTest;
using namespace Quenta::Orm;
using Quenta::Orm::DataTypes::TenmColumnDataType;

TEST(QqlDataTypes, WordsConvertBothWays)
{
    const struct
    {
        const wchar_t* word;
        int type;
    } cases[] = {{L"string", 1},   {L"text", 2}, {L"integer", 3}, {L"double", 4},
                 {L"datetime", 5}, {L"date", 6}, {L"bool", 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.type, TranslateColumnDataTypeStringToEnum(c.word))
            << String::ConvertToStdString(c.word);
        EXPECT_EQ(
            std::wstring(c.word),
            TranslateColumnDataTypeEnumToString(static_cast<TenmColumnDataType>(c.type)).c_str());
    }
}

TEST(QqlDataTypes, OnlyExactLowerCaseWordsMatch)
{
    for (const wchar_t* word :
         {L"String", L"INTEGER", L"date ", L"dat", L"datetim", L"varchar", L""}) {
        EXPECT_EQ("|Unknown QQL datatype [" + String::ConvertToStdString(word) + "]",
                  Failure([&] { TranslateColumnDataTypeStringToEnum(word); }));
    }
    EXPECT_EQ("|Unknown QQL datatype [(NULL)]",
              Failure([] { TranslateColumnDataTypeStringToEnum(nullptr); }));
}

TEST(QqlDataTypes, NullMarkerReadsAsStringAndNoneGivesTheMarker)
{
    EXPECT_EQ(DataTypes::enmDataTypeString, TranslateColumnDataTypeStringToEnum(L"(NULL)"));
    EXPECT_EQ(DataTypes::enmDataTypeString, TranslateColumnDataTypeStringToEnum(
                                                String::CNullString<wchar_t>::Instance().c_str()));
    const WString none = TranslateColumnDataTypeEnumToString(DataTypes::enmDataTypeNone);
    EXPECT_TRUE(none.IsNull());
    // 0 to a word and back gives 1.
    EXPECT_EQ(DataTypes::enmDataTypeString, TranslateColumnDataTypeStringToEnum(none.c_str()));
}

TEST(QqlDataTypes, EnumeratorsOutsideTheTableFailWithTheNumber)
{
    EXPECT_EQ("|Missing convertor for datatype[8] from enum to string.", Failure([] {
                  TranslateColumnDataTypeEnumToString(static_cast<TenmColumnDataType>(8));
              }));
    EXPECT_EQ("|Missing convertor for datatype[-1] from enum to string.", Failure([] {
                  TranslateColumnDataTypeEnumToString(static_cast<TenmColumnDataType>(-1));
              }));
}
