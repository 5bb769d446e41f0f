#include <Logic/diagramLogic/diagramserializercomment.h>

#include <Logic/diagramLogic/diagramcolors.h>
#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializerareaparent.h>
#include <Logic/diagramLogic/diagramserializerareas.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerfixmissingvalues.h>

#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/regiontags.h>

#include <Diagram/AreaArranger/areamanager.h>
#include <Diagram/Base/objectgetorcreatechild.h>
#include <Diagram/ERD/comment.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/Interfaces/objectcontextmenu.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel::Comment TComment;

// The stored colour, opaque; a missing one is the default, recorded for the column.
QColor ResolveCommentColor(std::uint32_t stored, const QColor& fallback,
                           const char* columnStaticType, int rowId,
                           CDiagramSerializerFixMissingValues& fixMissing)
{
    if (stored == kDiagramNoColor) {
        fixMissing.AddValue(columnStaticType, rowId,
                            ColorValueToText(static_cast<std::uint32_t>(fallback.rgba())));
        return fallback;
    }
    return QColor::fromRgb(static_cast<QRgb>(stored) | 0xff000000u);
}

} // namespace

CDiagramSerializerComment::CDiagramSerializerComment(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerComment::~CDiagramSerializerComment() = default;

const char* CDiagramSerializerComment::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TComment>();
}

void CDiagramSerializerComment::GetChildTypes(TTypeList&) {}

void CDiagramSerializerComment::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                                               bool bDirtyOnly)
{
    builder.Select<TComment::Id>(L"c", L"id");
    builder.Select<TComment::Uid>(L"c", L"uid");
    builder.Select<OrmModel::ProjectModel::Module::Uid>(L"m", L"uidParent1");
    builder.Select<OrmModel::ProjectModel::Region::Uid>(L"r", L"uidParent2");
    builder.Select<TComment::Caption>(L"c", L"caption");
    builder.Select<TComment::Description>(L"c", L"text");
    builder.Select<TComment::VisSizeX>(L"c", L"sizeX");
    builder.Select<TComment::VisSizeY>(L"c", L"sizeY");
    builder.Select<TComment::VisSizeX2>(L"c", L"sizeX2");
    builder.Select<TComment::VisSizeY2>(L"c", L"sizeY2");
    builder.Select<TComment::VisPositionX>(L"c", L"positionX");
    builder.Select<TComment::VisPositionY>(L"c", L"positionY");
    builder.Select<TComment::VisBkColor>(L"c", L"colorBg");
    builder.Select<TComment::VisTxtColor>(L"c", L"colorTxt");
    builder.Select<TComment::TmpDirtyFlag>(L"c", L"dirtyFlag");
    builder.From<TComment>(L"c");
    builder.Join<TComment::Associations::Module>(L"m", L"c");
    builder.Join<TComment::Associations::Region>(L"r", L"c");
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TComment::OwnerProjectId>(), L"c",
                            Quenta::CVariantValue(projectId), 0, 0);
    if (bDirtyOnly)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TComment::TmpDirtyFlag>(), L"c",
                                Quenta::CVariantValue(1), 0, 0);
}

void CDiagramSerializerComment::FillDiagram(Diagram::ERD::CModel& model,
                                            Quenta::Orm::XArrayResult& result,
                                            stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                                            CDiagramSerializerFixMissingValues& fixMissing)
{
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int parentUid = ReadDiagramAreaParentUid(result, row, L"uidParent1");
        const stDiagramBoxValues box = stDiagramBoxValues::Read(result, row);
        const std::uint32_t background =
            ReadDiagramColorCell(GetDiagramCell(result, row, L"colorBg"));
        const std::uint32_t textColor =
            ReadDiagramColorCell(GetDiagramCell(result, row, L"colorTxt"));
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const int id = ReadDiagramIntCell(GetDiagramCell(result, row, L"id"));
        const bool dirty = ReadDiagramBoolCell(GetDiagramCell(result, row, L"dirtyFlag"));
        const String::CSmartString<wchar_t> caption = GetDiagramCell(result, row, L"caption");
        const String::CSmartString<wchar_t> text = GetDiagramCell(result, row, L"text");
        if (uid == 0 || uid == kDiagramNoValue) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Invalid UID object value. UID can't be NULL or 0"));
        }
        // A clean row is passed over only when its comment is already drawn.
        if (!dirty && dynamic_cast<Diagram::ERD::CComment*>(model.FindObjectById(uid)) != nullptr)
            continue;
        auto* parent = dynamic_cast<Diagram::ERD::CRegion*>(model.FindObjectById(parentUid));
        if (parent == nullptr) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Error while getting parent region with uid [%d]", parentUid));
        }
        bool created = false;
        Diagram::ERD::CComment* comment =
            parent->GetOrCreateChild<Diagram::ERD::CComment>(uid, created);
        if (comment == nullptr) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Error while creating comment with uid [%d]", uid));
        }
        initter.CheckOrAddObjtoInit(comment);
        comment->SetTypeCode(Diagram::ERD::ErdType::Comment);
        comment->SetId(uid);
        comment->SetExternalId(id);
        comment->Diagram::CObject::SetName(GetObjectKey(id));
        comment->SetTitle(caption.ToQString());
        comment->SetText(text.ToQString());
        QColor defaultBackground;
        QColor defaultText;
        comment->SetBackgroundColor(
            ResolveCommentColor(background, MakeDefaultCommentBackgroundColor(defaultBackground),
                                Quenta::Orm::StaticTypeOf<TComment::VisBkColor>(), id, fixMissing));
        comment->SetTextColor(ResolveCommentColor(
            textColor, MakeDefaultTextColor(defaultText),
            Quenta::Orm::StaticTypeOf<TComment::VisTxtColor>(), id, fixMissing));
        box.ApplyTo(*comment);
        comment->Update();
        if (created)
            AddContextMenuItems(comment);
        if (!box.IsComplete())
            bRearrange = true;
    }
}

void CDiagramSerializerComment::FillAutoArranger(Diagram::ERD::CModel& model,
                                                 Quenta::Orm::XArrayResult& result,
                                                 Area::CAreaManager& areas)
{
    static const QRectEx kNoMargins(0, 0, 0, 0);
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int parentUid = ReadDiagramAreaParentUid(result, row, L"uidParent1");
        stDiagramBoxValues box = stDiagramBoxValues::Read(result, row);
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        auto* comment = dynamic_cast<Diagram::ERD::CComment*>(model.FindObjectById(uid));
        // A row that never got a comment has nothing to place.
        if (comment == nullptr)
            continue;
        const int m = static_cast<int>(comment->GetGrowMargin());
        const QRectEx outer(m, m, m, m);
        if (!box.HasExtents()) {
            comment->UpdateSize();
            box.TakeExtents(*comment);
        }
        if (box.HasPosition()) {
            areas.AddArea(uid, parentUid,
                          QRectEx(box.positionX - box.sizeX, box.positionY - box.sizeY,
                                  box.positionX + box.sizeX2, box.positionY + box.sizeY2),
                          outer, QPointEx(-box.sizeX, -box.sizeY), kNoMargins);
        } else {
            // The arranger places it: its size is always the one its text needs.
            if (box.HasExtents())
                comment->UpdateSize();
            const Diagram::CSizeQuarto& size = comment->GetSize();
            areas.AddAreaWithAnchor(
                uid, parentUid, DiagramValueToInt(size.GetHorizontal()),
                DiagramValueToInt(size.GetVertical()), outer,
                QPointEx(-DiagramValueToInt(size.GetLeft()), -DiagramValueToInt(size.GetTop())),
                kNoMargins);
        }
    }
}

void CDiagramSerializerComment::SaveDiagramObject(Diagram::CObject* object,
                                                  TOrmObjectHolder& ormObject)
{
    auto* comment = object != nullptr ? object->GetInterface<Diagram::ERD::CComment>() : nullptr;
    if (comment == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Diagram serialization - Invalid diagram object cast."));
    }
    OrmModel::TSingle<OrmModel::CComment> model;
    model.Attach(ormObject.Get());
    if (model.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Diagram serialization - Invalid orm object cast."));
    }
    stDiagramBoxValues::From(*comment).WriteTo(*model);
    model->GetOwnerEntityManagerRef().Attach(model.Get());
}

void CDiagramSerializerComment::ChangeDiagramObjectParent(TOrmObjectHolder& ormObject,
                                                          TOrmObjectHolder& newParent,
                                                          const char* newParentType)
{
    MoveDiagramObjectToArea<OrmModel::CComment>(ormObject, newParent, newParentType);
}

void CDiagramSerializerComment::AddContextMenuItems(Diagram::CObject* comment)
{
    Diagram::IObjectContextMenu* menu = MenuOf(comment);
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("CommentEdit"), QString(), 0, 0);
    if (!bReadOnly)
        menu->AddNewItem(2, 33, QStringLiteral("CommentRemove"), QString(), 0, 0);
    CDiagramSerializerObjectBase::AddContextMenuItems(comment);
}

} // namespace Logic
