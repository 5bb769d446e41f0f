#include <qnOrm/qql/cast.h>

#include <qnOrm/qql/qqllistcontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

Cast::Cast(const ExpressionObject& expression, DataTypes::TenmColumnDataType type)
{
    Part<0>().Set(expression);
    SetDataType(TranslateColumnDataTypeEnumToString(type));
}

Cast::Cast(const ExpressionObject& expression, const wchar_t* dataTypeName)
{
    Part<0>().Set(expression);
    TranslateColumnDataTypeStringToEnum(dataTypeName);
    SetDataType(String::CSmartString<wchar_t>(dataTypeName));
}

void Cast::SetDataType(const String::CSmartString<wchar_t>& word)
{
    GetOrCreatePart<CastToDataType>(Part<1>()).SetValue(word);
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
