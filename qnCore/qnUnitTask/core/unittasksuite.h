#pragma once

#include <qnCore/qnUnitTask/core/element.h>

namespace Quenta {
namespace UnitTask {

class CStorage;

// Groups elements; one built with a storage attaches itself and becomes the current element.
class CUnitTaskSuite : public CElement
{
public:
    CUnitTaskSuite(CStorage& storage, const char* name, const char* file, int line);
    CUnitTaskSuite(const char* name, const char* file, int line);
    ~CUnitTaskSuite() override;
};

} // namespace UnitTask
} // namespace Quenta
