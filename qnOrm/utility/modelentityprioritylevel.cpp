#include <qnOrm/utility/modelentityprioritylevel.h>

#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/utility/ormexception.h>

#include <qnCore/qnString/stringconversions.h>

#include <deque>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

namespace
{

constexpr long kMandatoryStep = 1000;
constexpr long kOptionalStep = 1;

[[noreturn]] void ThrowRecursiveEntities()
{
    QN_THROW(MakeOrmException(nullptr, L"Recursive entitites, can't build a tree"));
}

// No owned association (as the name map keeps them) is mandatory.
bool IsStartEntity(const CEntityMap& entity)
{
    for (const auto& entry : entity.GetOwnerAssociationNames()) {
        if (entry.second->bOptional == 0)
            return false;
    }
    return true;
}

} // namespace

bool CModelEntityPriorityLevel::RegistrationOrder::operator()(const CEntityMap* a,
                                                              const CEntityMap* b) const
{
    return pIndexes->at(a) < pIndexes->at(b);
}

CModelEntityPriorityLevel::CModelEntityPriorityLevel(const CModelMap* pModelMap)
    : m_pModelMap(pModelMap)
{
    int index = 0;
    for (const CEntityMap* pEntity : pModelMap->GetEntities())
        m_registrationIndexes.emplace(pEntity, index++);
    // The longest acyclic mandatory chain has one step fewer than there are entities.
    m_maximumLevel = kMandatoryStep * static_cast<long>(m_registrationIndexes.size());

    for (const CEntityMap* pEntity : pModelMap->GetEntities()) {
        if (IsStartEntity(*pEntity))
            BreadthFirstPass(*pEntity);
    }
    CleanUpLevelList();
    GroupPass();
    CleanUpLevelList();
}

void CModelEntityPriorityLevel::SetLevel(const CEntityMap& entity, long level)
{
    m_levels[entity.GetStaticType()] = level;
    m_levelList.emplace(level, LevelEntry(entity.GetStaticType(), &entity));
}

void CModelEntityPriorityLevel::BreadthFirstPass(const CEntityMap& start)
{
    std::deque<const CEntityMap*> queue{&start};
    while (!queue.empty()) {
        const CEntityMap& entity = *queue.front();
        queue.pop_front();
        if (m_levels.find(entity.GetStaticType()) == m_levels.end())
            SetLevel(entity, 0);
        const long level = m_levels[entity.GetStaticType()];
        for (const CAssociationMap* pAssociation : entity.GetInverseAssociationList()) {
            if (pAssociation->bOptional == 1)
                continue;
            const CEntityMap& owner = pAssociation->GetOwnerEntity();
            if (&owner == &entity)
                continue;
            const long next = level + kMandatoryStep;
            long& ownerLevel = m_levels[owner.GetStaticType()];
            if (next > ownerLevel) {
                // Levels of an acyclic model stay below this; a circle would rise for ever.
                if (next > m_maximumLevel)
                    ThrowRecursiveEntities();
                SetLevel(owner, next);
                queue.push_back(&owner);
            }
        }
    }
}

void CModelEntityPriorityLevel::CleanUpLevelList()
{
    // Highest level first; among equal levels the last inserted entry is the one kept.
    std::set<const char*> seen;
    for (auto it = m_levelList.end(); it != m_levelList.begin();) {
        --it;
        if (!seen.insert(it->second.first).second)
            it = m_levelList.erase(it);
    }
}

void CModelEntityPriorityLevel::GroupPass()
{
    // Entries the pass inserts lie below the level it stands at: walk a snapshot.
    const std::vector<std::pair<long, LevelEntry>> snapshot(m_levelList.begin(), m_levelList.end());
    const RegistrationOrder order{&m_registrationIndexes};
    size_t first = 0;
    while (first < snapshot.size()) {
        size_t end = first;
        EntitySet group(order);
        while (end < snapshot.size() && snapshot[end].first == snapshot[first].first) {
            group.insert(snapshot[end].second.second);
            ++end;
        }
        if (group.size() >= 2) {
            for (const CEntityMap* pMember : group) {
                EntitySet reached(order);
                RecursiveIncreaseLevel(group, reached, *pMember);
            }
        }
        first = end;
    }
}

void CModelEntityPriorityLevel::RecursiveIncreaseLevel(const EntitySet& group, EntitySet& reached,
                                                       const CEntityMap& entity)
{
    reached.insert(&entity);
    const long level = m_levels[entity.GetStaticType()];
    for (const CAssociationMap* pAssociation : entity.GetInverseAssociationList()) {
        if (pAssociation->bOptional == 0)
            continue;
        const CEntityMap& owner = pAssociation->GetOwnerEntity();
        if (&owner == &entity || group.find(&owner) == group.end())
            continue;
        if (reached.find(&owner) != reached.end())
            ThrowRecursiveEntities();
        if (level + kOptionalStep > m_levels[owner.GetStaticType()]) {
            SetLevel(owner, level + kOptionalStep);
            RecursiveIncreaseLevel(group, reached, owner);
        }
    }
}

long CModelEntityPriorityLevel::GetPrioritLevel(const char* staticType) const
{
    auto found = m_levels.find(staticType);
    if (found == m_levels.end()) {
        const String::CSmartString<wchar_t> text = String::ConvertToWide(staticType);
        QN_THROW(MakeOrmException(L"Unknown entity type",
                                  L"Entity static type [%ts] isn't in priority map", text.c_str()));
    }
    return found->second;
}

long CModelEntityPriorityLevel::GetPrioritLevel(const IModelMapObject& element) const
{
    return GetPrioritLevel(element.GetStaticType());
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
