#include <qnCore/qnServices/utils/lazyparameterscontainer.h>
#include <qnCore/qnServices/utils/simpleparameterscontainer.h>

#include <qnCore/qnServices/utils/servicesexception.h>

namespace Quenta {
namespace Services {

void IActionParameterContainer::ThrowUnknownValue(const WSTR& name)
{
    QN_THROW(Quenta::exception(true)
             << MakeErrorTitle(L"Unknown container value")
             << Quenta::MakeErrorMessage(L"Container doesn't contain value [%ts]", name.c_str()));
}

bool CSimpleParametersContainer::SetValue(const WSTR& name, const WSTR& value)
{
    m_values[name] = value;
    return true;
}

WSTR CSimpleParametersContainer::GetValue(const WSTR& name, bool bThrowIfMissing) const
{
    auto found = m_values.find(name);
    if (found != m_values.end())
        return found->second;
    if (bThrowIfMissing)
        ThrowUnknownValue(name);
    return MakeNullString();
}

bool CSimpleParametersContainer::HasValue(const WSTR& name) const
{
    return m_values.count(name) != 0;
}

bool CLazyParametersContainer::SetValue(const WSTR& name, IActionParameter* parameter)
{
    m_parameters[name] = boost::shared_ptr<IActionParameter>(parameter);
    return true;
}

WSTR CLazyParametersContainer::GetValue(const WSTR& name, bool bThrowIfMissing) const
{
    auto found = m_parameters.find(name);
    if (found != m_parameters.end() && found->second)
        return found->second->GetValue();
    if (found == m_parameters.end() && bThrowIfMissing)
        ThrowUnknownValue(name);
    return MakeNullString();
}

bool CLazyParametersContainer::HasValue(const WSTR& name) const
{
    return m_parameters.count(name) != 0;
}

const boost::shared_ptr<IActionParameter>& CLazyParametersContainer::GetParamHolder(
    const WSTR& name) const
{
    auto found = m_parameters.find(name);
    if (found == m_parameters.end())
        ThrowUnknownValue(name);
    return found->second;
}

} // namespace Services
} // namespace Quenta
