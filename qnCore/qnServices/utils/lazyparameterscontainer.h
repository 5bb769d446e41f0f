// Parameter container that asks its parameter objects for their text at every read.
#pragma once

#include <qnCore/qnServices/utils/iactionparameter.h>
#include <qnCore/qnServices/utils/iactionparametercontainer.h>

#include <boost/shared_ptr.hpp>

#include <map>

namespace Quenta {
namespace Services {

class CLazyParametersContainer : public IActionParameterContainer
{
public:
    CLazyParametersContainer() = default;
    ~CLazyParametersContainer() override = default;

    // Takes ownership of the parameter object.
    bool SetValue(const WSTR& name, IActionParameter* parameter);
    WSTR GetValue(const WSTR& name, bool bThrowIfMissing) const override;
    bool HasValue(const WSTR& name) const override;
    const boost::shared_ptr<IActionParameter>& GetParamHolder(const WSTR& name) const;

private:
    std::map<WSTR, boost::shared_ptr<IActionParameter>> m_parameters;
};

} // namespace Services
} // namespace Quenta
