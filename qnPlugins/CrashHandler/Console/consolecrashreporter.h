// The console half of reporter mode: tells the user the application crashed, lists what would be
// sent, asks before project files go along, sends on Enter and prints the outcome.
#pragma once

#include <QtCore/QObject>

#include <cstdio>

namespace Quenta
{
class CCrashReportPackage;
} // namespace Quenta

class CConsoleCrashReporter : public QObject
{
public:
    // The package is not owned; input is where the answers come from (standard input).
    explicit CConsoleCrashReporter(Quenta::CCrashReportPackage* pPackage,
                                   std::FILE* pInput = stdin);
    ~CConsoleCrashReporter() override;

    // 0 when sent or when the user sent nothing (end of input), 1 after a failed send.
    int exec();

private:
    Quenta::CCrashReportPackage* m_pPackage;
    std::FILE* m_pInput;
};
