#include <qnCore/qnUnitTask/core/unittasksuite.h>

#include <qnCore/qnUnitTask/storage/storage.h>

namespace Quenta {
namespace UnitTask {

CUnitTaskSuite::CUnitTaskSuite(CStorage& storage, const char* name, const char* file, int line)
    : CElement(String::CSmartString<char>(name), file, line)
{
    storage.AddSuite(*this);
}

CUnitTaskSuite::CUnitTaskSuite(const char* name, const char* file, int line)
    : CElement(String::CSmartString<char>(name), file, line)
{
}

CUnitTaskSuite::~CUnitTaskSuite() {}

} // namespace UnitTask
} // namespace Quenta
