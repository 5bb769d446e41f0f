// The columns of one datapack: definitions, visual order and the name index.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumndefinition.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Quenta {
namespace Services {

class CDatapack;

class CDatapackHeader
{
public:
    explicit CDatapackHeader(CDatapack* datapack);
    virtual ~CDatapackHeader();
    CDatapackHeader(const CDatapackHeader&) = delete;
    CDatapackHeader& operator=(const CDatapackHeader&) = delete;

    virtual void SetColumnProperties(const WSTR& name, const WSTR& caption, const WSTR& note,
                                     unsigned long number, bool flag);

    void DefineColumn(const WSTR& name, TenmColumnDataType dataType, TenmColumnType columnType,
                      bool bIgnoreExisting, bool defineFlag);
    unsigned long GetColumnIndex(const WSTR& name) const;
    const stDatapackColumnDefinition& GetColumnDefinition(unsigned long index) const;
    const stDatapackColumnDefinition& GetColumnDefinition(const WSTR& name) const;
    TenmColumnDataType GetColumnDataType(const WSTR& name) const;
    unsigned long GetColumnVisualIndex(const WSTR& name) const;
    // 2147483646 when the index is out of range or the column is hidden.
    unsigned long GetVisualIndexOfColumn(unsigned long index) const;
    unsigned long GetColumnIndexAtVisualIndex(unsigned long visualIndex) const;
    unsigned long GetColumnsCount(bool bVisibleOnly) const;
    bool HasColumn(const WSTR& name) const;
    void Clear();

    CDatapack* GetDatapack() const { return m_pDatapack; }

    static WSTR TranslateColumnTypeToString(TenmColumnDataType type);
    static TenmColumnDataType TranslateColumnTypeToEnum(const WSTR& text);

private:
    CDatapack* m_pDatapack;
    // Held by pointer so that references handed out survive later definitions.
    std::vector<std::unique_ptr<stDatapackColumnDefinition>> m_definitions;
    std::vector<std::uint32_t> m_positions;
    std::vector<std::uint32_t> m_visualOrder;
    std::map<WSTR, std::uint32_t> m_nameIndex;
};

} // namespace Services
} // namespace Quenta
