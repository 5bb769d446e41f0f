#include <qnOrm/qql/columnvaluepairlist.h>

#include <vector>

namespace Quenta {
namespace Orm {
namespace Qql {

ColumnValuePairList::ColumnValuePairList(const ColumnValuePairList& other)
    : CommandChildObject(other), QqlListContainer(other)
{
    std::vector<ColumnValuePair*> ownPairs(GetChildren().begin(), GetChildren().end());
    for (const auto& entry : other.m_index) {
        unsigned int position = 0;
        for (const ColumnValuePair* pPair : other.GetChildren()) {
            if (pPair == entry.second) {
                m_index.Insert(entry.first, ownPairs[position]);
                break;
            }
            ++position;
        }
    }
}

ColumnValuePair& ColumnValuePairList::Add(const wchar_t* columnName, const ExpressionObject& value)
{
    ColumnValuePair& stored = Insert(ColumnValuePair(columnName, value));
    m_index.Insert(String::CSmartString<wchar_t>(columnName), &stored);
    return stored;
}

ColumnValuePair& ColumnValuePairList::GetByColumn(const wchar_t* columnName) const
{
    return m_index.GetByKey(String::CSmartString<wchar_t>(columnName));
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
