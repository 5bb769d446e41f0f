#pragma once

namespace Quenta {
namespace UnitTask {

// Reports a fixture name that was seen before in this process.
class CFixtureUniqueNameChecker
{
public:
    explicit CFixtureUniqueNameChecker(const char* name);
};

} // namespace UnitTask
} // namespace Quenta
