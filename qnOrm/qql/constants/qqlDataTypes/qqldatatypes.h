#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Orm {
namespace DataTypes {

// The column types of QQL; the words, not these values, travel in a tree.
enum TenmColumnDataType : int
{
    enmDataTypeNone = 0,
    enmDataTypeString = 1,
    enmDataTypeText = 2,
    enmDataTypeInteger = 3,
    enmDataTypeDouble = 4,
    enmDataTypeDateTime = 5,
    enmDataTypeDate = 6,
    enmDataTypeBool = 7,
};

} // namespace DataTypes

// The type of a QQL type word; the null text "(NULL)" reads as "string". Fails on any other word.
DataTypes::TenmColumnDataType TranslateColumnDataTypeStringToEnum(const wchar_t* word);
// The word of a type; none gives the null text. Fails outside the enumeration.
String::CSmartString<wchar_t>
TranslateColumnDataTypeEnumToString(DataTypes::TenmColumnDataType type);

} // namespace Orm
} // namespace Quenta
