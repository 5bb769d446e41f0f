// Copies a table of text cells, as a query answers it, into top-level rows of a datapack.
#pragma once

#include <qnCore/qnServices/utils/servicesstring.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/icolumnablecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/irowablecontainer.h>

namespace Quenta {
namespace Services {

class CDatapack;

class CDatapackDataConvertors
{
public:
    // Keeps the cells of the columns the datapack defines; a null cell becomes "(NULL)".
    static bool ConvertQuentaContainerToDatapack(
        Quenta::Containers::IColumnableContainer<WSTR>& columns,
        Quenta::Containers::IRowableContainer<const wchar_t*>& rows, CDatapack& datapack);
};

} // namespace Services
} // namespace Quenta
