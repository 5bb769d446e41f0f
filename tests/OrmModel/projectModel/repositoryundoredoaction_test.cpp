// The undo/redo record repository: the newest record and the test against it.
#include <OrmModel/projectModel/repositoryundoredoaction.h>

#include <tests/OrmModel/projectModel/projectfixture.h>

#include <OrmModel/projectModel/undoredoaction.h>

#include <gtest/gtest.h>

namespace
{

using namespace ProjectModelTest;

// The rows are inserted with ids 3, 1, 2, so the newest record is found by its id and not by the
// order of insertion.
TEST(CUndoRedoActionRepository, LastActionIsTheHighestIdAndEveryValueMustMatch)
{
    stProjectFixture f;
    f.Run("INSERT INTO [UndoRedoAction](id, projectId, transactionId, objectName, objectId, "
          "action) VALUES (3, 1, 1, 'Field', 7, 'update'), (1, 1, 1, 'Entity', 5, 'insert'), "
          "(2, 1, 1, 'Module', 9, 'delete')");
    auto& actions = f.Repository<OrmModel::CUndoRedoActionRepository>();
    OrmModel::TSingle<OrmModel::CUndoRedoAction> last = actions.GetLastAction();
    ASSERT_TRUE(last);
    EXPECT_EQ(3, last->GetId());
    EXPECT_TRUE(actions.IsLastAction(L"Field", 7, L"update"));
    // Each of these calls changes one value of the matching call, so a test that skipped any of
    // the three would show here.
    EXPECT_FALSE(actions.IsLastAction(L"Entity", 7, L"update"));
    EXPECT_FALSE(actions.IsLastAction(L"Field", 5, L"update"));
    EXPECT_FALSE(actions.IsLastAction(L"Field", 7, L"insert"));
    EXPECT_FALSE(actions.IsLastAction(NullText(), 7, L"update"));
}

// Without a record, the comparison runs against null texts and kNoId. An empty text is not null
// and 0 is not kNoId, so neither matches.
TEST(CUndoRedoActionRepository, WithoutRecordsOnlyTheEmptyValuesMatch)
{
    stProjectFixture f;
    auto& actions = f.Repository<OrmModel::CUndoRedoActionRepository>();
    EXPECT_FALSE(actions.GetLastAction());
    EXPECT_TRUE(actions.IsLastAction(NullText(), kNoId, NullText()));
    EXPECT_FALSE(actions.IsLastAction(L"", kNoId, NullText()));
    EXPECT_FALSE(actions.IsLastAction(NullText(), 0, NullText()));
}

} // namespace
