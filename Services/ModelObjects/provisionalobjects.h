#pragma once

#include <qnCore/qnString/smartstring.h>

#include <mutex>
#include <set>
#include <string>
#include <tuple>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace Services
{

// The objects that an editing service stored as a provisional proposal (a new association or
// inheritance that the editor replaces as the user's choice changes), per entity manager. A
// service removes a "previous" object only when it is registered here, so an id of some other
// object handed back as previous is refused. Objects are known by their uuid, which no other
// object, also of another model database, shares.
class CProvisionalObjects
{
public:
    typedef String::CSmartString<wchar_t> WString;

    static CProvisionalObjects& Instance();

    void Register(const Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                  const WString& uuid);
    bool IsRegistered(const Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                      const WString& uuid) const;
    // Once the object is replaced, kept or removed.
    void Unregister(const Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                    const WString& uuid);

private:
    typedef std::tuple<const void*, std::string, std::wstring> TKey;

    static TKey Key(const Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                    const WString& uuid);

    mutable std::mutex m_mutex;
    std::set<TKey> m_objects;
};

} // namespace Services
