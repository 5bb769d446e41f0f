// One column of a datapack header.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapacktypes.h>
#include <qnCore/qnServices/utils/servicesstring.h>

#include <cstdint>

namespace Quenta {
namespace Services {

struct stDatapackColumnDefinition
{
    WSTR Name;
    WSTR Caption;
    WSTR Note;
    TenmColumnDataType DataType = enmColumnDataTypeString;
    TenmColumnType ColumnType = enmColumnTypeHidden;
    std::uint32_t Index = 0;
    std::uint32_t VisualIndex = 0;
    std::uint32_t Number = 1;
    bool Flag = false;
    bool DefineFlag = false;
};

} // namespace Services
} // namespace Quenta
