#include <OrmModel/Behaviors/iuniqueprojectnumber.h>

#include <qnCore/qnCommon/guid.h>

#include <atomic>

namespace Logic
{

long IUniqueProjectNumber::GetNextNumber()
{
    // Entity managers are per thread: a plain counter could give two objects one uid.
    static std::atomic<long> next{1};
    return next.fetch_add(1);
}

String::CSmartString<wchar_t> IUniqueProjectNumber::GetNewUuid()
{
    return Quenta::CreateGuidString();
}

} // namespace Logic
