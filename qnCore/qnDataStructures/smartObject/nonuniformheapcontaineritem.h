#pragma once

#include <qnCore/qnDataStructures/smartObject/ismartobjectholder.h>

namespace Quenta {
namespace SmartObject3 {

class ISmartObject;

// The strong holder of one object of a non-uniform heap container.
class CNonUniformHeapContainerItem : public ISmartObjectHolder
{
public:
    CNonUniformHeapContainerItem(ISmartObject* pObject, ISmartObjectHolder* pContainer)
        : m_pObject(pObject), m_pContainer(pContainer)
    {
    }

    void OnGarbageCollectorDetach(ISmartObject* pObject) override;
    ISmartObject* GetObject() const { return m_pObject; }

private:
    ISmartObject* m_pObject;
    ISmartObjectHolder* m_pContainer;
};

} // namespace SmartObject3
} // namespace Quenta
