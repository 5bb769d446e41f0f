#pragma once

#include <qnCore/qnUnitTask/taskCore/unittaskoutput.h>

class CCommandLineLauncher;

// Writes every message of a launcher run as one user-visible trace line.
class outputCommandLineLauncher : public Quenta::UnitTask::CUnitTaskOutput
{
public:
    explicit outputCommandLineLauncher(CCommandLineLauncher* launcher) : m_pLauncher(launcher) {}

    void ShowInfo(const char* file, int line, Quenta::UnitTask::CElement* element,
                  const char* message, Quenta::UnitTask::TenmOutputType type) override;
    void ShowInfo(const char* text, Quenta::UnitTask::TenmOutputType type) override;

private:
    CCommandLineLauncher* m_pLauncher;
};
