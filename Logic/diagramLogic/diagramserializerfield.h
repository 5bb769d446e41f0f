// The serializer of fields: one column line a field in its entity's table, with the icon that
// tells keys and nullable columns apart.
#pragma once

#include <Logic/diagramLogic/diagramserializerobjectbase.h>

namespace Logic
{

class CDiagramSerializerField : public CDiagramSerializerObjectBase
{
public:
    explicit CDiagramSerializerField(bool bReadOnly);
    ~CDiagramSerializerField() override;

    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override;
    void FillDiagram(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                     stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                     CDiagramSerializerFixMissingValues& fixMissing) override;
    // Lines are laid out by their table and write nothing back.
    void FillAutoArranger(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                          Area::CAreaManager& areas) override;
    void GetChildTypes(TTypeList& types) override;
    void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) override;
    const char* GetOrmTypeName() override;

    // "FieldEdit"; unless read-only "FieldRemove" and "FieldCopyName"; then the common items.
    void AddContextMenuItems(Diagram::CObject* line);

    // The icon of a field: primary key before foreign key before plain, each not-null when the
    // field is required, else nullable.
    static const wchar_t* ChooseIconName(bool bPrimaryKey, bool bForeignKey, bool bRequired);
};

} // namespace Logic
