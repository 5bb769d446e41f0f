#pragma once

#include <qnOrm/repository/iormobjectrepositorymap.h>
#include <qnOrm/utility/statictypeof.h>

#include <map>
#include <vector>

namespace Quenta
{
namespace Orm
{

// Owns one repository per entity, filed under the entity's tag (by address).
class CRepositoryMap : public IOrmObjectRepositoryMap
{
public:
    CRepositoryMap() = default;
    IOrmObjectRepository& GetRepositoryInterface(const char* entityTypeName) const override;
    // Deletes every repository.
    virtual ~CRepositoryMap();

    // Takes ownership; a repository already filed under the tag is replaced and deleted.
    void AddRepository(const char* entityTypeName, IOrmObjectRepository* pRepository);
    void RegisterRepository(const char* entityTypeName, IOrmObjectRepository* pRepository)
    {
        AddRepository(entityTypeName, pRepository);
    }
    // A new T (entity manager unset) under the tag T names, T::EntityTag.
    template <class T> void RegisterRepository()
    {
        RegisterRepository(StaticTypeOf<typename T::EntityTag>(), new T());
    }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_repositories.size()); }
    // The tags in the order of their first registration.
    const std::vector<const char*>& GetEntityNames() const { return m_order; }

private:
    std::map<const char*, IOrmObjectRepository*> m_repositories;
    std::vector<const char*> m_order;
};

} // namespace Orm
} // namespace Quenta
