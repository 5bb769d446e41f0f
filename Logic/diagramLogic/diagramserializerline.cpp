/*
 * Runs the load loop shared by the kinds of lines between two tables and leaves to virtual hooks
 * what differs between them. FillDiagram asks for the end columns once, then for each row checks
 * the uid, finds both tables, has the kind create the line and sets the common values. The tables
 * have to be in the model before their lines are loaded, since a missing one ends the load with an
 * exception.
 */
#include <Logic/diagramLogic/diagramserializerline.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerlines.h>

#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/model.h>
#include <Diagram/Interfaces/objectcontextmenu.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

CDiagramSerializerLine::CDiagramSerializerLine(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerLine::~CDiagramSerializerLine() = default;

void CDiagramSerializerLine::GetChildTypes(TTypeList&) {}

void CDiagramSerializerLine::FillAutoArranger(Diagram::ERD::CModel&, Quenta::Orm::XArrayResult&,
                                              Area::CAreaManager&)
{
}

void CDiagramSerializerLine::FillDiagram(Diagram::ERD::CModel& model,
                                         Quenta::Orm::XArrayResult& result,
                                         stDiagramLoaderGroupInitter& initter, bool&,
                                         CDiagramSerializerFixMissingValues&)
{
    const stLineEnds ends = GetLineEnds();
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int id = ReadDiagramIntCell(GetDiagramCell(result, row, L"id"));
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const int firstUid = ReadDiagramIntCell(GetDiagramCell(result, row, ends.first));
        const int secondUid = ReadDiagramIntCell(GetDiagramCell(result, row, ends.second));
        const String::CSmartString<wchar_t> caption = GetDiagramCell(result, row, L"caption");
        const bool splitted = ReadDiagramBoolCell(GetDiagramCell(result, row, L"splitted"));
        const stDiagramLinePositions positions = stDiagramLinePositions::Read(result, row);
        const bool dirty = ReadDiagramBoolCell(GetDiagramCell(result, row, L"dirtyFlag"));
        // Checked before the skip and the table lookups, as 0 or the missing-value marker
        // identifies no line.
        if (uid == 0 || uid == kDiagramNoValue) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Invalid UID object value. UID can't be NULL or 0"));
        }
        // A clean row is passed over only when its line is already drawn.
        if (!dirty && IsDrawnLine(model, uid))
            continue;
        Diagram::ERD::CTable* first = FindDiagramLineEnd(model, firstUid);
        Diagram::ERD::CTable* second = FindDiagramLineEnd(model, secondUid);
        bool created = false;
        // The kind reports through created whether the line is new. That decides about the menu
        // items at the end of the row, while the setters run either way.
        Diagram::ERD::CErdRelation* line = CreateLine(model, uid, first, second, created);
        if (line == nullptr) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Can't create child %s with uid [%d]", GetLineKindName(), uid));
        }
        initter.CheckOrAddObjtoInit(line);
        const bool hasCaption = !caption.IsNullOrEmpty();
        // An empty caption is not written: the line keeps the text it had and is only told not to
        // show it. A row with a caption sets the text and shows it.
        if (hasCaption)
            line->SetCaption(caption.ToQString());
        line->SetExternalId(id);
        line->Diagram::CObject::SetName(GetObjectKey(id));
        line->SetSplitted(splitted);
        line->SetCaptionShown(hasCaption);
        positions.ApplyTo(*line);
        ApplyLineRow(*line, result, row);
        line->Update();
        if (created)
            AddLineContextMenuItems(line);
    }
}

// Does nothing by default, so a kind without columns of its own need not override it.
void CDiagramSerializerLine::ApplyLineRow(Diagram::ERD::CErdRelation&,
                                          const Quenta::Orm::XArrayResult&, unsigned int)
{
}

void CDiagramSerializerLine::AddLineMenuItems(Diagram::CObject* line, const QString& editItem,
                                              const QString& removeItem)
{
    Diagram::IObjectContextMenu* menu = MenuOf(line);
    // Without a menu nothing is added, not even the common items of the base.
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, editItem, QString(), 0, 0);
    if (!bReadOnly)
        menu->AddNewItem(2, 33, removeItem, QString(), 0, 0);
    CDiagramSerializerObjectBase::AddContextMenuItems(line);
}

} // namespace Logic
