#include <Diagram/ERD/model.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/comment.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/inheritance.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Objects/objectrectangle.h>

namespace Diagram::ERD
{

CModel::CModel() : IObjectSize(this)
{
    SetTypeCode(ErdType::Project);
    SetDrawEnabled(true);
    SetHandleSize(5.0);
}

CModel::~CModel() = default;

CRectangle CModel::Draw(CManagerDraw& manager)
{
    const CRectangle r = GetAbsoluteRectangle();
    manager.SetLineStyleHelper(CManagerDraw::LineSolid, 1.0);
    manager.SetColorHelper(CManagerDraw::ColorLine, m_border ? ErdStyles::ErdPalette::Border
                                                             : ErdStyles::ErdPalette::Background);
    manager.SetColorHelper(CManagerDraw::ColorFill, ErdStyles::ErdPalette::Background);
    manager.DrawRectangle(r);
    return r;
}

bool CModel::AdoptChild(CObject* object)
{
    // Only modules lie directly on the model: tables, comments and regions go into them.
    if (dynamic_cast<CTable*>(object) || dynamic_cast<CComment*>(object))
        return false;
    if (auto* region = dynamic_cast<CRegion*>(object); region && !region->IsModule())
        return false;
    return IObjectChildrenBase::AdoptChild(object);
}

template <class T>
T* CModel::CreateRelation(int32_t id, CTable* source, CTable* target, bool& changed)
{
    CObject* existing = FindObjectById(id);
    T* line = dynamic_cast<T*>(existing);
    if (!line || line->GetSourceTable() != source || line->GetTargetTable() != target) {
        if (line)
            line->RemoveHierarchy();
        line = new T(id, source, target);
        IObjectChildrenBase::AddChild(line);
    }
    changed = line->TakeChangedFlag();
    return line;
}

CForeignKey* CModel::CreateForeignKey(int32_t id, CTable* source, CTable* target, bool& changed)
{
    return CreateRelation<CForeignKey>(id, source, target, changed);
}

CInheritance* CModel::CreateInheritance(int32_t id, CTable* parent, CTable* child, bool& changed)
{
    return CreateRelation<CInheritance>(id, parent, child, changed);
}

QString CModel::PositionReport(CObjectRectangle& object)
{
    const CPosition own = object.GetPosition();
    const CPosition offset = object.GetOffset();
    const CPosition current = object.GetAbsolutePosition();
    const CSizeQuarto& size = object.GetSize();
    return QString::asprintf(
        "POS: [%.2f,%.2f] OFFS: [%.2f,%.2f], CURRPOS: [%.2f,%.2f], SIZE: [%.2f,%.2f,%.2f,%.2f]",
        own.GetX(), own.GetY(), offset.GetX(), offset.GetY(), current.GetX(), current.GetY(),
        size.GetLeft(), size.GetTop(), size.GetRight(), size.GetBottom());
}

int CModel::ShowPositionReport(CObjectRectangle& object)
{
    CManagerEditor* editor = object.GetEditor();
    if (!editor)
        return 0;
    // Information icon, one Ok button.
    return editor->MessageBox(QStringLiteral("Position"), PositionReport(object), 0x2 | 0x8);
}

} // namespace Diagram::ERD
