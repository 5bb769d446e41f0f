#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
class ICommandLineParser;
namespace UnitTask {
class CUnitTaskFramework;
}
} // namespace Quenta

class outputCommandLineLauncher;

// The "unittask" front: lists tasks, stores task parameters and runs one task or suite.
class CCommandLineLauncher
{
public:
    CCommandLineLauncher();
    ~CCommandLineLauncher();

    int Run(Quenta::ICommandLineParser& parser);

    void SetParam(String::CSmartString<wchar_t> text);
    int RunTaskByName(String::CSmartString<char> name);
    int RunTaskById(unsigned id);

    void Print(String::CSmartString<wchar_t> text);
    void Print(String::CSmartString<char> text);

private:
    CCommandLineLauncher(const CCommandLineLauncher&) = delete;
    CCommandLineLauncher& operator=(const CCommandLineLauncher&) = delete;

    Quenta::UnitTask::CUnitTaskFramework* m_pFramework;
    boost::shared_ptr<outputCommandLineLauncher> m_output;
};
