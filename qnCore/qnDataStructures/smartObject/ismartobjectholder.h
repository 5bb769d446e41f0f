#pragma once

#include <qnCore/qnString/smartstring.h>

#include <atomic>

namespace Quenta {
namespace SmartObject3 {

class CMemoryManagerGraphImpl;
class ISmartObject;

// An object that holds a reference to a managed object and reports it to a memory manager.
class ISmartObjectHolder
{
public:
    ISmartObjectHolder() = default;
    // A copy holds nothing yet: the original's link stays with the original.
    ISmartObjectHolder(const ISmartObjectHolder& other) noexcept
        : m_bDestroyed(other.m_bDestroyed)
    {
    }
    ISmartObjectHolder& operator=(const ISmartObjectHolder& other) noexcept
    {
        m_bDestroyed = other.m_bDestroyed;
        return *this;
    }

    // The collector asks the holder to let go of that object.
    virtual void OnGarbageCollectorDetach(ISmartObject* pObject);
    virtual bool IsWeakHolder() const;
    virtual ~ISmartObjectHolder();
    virtual String::CSmartString<wchar_t> GetHolderDebugInfo() const;
    virtual String::CSmartString<wchar_t> GetHolderTypeName() const;

    // Set as the last step of the holder's destruction.
    bool IsDestroyed() const { return m_bDestroyed; }

private:
    friend class CMemoryManagerGraphImpl;
    static void ForgetGraphLink(ISmartObjectHolder* pHolder);

    // The graph manager's link from this holder, kept here so that finding it takes no lookup.
    std::atomic<void*> m_pGraphLink{nullptr};

protected:
    bool m_bDestroyed = false;
};

} // namespace SmartObject3
} // namespace Quenta
