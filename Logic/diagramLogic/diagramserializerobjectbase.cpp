/*
 * Supplies what the diagram serializers have in common: the text keys of diagram objects, the
 * reset of the dirty flags of a project's rows, and the common context-menu items. The differences
 * between types enter through the virtual GetOrmTypeName, from which the key, the table name and
 * the owner column are derived. ClearDirtyFlags puts the last two into one update statement and
 * runs it on the manager's connection instead of going through model objects.
 */
#include <Logic/diagramLogic/diagramserializerobjectbase.h>

#include <OrmModel/Behaviors/roottypeshelper.h>
#include <OrmModel/schema/projecttags.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/object.h>
#include <Diagram/Interfaces/objectcontextmenu.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>
#include <qnOrm/utility/imodelstaticmap.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <algorithm>
#include <climits>

namespace Logic
{

CDiagramSerializerObjectBase::CDiagramSerializerObjectBase(bool bReadOnly) : bReadOnly(bReadOnly) {}

CDiagramSerializerObjectBase::~CDiagramSerializerObjectBase() = default;

void CDiagramSerializerObjectBase::ChangeDiagramObjectParent(TOrmObjectHolder&, TOrmObjectHolder&,
                                                             const char*)
{
}

QString CDiagramSerializerObjectBase::GetObjectKey(int id)
{
    return MakeObjectKey(GetOrmTypeName(), id);
}

QString CDiagramSerializerObjectBase::MakeObjectKey(const char* ormTypeName, int id)
{
    // The key carries the name of the root type, not of the given type, so two types with the same
    // root and the same id give the same key.
    const String::CSmartString<wchar_t> root =
        CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(ormTypeName);
    return String::ToQString(root) + QStringLiteral("|") + QString::number(id);
}

QString CDiagramSerializerObjectBase::MakeObjectKeyFromRootType(
    const String::CSmartString<wchar_t>& rootTypeName, int id)
{
    // The name is turned into a type only for MakeObjectKey to turn it back, which keeps the key
    // format in one place.
    return MakeObjectKey(CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(rootTypeName),
                         id);
}

String::CSmartString<wchar_t>
CDiagramSerializerObjectBase::GetTableName(Quenta::Orm::IOrmEntityManager& manager)
{
    return manager.GetModelStaticMap()
        ->GetModelElementByType<Quenta::Orm::ModelMap::CEntityMap>(GetOrmTypeName())
        .GetName();
}

String::CSmartString<wchar_t> CDiagramSerializerObjectBase::GetOwnerColumnName()
{
    // This compares addresses, not text, so GetOrmTypeName has to return the pointer that
    // StaticTypeOf gives.
    if (GetOrmTypeName() == Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Project>())
        return String::CSmartString<wchar_t>(L"id");
    return String::CSmartString<wchar_t>(L"ownerProject_id");
}

void CDiagramSerializerObjectBase::ClearDirtyFlags(Quenta::Orm::IOrmEntityManager& manager,
                                                   long projectId)
{
    const String::CSmartString<wchar_t> table = GetTableName(manager);
    const String::CSmartString<wchar_t> column = GetOwnerColumnName();
    String::CSmartString<wchar_t> sql;
    // Table and column names cannot be bound as values, so they are formatted into the text, while
    // the id is passed as a variable for the placeholder.
    sql.Format(L"update [%ts] set tmpDirtyFlag = 0 where [%ts] = [[?]]", table.c_str(),
               column.c_str());
    // Ids are 32-bit in the model; a wider one can match no row.
    const int id = static_cast<int>(std::clamp<long>(projectId, INT_MIN, INT_MAX));
    Quenta::Orm::TVariableList values;
    values.AddNew(Quenta::CVariantValue(id));
    manager.GetConnection()->ExecuteNonQuery(sql.c_str(), values);
}

Diagram::IObjectContextMenu* CDiagramSerializerObjectBase::MenuOf(Diagram::CObject* object)
{
    if (object == nullptr)
        return nullptr;
    // Asked before the interface, which the object makes when it is first asked for.
    const Diagram::CDiagram* diagram = object->GetDiagram();
    // An object that belongs to no diagram yet passes this test and can still get its menu.
    if (diagram != nullptr && !diagram->HasContextMenus())
        return nullptr;
    return object->GetInterface<Diagram::IObjectContextMenu>();
}

void CDiagramSerializerObjectBase::AddContextMenuItems(Diagram::CObject* object)
{
    Diagram::IObjectContextMenu* menu = MenuOf(object);
    if (menu == nullptr)
        return;
    menu->AddNewItem(1, 33, QStringLiteral("LocateObject"), QString(), 0, 0);
    menu->AddNewItem(2, 34, QString(), QStringLiteral("MultipleRemove"), 0, 0);
}

} // namespace Logic
