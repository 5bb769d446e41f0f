#pragma once

#include <qnCore/qnUnitTask/core/element.h>

namespace Quenta {
namespace UnitTask {

class CStorage;
struct stUnitTaskSessionContext;

// A runnable task; it attaches itself under the storage's current element.
class CUnitTask : public CElement
{
public:
    CUnitTask(CStorage& storage, const char* name, const char* file, int line);
    ~CUnitTask() override;

    virtual void Run(stUnitTaskSessionContext* session) = 0;
};

} // namespace UnitTask
} // namespace Quenta
