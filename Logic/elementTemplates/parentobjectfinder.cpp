/*
 * Climbs from the start object through GetDiagramParent until a type matches or the chain ends.
 */
#include <Logic/elementTemplates/parentobjectfinder.h>

#include <OrmModel/Behaviors/imodeldiagramobject.h>

#include <qnOrm/ormObject/baseObject/iormobject.h>

namespace Logic
{

Quenta::Orm::COrmObjectSingleContainer
CParentObjectFinder::Find(Quenta::Orm::COrmObjectSingleContainer start) const
{
    Quenta::Orm::COrmObjectSingleContainer current = start;
    while (!current.IsEmpty()) {
        // Static types are interned: one address a type.
        if (current->GetObjectType() == m_wantedType)
            return current;
        // An object without this interface has no parent to follow, so the search ends there.
        const auto* pDiagramObject = dynamic_cast<const IModelDiagramObject*>(current.Get());
        if (pDiagramObject == nullptr)
            break;
        // An empty parent ends the loop.
        current = pDiagramObject->GetDiagramParent();
    }
    return Quenta::Orm::COrmObjectSingleContainer();
}

} // namespace Logic
