/*
 * Sets up an editor for ER diagrams and links its events to Qt signals. The constructor registers
 * the creation tools, zoom limits, grid and menu order; a table of tool classes then translates
 * between tool indexes and tool objects. Position and size changes are gathered between the begin
 * and end hooks and leave as one signal for the batch. Questions from the tools go out as signals
 * whose return value is the answer. The attached model is owned until it is replaced, released or
 * the editor is destroyed.
 */
#include <Diagram/Extension/managereditortbla.h>

#include <Diagram/ERD/model.h>
#include <Diagram/ERD/toolcreatecomment.h>
#include <Diagram/ERD/toolcreateforeignkey.h>
#include <Diagram/ERD/toolcreateinheritance.h>
#include <Diagram/ERD/toolcreatemanytomany.h>
#include <Diagram/ERD/toolcreatemodule.h>
#include <Diagram/ERD/toolcreateregion.h>
#include <Diagram/ERD/toolcreatetable.h>
#include <Diagram/Editor/managereditorcontextmenu.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Extension/regionmoveoptimalization.h>
#include <Diagram/Tools/managereditortoolarrow.h>
#include <Diagram/Tools/managereditortoolmoveviewport.h>
#include <Diagram/Tools/managereditortoolzoomviewport.h>

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Diagram::Extension
{

namespace
{

constexpr double kZoomStep = 0.1;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 3.0;
constexpr int32_t kFirstMenuItemId = 25680;
constexpr double kAutoScroll = 30.0;
constexpr int32_t kMenuCommandCount = 5;

// The tool classes behind the tool indexes, in index order.
struct ToolClass {
    // The exact class, compared by GetToolIndex; matches also accepts derived classes and serves
    // SetActiveToolIndex.
    const std::type_info& type;
    bool (*matches)(CManagerEditorTool*);
};

template <class T> bool IsKindOf(CManagerEditorTool* tool)
{
    return dynamic_cast<T*>(tool) != nullptr;
}

// The position of a row is the public tool index, so reordering rows changes what callers' numbers
// mean. The row count must equal kToolCount: a missing row does not compile, because the type
// reference would stay unbound.
const ToolClass kToolClasses[CManagerEditorTbla::kToolCount] = {
    {typeid(CManagerEditorToolArrow), &IsKindOf<CManagerEditorToolArrow>},
    {typeid(CManagerEditorToolMoveViewport), &IsKindOf<CManagerEditorToolMoveViewport>},
    {typeid(CManagerEditorToolZoomViewport), &IsKindOf<CManagerEditorToolZoomViewport>},
    {typeid(ERD::CToolCreateTable), &IsKindOf<ERD::CToolCreateTable>},
    {typeid(ERD::CToolCreateForeignKey), &IsKindOf<ERD::CToolCreateForeignKey>},
    {typeid(ERD::CToolCreateManyToMany), &IsKindOf<ERD::CToolCreateManyToMany>},
    {typeid(ERD::CToolCreateInheritance), &IsKindOf<ERD::CToolCreateInheritance>},
    {typeid(ERD::CToolCreateModule), &IsKindOf<ERD::CToolCreateModule>},
    {typeid(ERD::CToolCreateComment), &IsKindOf<ERD::CToolCreateComment>},
    {typeid(ERD::CToolCreateRegion), &IsKindOf<ERD::CToolCreateRegion>},
};

} // namespace

// Starts without a widget; one is attached later through SetWidget.
CManagerEditorTbla::CManagerEditorTbla(bool arrowFlag) : CManagerEditorQt(arrowFlag, nullptr)
{
    IManagerEditorTools* tools = GetTools();
    if (CManagerEditorToolArrow* arrow = tools->FindArrowTool())
        arrow->SetOptimizer(std::make_unique<CRegionMoveOptimalization>(this));
    // Registration order is independent of the tool index: the region tool is added first but has
    // index 9. The arrow and the two viewport tools, indexes 0 to 2, are not added here and must
    // come from the base for those indexes to find a tool.
    tools->AddTool(new ERD::CToolCreateRegion(this));
    tools->AddTool(new ERD::CToolCreateTable(this));
    tools->AddTool(new ERD::CToolCreateForeignKey(this));
    tools->AddTool(new ERD::CToolCreateManyToMany(this));
    tools->AddTool(new ERD::CToolCreateInheritance(this));
    tools->AddTool(new ERD::CToolCreateComment(this));
    tools->AddTool(new ERD::CToolCreateModule(this));

    IManagerEditorDraw* draw = GetDraw();
    draw->SetZoomStep(kZoomStep);
    draw->SetZoomLimits(kMinZoom, kMaxZoom);
    SetGrid(&m_grid);

    IManagerEditorContextMenu* menu = GetContextMenu();
    // Commands 1 to 5 each get their own number as group order.
    for (int32_t command = 1; command <= kMenuCommandCount; ++command)
        menu->SetGroupOrder(command, command);
    menu->SetFirstItemId(kFirstMenuItemId);
    tools->SetAutoScrollMargin(kAutoScroll);
    tools->SetAutoScrollStep(kAutoScroll);
}

CManagerEditorTbla::~CManagerEditorTbla()
{
    // Done while the members still exist, since hooks raised by the removal may use them.
    DeleteModel();
    // The grid is a member and goes before the base editor, which would still reach it.
    SetGrid(nullptr);
}

// The member is cleared before the removal, so anything asking GetModel() meanwhile gets null
// instead of a half-destroyed model.
void CManagerEditorTbla::DeleteModel()
{
    ERD::CModel* model = m_model;
    m_model = nullptr;
    if (model)
        model->RemoveHierarchy();
}

ERD::CModel* CManagerEditorTbla::ReleaseModel()
{
    ERD::CModel* model = m_model;
    m_model = nullptr;
    // A model that meanwhile belongs to another editor keeps that link.
    if (model && model->GetEditor() == this)
        model->SetEditor(nullptr);
    if (GetDiagram() == model)
        SetDiagram(nullptr);
    return model;
}

void CManagerEditorTbla::SetModel(ERD::CModel* model, bool update)
{
    // Setting the same model again must stop here, or DeleteModel would destroy the very model
    // being set. A null model gets past this when one is attached, and simply deletes it.
    if (model == m_model)
        return;
    DeleteModel();
    m_model = model;
    if (!model)
        return;
    if (update)
        model->AttachEditor(this);
    else
        model->SetEditor(this);
}

void CManagerEditorTbla::CreateNewModel(bool update) { SetModel(new ERD::CModel, update); }

// Takes a percentage, 150 meaning zoom 1.5, or one of the two fitting values, which are turned
// into a percentage and passed through this method once more.
void CManagerEditorTbla::SetZoomPercent(int32_t percent)
{
    IManagerEditorDraw* draw = GetDraw();
    if (!draw)
        return;
    if (percent == ZoomFitAll || percent == ZoomFitWidth) {
        if (!m_model)
            return;
        CRectangle model = m_model->GetRectangle();
        // Collapsing the height leaves only the width to decide the scale.
        if (percent == ZoomFitWidth)
            model.SetBottom(model.GetTop());
        const CRectangle view = GetViewportRect();
        // Nothing to fit into without a view, nor anything to fit without a width.
        if (view.IsUndefined() || view.GetWidth() <= 0 || model.GetWidth() <= 0)
            return;
        const double factor = FitScale(view, model);
        // The factor is relative to the current zoom, hence the multiplication: factor 0.5 at zoom
        // 1.5 gives 75 percent. The cast drops the fraction, so 66.7 becomes 66 and the result is
        // not rounded up past the fit.
        SetZoomPercent(static_cast<int32_t>(factor * draw->GetZoom() * 100.0));
        return;
    }
    // The fitting values were handled above; other negatives, such as -3, are ignored.
    if (percent < 0)
        return;
    const double zoom = percent / 100.0;
    if (zoom != draw->GetZoom())
        draw->SetZoom(zoom);
}

// An index outside 0 to 9 changes nothing. Otherwise it is remembered as the last one requested,
// and the first registered tool of that class or a class derived from it is activated.
void CManagerEditorTbla::SetActiveToolIndex(int32_t index)
{
    if (index < 0 || index >= kToolCount)
        return;
    m_activeToolIndex = index;
    IManagerEditorTools* tools = GetTools();
    for (const auto& tool : tools->GetToolList()) {
        if (kToolClasses[index].matches(tool.get())) {
            tools->ActivateTool(tool.get());
            return;
        }
    }
}

int32_t CManagerEditorTbla::GetToolIndex(const CManagerEditorTool* tool)
{
    if (!tool)
        return -1;
    // Dereferencing makes typeid report the object's dynamic class. A subclass of a listed tool
    // therefore yields -1, although SetActiveToolIndex would accept it.
    const std::type_index type(typeid(*tool));
    for (int32_t i = 0; i < kToolCount; ++i) {
        if (type == std::type_index(kToolClasses[i].type))
            return i;
    }
    return -1;
}

CManagerEditorTbla::stGridSettings CManagerEditorTbla::GetGridSettings() const
{
    stGridSettings settings;
    settings.mainSize = m_grid.GetSpacing();
    settings.secondSize = m_grid.GetTolerance();
    settings.value = m_grid.GetColor();
    // Snapping is tested first: a grid that is drawn without snapping is reported as GridOff, as
    // the modes have no value for that state.
    if (m_grid.IsSnapEnabled())
        settings.mode = m_grid.IsDrawEnabled() ? GridShownAndSnapping : GridSnapping;
    else
        settings.mode = GridOff;
    return settings;
}

void CManagerEditorTbla::SetGridSettings(const stGridSettings& settings)
{
    m_grid.SetSpacing(settings.mainSize);
    m_grid.SetTolerance(settings.secondSize);
    m_grid.SetColor(settings.value);
    // Any mode other than the two snapping ones switches both snapping and drawing off.
    m_grid.SetSnapEnabled(settings.mode == GridSnapping || settings.mode == GridShownAndSnapping);
    m_grid.SetDrawEnabled(settings.mode == GridShownAndSnapping);
    if (IManagerEditorDraw* draw = GetDraw())
        draw->Repaint(0, CRectangle::Unlimited);
}

// Files the object under the kind of the current batch. The set keeps it once however often it
// changes, so an object both moved and resized in a batch of kind 1 is reported once, as a
// position change.
void CManagerEditorTbla::CollectChanged(CObject* object)
{
    if (object)
        m_pendingChanges[m_changeKind].insert(object);
}

void CManagerEditorTbla::OnObjectParentChanged(CObject* object)
{
    Q_EMIT signalObjectParentChanged(object);
}

void CManagerEditorTbla::OnObjectPositionChanged(CObject* object) { CollectChanged(object); }

void CManagerEditorTbla::OnObjectSizeChanged(CObject* object)
{
    CManagerEditorQt::OnObjectSizeChanged(object);
    CollectChanged(object);
}

// Batches do not nest: beginning one drops whatever was gathered and not yet sent. As the kind
// changes only here, the map holds at most one kind at a time.
void CManagerEditorTbla::OnBeginObjectsChange(int kind)
{
    m_changeKind = kind;
    m_pendingChanges.clear();
}

// The kind argument is unused, since the map key already holds it. Kinds 2 and 5 are sent as size
// changes, 1 as position changes, and others are dropped silently.
void CManagerEditorTbla::OnEndObjectsChange(int)
{
    // A receiver may start a new batch: Q_EMIT from a copy.
    const std::map<int, TsetDiagramObjects> pending = std::move(m_pendingChanges);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    m_pendingChanges.clear();
    for (const auto& [kind, objects] : pending) {
        if (kind == 2 || kind == 5)
            Q_EMIT signalObjectSizeChanged(objects);
        else if (kind == 1)
            Q_EMIT signalObjectPositionChanged(objects);
    }
}

void CManagerEditorTbla::OnObjectHover(CObject* object) { Q_EMIT signalObjectHover(object); }

void CManagerEditorTbla::OnSelectionChanged(const TsetDiagramObjects& selection)
{
    // Stored before the signal, so receivers calling GetSelectionCopy() or HasMultipleSelection()
    // already see the new selection.
    m_selection = selection;
    Q_EMIT signalObjectSelectionChanged(selection);
}

void CManagerEditorTbla::OnToolChanged(CManagerEditorTool* tool)
{
    Q_EMIT signalDiagramToolChanged(tool);
}

void CManagerEditorTbla::OnZoomChanged(double zoom) { Q_EMIT signalDiagramZoomChange(zoom); }

void CManagerEditorTbla::OnViewportMoved() { Q_EMIT signalDiagramViewportMove(); }

void CManagerEditorTbla::OnRefresh() { Q_EMIT signalDiagramRefresh(); }

// A signal's return value comes from its connected slot, which works only when the slot runs
// before the emit returns; a queued slot cannot answer. With several slots connected, the last one
// run decides.
bool CManagerEditorTbla::HackNotification(TenmHackNotificationType type)
{
    return Q_EMIT signalHackNotification(type);
}

// The two signals bracket the menu, and the second is sent even when nothing was chosen and the id
// is 0.
uint32_t CManagerEditorTbla::ExecMenu(const CPosition& position, const CManagerEditorQtMenu& menu)
{
    Q_EMIT signalDiagramBeforeContextMenu();
    const uint32_t id = CManagerEditorQt::ExecMenu(position, menu);
    Q_EMIT signalDiagramAfterContextMenu();
    return id;
}

bool CManagerEditorTbla::ValidateForeignKeyFirstTable(ERD::CTable* table)
{
    return Q_EMIT signalValidateForeginKeyFirstTable(table);
}

bool CManagerEditorTbla::ValidateInheritanceParent(ERD::CTable* table)
{
    return Q_EMIT signalValidateInheritanceParent(table);
}

bool CManagerEditorTbla::ValidateInheritanceChild(ERD::CTable* parent, ERD::CTable* table)
{
    return Q_EMIT signalValidateInheritanceChild(parent, table);
}

bool CManagerEditorTbla::ValidateManyToManyTable(int32_t tableNo, ERD::CTable* table)
{
    return Q_EMIT signalValidateManyToManyTable(tableNo, table);
}

// Modules and regions both arrive as a CRegion; only the signal tells the receiver which one is
// being created.
bool CManagerEditorTbla::CreateNewEmptyModule(ERD::CRegion* region)
{
    return Q_EMIT signalCreateNewEmptyModule(region);
}

bool CManagerEditorTbla::CreateNewEmptyTable(ERD::CTable* table)
{
    return Q_EMIT signalCreateNewEmptyTable(table);
}

bool CManagerEditorTbla::CreateNewEmptyRegion(ERD::CRegion* region)
{
    return Q_EMIT signalCreateNewEmptyRegion(region);
}

bool CManagerEditorTbla::CreateNewEmptyForeignKey(ERD::CForeignKey* foreignKey)
{
    return Q_EMIT signalCreateNewEmptyForeginKey(foreignKey);
}

bool CManagerEditorTbla::CreateNewEmptyInheritance(ERD::CInheritance* inheritance)
{
    return Q_EMIT signalCreateNewEmptyInheritance(inheritance);
}

bool CManagerEditorTbla::CreateNewEmptyComment(ERD::CComment* comment)
{
    return Q_EMIT signalCreateNewEmptyComment(comment);
}

// Unlike the other creation questions, this one passes the two tables to be linked, not a newly
// made object.
bool CManagerEditorTbla::CreateNewManyToMany(ERD::CTable* table1, ERD::CTable* table2)
{
    return Q_EMIT signalCreateNewManyToMany(table1, table2);
}

} // namespace Diagram::Extension
