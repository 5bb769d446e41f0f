// Parameter container that stores the texts themselves.
#pragma once

#include <qnCore/qnServices/utils/iactionparametercontainer.h>

#include <map>

namespace Quenta {
namespace Services {

class CSimpleParametersContainer : public IActionParameterContainer
{
public:
    CSimpleParametersContainer() = default;
    ~CSimpleParametersContainer() override = default;

    bool SetValue(const WSTR& name, const WSTR& value);
    WSTR GetValue(const WSTR& name, bool bThrowIfMissing) const override;
    bool HasValue(const WSTR& name) const override;

private:
    std::map<WSTR, WSTR> m_values;
};

} // namespace Services
} // namespace Quenta
