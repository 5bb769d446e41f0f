#pragma once

namespace Quenta {
namespace ParalelExecution {

// One job of the parallel executor.
class IParalelExecutionClient
{
public:
    virtual ~IParalelExecutionClient() {}
    virtual IParalelExecutionClient* Clone() = 0;
    virtual void Execute() = 0;
};

} // namespace ParalelExecution
} // namespace Quenta
