#pragma once

#include <Diagram/ERD/toolactionnotification.h>
#include <Diagram/Editor/managereditorgridsimple.h>
#include <Diagram/Editor/managereditornotify.h>
#include <Diagram/Extension/managereditorqt.h>
#include <Diagram/Geometry/size.h>

#include <cstdint>
#include <map>

namespace Diagram
{
class CManagerEditorTool;
}

namespace Diagram::ERD
{
class CComment;
class CForeignKey;
class CInheritance;
class CModel;
class CRegion;
class CTable;
} // namespace Diagram::ERD

namespace Diagram::Extension
{

// The editor of an ER diagram: owns the attached model and a simple grid, registers the ER
// creation tools and the region move optimisation, and turns the editor's hooks and the tools'
// questions into Qt signals. Signals that answer go to their receiver directly and answer false
// when nothing is connected, which makes the tools refuse the action.
class CManagerEditorTbla : public CManagerEditorQt, public ERD::IToolActionNotification
{
    Q_OBJECT
public:
    // The grid as the application shows and stores it.
    struct stGridSettings {
        CSize mainSize;
        CSize secondSize;
        int32_t value = 0;
        // GridShownAndSnapping, GridSnapping or GridOff.
        int32_t mode = 0;
    };
    enum : int32_t { GridOff = 0, GridSnapping = 1, GridShownAndSnapping = 2 };
    // SetZoomPercent's fitting values.
    enum : int32_t { ZoomFitAll = -1, ZoomFitWidth = -2 };
    static constexpr int32_t kToolCount = 10;

    explicit CManagerEditorTbla(bool arrowFlag);
    ~CManagerEditorTbla() override;

    // Takes the model, deleting the one attached before.
    void SetModel(ERD::CModel* model, bool update);
    void CreateNewModel(bool update);
    ERD::CModel* GetModel() const { return m_model; }
    // Hands the model to the caller, who destroys it; the editor and the model forget each other.
    ERD::CModel* ReleaseModel();

    void SetZoomPercent(int32_t percent);
    void SetActiveToolIndex(int32_t index);
    int32_t GetActiveToolIndex() const { return m_activeToolIndex; }
    // The index of the tool's exact class, -1 for any other.
    static int32_t GetToolIndex(const CManagerEditorTool* tool);

    stGridSettings GetGridSettings() const;
    void SetGridSettings(const stGridSettings& settings);
    CManagerEditorGridSimple& GetSimpleGrid() { return m_grid; }

    bool HasMultipleSelection() const { return m_selection.size() > 1; }
    const TsetDiagramObjects& GetSelectionCopy() const { return m_selection; }

    // The editor's hooks.
    void OnObjectParentChanged(CObject* object) override;
    void OnObjectPositionChanged(CObject* object) override;
    void OnObjectSizeChanged(CObject* object) override;
    void OnBeginObjectsChange(int kind) override;
    void OnEndObjectsChange(int kind) override;
    void OnObjectHover(CObject* object) override;
    void OnSelectionChanged(const TsetDiagramObjects& selection) override;
    void OnToolChanged(CManagerEditorTool* tool) override;
    void OnZoomChanged(double zoom) override;
    void OnViewportMoved() override;
    void OnRefresh() override;

    bool HackNotification(TenmHackNotificationType type) override;
    uint32_t ExecMenu(const CPosition& position, const CManagerEditorQtMenu& menu) override;

    // The tools' questions.
    bool ValidateForeignKeyFirstTable(ERD::CTable* table) override;
    bool ValidateInheritanceParent(ERD::CTable* table) override;
    bool ValidateInheritanceChild(ERD::CTable* parent, ERD::CTable* table) override;
    bool ValidateManyToManyTable(int32_t tableNo, ERD::CTable* table) override;
    bool CreateNewEmptyModule(ERD::CRegion* region) override;
    bool CreateNewEmptyTable(ERD::CTable* table) override;
    bool CreateNewEmptyRegion(ERD::CRegion* region) override;
    bool CreateNewEmptyForeignKey(ERD::CForeignKey* foreignKey) override;
    bool CreateNewEmptyInheritance(ERD::CInheritance* inheritance) override;
    bool CreateNewEmptyComment(ERD::CComment* comment) override;
    bool CreateNewManyToMany(ERD::CTable* table1, ERD::CTable* table2) override;

Q_SIGNALS:
    void signalObjectSizeChanged(Diagram::TsetDiagramObjects setObjects);
    void signalObjectPositionChanged(Diagram::TsetDiagramObjects setObjects);
    void signalObjectParentChanged(Diagram::CObject* pObject);
    void signalObjectHover(Diagram::CObject* pObject);
    void signalObjectSelectionChanged(Diagram::TsetDiagramObjects setObjects);
    void signalDiagramToolChanged(Diagram::CManagerEditorTool* pTool);
    void signalDiagramViewportMove();
    void signalDiagramZoomChange(double dbZoom);
    void signalDiagramRefresh();
    void signalDiagramBeforeContextMenu();
    void signalDiagramAfterContextMenu();
    bool signalValidateForeginKeyFirstTable(Diagram::ERD::CTable* pTable);
    bool signalValidateInheritanceParent(Diagram::ERD::CTable* pTable);
    bool signalValidateInheritanceChild(Diagram::ERD::CTable* pTableParent,
                                        Diagram::ERD::CTable* pTable);
    bool signalValidateManyToManyTable(qint32 lTableNo, Diagram::ERD::CTable* pTable);
    bool signalCreateNewEmptyTable(Diagram::ERD::CTable* pTableObject);
    bool signalCreateNewEmptyRegion(Diagram::ERD::CRegion* pRegionObject);
    bool signalCreateNewEmptyModule(Diagram::ERD::CRegion* pRegionObject);
    bool signalCreateNewEmptyForeginKey(Diagram::ERD::CForeignKey* pForeignKeyObject);
    bool signalCreateNewEmptyInheritance(Diagram::ERD::CInheritance* pInheritanceObject);
    bool signalCreateNewManyToMany(Diagram::ERD::CTable* pTable1, Diagram::ERD::CTable* pTable2);
    bool signalCreateNewEmptyComment(Diagram::ERD::CComment* pCommentObject);
    bool signalHackNotification(Diagram::TenmHackNotificationType enmNotificationType);

private:
    void CollectChanged(CObject* object);
    void DeleteModel();

    CManagerEditorGridSimple m_grid;
    ERD::CModel* m_model = nullptr;
    int32_t m_activeToolIndex = 0;
    TsetDiagramObjects m_selection;
    int m_changeKind = 0;
    std::map<int, TsetDiagramObjects> m_pendingChanges;
};

} // namespace Diagram::Extension
