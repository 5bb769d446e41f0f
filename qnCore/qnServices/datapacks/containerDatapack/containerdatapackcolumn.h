// A cell of the in-memory datapack, with its custom data.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumn.h>

#include <cstdint>
#include <map>

namespace Quenta {
namespace Services {

class CContainerDatapack;

class CContainerDatapackColumn : public CDatapackColumn
{
public:
    CContainerDatapackColumn(CContainerDatapack* datapack, unsigned long columnIndex);

    using CDatapackColumn::SetValue;
    WSTR GetName() override;
    void SetValueEx(const WSTR& current, const WSTR& original) override;
    void SetValue(const WSTR& value, bool bOriginal) override;
    bool HasValue() override;
    WSTR GetValue(bool bOriginal) override;
    bool IsModified() override;
    void AcceptChanges() override;
    void SetCustomData(const WSTR& key, const WSTR& value) override;
    WSTR GetCustomData(const WSTR& key) override;
    bool HasCustomData(const WSTR& key) override;
    void RemoveCustomData(const WSTR& key) override;

    unsigned long GetColumnIndex() const { return m_columnIndex; }

private:
    CContainerDatapack* m_pContainerDatapack;
    std::uint32_t m_columnIndex;
    WSTR m_current;
    WSTR m_original;
    std::map<WSTR, WSTR> m_customData;
};

} // namespace Services
} // namespace Quenta
