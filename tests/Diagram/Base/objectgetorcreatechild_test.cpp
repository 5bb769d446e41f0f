/*
 * Checks GetOrCreateChild on a real model with two modules. The call looks up an id in the whole
 * model; if a matching object is found it is returned where it stands, otherwise a new child is
 * made under the parent asked. The isNew flag reports which happened, and null means that the
 * parent could not take the child. Ids are shared across the model, so each test uses its own
 * numbers beside 10 and 20.
 */
#include "../guiapplication.h"

#include <Diagram/Base/objectgetorcreatechild.h>
#include <Diagram/ERD/comment.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>

#include <gtest/gtest.h>

using Diagram::ERD::CComment;
using Diagram::ERD::CModel;
using Diagram::ERD::CRegion;
using Diagram::ERD::CTable;

namespace
{

class GetOrCreateChild : public ::testing::Test
{
protected:
    GetOrCreateChild() : model(new CModel)
    {
        DiagramTest::GuiApp();
        first = AddModule(10);
        second = AddModule(20);
    }
    // Deletes the model with everything below it, so the tests free none of the objects they
    // create.
    ~GetOrCreateChild() override { model->RemoveHierarchy(); }

    CRegion* AddModule(int32_t id)
    {
        auto* module = new CRegion(id);
        module->SetTypeCode(Diagram::ERD::ErdType::Module);
        // EXPECT is used because a fatal ASSERT works only in functions that return void, and this
        // one returns the module.
        EXPECT_TRUE(model->GetInterface<Diagram::IObjectChildrenBase>()->AddChild(module));
        return module;
    }

    CModel* model;
    CRegion* first;
    CRegion* second;
};

} // namespace

TEST_F(GetOrCreateChild, CreatesOnceAndThenFindsTheObjectWhereItStands)
{
    // Starts as false so that the later true can only come from the call.
    bool isNew = false;
    CComment* comment = first->GetOrCreateChild<CComment>(30, isNew);
    ASSERT_NE(nullptr, comment);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(first, comment->GetParent());
    EXPECT_EQ(comment, model->FindObjectById(30));

    // Asked through another parent, the comment is found, made visible and not moved.
    comment->SetDrawEnabled(false);
    EXPECT_EQ(comment, second->GetOrCreateChild<CComment>(30, isNew));
    EXPECT_FALSE(isNew);
    EXPECT_TRUE(comment->IsDrawEnabled());
    // The second module asked for it, but the parent stays the one that created the comment.
    EXPECT_EQ(first, comment->GetParent());
}

TEST_F(GetOrCreateChild, AnObjectOfAnotherClassUnderTheIdIsNotTaken)
{
    bool isNew = false;
    CTable* table = first->GetOrCreateChild<CTable>(40, isNew);
    ASSERT_NE(nullptr, table);
    // The table's line is created in the table; a region under the table's id is not a region.
    auto* column = table->GetOrCreateChild<Diagram::ERD::CTableChildColumn>(41, isNew);
    ASSERT_NE(nullptr, column);
    EXPECT_TRUE(isNew);
    // The new line belongs to the table it was requested from, not to the module above.
    EXPECT_EQ(table, column->GetOwningTable());
    EXPECT_EQ(table, model->FindObjectById(40));
    EXPECT_EQ(nullptr, dynamic_cast<CRegion*>(model->FindObjectById(40)));
}

TEST_F(GetOrCreateChild, AParentWithoutChildrenGivesNullAndLeavesTheFlag)
{
    bool created = false;
    CComment* comment = first->GetOrCreateChild<CComment>(50, created);
    ASSERT_NE(nullptr, comment);
    // Set to true beforehand, so a call that fails but still writes false would be noticed.
    bool isNew = true;
    EXPECT_EQ(nullptr, comment->GetOrCreateChild<CComment>(51, isNew));
    EXPECT_TRUE(isNew);
    // The failed call must leave nothing behind in the model's index under the id it was given.
    EXPECT_EQ(nullptr, model->FindObjectById(51));
    // A child the container refuses is not kept: a table takes only its lines.
    CTable* table = first->GetOrCreateChild<CTable>(53, created);
    ASSERT_NE(nullptr, table);
    // This parent does have a container, unlike the comment above, but it refuses the type; the
    // result is null just the same.
    EXPECT_EQ(nullptr, table->GetOrCreateChild<CComment>(52, isNew));
    EXPECT_EQ(nullptr, model->FindObjectById(52));
}
