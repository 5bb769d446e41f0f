#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/interfaces/iunitofwork.h>

#include <tests/qnOrm/ormtestmodel.h>

#include <gtest/gtest.h>

using namespace Quenta::Orm;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace
{

// An end that implements only what every end must.
class CKeyOnlyEnd : public IOrmObjectAssociation
{
public:
    IOrmObjectPrimaryKey& GetKey(TenmSerializationMode) override { return *m_pKey; }
    IOrmObjectPrimaryKey& GetKeyForUpdate() override { return *m_pKey; }
    void SetOwnerObject(IOrmObject* pOwner) override { m_pOwner = pOwner; }
    bool IsModified() const override { return m_bModified; }
    void SetModified() override { m_bModified = true; }
    void AcceptChanges() override { m_bModified = false; }
    bool IsKeyNull() const override { return true; }
    bool IsKeyEmpty() const override { return IsKeyNull(); }
    bool IsOwnerSide() const override { return true; }
    bool IsToMany() const override { return false; }
    const char* GetAssociationTag() const override { return "tag"; }
    bool IsSelfReferring() const override { return false; }
    bool IsRequired() const override { return false; }
    bool IsLoaded() const override { return true; }

    IOrmObjectPrimaryKey* m_pKey = nullptr;
    IOrmObject* m_pOwner = nullptr;
    bool m_bModified = false;
};

// The queue of a working state with nothing queued.
class CEmptyQueue : public IUnitOfWork
{
public:
    bool IsEmpty() const override { return true; }
    unsigned int GetCount() const override { return 0; }
    TenmObjectState GetObjectState(IOrmObject*) const override { return ObjectStateUnmanaged; }
};

} // namespace

TEST(IOrmObjectAssociation, SlotsAnEndDoesNotOverrideAreNotImplemented)
{
    CKeyOnlyEnd end;
    IOrmObjectAssociation& association = end;
    association.SetModified();
    EXPECT_TRUE(association.IsModified());
    association.AcceptChanges();
    EXPECT_FALSE(association.IsModified());
    EXPECT_EQ(association.IsKeyNull(), association.IsKeyEmpty());

    const Failure failures[] = {
        CatchFailure([&] { association.GetAssociatedBaseObject(false, false); }),
        CatchFailure([&] { association.GetAssociatedBaseObjectsArray(false); }),
        CatchFailure([&] { association.AttachAssociatedObject(nullptr); }),
        CatchFailure([&] { association.RemoveAssociatedObject(nullptr); }),
        CatchFailure([&] { association.RemoveAssociatedObject(); }),
        CatchFailure([&] { association.HasAssociatedObject(nullptr); }),
        CatchFailure(
            [&] { static_cast<const IOrmObjectAssociation&>(association).HasAssociatedObject(); }),
        CatchFailure([&] { association.HasAnyAssociatedObject(); }),
    };
    for (const Failure& failure : failures) {
        ASSERT_TRUE(failure.bThrown);
        EXPECT_EQ("not implemented", failure.detail);
    }
}

TEST(IUnitOfWork, FakeAnswersThroughTheInterface)
{
    CEmptyQueue queue;
    const IUnitOfWork& unitOfWork = queue;
    EXPECT_TRUE(unitOfWork.IsEmpty());
    EXPECT_EQ(0u, unitOfWork.GetCount());
    EXPECT_EQ(ObjectStateUnmanaged, unitOfWork.GetObjectState(nullptr));
    EXPECT_EQ(4, static_cast<int>(ObjectStateManaged));
    EXPECT_EQ(2, static_cast<int>(IdentityMapCurrent));
}
