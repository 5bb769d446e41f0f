#pragma once

#include <qnOrm/modelMap/templateHolders/modelmaptags.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/weakallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/singleholder.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

// One non-owning reference of a model-map element; P tells apart two of one type in a class.
template <class T, class P> class SingleItemHolder
{
public:
    SingleItemHolder() = default;
    SingleItemHolder(const SingleItemHolder&) = delete;
    SingleItemHolder& operator=(const SingleItemHolder&) = delete;

    // Throws the single holder's failure while empty.
    T& GetItem() const { return m_holder.Get(); }
    bool HasItem() const { return m_holder.IsSet(); }
    void SetItem(const T& item) { m_holder.Set(item); }

protected:
    ~SingleItemHolder() = default;

private:
    Quenta::Containers::SingleHolder<T, Quenta::Containers::WeakAllocator,
                                     Quenta::Containers::NullParameter>
        m_holder;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
