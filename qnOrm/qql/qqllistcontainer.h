#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/listcontainer.h>

#include <typeinfo>

namespace Quenta {
namespace Orm {
namespace Qql {

// The list part of a QQL node: its items are child elements in QQL-XML (leaves included), and a
// position past the end fails as a tree container, not as the list holder.
template <class T, class Allocator>
class QqlListContainer : public Quenta::Containers::CListContainer<T, Allocator>
{
public:
    Quenta::Containers::ITreeObject* GetChildObject(unsigned int index) const override
    {
        if (index >= this->GetChildren().GetCount()) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"GetChildObject failed",
                "Object of type %s has only one children.  Required was [%u]",
                Quenta::DataStructureTypeName(typeid(*this)).c_str(), index));
        }
        return &this->GetChildren().GetByPosition(index);
    }
    bool AreChildrenElements() const override { return true; }

    // Appends a copy made by the allocator and answers the stored item.
    T& Insert(const T& item) { return *this->GetChildren().Insert(item); }
    unsigned int GetCount() const { return this->GetChildren().GetCount(); }
    T& GetByPosition(unsigned int position) const
    {
        return this->GetChildren().GetByPosition(position);
    }
};

// Get-or-create of an optional part: an empty holder first receives a default-constructed part.
template <class Part, class Holder>
Part& GetOrCreatePart(Holder& holder)
{
    if (!holder.IsSet())
        holder.Set(Part());
    return holder.Get();
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
