// The console half of reporter mode: tells the user the application crashed, lists what would be
// sent, asks before project files go along, sends on Enter and prints the outcome.
#pragma once

#include <QtCore/QObject>

#include <cstdio>
#include <string>

namespace Quenta
{
class CCrashReportPackage;
} // namespace Quenta

class CConsoleCrashReporter : public QObject
{
public:
    static const int kDefaultAnswerTimeoutSeconds = 60;

    // The package is not owned; input is where the answers come from (standard input). Each
    // question waits at most the timeout for its answer (0: only for an answer already there);
    // standard input that is no terminal gives no answer at once.
    explicit CConsoleCrashReporter(Quenta::CCrashReportPackage* pPackage,
                                   std::FILE* pInput = stdin,
                                   int answerTimeoutSeconds = kDefaultAnswerTimeoutSeconds);
    ~CConsoleCrashReporter() override;

    // 0 when sent or when the user sent nothing (end of input, no answer in time), 1 after a
    // failed send.
    int exec();

private:
    // One line from the input within the timeout; the kind of answer it was.
    int Answer(std::string& line) const;
    // After end of input or no answer in time: says so, sends nothing, answers 0.
    int SendNothing(int answerKind) const;

    Quenta::CCrashReportPackage* m_pPackage;
    std::FILE* m_pInput;
    int m_answerTimeoutSeconds;
};
