// Definition of one parameter of a remote command.
#pragma once

namespace Quenta {
namespace RemoteService {

struct stServiceParamDefinition
{
    stServiceParamDefinition() : bRequired(true) {}
    explicit stServiceParamDefinition(bool required) : bRequired(required) {}

    bool bRequired;
};

} // namespace RemoteService
} // namespace Quenta
