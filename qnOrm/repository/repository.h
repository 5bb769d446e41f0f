#pragma once

#include <qnOrm/repository/iormobjectrepository.h>

#include <vector>

namespace Quenta
{
namespace Orm
{

class CQueryBuilder;

namespace ModelMap
{
class CFieldMap;
} // namespace ModelMap

// The loading side shared by every entity: lookups by primary key, by unique key and by parent,
// the entity manager's identity map first and its database second, values always bound. A
// derived repository names its entity (GetObjectType) and adds typed lookups of its own; set
// the entity manager before each series of calls.
class CRepository : public IOrmObjectRepository
{
public:
    typedef std::vector<const ModelMap::CFieldMap*> TFieldList;

    CRepository() = default;
    ~CRepository() override;

    // Null is allowed and leaves the repository without entity manager.
    void SetEntityManager(IOrmEntityManager* pManager) override;
    // Throws "Entity manager is NULL" while none is set.
    IOrmEntityManager& GetEntityManager() const override;
    bool HasEntityManager() const override;

    // The key's values in key-column order. An empty list (a null key) answers empty without a
    // query; a list of another length than the key throws "Inconsist list of variants and size
    // of index".
    COrmObjectSingleContainer GetByPrimaryKey(const CRepositoryParamList& key,
                                              bool bOnlyIdentityMap) override;
    // Every object whose foreign key through the association is the parent's key. The alias
    // is the parent's inverse alias that leads to this entity; the owner alias throws "Invalid
    // association alias". A parent key of another length than the foreign key throws as for
    // GetByPrimaryKey; an empty one answers an empty collection.
    COrmObjectCollectionContainer GetByParentId(const char* associationAlias,
                                                const CRepositoryParamList& parentKey) const override;
    // The object of a unique key of this entity by its tag. No query runs when a value is null
    // for a column that does not allow NULL; a value list of another length throws.
    COrmObjectSingleContainer GetByIndex(const char* indexName,
                                         const CRepositoryParamList& values) override;

protected:
    // The identity map's object under the key text (null index: the primary key), or empty.
    COrmObjectSingleContainer GetFromIdentityMap(const char* indexName,
                                                 const CRepositoryParamList& key) const;
    // Selects the entity under the alias "e", restricted by one bound equality per field and
    // value, walked in parallel.
    static void BuildKeyQuery(CQueryBuilder& builder, const char* entityType,
                              const TFieldList& fields, const CRepositoryParamList& values);

private:
    IOrmEntityManager* m_pManager = nullptr;
};

} // namespace Orm
} // namespace Quenta
