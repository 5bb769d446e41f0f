#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>

#include <typeinfo>

namespace Quenta {
namespace Database {

// What a connection is opened with; each dialect adds its own fields.
class IConnectionParams
{
public:
    virtual ~IConnectionParams() = default;

    template <class T>
    T& GetAs()
    {
        T* pTarget = dynamic_cast<T*>(this);
        if (pTarget == nullptr)
            QN_THROW(MakeCastException(typeid(T)));
        return *pTarget;
    }
    template <class T>
    const T& GetAs() const
    {
        const T* pTarget = dynamic_cast<const T*>(this);
        if (pTarget == nullptr)
            QN_THROW(MakeCastException(typeid(T)));
        return *pTarget;
    }

    // A persistent connection stays open between statements.
    bool bPersistent = true;

private:
    static Quenta::exception MakeCastException(const std::type_info& target)
    {
        return Quenta::MakeDataStructureException(
            L"Convert from IConnectionParams failed",
            "Can't reinterpret cast object of type [%s] to type [%s].",
            Quenta::DataStructureTypeName(typeid(const IConnectionParams*)).c_str(),
            Quenta::DataStructureTypeName(target).c_str());
    }
};

} // namespace Database
} // namespace Quenta
