#pragma once

namespace Quenta {
namespace UnitTask {

class CElement;

enum TenmOutputType
{
    OutputTypeInformation = 0,
    OutputTypeFailure = 1,
    OutputTypeError = 2
};

// Where the lines of a run go; by default each one becomes a user-visible trace line.
class CUnitTaskOutput
{
public:
    virtual ~CUnitTaskOutput() {}

    virtual void ShowInfo(const char* file, int line, CElement* element, const char* message,
                          TenmOutputType type);
    virtual void ShowInfo(const char* text, TenmOutputType type);
};

} // namespace UnitTask
} // namespace Quenta
