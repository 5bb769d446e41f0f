// The base of the diagram serializers: one per model type, turning that type's rows into ER
// diagram objects and writing their visual values back into the model objects.
#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/queryBuilder/xarrayresult.h>

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QString>

#include <list>

namespace Area
{
class CAreaManager;
} // namespace Area

namespace Diagram
{
class CObject;
class IObjectContextMenu;
namespace ERD
{
class CModel;
} // namespace ERD
} // namespace Diagram

namespace Quenta
{
namespace Orm
{
class CQueryBuilder;
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace Logic
{

class CDiagramSerializerFixMissingValues;
struct stDiagramLoaderGroupInitter;

class CDiagramSerializerObjectBase
{
public:
    typedef Quenta::Orm::COrmObjectSingleContainer TOrmObjectHolder;
    typedef std::list<const char*> TTypeList;

    explicit CDiagramSerializerObjectBase(bool bReadOnly);
    virtual ~CDiagramSerializerObjectBase();
    CDiagramSerializerObjectBase(const CDiagramSerializerObjectBase&) = delete;
    CDiagramSerializerObjectBase& operator=(const CDiagramSerializerObjectBase&) = delete;

    // The select of this type's rows of one project; with bDirtyOnly only the changed rows.
    virtual void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                                bool bDirtyOnly) = 0;
    // Creates or updates one diagram object a row; sets bRearrange, never clears it.
    virtual void FillDiagram(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                             stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                             CDiagramSerializerFixMissingValues& fixMissing) = 0;
    virtual void FillAutoArranger(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                                  Area::CAreaManager& areas) = 0;
    // Appends the types loaded below this one, in load order.
    virtual void GetChildTypes(TTypeList& types) = 0;
    // Writes the object's visual values into the model object and queues it for the next flush.
    virtual void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) = 0;
    // Relinks the model object to a new parent after its diagram object moved; the base does
    // nothing.
    virtual void ChangeDiagramObjectParent(TOrmObjectHolder& ormObject, TOrmObjectHolder& newParent,
                                           const char* newParentType);
    virtual const char* GetOrmTypeName() = 0;
    // The root type name, "|" and the id: ENTITY|15.
    virtual QString GetObjectKey(int id);

    static QString MakeObjectKey(const char* ormTypeName, int id);
    static QString MakeObjectKeyFromRootType(const String::CSmartString<wchar_t>& rootTypeName,
                                             int id);

    // Clears tmpDirtyFlag of the project's rows of this type.
    void ClearDirtyFlags(Quenta::Orm::IOrmEntityManager& manager, long projectId);
    // "LocateObject" and "MultipleRemove", added after a serializer's own items.
    void AddContextMenuItems(Diagram::CObject* object);
    // The object's context menu; null for no object, one without a menu, or one in a diagram
    // that shows no menus.
    static Diagram::IObjectContextMenu* MenuOf(Diagram::CObject* object);
    // The same items under the name the serializers' own fillers call them by.
    void AddCommonContextMenuItems(Diagram::CObject* object)
    {
        CDiagramSerializerObjectBase::AddContextMenuItems(object);
    }
    String::CSmartString<wchar_t> GetTableName(Quenta::Orm::IOrmEntityManager& manager);
    // "id" for the project, "ownerProject_id" for every other type.
    String::CSmartString<wchar_t> GetOwnerColumnName();

    bool IsReadOnly() const { return bReadOnly; }

protected:
    // Leaves the menu-item texts that change the model out of the menus.
    bool bReadOnly;
};

} // namespace Logic
