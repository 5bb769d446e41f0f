#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

class CModelMap;
class CEntityMap;
class IModelMapObject;

// The write order of the entities of a model map: an entity that holds a mandatory foreign key
// gets a level at least 1000 above the entity it refers to; inside one level an optional link
// adds 1. Rows are inserted in ascending and deleted in descending level order.
class CModelEntityPriorityLevel
{
public:
    // (static type, entity map) of one entity.
    typedef std::pair<const char*, const CEntityMap*> LevelEntry;
    typedef std::multimap<long, LevelEntry> LevelList;

    // Throws "Recursive entitites, can't build a tree" when the links cannot be ordered.
    explicit CModelEntityPriorityLevel(const CModelMap* pModelMap);
    CModelEntityPriorityLevel(const CModelEntityPriorityLevel&) = delete;
    CModelEntityPriorityLevel& operator=(const CModelEntityPriorityLevel&) = delete;

    // Throws "Unknown entity type" for a tag (by address) without a level.
    long GetPrioritLevel(const char* staticType) const;
    long GetPrioritLevel(const IModelMapObject& element) const;

    const CModelMap* GetModelMap() const { return m_pModelMap; }
    // Every entity once, in ascending level; entities of one level in the order they got it.
    const LevelList& GetLevelList() const { return m_levelList; }

private:
    // Members of a group ordered by registration, so the build is the same on every run.
    struct RegistrationOrder {
        const std::map<const CEntityMap*, int>* pIndexes;
        bool operator()(const CEntityMap* a, const CEntityMap* b) const;
    };
    typedef std::set<const CEntityMap*, RegistrationOrder> EntitySet;

    void BreadthFirstPass(const CEntityMap& start);
    void CleanUpLevelList();
    void GroupPass();
    void RecursiveIncreaseLevel(const EntitySet& group, EntitySet& reached,
                                const CEntityMap& entity);
    void SetLevel(const CEntityMap& entity, long level);

    const CModelMap* m_pModelMap;
    std::map<const char*, long> m_levels;
    LevelList m_levelList;
    std::map<const CEntityMap*, int> m_registrationIndexes;
    // A level above this means the mandatory links run in a circle.
    long m_maximumLevel = 0;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
