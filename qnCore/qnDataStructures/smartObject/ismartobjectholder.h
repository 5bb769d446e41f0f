#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace SmartObject3 {

class ISmartObject;

// An object that holds a reference to a managed object and reports it to a memory manager.
class ISmartObjectHolder
{
public:
    ISmartObjectHolder() = default;
    ISmartObjectHolder(const ISmartObjectHolder&) = default;
    ISmartObjectHolder& operator=(const ISmartObjectHolder&) = default;

    // The collector asks the holder to let go of that object.
    virtual void OnGarbageCollectorDetach(ISmartObject* pObject);
    virtual bool IsWeakHolder() const;
    virtual ~ISmartObjectHolder();
    virtual String::CSmartString<wchar_t> GetHolderDebugInfo() const;
    virtual String::CSmartString<wchar_t> GetHolderTypeName() const;

    // Set as the last step of the holder's destruction.
    bool IsDestroyed() const { return m_bDestroyed; }

protected:
    bool m_bDestroyed = false;
};

} // namespace SmartObject3
} // namespace Quenta
