#include <qnCore/qnUnitTask/core/unittask.h>

#include <qnCore/qnUnitTask/storage/storage.h>

namespace Quenta {
namespace UnitTask {

CUnitTask::CUnitTask(CStorage& storage, const char* name, const char* file, int line)
    : CElement(String::CSmartString<char>(name), file, line)
{
    storage.AddTask(*this);
}

CUnitTask::~CUnitTask() {}

} // namespace UnitTask
} // namespace Quenta
