// A repository for every entity of the project model that finds nothing and counts what it is
// asked, for tests whose objects are all in memory.
#pragma once

#include <tests/OrmModel/modelclassrows.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/repository/iormobjectrepository.h>
#include <qnOrm/repository/repositorymap.h>

namespace OrmModelTest
{

class CEmptyRepository : public Quenta::Orm::IOrmObjectRepository
{
public:
    CEmptyRepository(const char* tag, int& lookups) : m_tag(tag), m_lookups(lookups) {}
    void SetEntityManager(Quenta::Orm::IOrmEntityManager* pManager) override
    {
        m_pManager = pManager;
    }
    Quenta::Orm::IOrmEntityManager& GetEntityManager() const override { return *m_pManager; }
    bool HasEntityManager() const override { return m_pManager != nullptr; }
    const char* GetObjectType() const override { return m_tag; }
    Quenta::Orm::COrmObjectSingleContainer GetByPrimaryKey(const Quenta::Orm::CRepositoryParamList&,
                                                           bool) override
    {
        ++m_lookups;
        return Quenta::Orm::COrmObjectSingleContainer();
    }
    Quenta::Orm::COrmObjectCollectionContainer
    GetByParentId(const char*, const Quenta::Orm::CRepositoryParamList&) const override
    {
        ++m_lookups;
        return Quenta::Orm::COrmObjectCollectionContainer();
    }
    Quenta::Orm::COrmObjectSingleContainer
    GetByIndex(const char*, const Quenta::Orm::CRepositoryParamList&) override
    {
        ++m_lookups;
        return Quenta::Orm::COrmObjectSingleContainer();
    }

private:
    const char* m_tag;
    int& m_lookups;
    Quenta::Orm::IOrmEntityManager* m_pManager = nullptr;
};

// Adds one empty repository per model entity; every lookup counts in lookups.
inline void AddEmptyRepositories(Quenta::Orm::CRepositoryMap& map, int& lookups)
{
    for (const stModelClassRow& row : ModelClassRows())
        map.AddRepository(row.tag(), new CEmptyRepository(row.tag(), lookups));
}

} // namespace OrmModelTest
