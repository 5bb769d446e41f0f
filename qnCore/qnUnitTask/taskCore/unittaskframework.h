#pragma once

#include <memory>

namespace Quenta {
class CSettings;
namespace UnitTask {

struct stUnitTaskRunSettings;
struct stUnitTaskSessionContext;

// Signal that ends the whole run.
struct qnUnitTaskAborted
{
};

// Signal of a failed critical check: ends the task that made it.
struct qnUnitTaskSkipCase
{
};

// The process-wide holder of task parameters and the runner of tasks.
class CUnitTaskFramework
{
public:
    CUnitTaskFramework();
    ~CUnitTaskFramework();

    static CUnitTaskFramework& Instance();

    CSettings& GetSettings() { return *m_pSettings; }

    static void AddFailure(stUnitTaskSessionContext* session);
    [[noreturn]] static void AbortTasks();
    [[noreturn]] static void SkipCase();

    bool RunTasks(stUnitTaskRunSettings& settings);

private:
    CUnitTaskFramework(const CUnitTaskFramework&) = delete;
    CUnitTaskFramework& operator=(const CUnitTaskFramework&) = delete;

    std::unique_ptr<CSettings> m_pSettings;
};

// Kind 0 is a condition, 1 a check, 2 a critical check; answers whether it passed.
bool CheckCondition(stUnitTaskSessionContext* session, bool passed, const char* file, int line,
                    const char* expression, int kind);
void ShowLastPassPoint(stUnitTaskSessionContext* session);
void ShowTestCase(stUnitTaskSessionContext* session);

} // namespace UnitTask
} // namespace Quenta
