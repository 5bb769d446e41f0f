#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Logic
{

// A model object known by a process-unique number (uid) and a uuid across project files.
class IUniqueProjectNumber
{
public:
    virtual ~IUniqueProjectNumber() = default;

    // The null string, and no change, for a class without uuid.
    virtual String::CSmartString<wchar_t> GetUuid() const = 0;
    virtual void SetUuid(String::CSmartString<wchar_t> uuid) = 0;

    // 1, 2, 3, ... for the life of the process; safe from any thread.
    static long GetNextNumber();
    // A new random uuid, lower-case 8-4-4-4-12.
    static String::CSmartString<wchar_t> GetNewUuid();
};

} // namespace Logic
