// The serializer of comments: note boxes in their region or, without one, in their module.
#pragma once

#include <Logic/diagramLogic/diagramserializerobjectbase.h>

namespace Logic
{

class CDiagramSerializerComment : public CDiagramSerializerObjectBase
{
public:
    explicit CDiagramSerializerComment(bool bReadOnly);
    ~CDiagramSerializerComment() override;

    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override;
    void FillDiagram(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                     stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                     CDiagramSerializerFixMissingValues& fixMissing) override;
    // A comment without stored extents is fitted to its text first.
    void FillAutoArranger(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                          Area::CAreaManager& areas) override;
    void GetChildTypes(TTypeList& types) override;
    void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) override;
    // Moves the comment into the module or the region held by newParent.
    void ChangeDiagramObjectParent(TOrmObjectHolder& ormObject, TOrmObjectHolder& newParent,
                                   const char* newParentType) override;
    const char* GetOrmTypeName() override;

    // "CommentEdit", "CommentRemove" unless read-only, then the common items.
    void AddContextMenuItems(Diagram::CObject* comment);
};

} // namespace Logic
