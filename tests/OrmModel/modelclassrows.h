// One row for each model class of the project model, in the model map's order, so that a
// table-driven test sees each class on its own.
#pragma once

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/tblaConfiguration/ormframework.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/mvcwithorm.h>
#include <OrmModel/tblaConfiguration/newprojectimporter.h>
#include <OrmModel/projectConfiguration/containertype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/datatype.h>
#include <OrmModel/projectConfiguration/scriptfile.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectConfiguration/externalimporter.h>
#include <OrmModel/projectConfiguration/template.h>
#include <OrmModel/projectConfiguration/dynamicword.h>
#include <OrmModel/projectConfiguration/customsetting.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/deletedobject.h>
#include <OrmModel/projectModel/undoredoaction.h>
#include <OrmModel/projectModel/undoredostate.h>
#include <OrmModel/schema/attributetags.h>
#include <OrmModel/schema/attributetypetags.h>
#include <OrmModel/schema/ormframeworktags.h>
#include <OrmModel/schema/mvcframeworktags.h>
#include <OrmModel/schema/mvcwithormtags.h>
#include <OrmModel/schema/newprojectimportertags.h>
#include <OrmModel/schema/containertypetags.h>
#include <OrmModel/schema/projectcfgtags.h>
#include <OrmModel/schema/datatypetags.h>
#include <OrmModel/schema/scriptfiletags.h>
#include <OrmModel/schema/importexportformattags.h>
#include <OrmModel/schema/inheritancetypetags.h>
#include <OrmModel/schema/externalimportertags.h>
#include <OrmModel/schema/templatetags.h>
#include <OrmModel/schema/dynamicwordtags.h>
#include <OrmModel/schema/customsettingtags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/associationfieldtags.h>
#include <OrmModel/schema/indextags.h>
#include <OrmModel/schema/indexfieldtags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>
#include <OrmModel/schema/manytomanyassociationfieldtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/regiontags.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/deletedobjecttags.h>
#include <OrmModel/schema/undoredoactiontags.h>
#include <OrmModel/schema/undoredostatetags.h>

#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/utility/statictypeof.h>

#include <string>
#include <vector>

namespace OrmModelTest
{

struct stModelClassRow {
    std::string entity;
    // The entity tag's type name, as the map and every object know it.
    const char* (*tag)();
    Quenta::Orm::IOrmObject* (*create)();
    Quenta::Orm::IOrmObject* (*copy)(Quenta::Orm::IOrmObject&);
    bool (*isClass)(Quenta::Orm::IOrmObject*);
    bool (*hasHolder)(Quenta::Orm::IOrmObject&);
    // The typed getter of the first key column: the first accessor a test calls.
    int (*readKey)(Quenta::Orm::IOrmObject&);
    const char* className;
};

#define ROW(Module, Name, KeyGetter)                                                              \
    stModelClassRow                                                                               \
    {                                                                                             \
        #Name, &Quenta::Orm::StaticTypeOf<OrmModel::Module::Name>,                                \
            []() -> Quenta::Orm::IOrmObject* { return new OrmModel::C##Name(); },                 \
            [](Quenta::Orm::IOrmObject& source) -> Quenta::Orm::IOrmObject* {                     \
                return new OrmModel::C##Name(dynamic_cast<OrmModel::C##Name&>(source));           \
            },                                                                                    \
            [](Quenta::Orm::IOrmObject* pObject) {                                                \
                return dynamic_cast<OrmModel::C##Name*>(pObject) != nullptr;                      \
            },                                                                                    \
            [](Quenta::Orm::IOrmObject& object) {                                                 \
                return dynamic_cast<OrmModel::C##Name&>(object).HasObjectHolder();                \
            },                                                                                    \
            [](Quenta::Orm::IOrmObject& object) {                                                 \
                return dynamic_cast<OrmModel::C##Name&>(object).KeyGetter();                      \
            },                                                                                    \
            "OrmModel::C" #Name                                                                   \
    }

inline const std::vector<stModelClassRow>& ModelClassRows()
{
    static const std::vector<stModelClassRow> rows{
    ROW(OrmAttribute, Attribute, GetId),
    ROW(OrmAttribute, AttributeType, GetId),
    ROW(TblaConfiguration, OrmFramework, GetId),
    ROW(TblaConfiguration, MvcFramework, GetId),
    ROW(TblaConfiguration, MvcWithOrm, GetMvcFrameworkId),
    ROW(TblaConfiguration, NewProjectImporter, GetId),
    ROW(ProjectConfiguration, ContainerType, GetId),
    ROW(ProjectConfiguration, ProjectCfg, GetId),
    ROW(ProjectConfiguration, DataType, GetId),
    ROW(ProjectConfiguration, ScriptFile, GetId),
    ROW(ProjectConfiguration, ImportExportFormat, GetId),
    ROW(ProjectConfiguration, InheritanceType, GetId),
    ROW(ProjectConfiguration, ExternalImporter, GetId),
    ROW(ProjectConfiguration, Template, GetId),
    ROW(ProjectConfiguration, DynamicWord, GetId),
    ROW(ProjectConfiguration, CustomSetting, GetId),
    ROW(ProjectModel, Project, GetId),
    ROW(ProjectModel, Module, GetId),
    ROW(ProjectModel, Entity, GetId),
    ROW(ProjectModel, Field, GetId),
    ROW(ProjectModel, Association, GetId),
    ROW(ProjectModel, AssociationField, GetId),
    ROW(ProjectModel, Index, GetId),
    ROW(ProjectModel, IndexField, GetId),
    ROW(ProjectModel, ManyToManyAssociation, GetId),
    ROW(ProjectModel, ManyToManyAssociationField, GetId),
    ROW(ProjectModel, InheritanceParent, GetId),
    ROW(ProjectModel, InheritanceChild, GetId),
    ROW(ProjectModel, ManyToManyAssociationEntity, GetId),
    ROW(ProjectModel, Region, GetId),
    ROW(ProjectModel, Comment, GetId),
    ROW(ProjectModel, DeletedObject, GetId),
    ROW(ProjectModel, UndoRedoAction, GetId),
    ROW(ProjectModel, UndoRedoState, GetProjectId),
    };
    return rows;
}

#undef ROW

} // namespace OrmModelTest
