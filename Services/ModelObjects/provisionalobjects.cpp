#include <Services/ModelObjects/provisionalobjects.h>

namespace Services
{

CProvisionalObjects& CProvisionalObjects::Instance()
{
    static CProvisionalObjects objects;
    return objects;
}

CProvisionalObjects::TKey CProvisionalObjects::Key(const Quenta::Orm::IOrmEntityManager& manager,
                                                   const char* kind, const WString& uuid)
{
    return TKey(&manager, kind ? std::string(kind) : std::string(),
                uuid.IsNull() ? std::wstring() : std::wstring(uuid.c_str()));
}

void CProvisionalObjects::Register(const Quenta::Orm::IOrmEntityManager& manager,
                                   const char* kind, const WString& uuid)
{
    if (uuid.IsNullOrEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_objects.insert(Key(manager, kind, uuid));
}

bool CProvisionalObjects::IsRegistered(const Quenta::Orm::IOrmEntityManager& manager,
                                       const char* kind, const WString& uuid) const
{
    if (uuid.IsNullOrEmpty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_objects.count(Key(manager, kind, uuid)) != 0;
}

void CProvisionalObjects::Unregister(const Quenta::Orm::IOrmEntityManager& manager,
                                     const char* kind, const WString& uuid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_objects.erase(Key(manager, kind, uuid));
}

} // namespace Services
