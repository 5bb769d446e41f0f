#include "countingobject.h"

#include <qnCore/qnDataStructures/smartObject/memoryManagers/base/memorymanagerbaseimpl.h>
#include <qnCore/qnDataStructures/smartObject/nonuniformheapcontainer.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

using Quenta::SmartObject3::CMemoryManagerBaseImpl;
using Quenta::SmartObject3::CSingleContainer;
using Quenta::SmartObject3::ISmartObject;
using TolviTest::CountingObject;
using TolviTest::OtherObject;

namespace {

struct Result : public ISmartObject
{
    Result() { ++Live(); }
    ~Result() override { --Live(); }
    static int& Live()
    {
        static int live = 0;
        return live;
    }
};

using ResultHolder = CSingleContainer<Result, CMemoryManagerBaseImpl>;

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

} // namespace

TEST(CSingleContainer, AttachNullReleasesAndAnswersNull)
{
    CountingObject::Reset();
    CountingObject::Holder holder;
    holder.Attach(new CountingObject("a"));
    EXPECT_EQ(nullptr, holder.Attach(nullptr));
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_EQ(0, CountingObject::Live());
}

TEST(CSingleContainer, AttachOfWrongClassThrowsAndKeepsWhatItHeld)
{
    CountingObject::Reset();
    CountingObject::Holder holder;
    CountingObject* held = new CountingObject("a");
    holder.Attach(held);
    OtherObject other;
    try {
        holder.Attach(&other);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't convert object of type [TolviTest::OtherObject] to type "
                  "[TolviTest::CountingObject]",
                  MessageOf(e));
        const auto* title = boost::get_error_info<Quenta::errinfo_message_header>(e);
        ASSERT_NE(nullptr, title);
        EXPECT_EQ(L"Convert from ISmartObject failed", std::wstring(title->c_str()));
    }
    EXPECT_EQ(held, holder.Get());
    EXPECT_EQ(1, CountingObject::Live());
    holder.Release();
    EXPECT_EQ(0, CountingObject::Live());
}

TEST(CSingleContainer, CopyIsASecondRoot)
{
    Result::Live() = 0;
    ResultHolder* first = new ResultHolder();
    first->CreateIfEmpty();
    ResultHolder second(*first);
    EXPECT_EQ(first->Get(), second.Get());
    EXPECT_EQ(2, CMemoryManagerBaseImpl::Instance()->GetReferencesCount(second.Get()));
    delete first;
    EXPECT_EQ(1, Result::Live());
    ResultHolder third;
    third = second;
    second.Release();
    EXPECT_EQ(1, Result::Live());
    third.Release();
    EXPECT_EQ(0, Result::Live());
}

TEST(CSingleContainer, OwnedHolderMovesItsOneLinkWhenItsObjectIsReplaced)
{
    CountingObject::Reset();
    auto* pGraph = CountingObject::Graph::Instance();
    {
        CountingObject::Holder root;
        CountingObject* owner = root.Attach(new CountingObject("owner"));
        CountingObject::Holder keep;
        CountingObject* a = keep.Attach(new CountingObject("a"));
        owner->m_link.Attach(a);
        EXPECT_EQ(2, pGraph->GetReferencesCount(a));

        // Replacing a with b leaves a its own root only and b the owner's one link.
        CountingObject* b = owner->m_link.Attach(new CountingObject("b"));
        EXPECT_EQ(1, pGraph->GetReferencesCount(a));
        EXPECT_EQ(1, pGraph->GetReferencesCount(b));
        std::list<Quenta::SmartObject3::ISmartObjectHolder*> holders;
        pGraph->GetObjectHolders(b, holders);
        ASSERT_EQ(1u, holders.size());
        EXPECT_EQ(&owner->m_link, holders.front());

        // b was held by the link alone: replaced, it goes; c takes the link.
        CountingObject* c = owner->m_link.Attach(new CountingObject("c"));
        EXPECT_EQ(std::vector<std::string>{"b"}, CountingObject::Log());
        EXPECT_EQ(1, pGraph->GetReferencesCount(c));
        keep.Release();
        EXPECT_EQ(2, CountingObject::Live());

        // An object kept alive only by the one it replaces survives the replacement.
        CountingObject* d = new CountingObject("d");
        c->m_link.Attach(d);
        owner->m_link.Attach(d);
        EXPECT_EQ((std::vector<std::string>{"b", "a", "c"}), CountingObject::Log());
        EXPECT_EQ(2, CountingObject::Live());
        EXPECT_EQ(1, pGraph->GetReferencesCount(d));
    }
    EXPECT_EQ(0, CountingObject::Live());
}

TEST(CSingleContainer, TypeNames)
{
    CountingObject::Holder single;
    CountingObject::Collection collection;
    Quenta::SmartObject3::stWeakHolder<ISmartObject> weak(nullptr, nullptr);
    Quenta::SmartObject3::CBaseContainer base;
    EXPECT_EQ(L"CSingleContainer", std::wstring(single.GetHolderTypeName().c_str()));
    EXPECT_EQ(L"CCollectionContainer", std::wstring(collection.GetHolderTypeName().c_str()));
    EXPECT_EQ(L"weakHolder", std::wstring(weak.GetHolderTypeName().c_str()));
    EXPECT_TRUE(weak.IsWeakHolder());
    EXPECT_EQ(L"", std::wstring(base.GetHolderTypeName().c_str()));
    EXPECT_EQ(L"", std::wstring(collection.GetInner()->GetHolderTypeName().c_str()));
}

TEST(CCollectionContainer, RemoveGetAndErrors)
{
    CountingObject::Reset();
    {
        CountingObject::Collection collection;
        CountingObject* a = new CountingObject("a");
        CountingObject* b = new CountingObject("b");
        collection.Add(a);
        collection.Add(b);
        EXPECT_EQ(b, collection.Get(1).Get());
        try {
            collection.Get(2);
            FAIL() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ("Required index for object[TolviTest::CountingObject] is out of bounds "
                      "(required 2, size is 2)",
                      MessageOf(e));
        }
        OtherObject other;
        EXPECT_THROW(collection.Add(&other), Quenta::exception);
        CountingObject stranger("stranger");
        try {
            collection.Remove(&stranger);
            FAIL() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ("Can't remove object of type [TolviTest::CountingObject] from container. "
                      "Object is missing",
                      MessageOf(e));
        }
        collection.Remove(a);
        EXPECT_EQ(1u, collection.GetCount());
        EXPECT_EQ(1, std::count(CountingObject::Log().begin(), CountingObject::Log().end(), "a"));
        CountingObject::Collection copy(collection);
        collection.Release();
        EXPECT_EQ(1u, copy.GetCount());
        int seen = 0;
        for (auto* holder : copy) {
            EXPECT_EQ(b, holder->m_pElement);
            ++seen;
        }
        EXPECT_EQ(1, seen);
    }
    EXPECT_EQ(0, CountingObject::Live());
}

TEST(CMemoryManagerBaseImpl, CountsAndDeletes)
{
    CMemoryManagerBaseImpl manager;
    Result::Live() = 0;
    Result* r = new Result();
    EXPECT_EQ(0, manager.AddReference(nullptr, nullptr, nullptr));
    EXPECT_EQ(1, manager.AddReference(r, nullptr, nullptr));
    EXPECT_EQ(2, manager.AddReference(r, nullptr, nullptr));
    EXPECT_EQ(1, manager.GetObjectsCountOfType(typeid(Result)));
    EXPECT_EQ(1, manager.ReleaseReference(r, nullptr, nullptr, true, false));
    EXPECT_EQ(0, manager.ReleaseReference(r, nullptr, nullptr, true, false));
    EXPECT_EQ(0, Result::Live());
    EXPECT_EQ(0, manager.ReleaseReference(r, nullptr, nullptr, true, false));

    Result kept;
    manager.AddReference(&kept, nullptr, nullptr);
    EXPECT_EQ(0, manager.ReleaseReference(&kept, nullptr, nullptr, false, false));
    EXPECT_EQ(0, manager.GetReferencesCount(&kept));

    // Left-over objects die with the manager.
    {
        CMemoryManagerBaseImpl owner;
        owner.AddReference(new Result(), nullptr, nullptr);
        EXPECT_EQ(2, Result::Live());
    }
    EXPECT_EQ(1, Result::Live());
}

TEST(CMemoryManagerBaseImpl, InstanceRevivesAfterExitDestruction)
{
    CMemoryManagerBaseImpl::Instance();
    CMemoryManagerBaseImpl::DestroyInstance();
    CMemoryManagerBaseImpl* revived = CMemoryManagerBaseImpl::Instance();
    ASSERT_NE(nullptr, revived);
    Result::Live() = 0;
    {
        ResultHolder holder;
        holder.CreateIfEmpty();
        EXPECT_EQ(1, revived->GetReferencesCount(holder.Get()));
    }
    EXPECT_EQ(0, Result::Live());
}
