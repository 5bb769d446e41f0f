#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iinterface.h>

#include <typeinfo>

namespace Quenta {
namespace Containers {

// A position in an iterable holder; Release deletes it.
template <class T>
class IIterator : public virtual IInterface
{
public:
    ~IIterator() override = default;
    virtual IIterator* NewIterator() const = 0;
    virtual bool IsEnd() const = 0;
    virtual T* Next() = 0;
    virtual void Skip(int n) = 0;
    virtual void Release() { delete this; }

    template <class I>
    I& GetAs()
    {
        I* pTarget = dynamic_cast<I*>(this);
        if (pTarget == nullptr) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Unknown type", "Target type [%s] isn't inherited from [%s]",
                Quenta::DataStructureTypeName(typeid(*this)).c_str(),
                Quenta::DataStructureTypeName(typeid(I)).c_str()));
        }
        return *pTarget;
    }
};

} // namespace Containers
} // namespace Quenta
