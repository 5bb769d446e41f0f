/*
 * Walks from a model object along its to-one associations until it meets an object of the wanted
 * entity. Find resolves both type tags to entity maps and starts the recursive Search, which
 * compares the maps by address. The visited set is a member shared by all levels of a search, so a
 * finder can be used again but not for two searches at once.
 */
#include <Logic/elementTemplates/associatedobjectfinder.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/modulemap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/utility/imodelstaticmap.h>

namespace Logic
{

namespace MM = Quenta::Orm::ModelMap;

CAssociatedObjectFinder::CAssociatedObjectFinder(const char* wantedType,
                                                 Quenta::Orm::IOrmEntityManager& manager)
    : m_pManager(&manager), m_wantedType(wantedType)
{
}

Quenta::Orm::COrmObjectSingleContainer
CAssociatedObjectFinder::Find(Quenta::Orm::COrmObjectSingleContainer start, const char* startType)
{
    const Quenta::Orm::ModelMap::IModelStaticMap& map = *m_pManager->GetModelStaticMap();
    const TEntityMap& entity = map.GetModelElementByType<TEntityMap>(startType);
    const TEntityMap& wanted = map.GetModelElementByType<TEntityMap>(m_wantedType);
    // Entries left from an earlier search would block entities in this one. The module name is
    // kept between searches.
    m_visited.clear();
    if (start.IsEmpty())
        return Quenta::Orm::COrmObjectSingleContainer();
    return Search(start, entity, wanted);
}

Quenta::Orm::COrmObjectSingleContainer
CAssociatedObjectFinder::Search(Quenta::Orm::COrmObjectSingleContainer current,
                                const TEntityMap& entity, const TEntityMap& wanted)
{
    // Tested before the visited set and the module, so a wanted object is returned even if its
    // entity lies outside the chosen module. A start object of the wanted type is returned itself.
    if (&entity == &wanted)
        return current;
    // Entities are marked, not objects. This ends circles such as A to B and back to A, and a
    // second object of a visited entity is not followed.
    if (!m_visited.insert(&entity).second)
        return Quenta::Orm::COrmObjectSingleContainer();
    if (!m_moduleName.IsNullOrEmpty() && entity.GetModule().GetName() != m_moduleName)
        return Quenta::Orm::COrmObjectSingleContainer();
    for (const MM::CAssociationMap* pAssociation : entity.GetOwnerAssociationList()) {
        // Only a navigable to-one end leads anywhere from this object.
        if (!pAssociation->HasOwnerAlias())
            continue;
        const char* aliasTag = pAssociation->GetOwnerAlias().GetStaticType();
        Quenta::Orm::COrmObjectSingleContainer next =
            current->GetAssociationList().GetAssociationHolder(aliasTag).GetAssociatedBaseObject(
                false, false);
        if (next.IsEmpty())
            continue;
        Quenta::Orm::COrmObjectSingleContainer found =
            Search(next, pAssociation->GetInverseEntity(), wanted);
        // An empty result only means that this branch was a dead end, so the next association is
        // tried.
        if (!found.IsEmpty())
            return found;
    }
    return Quenta::Orm::COrmObjectSingleContainer();
}

} // namespace Logic
