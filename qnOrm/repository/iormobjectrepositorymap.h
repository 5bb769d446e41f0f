#pragma once

#include <qnOrm/repository/iormobjectrepository.h>
#include <qnOrm/utility/statictypeof.h>

#include <typeinfo>

namespace Quenta
{
namespace Orm
{

// GetRepository found a repository of another class than the one asked for.
[[noreturn]] void ThrowInvalidRepositoryType(const std::type_info& requested,
                                             const char* entityType);

// Hands out the repository of an entity by the entity's tag.
class IOrmObjectRepositoryMap
{
public:
    IOrmObjectRepositoryMap() = default;
    IOrmObjectRepositoryMap(const IOrmObjectRepositoryMap&) = delete;
    IOrmObjectRepositoryMap& operator=(const IOrmObjectRepositoryMap&) = delete;

    // Throws "Missing repository for entity" for a tag without repository (compared by address).
    virtual IOrmObjectRepository& GetRepositoryInterface(const char* entityTypeName) const = 0;

    // The repository of T's entity (T::EntityTag) as a T; throws "Repository is NULL" when the
    // repository registered there is of another class.
    template <class T> T& GetRepository() const
    {
        const char* entityType = StaticTypeOf<typename T::EntityTag>();
        T* pRepository = dynamic_cast<T*>(&GetRepositoryInterface(entityType));
        if (pRepository == nullptr)
            ThrowInvalidRepositoryType(typeid(T), entityType);
        return *pRepository;
    }

protected:
    virtual ~IOrmObjectRepositoryMap() = default;
};

} // namespace Orm
} // namespace Quenta
