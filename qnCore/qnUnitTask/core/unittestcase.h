#pragma once

#include <qnCore/qnUnitTask/core/element.h>

namespace Quenta {
namespace UnitTest {

// A test case of the companion unit-test framework, as the unit-task visitors see it.
class CUnitTestCase : public UnitTask::CElement
{
public:
    CUnitTestCase(String::CSmartString<char> name, const char* file, int line)
        : UnitTask::CElement(name, file, line)
    {
    }
};

// Thrown by a test case to skip the rest of itself.
struct qnUnitTestSkipCase
{
};

} // namespace UnitTest
} // namespace Quenta
