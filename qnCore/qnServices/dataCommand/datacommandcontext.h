// The context of an executed command: parameters first, then the row's values.
#pragma once

#include <qnCore/qnServices/dataCommand/icommandcontext.h>

namespace Quenta {
namespace Services {

class CDataCommandContext : public ICommandContext
{
public:
    CDataCommandContext(CDatapack* datapack, CDatapackRow* row,
                        IActionParameterContainer* parameters)
        : ICommandContext(datapack, row, parameters)
    {
    }

    using ICommandContext::GetParam;
    bool HasParam(const WSTR& name) override;
    WSTR GetParam(const WSTR& name) override;
};

} // namespace Services
} // namespace Quenta
