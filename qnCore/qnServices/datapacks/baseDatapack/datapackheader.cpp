#include <qnCore/qnServices/datapacks/baseDatapack/datapackheader.h>

#include <qnCore/qnServices/utils/servicesexception.h>

namespace Quenta {
namespace Services {

CDatapackHeader::CDatapackHeader(CDatapack* datapack) : m_pDatapack(datapack) {}

CDatapackHeader::~CDatapackHeader() = default;

void CDatapackHeader::DefineColumn(const WSTR& name, TenmColumnDataType dataType,
                                   TenmColumnType columnType, bool bIgnoreExisting,
                                   bool defineFlag)
{
    if (m_nameIndex.count(name) != 0) {
        if (bIgnoreExisting)
            return;
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Column already exists in data pack Container")
                 << Quenta::MakeErrorMessage(L"Column [%ts] already defined in Container data pack",
                                             name.c_str()));
    }
    const std::uint32_t index = static_cast<std::uint32_t>(m_definitions.size());
    std::unique_ptr<stDatapackColumnDefinition> definition(new stDatapackColumnDefinition());
    definition->Name = name;
    definition->Caption = name;
    definition->Note = WSTR();
    definition->DataType = dataType;
    definition->ColumnType = columnType;
    definition->Index = index;
    definition->VisualIndex = static_cast<std::uint32_t>(m_visualOrder.size());
    definition->Number = 1;
    definition->Flag = false;
    definition->DefineFlag = defineFlag;

    // Reserve first so that a failed allocation leaves the tables consistent.
    m_definitions.reserve(m_definitions.size() + 1);
    m_positions.reserve(m_positions.size() + 1);
    m_visualOrder.reserve(m_visualOrder.size() + 1);
    m_nameIndex[name] = index;
    if (columnType == enmColumnTypeHidden) {
        m_positions.push_back(static_cast<std::uint32_t>(NoIndex));
    } else {
        m_positions.push_back(static_cast<std::uint32_t>(m_visualOrder.size()));
        m_visualOrder.push_back(static_cast<std::uint32_t>(m_positions.size() - 1));
    }
    m_definitions.push_back(std::move(definition));
}

void CDatapackHeader::SetColumnProperties(const WSTR& name, const WSTR& caption, const WSTR& note,
                                          unsigned long number, bool flag)
{
    stDatapackColumnDefinition& definition = *m_definitions[GetColumnIndex(name)];
    definition.Caption = caption;
    definition.Number = static_cast<std::uint32_t>(number);
    definition.Note = note;
    definition.Flag = flag;
}

unsigned long CDatapackHeader::GetColumnIndex(const WSTR& name) const
{
    auto found = m_nameIndex.find(name);
    if (found == m_nameIndex.end()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Unkown databack colum name [%ts]", name.c_str()));
    }
    return found->second;
}

const stDatapackColumnDefinition& CDatapackHeader::GetColumnDefinition(unsigned long index) const
{
    if (index >= m_definitions.size()) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Column index out of bounds")
                 << Quenta::MakeErrorMessage(L"Datapack has only [%lu] columns, not [%lu].",
                                             static_cast<unsigned long>(m_definitions.size()),
                                             index));
    }
    return *m_definitions[index];
}

const stDatapackColumnDefinition& CDatapackHeader::GetColumnDefinition(const WSTR& name) const
{
    return GetColumnDefinition(GetColumnIndex(name));
}

TenmColumnDataType CDatapackHeader::GetColumnDataType(const WSTR& name) const
{
    return GetColumnDefinition(name).DataType;
}

unsigned long CDatapackHeader::GetColumnVisualIndex(const WSTR& name) const
{
    return GetColumnDefinition(GetColumnIndex(name)).VisualIndex;
}

unsigned long CDatapackHeader::GetVisualIndexOfColumn(unsigned long index) const
{
    return index < m_positions.size() ? m_positions[index] : NoIndex;
}

unsigned long CDatapackHeader::GetColumnIndexAtVisualIndex(unsigned long visualIndex) const
{
    return visualIndex < m_visualOrder.size() ? m_visualOrder[visualIndex] : NoIndex;
}

unsigned long CDatapackHeader::GetColumnsCount(bool bVisibleOnly) const
{
    return bVisibleOnly ? m_visualOrder.size() : m_positions.size();
}

bool CDatapackHeader::HasColumn(const WSTR& name) const
{
    return m_nameIndex.count(name) != 0;
}

void CDatapackHeader::Clear()
{
    m_definitions.clear();
    m_nameIndex.clear();
    m_positions.clear();
    m_visualOrder.clear();
}

WSTR CDatapackHeader::TranslateColumnTypeToString(TenmColumnDataType type)
{
    switch (type) {
    case enmColumnDataTypeString:
        return WSTR(L"string");
    case enmColumnDataTypeNumber:
        return WSTR(L"number");
    case enmColumnDataTypeBool:
        return WSTR(L"bool");
    }
    QN_THROW(Quenta::exception(true)
             << MakeErrorTitle(L"unknownd column type")
             << Quenta::MakeErrorMessage(L"Unknown enumeration value in column type"));
}

TenmColumnDataType CDatapackHeader::TranslateColumnTypeToEnum(const WSTR& text)
{
    if (text == L"string")
        return enmColumnDataTypeString;
    if (text == L"number")
        return enmColumnDataTypeNumber;
    if (text == L"bool")
        return enmColumnDataTypeBool;
    QN_THROW(Quenta::exception(true)
             << MakeErrorTitle(L"unknownd column type")
             << Quenta::MakeErrorMessage(L"Unknown column type string [%ts] value in column type",
                                         text.c_str()));
}

} // namespace Services
} // namespace Quenta
