// A lazy parameter with a fixed text.
#pragma once

#include <qnCore/qnServices/utils/iactionparameter.h>

namespace Quenta {
namespace Services {

class CLazyParameterConstant : public IActionParameter
{
public:
    explicit CLazyParameterConstant(const WSTR& value) : m_value(value) {}
    WSTR GetValue() override { return m_value; }

private:
    const WSTR m_value;
};

} // namespace Services
} // namespace Quenta
