#pragma once

#include <qnCore/qnDataStructures/smartObject/basecontainer.h>
#include <qnCore/qnDataStructures/smartObject/nonuniformheapcontaineritem.h>

#include <map>

namespace Quenta {
namespace SmartObject3 {

// Holds objects of any type; it is a root itself, so everything it holds stays reachable.
template <class MM>
class CNonUniformHeapContainer : public CBaseContainer
{
public:
    CNonUniformHeapContainer() { MM::Instance()->AddReference(this, nullptr, nullptr); }
    CNonUniformHeapContainer(const CNonUniformHeapContainer&) = delete;
    CNonUniformHeapContainer& operator=(const CNonUniformHeapContainer&) = delete;

    ~CNonUniformHeapContainer() override
    {
        Clear();
        MM::Instance()->ReleaseReference(this, nullptr, nullptr, false, false);
    }

    CNonUniformHeapContainerItem* Add(ISmartObject* pObject)
    {
        if (pObject == nullptr)
            return nullptr;
        auto found = m_items.find(pObject);
        if (found != m_items.end())
            return found->second;
        CNonUniformHeapContainerItem* pItem = new CNonUniformHeapContainerItem(pObject, this);
        m_items[pObject] = pItem;
        MM::Instance()->AddReference(pObject, pItem, this);
        return pItem;
    }

    // Lets every held object go; what nothing else holds is collected.
    void Clear()
    {
        std::map<ISmartObject*, CNonUniformHeapContainerItem*> items;
        items.swap(m_items);
        for (auto& entry : items) {
            MM::Instance()->ReleaseReference(entry.first, entry.second, this, true, false);
            delete entry.second;
        }
    }
    bool Contains(ISmartObject* pObject) const { return m_items.count(pObject) != 0; }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_items.size()); }

    // The heap container keeps its objects until it is destroyed.
    void OnGarbageCollectorDetach(ISmartObject*) override {}

private:
    std::map<ISmartObject*, CNonUniformHeapContainerItem*> m_items;
};

} // namespace SmartObject3
} // namespace Quenta
