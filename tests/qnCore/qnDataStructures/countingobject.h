// A managed object that counts live instances and logs deletions, for the holder tests.
#pragma once

#include <qnCore/qnDataStructures/smartObject/collectioncontainer.h>
#include <qnCore/qnDataStructures/smartObject/ismartobject.h>
#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

#include <string>
#include <vector>

namespace TolviTest {

// Counts its live instances in one shared counter and appends an object's name to a shared log
// when it is destroyed, so a test can check how many objects are left, which ones went and in what
// order. Both holder members are given the object itself as owner, so what they hold hangs on this
// object and cycles can be built through them. Counter and log outlast a single test, so a test
// calls Reset first.
struct CountingObject : public Quenta::SmartObject3::ISmartObject
{
    using Graph = Quenta::SmartObject3::CMemoryManagerGraphImpl;
    using Holder = Quenta::SmartObject3::CSingleContainer<CountingObject, Graph>;
    using Collection =
        Quenta::SmartObject3::CCollectionContainer<CountingObject,
                                                   Quenta::SmartObject3::CInnerContainerStl,
                                                   std::vector, Graph>;

    explicit CountingObject(std::string name = "") : m_name(std::move(name))
    {
        ++Live();
        m_link.SetOwner(this);
        m_children.SetOwner(this);
    }
    ~CountingObject() override
    {
        --Live();
        Log().push_back(m_name);
    }

    static int& Live()
    {
        static int live = 0;
        return live;
    }
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static void Reset()
    {
        // This sets the number without destroying anything, so an object still alive here would
        // later bring the count below zero.
        Live() = 0;
        Log().clear();
    }

    std::string m_name;
    Holder m_link;         // an owned holder: an edge this -> other
    Collection m_children; // an owned collection
};

struct OtherObject : public Quenta::SmartObject3::ISmartObject
{
};

} // namespace TolviTest
