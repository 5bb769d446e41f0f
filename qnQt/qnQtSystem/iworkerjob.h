// One piece of work for the worker-thread executor; it reports failure by throwing.
#pragma once

namespace Quenta {
namespace QtExt {

class IWorkerJob
{
public:
    virtual ~IWorkerJob() {}
    virtual void Perform() = 0;
};

} // namespace QtExt
} // namespace Quenta
