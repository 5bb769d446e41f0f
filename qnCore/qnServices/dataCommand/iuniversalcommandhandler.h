// The interface of controllers that answer data commands addressed to them by name.
#pragma once

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/servicesstring.h>

namespace Quenta {
namespace Services {

class ICommandContext;

class IUniversalCommandHandler
{
public:
    virtual ~IUniversalCommandHandler() = default;

    // The answer may be an empty holder when the command fills the context's datapack.
    virtual CDataCommandResultHolder ProceedDynamicCommand(WSTR command,
                                                           ICommandContext& context) = 0;
};

} // namespace Services
} // namespace Quenta
