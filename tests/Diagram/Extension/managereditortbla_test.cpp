/*
 * Drives an ERD diagram editor without a real window and checks what its callers can observe:
 * tools and their indexes, ownership of the model, zoom, grid and the Qt signals it sends. Most
 * tests run on a fixture holding one editor, a widget that only counts and answers, and a list of
 * objects to destroy at the end. Tests about lifetime build editors of their own in inner scopes,
 * so that the destructor runs at a known point. Signals are caught by lambdas that append words to
 * a local log, which is then compared whole, so order and number count as well as content.
 */
#include "../guiapplication.h"

#include <Diagram/Base/objectchildrenbase.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/toolcreatecomment.h>
#include <Diagram/ERD/toolcreateforeignkey.h>
#include <Diagram/ERD/toolcreateinheritance.h>
#include <Diagram/ERD/toolcreatemanytomany.h>
#include <Diagram/ERD/toolcreatemodule.h>
#include <Diagram/ERD/toolcreateregion.h>
#include <Diagram/ERD/toolcreatetable.h>
#include <Diagram/Editor/managereditorcontextmenu.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditorselection.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Editor/managereditorupdate.h>
#include <Diagram/Extension/managereditorqtmenu.h>
#include <Diagram/Extension/managereditortbla.h>
#include <Diagram/Extension/regionmoveoptimalization.h>
#include <Diagram/Tools/managereditortoolarrow.h>
#include <Diagram/Tools/managereditortoolmoveviewport.h>
#include <Diagram/Tools/managereditortoolzoomviewport.h>

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

using Diagram::CManagerEditorTool;
using Diagram::CObject;
using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::TsetDiagramObjects;
using Diagram::Extension::CManagerEditorQt;
using Diagram::Extension::CManagerEditorTbla;

namespace
{

// Global because it must outlive the models it counts. It carries over from one test to the next
// in the same process, so each test that reads it sets it to 0 first.
int g_modelsDeleted = 0;

// Makes ownership visible: the count rises when a model is destroyed, also through a pointer to
// its base. Models the editor creates by itself are not of this class and leave the count alone.
class CCountedModel : public Diagram::ERD::CModel
{
public:
    ~CCountedModel() override { ++g_modelsDeleted; }
};

// A widget layer that counts whole repaints and answers a viewport.
class CCountingWidget : public CManagerEditorQt::IEditorWidget
{
public:
    // The size a test sees unless it sets another before the editor asks; the zoom test does so to
    // get round numbers.
    QRect viewport{0, 0, 500, 400};
    // Raised only by the overload without a rectangle. Repaints of a part go uncounted, so 0 here
    // does not mean that nothing was drawn. Tests set it back to 0 just before the step they
    // measure.
    int wholeRepaints = 0;
    // Size updates and menus in the order they came, so a signal handler can tell what had already
    // happened when it ran.
    std::vector<std::string> calls;
    // What ExecMenu returns in place of a user's choice, whatever menu it is given.
    uint32_t menuChoice = 0;

    void ScrollViewportBy(const CPosition&) override {}
    void GetViewportRect(QRect& rect) override { rect = viewport; }
    void OnDiagramResized() override {}
    void UpdateWidgetSize() override { calls.push_back("UpdateSize"); }
    void UpdateWidget() override { ++wholeRepaints; }
    void UpdateWidget(const QRect&) override {}
    void ShowMarquee(const QRect&) override {}
    void SetWidgetCursor(const QCursor&) override {}
    int ShowMessageBox(const QString&, const QString&, int, int) override { return 0; }
    uint32_t ExecMenu(const Diagram::Extension::CManagerEditorQtMenu&) override
    {
        calls.push_back("Menu");
        return menuChoice;
    }
    void DetachEditor() override {}
};

// Objects that a test hands to a model are left to that model; those that stay loose go through
// Own, or nothing would destroy them.
class ErdEditor : public ::testing::Test
{
protected:
    ErdEditor() { DiagramTest::GuiApp(); }
    // Objects delete themselves, with their children, through the hierarchy walk.
    ~ErdEditor() override
    {
        // The body of a destructor runs before the members are destroyed, so these objects go
        // while the editor still exists.
        for (Diagram::CObject* object : m_owned)
            object->DestroyHierarchy();
    }

    // Registers a loose object for destruction and returns it as a reference of its own type, so a
    // test can create and name it in one line.
    template <class T>
    T& Own(T* object)
    {
        m_owned.push_back(object);
        return *object;
    }

    std::vector<std::type_index> ToolTypes()
    {
        // Dereferencing the tool makes typeid give its dynamic class, not the class of the list's
        // pointer. The order is that of the editor's tool list.
        std::vector<std::type_index> types;
        for (const auto& tool : editor.GetTools()->GetToolList())
            types.emplace_back(typeid(*tool));
        return types;
    }

    // Declared before the editor and therefore destroyed after it: a widget still set when the
    // fixture ends would outlive the editor.
    CCountingWidget widget;
    // Built with true, which is enough for tests that do not drag; the drag test builds its own
    // with false.
    CManagerEditorTbla editor{true};
    std::vector<Diagram::CObject*> m_owned;
};

} // namespace

TEST_F(ErdEditor, ConstructionRegistersTheToolsAndSettings)
{
    const std::vector<std::type_index> types = ToolTypes();
    // Must stop the test when it fails: with fewer than seven tools, end() - 7 below would point
    // before the start of the vector.
    ASSERT_GE(types.size(), 7u);
    // Just the last seven are compared, so the general tools registered ahead of them can change
    // without breaking this test.
    const std::vector<std::type_index> erd(types.end() - 7, types.end());
    EXPECT_EQ(erd, (std::vector<std::type_index>{
                       typeid(Diagram::ERD::CToolCreateRegion),
                       typeid(Diagram::ERD::CToolCreateTable),
                       typeid(Diagram::ERD::CToolCreateForeignKey),
                       typeid(Diagram::ERD::CToolCreateManyToMany),
                       typeid(Diagram::ERD::CToolCreateInheritance),
                       typeid(Diagram::ERD::CToolCreateComment),
                       typeid(Diagram::ERD::CToolCreateModule)}));
    auto* arrow = editor.GetTools()->FindArrowTool();
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(dynamic_cast<Diagram::CRegionMoveOptimalization*>(arrow->GetOptimizer()), nullptr);
    // Compares addresses: the editor's current grid must be its own simple grid, not an equal
    // copy.
    EXPECT_EQ(editor.GetGrid(), &editor.GetSimpleGrid());
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetZoomStep(), 0.1);
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetMinZoom(), 0.1);
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetMaxZoom(), 3.0);
    EXPECT_EQ(editor.GetContextMenu()->GetFirstItemId(), 25680);
    EXPECT_DOUBLE_EQ(editor.GetTools()->GetAutoScrollMargin(), 30.0);
    EXPECT_DOUBLE_EQ(editor.GetTools()->GetAutoScrollStep(), 30.0);
}

TEST_F(ErdEditor, ToolIndexesNameExactClassesAndActivateTools)
{
    // The position in this list is the tool's index. It differs from the order of registration:
    // the region tool is registered first among the ERD tools but has index 9, while the table
    // tool has 3.
    const std::vector<std::type_index> byIndex = {
        typeid(Diagram::CManagerEditorToolArrow),
        typeid(Diagram::CManagerEditorToolMoveViewport),
        typeid(Diagram::CManagerEditorToolZoomViewport),
        typeid(Diagram::ERD::CToolCreateTable),
        typeid(Diagram::ERD::CToolCreateForeignKey),
        typeid(Diagram::ERD::CToolCreateManyToMany),
        typeid(Diagram::ERD::CToolCreateInheritance),
        typeid(Diagram::ERD::CToolCreateModule),
        typeid(Diagram::ERD::CToolCreateComment),
        typeid(Diagram::ERD::CToolCreateRegion)};
    for (const auto& tool : editor.GetTools()->GetToolList()) {
        // A negative index marks a tool that has no number; such tools may stand in the list and
        // are passed over. For the others the class must match exactly, since type_index does not
        // accept a derived class.
        const int32_t index = CManagerEditorTbla::GetToolIndex(tool.get());
        if (index < 0)
            continue;
        EXPECT_EQ(byIndex[index], std::type_index(typeid(*tool)));
    }
    // Ends on 0, so the arrow is active when the index past the end is tried below.
    for (int32_t index : {3, 4, 5, 6, 7, 8, 9, 0}) {
        editor.SetActiveToolIndex(index);
        EXPECT_EQ(editor.GetActiveToolIndex(), index);
        EXPECT_EQ(CManagerEditorTbla::GetToolIndex(editor.GetTools()->GetActiveTool()), index);
    }
    // One past the last index, 9. The arrow is the active tool afterwards.
    editor.SetActiveToolIndex(10);
    EXPECT_EQ(editor.GetActiveToolIndex(), 0);
    EXPECT_EQ(CManagerEditorTbla::GetToolIndex(nullptr), -1);
}

TEST(ErdEditorModel, SetModelDeletesThePreviousModelAndTheDestructorTheLastOnce)
{
    // These tests do not use the fixture, so they have to set up the application themselves before
    // they build an editor.
    DiagramTest::GuiApp();
    g_modelsDeleted = 0;
    {
        CManagerEditorTbla editor(true);
        auto* first = new CCountedModel;
        // The flag decides whether the model is initialised: true here, false for the second
        // model, which stays uninitialised. In both cases the editor's diagram is the model.
        editor.SetModel(first, true);
        EXPECT_EQ(editor.GetModel(), first);
        EXPECT_EQ(editor.GetDiagram(), first);
        EXPECT_TRUE(first->IsInitialised());
        // Replacing the first model destroys it at once, which brings the count to 1. The second
        // goes with the editor at the end of the scope, making 2.
        editor.SetModel(new CCountedModel, false);
        EXPECT_EQ(g_modelsDeleted, 1);
        EXPECT_FALSE(editor.GetModel()->IsInitialised());
        EXPECT_EQ(editor.GetDiagram(), editor.GetModel());
    }
    EXPECT_EQ(g_modelsDeleted, 2);
    {
        CManagerEditorTbla editor(true);
        editor.SetModel(new CCountedModel, true);
        // Null is a valid model: the previous one is destroyed, the count reaches 3, and the
        // editor is left without a diagram until it is given another.
        editor.SetModel(nullptr, true);
        EXPECT_EQ(g_modelsDeleted, 3);
        EXPECT_EQ(editor.GetDiagram(), nullptr);
        editor.CreateNewModel(true);
        EXPECT_NE(editor.GetModel(), nullptr);
    }
    // Still 3, because the model from CreateNewModel is not a counted one.
    EXPECT_EQ(g_modelsDeleted, 3);
}

// A released model outlives its editor untouched and unbound; the caller destroys it.
TEST(ErdEditorModel, AReleasedModelOutlivesTheEditorAndTheCallerDestroysIt)
{
    DiagramTest::GuiApp();
    g_modelsDeleted = 0;
    // Created outside the scope because it is used after the editor is gone.
    auto* model = new CCountedModel;
    {
        CManagerEditorTbla editor(true);
        editor.SetModel(model, true);
        // Gives up ownership and cuts the link both ways: the editor forgets the model and the
        // model its editor. With nothing left to give, a second call returns null.
        EXPECT_EQ(editor.ReleaseModel(), model);
        EXPECT_EQ(editor.GetModel(), nullptr);
        EXPECT_EQ(editor.GetDiagram(), nullptr);
        EXPECT_EQ(model->GetEditor(), nullptr);
        EXPECT_EQ(editor.ReleaseModel(), nullptr);
        // The editor takes another model as before, and destroys that one only.
        editor.CreateNewModel(true);
        EXPECT_NE(editor.GetModel(), nullptr);
    }
    // The editor has been destroyed together with its newer model; a count of 0 shows that the
    // released one was not touched.
    EXPECT_EQ(g_modelsDeleted, 0);
    EXPECT_TRUE(model->IsInitialised());
    EXPECT_EQ(model->GetEditor(), nullptr);
    // Destroys the model itself, so the pointer must not be used after this call.
    model->RemoveHierarchy();
    EXPECT_EQ(g_modelsDeleted, 1);
}

TEST_F(ErdEditor, AChangeBatchEmitsPositionsBeforeSizes)
{
    auto& a = Own(new Diagram::ERD::CTable(1));
    auto& b = Own(new Diagram::ERD::CTable(2));
    // Each entry ends with the number of objects in the signal's set, which tells one signal for
    // two objects, "Position2", from two signals for one, "Position1" twice.
    std::vector<std::string> log;
    QObject::connect(&editor, &CManagerEditorTbla::signalObjectPositionChanged,
                     [&](TsetDiagramObjects s) { log.push_back("Position" + std::to_string(s.size())); });
    QObject::connect(&editor, &CManagerEditorTbla::signalObjectSizeChanged,
                     [&](TsetDiagramObjects s) { log.push_back("Size" + std::to_string(s.size())); });

    editor.FireBeginObjectsChange(2);
    // Recorded in the batch of kind 2, which never gets its end; the next begin discards it.
    editor.FireObjectSizeChanged(&a);
    editor.FireBeginObjectsChange(1);
    editor.FireObjectPositionChanged(&a);
    editor.FireObjectPositionChanged(&b);
    editor.FireEndObjectsChange(1);
    // The second begin started over: only the kind-1 objects are reported.
    EXPECT_EQ(log, (std::vector<std::string>{"Position2"}));

    log.clear();
    // A batch with no changes between begin and end sends no signal.
    editor.FireBeginObjectsChange(5);
    editor.FireEndObjectsChange(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(ErdEditor, EachChangeKindHasItsSignal)
{
    auto& a = Own(new Diagram::ERD::CTable(1));
    std::vector<std::string> log;
    QObject::connect(&editor, &CManagerEditorTbla::signalObjectPositionChanged,
                     [&](TsetDiagramObjects) { log.push_back("Position"); });
    QObject::connect(&editor, &CManagerEditorTbla::signalObjectSizeChanged,
                     [&](TsetDiagramObjects) { log.push_back("Size"); });
    // Every round makes the same two calls, a size change and then a position change, yet five
    // rounds leave three signals. So it is the kind passed to begin and end that selects what is
    // sent.
    for (int kind : {1, 2, 3, 4, 5}) {
        editor.FireBeginObjectsChange(kind);
        editor.FireObjectSizeChanged(&a);
        editor.FireObjectPositionChanged(&a);
        editor.FireEndObjectsChange(kind);
        // Nothing is left for a batch that reports nothing.
        editor.FireEndObjectsChange(kind);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Position", "Size", "Size"}));
}

TEST_F(ErdEditor, DraggingARegionHoldsUpdatesBackAndHidesTwoLayers)
{
    // The export road's flag makes the arrow read-only: this editor edits.
    CManagerEditorTbla editor(false);
    // The local editor hides the fixture's, but the widget is the fixture's and outlives it.
    editor.SetWidget(&widget);
    auto* model = new Diagram::ERD::CModel;
    model->SetExtents(0, 0, 1000, 800);
    auto* module = new Diagram::ERD::CRegion(1);
    // A module is a region with this type code; there is no separate class for it here.
    module->SetTypeCode(Diagram::ERD::ErdType::Module);
    module->SetName("Sales");
    module->SetPosition(100, 100);
    module->SetSize(300, 200);
    static_cast<Diagram::IObjectChildrenBase*>(model)->AddChild(module);
    auto* table = new Diagram::ERD::CTable(2);
    table->SetName("Person");
    table->SetPosition(500, 500);
    static_cast<Diagram::IObjectChildrenBase*>(model)->AddChild(table);
    editor.SetModel(model, true);
    auto* tools = editor.GetTools();
    editor.SetActiveToolIndex(0);
    // The cast is unchecked and relies on the arrow's optimizer being of this class, which the
    // first test checks with dynamic_cast.
    auto* optimizer =
        static_cast<Diagram::CRegionMoveOptimalization*>(tools->FindArrowTool()->GetOptimizer());
    Diagram::IManagerEditorUpdate* update = editor.GetUpdate();
    auto& recorder = editor.GetDraw()->GetRecorder();

    // Two drags of the module: each locks, hides and repaints at its start and its end.
    for (int drag = 0; drag < 2; ++drag) {
        // Regions are dragged by their caption tab, which drawing places.
        editor.GetDraw()->GetRecorder();
        // Read afresh in each round because the module has moved: the press is at (120, 108) in
        // the first drag and at x = 140 in the second.
        const double x = module->GetAbsolutePosition().GetX() + 20;
        const double y = module->GetAbsolutePosition().GetY() + 8;
        tools->HandleMouseEvent(CManagerEditorTool::LeftPress, CPosition(x, y), 0);
        // Reset after the press, so that only repaints caused by the moves and the release are
        // counted.
        widget.wholeRepaints = 0;
        tools->HandleMouseEvent(CManagerEditorTool::MouseMove, CPosition(x + 10, y), 0);
        // The second move must not start the optimization again: after both there is still one
        // lock and one whole repaint.
        tools->HandleMouseEvent(CManagerEditorTool::MouseMove, CPosition(x + 20, y), 0);
        EXPECT_TRUE(optimizer->IsActive());
        EXPECT_EQ(update->GetLockCount(), 1);
        EXPECT_TRUE(recorder.IsLevelHidden(1));
        EXPECT_TRUE(recorder.IsLevelHidden(3));
        EXPECT_EQ(widget.wholeRepaints, 1);
        // Released where the last move ended, so the drag covers 20 units and no more.
        tools->HandleMouseEvent(CManagerEditorTool::LeftRelease, CPosition(x + 20, y), 0);
        EXPECT_FALSE(optimizer->IsActive());
        EXPECT_EQ(update->GetLockCount(), 0);
        EXPECT_FALSE(recorder.IsLevelHidden(1));
        EXPECT_FALSE(recorder.IsLevelHidden(3));
        // One whole repaint from the start of the drag and one from its end.
        EXPECT_EQ(widget.wholeRepaints, 2);
    }
    // Two drags of 20 from 100 give 140, so no movement was lost while updates were held back.
    EXPECT_DOUBLE_EQ(module->GetAbsolutePosition().GetX(), 140);
    EXPECT_EQ(update->GetDeferred().size(), 0u);

    // A drag of the table alone does none of it.
    editor.GetSelection()->DeselectAll();
    const CPosition onTable = table->GetAbsolutePosition() + CPosition(5, 5);
    tools->HandleMouseEvent(CManagerEditorTool::LeftPress, onTable, 0);
    widget.wholeRepaints = 0;
    tools->HandleMouseEvent(CManagerEditorTool::MouseMove, onTable + CPosition(10, 10), 0);
    EXPECT_FALSE(optimizer->IsActive());
    EXPECT_EQ(update->GetLockCount(), 0);
    EXPECT_FALSE(recorder.IsLevelHidden(1));
    tools->HandleMouseEvent(CManagerEditorTool::LeftRelease, onTable + CPosition(10, 10), 0);
    // Repaints of a part may still have happened; the widget does not count those.
    EXPECT_EQ(widget.wholeRepaints, 0);
    editor.SetWidget(nullptr);
}

TEST_F(ErdEditor, ZoomByPercentAndFitting)
{
    editor.SetWidget(&widget);
    auto* model = new Diagram::ERD::CModel;
    model->SetExtents(0, 0, 1000, 200);
    editor.SetModel(model, true);
    // Widget rectangles convert by their last pixel: this view is 500 x 400 units.
    widget.viewport = QRect(0, 0, 501, 401);
    std::vector<double> zooms;
    QObject::connect(&editor, &CManagerEditorTbla::signalDiagramZoomChange,
                     [&](double z) { zooms.push_back(z); });

    editor.SetZoomPercent(150);
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetZoom(), 1.5);
    // Setting the zoom it already has sends no signal, so the list still holds one value.
    editor.SetZoomPercent(150);
    EXPECT_EQ(zooms.size(), 1u);
    // Back to 1.0 before each fit, so that the 0.5 found afterwards comes from the fit and not
    // from an earlier step.
    editor.SetZoomPercent(100);
    editor.SetZoomPercent(CManagerEditorTbla::ZoomFitAll);
    // The width needs 500 / 1000 = 0.5 and the height would allow 400 / 200 = 2; the smaller one
    // shows everything. Since the width is the tighter side, fitting the width gives 0.5 as well.
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetZoom(), 0.5);
    editor.SetZoomPercent(100);
    editor.SetZoomPercent(CManagerEditorTbla::ZoomFitWidth);
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetZoom(), 0.5);
    // The library's range holds.
    editor.SetZoomPercent(1000);
    // 1000 percent would be 10.0 and is cut to the maximum of 3.0; the signal carries the value
    // reached, not the one asked for.
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetZoom(), 3.0);
    EXPECT_EQ(zooms.back(), 3.0);
    editor.SetWidget(nullptr);
}

TEST_F(ErdEditor, FittingWithoutAViewChangesNothing)
{
    auto* model = new Diagram::ERD::CModel;
    model->SetExtents(0, 0, 1000, 200);
    editor.SetModel(model, true);
    // No widget has been set, so there is no viewport to fit to and the zoom keeps its initial
    // 1.0.
    editor.SetZoomPercent(CManagerEditorTbla::ZoomFitAll);
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetZoom(), 1.0);
}

TEST_F(ErdEditor, UnconnectedQuestionsAnswerFalseAndConnectedOnesPassTheAnswerOn)
{
    auto& a = Own(new Diagram::ERD::CTable(1));
    auto& b = Own(new Diagram::ERD::CTable(2));
    auto& region = Own(new Diagram::ERD::CRegion(3));
    // A Qt signal with a return type yields a default-constructed value when nothing is connected,
    // which for bool is false. An editor nobody listens to therefore refuses every request here.
    EXPECT_FALSE(editor.ValidateForeignKeyFirstTable(&a));
    EXPECT_FALSE(editor.ValidateInheritanceParent(&a));
    EXPECT_FALSE(editor.ValidateInheritanceChild(&a, &b));
    EXPECT_FALSE(editor.ValidateManyToManyTable(0, &a));
    EXPECT_FALSE(editor.CreateNewEmptyTable(&a));
    EXPECT_FALSE(editor.CreateNewEmptyRegion(&region));
    EXPECT_FALSE(editor.CreateNewEmptyModule(&region));
    EXPECT_FALSE(editor.CreateNewEmptyForeignKey(nullptr));
    EXPECT_FALSE(editor.CreateNewEmptyInheritance(nullptr));
    EXPECT_FALSE(editor.CreateNewEmptyComment(nullptr));
    EXPECT_FALSE(editor.CreateNewManyToMany(&a, &b));
    EXPECT_FALSE(editor.HackNotification(0));

    std::vector<std::string> log;
    // Logs the ids in the order received, so "1>2" proves that parent and child are not swapped on
    // the way.
    QObject::connect(&editor, &CManagerEditorTbla::signalValidateInheritanceChild,
                     [&](Diagram::ERD::CTable* p, Diagram::ERD::CTable* t) {
                         log.push_back(std::to_string(p->GetId()) + ">" +
                                       std::to_string(t->GetId()));
                         return true;
                     });
    // Answers by the table's number, so the two calls below give different results only if the
    // number and the answer both get through.
    QObject::connect(&editor, &CManagerEditorTbla::signalValidateManyToManyTable,
                     [&](qint32 no, Diagram::ERD::CTable*) { return no == 1; });
    QObject::connect(&editor, &CManagerEditorTbla::signalHackNotification,
                     [&](Diagram::TenmHackNotificationType t) { return t == 2; });
    EXPECT_TRUE(editor.ValidateInheritanceChild(&a, &b));
    EXPECT_EQ(log, (std::vector<std::string>{"1>2"}));
    EXPECT_FALSE(editor.ValidateManyToManyTable(0, &a));
    EXPECT_TRUE(editor.ValidateManyToManyTable(1, &a));
    EXPECT_TRUE(editor.HackNotification(2));
}

TEST_F(ErdEditor, HooksBecomeSignals)
{
    auto& a = Own(new Diagram::ERD::CTable(1));
    auto& b = Own(new Diagram::ERD::CTable(2));
    std::vector<std::string> log;
    QObject::connect(&editor, &CManagerEditorTbla::signalObjectParentChanged,
                     [&](CObject*) { log.push_back("Parent"); });
    QObject::connect(&editor, &CManagerEditorTbla::signalObjectHover,
                     [&](CObject*) { log.push_back("Hover"); });
    QObject::connect(&editor, &CManagerEditorTbla::signalObjectSelectionChanged,
                     [&](TsetDiagramObjects s) { log.push_back("Selection" + std::to_string(s.size())); });
    QObject::connect(&editor, &CManagerEditorTbla::signalDiagramToolChanged,
                     [&](CManagerEditorTool*) { log.push_back("Tool"); });
    QObject::connect(&editor, &CManagerEditorTbla::signalDiagramViewportMove,
                     [&] { log.push_back("Viewport"); });
    QObject::connect(&editor, &CManagerEditorTbla::signalDiagramRefresh,
                     [&] { log.push_back("Refresh"); });
    editor.FireObjectParentChanged(&a);
    editor.FireObjectHover(&a);
    // HasMultipleSelection follows the set last fired: false for one object, true for two. Nothing
    // is selected in the editor itself.
    editor.FireSelectionChanged({&a});
    EXPECT_FALSE(editor.HasMultipleSelection());
    editor.FireSelectionChanged({&a, &b});
    EXPECT_TRUE(editor.HasMultipleSelection());
    // Null is passed on as it is; the signal is sent all the same.
    editor.FireToolChanged(nullptr);
    editor.FireViewportMoved();
    editor.FireRefresh();
    EXPECT_EQ(log, (std::vector<std::string>{"Parent", "Hover", "Selection1", "Selection2",
                                             "Tool", "Viewport", "Refresh"}));
}

TEST_F(ErdEditor, TheContextMenuIsFramedBySignals)
{
    editor.SetWidget(&widget);
    widget.menuChoice = 7;
    std::vector<std::string> log;
    QObject::connect(&editor, &CManagerEditorTbla::signalDiagramBeforeContextMenu,
                     [&] { log.push_back("Before"); });
    // Adds the number of widget calls made so far: "After1" means the menu had already run when
    // this signal came, where "After0" would mean it had not.
    QObject::connect(&editor, &CManagerEditorTbla::signalDiagramAfterContextMenu,
                     [&] { log.push_back("After" + std::to_string(widget.calls.size())); });
    Diagram::Extension::CManagerEditorQtMenu menu;
    EXPECT_EQ(editor.ExecMenu(CPosition(0, 0), menu), 7u);
    EXPECT_EQ(log, (std::vector<std::string>{"Before", "After1"}));
    editor.SetWidget(nullptr);
}

TEST_F(ErdEditor, GridSettingsRoundTripAndRepaint)
{
    auto* model = new Diagram::ERD::CModel;
    editor.SetModel(model, true);
    editor.SetWidget(&widget);
    CManagerEditorTbla::stGridSettings settings = editor.GetGridSettings();
    EXPECT_EQ(settings.mode, CManagerEditorTbla::GridOff);
    // Each mode differs from the one before it, beginning from the initial GridOff, so every round
    // is a real change.
    for (int32_t mode : {CManagerEditorTbla::GridShownAndSnapping, CManagerEditorTbla::GridSnapping,
                         CManagerEditorTbla::GridOff}) {
        settings.mainSize = Diagram::CSize(20, 30);
        settings.secondSize = Diagram::CSize(4, 6);
        settings.value = 0x123456;
        settings.mode = mode;
        // Attaching the widget or an earlier round may have repainted; from here one call must
        // cause exactly one whole repaint.
        widget.wholeRepaints = 0;
        editor.SetGridSettings(settings);
        EXPECT_EQ(widget.wholeRepaints, 1);
        const CManagerEditorTbla::stGridSettings back = editor.GetGridSettings();
        EXPECT_EQ(back.mode, mode);
        // Sizes and value must come back in every mode, so turning the grid off does not lose
        // them.
        EXPECT_DOUBLE_EQ(back.mainSize.GetWidth(), 20);
        EXPECT_DOUBLE_EQ(back.secondSize.GetHeight(), 6);
        EXPECT_EQ(back.value, 0x123456);
        // The mode stands for two switches: drawing is on in GridShownAndSnapping alone, snapping
        // in both modes other than GridOff. GridSnapping is thus a grid that acts without being
        // seen.
        EXPECT_EQ(editor.GetSimpleGrid().IsDrawEnabled(),
                  mode == CManagerEditorTbla::GridShownAndSnapping);
        EXPECT_EQ(editor.GetSimpleGrid().IsSnapEnabled(), mode != CManagerEditorTbla::GridOff);
    }
    editor.SetWidget(nullptr);
}
