/*
 * Checks how newly loaded diagram objects are collected and then initialised together. Each loaded
 * object is offered to CheckOrAddObjtoInit, parents before their children; it notes the ids of
 * uninitialised objects and lists as roots those whose parent is not among them. InitializeAll
 * then starts from the roots and reaches the rest through them. The helpers build tables and
 * columns with fixed ids, so that the collected ids can be compared exactly.
 */
#include "../../Diagram/guiapplication.h"

#include <Logic/diagramLogic/diagramloadergroupinitter.h>

#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>
#include <Diagram/Extension/managereditortbla.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Diagram::ERD::CModel;
using Diagram::ERD::CTable;
using Diagram::ERD::CTableChildColumn;

// The cast selects the AddChild of the common base, so the same helper serves a model and a table
// as parent.
template <class TParent> void Add(TParent* parent, Diagram::CObject* child)
{
    static_cast<Diagram::IObjectChildrenBase*>(parent)->AddChild(child);
}

CTable* NewTable(CModel* model, int32_t id)
{
    auto* table = new CTable(id);
    table->SetName(QString("T%1").arg(id));
    Add(model, table);
    return table;
}

CTableChildColumn* NewColumn(CTable* table, int32_t id)
{
    auto* column = new CTableChildColumn(id);
    column->SetName(QString("c%1").arg(id));
    Add(table, column);
    return column;
}

} // namespace

TEST(stDiagramLoaderGroupInitter, NewSubTreesStartAtTheirTopmostNewObject)
{
    DiagramTest::GuiApp();
    auto* model = new CModel;
    model->SetId(1);
    CTable* first = NewTable(model, 10);
    CTableChildColumn* firstColumn = NewColumn(first, 11);

    Logic::stDiagramLoaderGroupInitter initter;
    // The model has no parent: it is a root, and everything below it is reached through it.
    initter.CheckOrAddObjtoInit(model);
    initter.CheckOrAddObjtoInit(first);
    initter.CheckOrAddObjtoInit(firstColumn);
    EXPECT_EQ(std::vector<int32_t>{1}, initter.rootIds);
    // Ids 10 and 11 are registered but are not roots, because the parent of each was registered
    // before it.
    EXPECT_EQ((std::set<long>{1, 10, 11}), initter.registeredIds);

    Diagram::Extension::CManagerEditorTbla editor(false);
    editor.SetModel(model, false);
    initter.InitializeAll();
    EXPECT_TRUE(model->IsInitialised());
    EXPECT_TRUE(first->IsInitialised());
    EXPECT_TRUE(firstColumn->IsInitialised());

    // A later load into the same model: initialised objects are left out, a new table in the
    // existing model is a root and its new column is reached through it.
    CTable* second = NewTable(model, 20);
    CTableChildColumn* secondColumn = NewColumn(second, 21);
    // A new collector is needed, since the first still holds ids 1, 10 and 11.
    Logic::stDiagramLoaderGroupInitter reload;
    reload.CheckOrAddObjtoInit(model);
    reload.CheckOrAddObjtoInit(first);
    reload.CheckOrAddObjtoInit(second);
    reload.CheckOrAddObjtoInit(secondColumn);
    // The model is already initialised and so is not registered, which makes table 20 a root.
    // Column 21 finds its parent 20 registered and is not one.
    EXPECT_EQ(std::vector<int32_t>{20}, reload.rootIds);
    EXPECT_EQ((std::set<long>{20, 21}), reload.registeredIds);
    reload.InitializeAll();
    EXPECT_TRUE(second->IsInitialised());
    EXPECT_TRUE(secondColumn->IsInitialised());
}

TEST(stDiagramLoaderGroupInitter, RootRemovedBeforeTheEndIsSkipped)
{
    DiagramTest::GuiApp();
    auto* model = new CModel;
    model->SetId(1);
    Diagram::Extension::CManagerEditorTbla editor(false);
    editor.SetModel(model, true);
    CTable* kept = NewTable(model, 30);
    CTable* removed = NewTable(model, 40);
    Logic::stDiagramLoaderGroupInitter initter;
    initter.CheckOrAddObjtoInit(kept);
    initter.CheckOrAddObjtoInit(removed);
    // Siblings under an existing model are separate roots, kept in the order they were offered.
    EXPECT_EQ((std::vector<int32_t>{30, 40}), initter.rootIds);
    // Id 40 stays in the list after its table is taken out. Roots are held as ids, so
    // InitializeAll has to cope with one that no longer leads to an object and still initialise
    // table 30.
    removed->RemoveHierarchy();
    initter.InitializeAll();
    EXPECT_TRUE(kept->IsInitialised());
}

TEST(stDiagramLoaderGroupInitter, NullObjectFails)
{
    Logic::stDiagramLoaderGroupInitter initter;
    // Caught by hand because the message is checked as well as the type.
    try {
        initter.CheckOrAddObjtoInit(nullptr);
        FAIL() << "no failure";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Missing Object pointer!", String::ConvertToStdString(e.GetErrorMessage()));
    }
}
