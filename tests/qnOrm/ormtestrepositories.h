// A repository for the ORM tests: answers what the test prepared and counts the lookups.
#pragma once

#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/repository/iormobjectrepository.h>
#include <qnOrm/repository/repositoryparamlist.h>
#include <qnOrm/utility/statictypeof.h>

#include <vector>

namespace OrmTestRepositories
{

namespace Orm = Quenta::Orm;

template <class Tag> class CTestRepository : public Orm::IOrmObjectRepository
{
public:
    typedef Tag EntityTag;

    explicit CTestRepository(int* pDestroyed = nullptr) : m_pDestroyed(pDestroyed) {}
    ~CTestRepository() override
    {
        if (m_pDestroyed != nullptr)
            ++*m_pDestroyed;
    }

    void SetEntityManager(Orm::IOrmEntityManager* pManager) override { m_pManager = pManager; }
    Orm::IOrmEntityManager& GetEntityManager() const override { return *m_pManager; }
    bool HasEntityManager() const override { return m_pManager != nullptr; }
    const char* GetObjectType() const override { return Orm::StaticTypeOf<Tag>(); }

    Orm::COrmObjectSingleContainer GetByPrimaryKey(const Orm::CRepositoryParamList& key,
                                                   bool bOnlyIdentityMap) override
    {
        ++primaryKeyCalls;
        lastOnlyIdentityMap = bOnlyIdentityMap;
        lastKey.clear();
        key.ExpandToValues(lastKey);
        Orm::COrmObjectSingleContainer result;
        if (pByPrimaryKey != nullptr && !(bOnlyIdentityMap && !bInIdentityMap))
            result.Attach(pByPrimaryKey);
        return result;
    }
    Orm::COrmObjectCollectionContainer
    GetByParentId(const char* associationAlias,
                  const Orm::CRepositoryParamList& parentKey) const override
    {
        ++parentIdCalls;
        lastAlias = associationAlias;
        lastKey.clear();
        parentKey.ExpandToValues(lastKey);
        Orm::COrmObjectCollectionContainer result;
        for (Orm::IOrmObject* pObject : byParentId)
            result.Add(pObject);
        return result;
    }
    Orm::COrmObjectSingleContainer GetByIndex(const char*,
                                              const Orm::CRepositoryParamList&) override
    {
        return Orm::COrmObjectSingleContainer();
    }

    // What the lookups answer.
    Orm::IOrmObject* pByPrimaryKey = nullptr;
    // Whether pByPrimaryKey counts as filed in the identity map.
    bool bInIdentityMap = false;
    std::vector<Orm::IOrmObject*> byParentId;

    int primaryKeyCalls = 0;
    bool lastOnlyIdentityMap = false;
    mutable int parentIdCalls = 0;
    mutable const char* lastAlias = nullptr;
    mutable Orm::CRepositoryParamList lastKey;

private:
    Orm::IOrmEntityManager* m_pManager = nullptr;
    int* m_pDestroyed;
};

} // namespace OrmTestRepositories
