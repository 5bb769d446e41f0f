// The first step of every run, in the executable and in its main library alike.
#pragma once

#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>
#include <qnCore/qnSystem/userhome.h>

#include <cstdio>
#include <string>

namespace Logic {

// The environment a run starts from, before any thread. An empty environment (a service, env -i)
// has no HOME: the user's home comes from the password database, so no per-user folder is built
// from the root folder. Then the run's temporary folder: the stop signals' handlers remove it.
// Every run keeps files there, the settings' among them: without it the run ends at once, in one
// line on standard error.
inline bool StartRunTemporaryFolder()
{
    Quenta::SettleHomeVariable();
    Quenta::CRunTemporaryFolder::Start(L"tolvi");
    const std::wstring failure = Quenta::CRunTemporaryFolder::GetStartFailure();
    if (failure.empty())
        return true;
    std::fprintf(stderr, "Error: %s\n", Quenta::PathEncoding::ToUtf8(failure).c_str());
    return false;
}

} // namespace Logic
