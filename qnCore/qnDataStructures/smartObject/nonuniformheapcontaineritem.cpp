#include <qnCore/qnDataStructures/smartObject/nonuniformheapcontaineritem.h>

namespace Quenta {
namespace SmartObject3 {

void CNonUniformHeapContainerItem::OnGarbageCollectorDetach(ISmartObject* pObject)
{
    if (m_pContainer != nullptr)
        m_pContainer->OnGarbageCollectorDetach(pObject);
}

} // namespace SmartObject3
} // namespace Quenta
