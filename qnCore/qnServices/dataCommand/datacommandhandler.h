// The logic of a class command; borrowed by the command.
#pragma once

#include <qnCore/qnServices/dataCommand/datacommandresult.h>

namespace Quenta {
namespace Services {

class ICommandContext;

class IDataCommandHandler
{
public:
    virtual ~IDataCommandHandler() = default;
    virtual CDataCommandResultHolder Handle(CDataCommandResultHolder result, WSTR commandName,
                                            ICommandContext& context) = 0;
};

} // namespace Services
} // namespace Quenta
