#pragma once

#include <qnCore/qnCommon/castcache.h>
#include <qnCore/qnDataStructures/datastructureexception.h>

#include <typeinfo>

namespace Quenta {
namespace Containers {

// A node of a tree.
class ITreeObject
{
public:
    virtual ~ITreeObject() = default;
    // A new copy of the node (used by the duplicating allocator).
    virtual ITreeObject* Duplicate() const = 0;
    virtual bool IsValid() const { return true; }

    template <class T>
    T& GetAs()
    {
        T* pTarget = Quenta::CachedCast<T>(this);
        if (pTarget == nullptr)
            QN_THROW(MakeCastException(typeid(T)));
        return *pTarget;
    }
    template <class T>
    const T& GetAs() const
    {
        const T* pTarget = Quenta::CachedCast<const T>(this);
        if (pTarget == nullptr)
            QN_THROW(MakeCastException(typeid(T)));
        return *pTarget;
    }

private:
    static Quenta::exception MakeCastException(const std::type_info& target);
};

} // namespace Containers
} // namespace Quenta
