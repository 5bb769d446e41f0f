#pragma once

#include <qnCore/qnDataStructures/templateContainers/interfaces/iinterface.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterator.h>

namespace Quenta {
namespace Containers {

// Walks the rows of a table; each row is handed out as an iterator over its cells.
template <class T>
class IRowIterator : public virtual IInterface
{
public:
    ~IRowIterator() override = default;
    // A new iterator over the current row's cells, owned by the caller; moves to the next row.
    virtual IIterator<T>* Next() = 0;
    virtual bool IsEnd() const = 0;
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
