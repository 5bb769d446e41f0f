#pragma once

#include <qnCore/qnDataStructures/smartObject/ismartobject.h>
#include <qnCore/qnDataStructures/smartObject/ismartobjectholder.h>

namespace Quenta {
namespace SmartObject3 {

// A holder that may itself be managed, and that knows the managed object it lives in (its owner).
class CBaseContainer : public ISmartObjectHolder, public ISmartObject
{
public:
    CBaseContainer() = default;
    // A copy is a fresh holder: not destroyed and without owner, so it makes root references.
    CBaseContainer(const CBaseContainer&) : ISmartObjectHolder(), ISmartObject() {}
    CBaseContainer& operator=(const CBaseContainer&) { return *this; }
    ~CBaseContainer() override = default;

    virtual ISmartObject* SetOwner(ISmartObject* pOwner)
    {
        m_pOwner = pOwner;
        return m_pOwner;
    }
    virtual ISmartObject* GetOwner() const { return m_pOwner; }

private:
    ISmartObject* m_pOwner = nullptr;
};

} // namespace SmartObject3
} // namespace Quenta
