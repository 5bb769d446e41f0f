// Base of every command: a name and parameters evaluated when they are read.
#pragma once

#include <qnCore/qnServices/utils/lazyparameterscontainer.h>

namespace Quenta {
namespace Services {

class CDatapackProvider;
class CDatapackRow;
class ICommandContext;

class CBaseCommand
{
public:
    explicit CBaseCommand(WSTR name) : m_name(name) {}
    virtual ~CBaseCommand() = default;

    void SetParamValue(const WSTR& name, const WSTR& value);
    // Follows the provider's current row; a "(NULL)" column means the parameter's own name.
    void SetParamFromProvider(const WSTR& name, CDatapackProvider& provider, const WSTR& column);
    // Takes the row's current value now.
    void SetParamFromRow(const WSTR& name, CDatapackRow& row, const WSTR& column);
    // Takes the context's value now.
    void SetParamFromContext(const WSTR& name, ICommandContext& context, const WSTR& paramName);

    const WSTR& GetName() const { return m_name; }
    CLazyParametersContainer& GetParams() { return m_params; }

protected:
    WSTR m_name;
    CLazyParametersContainer m_params;
};

} // namespace Services
} // namespace Quenta
