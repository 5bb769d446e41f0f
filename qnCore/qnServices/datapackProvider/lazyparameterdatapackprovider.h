// A lazy parameter that reads a column of its provider's current row when asked.
#pragma once

#include <qnCore/qnServices/utils/iactionparameter.h>

namespace Quenta {
namespace Services {

class CDatapackProvider;

class CLazyParameterDatapackProvider : public IActionParameter
{
public:
    CLazyParameterDatapackProvider(CDatapackProvider* provider, const WSTR& column)
        : m_pProvider(provider), m_column(column)
    {
    }

    // "(NULL)" while the provider has no current row.
    WSTR GetValue() override;

private:
    CDatapackProvider* m_pProvider;
    WSTR m_column;
};

} // namespace Services
} // namespace Quenta
