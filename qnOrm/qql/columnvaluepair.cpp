#include <qnOrm/qql/columnvaluepair.h>

#include <qnOrm/qql/qqllistcontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

ColumnValuePair::ColumnValuePair(const wchar_t* columnName, const ExpressionObject& value)
{
    SetColumnName(columnName);
    Part<1>().Set(value);
}

ColumnName& ColumnValuePair::GetColumnName() { return GetOrCreatePart<ColumnName>(Part<0>()); }

void ColumnValuePair::SetColumnName(const wchar_t* columnName)
{
    GetColumnName().SetValue(String::CSmartString<wchar_t>(columnName));
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
