#pragma once

#include <qnOrm/repository/iormobjectrepositorymap.h>

#include <map>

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
    unsigned int GetCount() const { return static_cast<unsigned int>(m_repositories.size()); }

private:
    std::map<const char*, IOrmObjectRepository*> m_repositories;
};

} // namespace Orm
} // namespace Quenta
