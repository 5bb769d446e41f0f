#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapackcolumn.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

namespace Quenta {
namespace Services {

CContainerDatapackColumn::CContainerDatapackColumn(CContainerDatapack* datapack,
                                                   unsigned long columnIndex)
    : CDatapackColumn(datapack), m_pContainerDatapack(datapack),
      m_columnIndex(static_cast<std::uint32_t>(columnIndex)), m_current(MakeNullString()),
      m_original(MakeNullString())
{
}

WSTR CContainerDatapackColumn::GetName()
{
    return m_pContainerDatapack->GetHeader().GetColumnDefinition(m_columnIndex).Name;
}

void CContainerDatapackColumn::SetValueEx(const WSTR& current, const WSTR& original)
{
    m_current = current;
    m_original = original;
}

void CContainerDatapackColumn::SetValue(const WSTR& value, bool bOriginal)
{
    if (bOriginal)
        m_original = value;
    else
        m_current = value;
}

bool CContainerDatapackColumn::HasValue() { return !m_current.IsNull(); }

WSTR CContainerDatapackColumn::GetValue(bool bOriginal) { return bOriginal ? m_original : m_current; }

bool CContainerDatapackColumn::IsModified() { return m_current != m_original; }

void CContainerDatapackColumn::AcceptChanges() { m_original = m_current; }

void CContainerDatapackColumn::SetCustomData(const WSTR& key, const WSTR& value)
{
    m_customData[key] = value;
}

WSTR CContainerDatapackColumn::GetCustomData(const WSTR& key)
{
    auto found = m_customData.find(key);
    return found != m_customData.end() ? found->second : MakeNullString();
}

bool CContainerDatapackColumn::HasCustomData(const WSTR& key) { return m_customData.count(key) != 0; }

void CContainerDatapackColumn::RemoveCustomData(const WSTR& key) { m_customData.erase(key); }

} // namespace Services
} // namespace Quenta
