// What command logic sees: its datapack, its row and its parameters.
#pragma once

#include <qnCore/qnServices/utils/servicesstring.h>

namespace Quenta {
namespace Services {

class CDatapack;
class CDatapackRow;
class IActionParameterContainer;

class ICommandContext
{
public:
    ICommandContext(CDatapack* datapack, CDatapackRow* row, IActionParameterContainer* parameters)
        : m_pDatapack(datapack), m_pRow(row), m_pParameters(parameters)
    {
    }
    virtual ~ICommandContext() = default;

    virtual bool HasParam(const WSTR& name) = 0;
    // The parameter when it has a value, otherwise a copy of the default.
    virtual WSTR GetParam(const WSTR& name, const WSTR& defaultValue);
    virtual WSTR GetParam(const WSTR& name) = 0;
    virtual bool HasParamValue(const WSTR& name);

    CDatapack* GetDatapack() const { return m_pDatapack; }
    CDatapackRow* GetRow() const { return m_pRow; }
    IActionParameterContainer* GetParameters() const { return m_pParameters; }

protected:
    CDatapack* m_pDatapack;
    CDatapackRow* m_pRow;
    IActionParameterContainer* m_pParameters;
};

} // namespace Services
} // namespace Quenta
