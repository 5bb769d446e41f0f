/*
 * Leads from an entity tag to its repository and owns what is filed there. Registration fills the
 * map and lookups only read it; a tag that is absent or filed with null fails by exception, so
 * callers never have to test for null.
 */
#include <qnOrm/repository/repositorymap.h>

#include <qnOrm/utility/ormexception.h>

#include <qnCore/qnDataStructures/datastructureexception.h>

#include <memory>

namespace Quenta
{
namespace Orm
{

void ThrowInvalidRepositoryType(const std::type_info& requested, const char* entityType)
{
    QN_THROW(MakeOrmException(L"Repository is NULL",
                              L"Missing or invalid repository type [%s] for entity [%s]",
                              Quenta::DataStructureTypeName(requested).c_str(),
                              entityType != nullptr ? entityType : "(NULL)"));
}

CRepositoryMap::~CRepositoryMap()
{
    for (auto& entry : m_repositories)
        delete entry.second;
}

IOrmObjectRepository& CRepositoryMap::GetRepositoryInterface(const char* entityTypeName) const
{
    auto found = m_repositories.find(entityTypeName);
    if (found == m_repositories.end() || found->second == nullptr) {
        QN_THROW(MakeOrmException(L"Missing repository for entity",
                                  L"Repository for object [%s] doesn't exist",
                                  entityTypeName != nullptr ? entityTypeName : "(NULL)"));
    }
    return *found->second;
}

void CRepositoryMap::AddRepository(const char* entityTypeName, IOrmObjectRepository* pRepository)
{
    // Owned from the first line, so a failure while the containers grow deletes the new
    // repository.
    std::unique_ptr<IOrmObjectRepository> pNew(pRepository);
    if (m_repositories.find(entityTypeName) == m_repositories.end())
        m_order.push_back(entityTypeName);
    IOrmObjectRepository*& slot = m_repositories[entityTypeName];
    // The same pointer filed again under its tag: pNew and pOld would otherwise both delete the
    // object that stays in the map.
    if (slot == pRepository) {
        pNew.release();
        return;
    }
    // Deletes the old repository at the end of the scope, when the slot already points to the new
    // one.
    std::unique_ptr<IOrmObjectRepository> pOld(slot);
    slot = pNew.release();
}

} // namespace Orm
} // namespace Quenta
