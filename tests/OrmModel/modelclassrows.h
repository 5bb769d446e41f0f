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

// Hides the class behind plain function pointers that take or return the common interface, so one
// loop can create, copy, test and read objects of every model class without naming their types. A
// function that is given an object expects one of the row's own class, except isClass, which is
// there to ask that question.
struct stModelClassRow {
    // The bare class name, without namespace or the C prefix. Tests build other names from it, for
    // example "OrmModel::C" + "Field" + "Repository", so it must match the spelling used in the
    // C++ class names.
    std::string entity;
    // The entity tag's type name, as the map and every object know it.
    const char* (*tag)();
    // Makes a default-constructed object on the heap at each call. The row keeps no pointer to it,
    // so its release is up to the caller.
    Quenta::Orm::IOrmObject* (*create)();
    // Makes a new heap object through the copy constructor of the concrete class, so no derived
    // part is sliced off. A source of another class ends in std::bad_cast.
    Quenta::Orm::IOrmObject* (*copy)(Quenta::Orm::IOrmObject&);
    // True for an object of the row's class or of a class derived from it, and false for a null
    // pointer as well as for an unrelated class.
    bool (*isClass)(Quenta::Orm::IOrmObject*);
    // Calls HasObjectHolder on the concrete class, and throws std::bad_cast if the object belongs
    // to another row.
    bool (*hasHolder)(Quenta::Orm::IOrmObject&);
    // The typed getter of the first key column: the first accessor a test calls.
    int (*readKey)(Quenta::Orm::IOrmObject&);
    // The namespace-qualified class name, such as "OrmModel::CField". The rows pass string
    // literals, so the pointer stays valid for the whole program; a pointer into a temporary
    // string would not.
    const char* className;
};

// Builds the row for one class. None of the template arguments can be deduced from the two
// strings, so each call spells them out. The compiler does not check that Class, Tag and the
// strings belong together: a row that pairs CField with the Entity tag would compile and fail only
// in the tests. KeyGetter is a pointer to a member function, fixed at compile time, which lets the
// lambdas stay free of captures.
template <class Class, class Tag, auto KeyGetter>
stModelClassRow Row(const char* entity, const char* className)
{
    // Default initialisation leaves the pointer members indeterminate, so a member added to the
    // struct must also be assigned below before the row is returned.
    stModelClassRow row;
    row.entity = entity;
    // Stores the address of the function and not its result, so the type name is obtained whenever
    // a test calls row.tag().
    row.tag = &Quenta::Orm::StaticTypeOf<Tag>;
    // The explicit return type is required. Without it the lambda would return Class*, and a
    // lambda with that signature does not convert to a function pointer returning IOrmObject*,
    // even though the object pointers themselves convert. The lambda must also capture nothing, or
    // it would not convert to a function pointer at all.
    row.create = []() -> Quenta::Orm::IOrmObject* { return new Class(); };
    row.copy = [](Quenta::Orm::IOrmObject& source) -> Quenta::Orm::IOrmObject* {
        // The reference form of dynamic_cast throws on a mismatch, so passing an object from the
        // wrong row stops the test instead of copying foreign memory.
        return new Class(dynamic_cast<Class&>(source));
    };
    row.isClass = [](Quenta::Orm::IOrmObject* pObject) {
        // The pointer form is used here because a mismatch is a normal answer: it yields null, and
        // therefore false, where the reference form would throw.
        return dynamic_cast<Class*>(pObject) != nullptr;
    };
    row.hasHolder = [](Quenta::Orm::IOrmObject& object) {
        // The cast to Class lets the call reach a member that the interface parameter need not
        // offer.
        return dynamic_cast<Class&>(object).HasObjectHolder();
    };
    row.readKey = [](Quenta::Orm::IOrmObject& object) {
        // The inner parentheses are needed because a function call binds tighter than .*, and
        // without them the expression would not compile. The lambda's return type is deduced and
        // has to match the field's signature exactly, so the key getter must return int, by value
        // or by reference; a getter returning long would be rejected at compile time.
        return (dynamic_cast<Class&>(object).*KeyGetter)();
    };
    row.className = className;
    return row;
}

// Gives every test the same table. The static local is built on the first call, which C++ makes
// thread-safe, so the table does not depend on the initialisation order of other globals. As the
// function is inline, all translation units that include this header share one vector.
inline const std::vector<stModelClassRow>& ModelClassRows()
{
    // The order is part of the contract: tests compare row i with the map's name i, so a new class
    // belongs at its position in the model map and not simply at the end. The last template
    // argument is GetId except in two rows: MvcWithOrm reads GetMvcFrameworkId and UndoRedoState
    // reads GetProjectId as the first key column.
    static const std::vector<stModelClassRow> rows{
        Row<OrmModel::CAttribute, OrmModel::OrmAttribute::Attribute, &OrmModel::CAttribute::GetId>(
            "Attribute", "OrmModel::CAttribute"),
        Row<OrmModel::CAttributeType, OrmModel::OrmAttribute::AttributeType,
            &OrmModel::CAttributeType::GetId>("AttributeType", "OrmModel::CAttributeType"),
        Row<OrmModel::COrmFramework, OrmModel::TblaConfiguration::OrmFramework,
            &OrmModel::COrmFramework::GetId>("OrmFramework", "OrmModel::COrmFramework"),
        Row<OrmModel::CMvcFramework, OrmModel::TblaConfiguration::MvcFramework,
            &OrmModel::CMvcFramework::GetId>("MvcFramework", "OrmModel::CMvcFramework"),
        Row<OrmModel::CMvcWithOrm, OrmModel::TblaConfiguration::MvcWithOrm,
            &OrmModel::CMvcWithOrm::GetMvcFrameworkId>("MvcWithOrm", "OrmModel::CMvcWithOrm"),
        Row<OrmModel::CNewProjectImporter, OrmModel::TblaConfiguration::NewProjectImporter,
            &OrmModel::CNewProjectImporter::GetId>("NewProjectImporter",
                                                   "OrmModel::CNewProjectImporter"),
        Row<OrmModel::CContainerType, OrmModel::ProjectConfiguration::ContainerType,
            &OrmModel::CContainerType::GetId>("ContainerType", "OrmModel::CContainerType"),
        Row<OrmModel::CProjectCfg, OrmModel::ProjectConfiguration::ProjectCfg,
            &OrmModel::CProjectCfg::GetId>("ProjectCfg", "OrmModel::CProjectCfg"),
        Row<OrmModel::CDataType, OrmModel::ProjectConfiguration::DataType,
            &OrmModel::CDataType::GetId>("DataType", "OrmModel::CDataType"),
        Row<OrmModel::CScriptFile, OrmModel::ProjectConfiguration::ScriptFile,
            &OrmModel::CScriptFile::GetId>("ScriptFile", "OrmModel::CScriptFile"),
        Row<OrmModel::CImportExportFormat, OrmModel::ProjectConfiguration::ImportExportFormat,
            &OrmModel::CImportExportFormat::GetId>("ImportExportFormat",
                                                   "OrmModel::CImportExportFormat"),
        Row<OrmModel::CInheritanceType, OrmModel::ProjectConfiguration::InheritanceType,
            &OrmModel::CInheritanceType::GetId>("InheritanceType", "OrmModel::CInheritanceType"),
        Row<OrmModel::CExternalImporter, OrmModel::ProjectConfiguration::ExternalImporter,
            &OrmModel::CExternalImporter::GetId>("ExternalImporter", "OrmModel::CExternalImporter"),
        Row<OrmModel::CTemplate, OrmModel::ProjectConfiguration::Template,
            &OrmModel::CTemplate::GetId>("Template", "OrmModel::CTemplate"),
        Row<OrmModel::CDynamicWord, OrmModel::ProjectConfiguration::DynamicWord,
            &OrmModel::CDynamicWord::GetId>("DynamicWord", "OrmModel::CDynamicWord"),
        Row<OrmModel::CCustomSetting, OrmModel::ProjectConfiguration::CustomSetting,
            &OrmModel::CCustomSetting::GetId>("CustomSetting", "OrmModel::CCustomSetting"),
        Row<OrmModel::CProject, OrmModel::ProjectModel::Project, &OrmModel::CProject::GetId>(
            "Project", "OrmModel::CProject"),
        Row<OrmModel::CModule, OrmModel::ProjectModel::Module, &OrmModel::CModule::GetId>(
            "Module", "OrmModel::CModule"),
        Row<OrmModel::CEntity, OrmModel::ProjectModel::Entity, &OrmModel::CEntity::GetId>(
            "Entity", "OrmModel::CEntity"),
        Row<OrmModel::CField, OrmModel::ProjectModel::Field, &OrmModel::CField::GetId>(
            "Field", "OrmModel::CField"),
        Row<OrmModel::CAssociation, OrmModel::ProjectModel::Association,
            &OrmModel::CAssociation::GetId>("Association", "OrmModel::CAssociation"),
        Row<OrmModel::CAssociationField, OrmModel::ProjectModel::AssociationField,
            &OrmModel::CAssociationField::GetId>("AssociationField", "OrmModel::CAssociationField"),
        Row<OrmModel::CIndex, OrmModel::ProjectModel::Index, &OrmModel::CIndex::GetId>(
            "Index", "OrmModel::CIndex"),
        Row<OrmModel::CIndexField, OrmModel::ProjectModel::IndexField,
            &OrmModel::CIndexField::GetId>("IndexField", "OrmModel::CIndexField"),
        Row<OrmModel::CManyToManyAssociation, OrmModel::ProjectModel::ManyToManyAssociation,
            &OrmModel::CManyToManyAssociation::GetId>("ManyToManyAssociation",
                                                      "OrmModel::CManyToManyAssociation"),
        Row<OrmModel::CManyToManyAssociationField,
            OrmModel::ProjectModel::ManyToManyAssociationField,
            &OrmModel::CManyToManyAssociationField::GetId>("ManyToManyAssociationField",
                                                           "OrmModel::CManyToManyAssociationField"),
        Row<OrmModel::CInheritanceParent, OrmModel::ProjectModel::InheritanceParent,
            &OrmModel::CInheritanceParent::GetId>("InheritanceParent",
                                                  "OrmModel::CInheritanceParent"),
        Row<OrmModel::CInheritanceChild, OrmModel::ProjectModel::InheritanceChild,
            &OrmModel::CInheritanceChild::GetId>("InheritanceChild", "OrmModel::CInheritanceChild"),
        Row<OrmModel::CManyToManyAssociationEntity,
            OrmModel::ProjectModel::ManyToManyAssociationEntity,
            &OrmModel::CManyToManyAssociationEntity::GetId>(
            "ManyToManyAssociationEntity", "OrmModel::CManyToManyAssociationEntity"),
        Row<OrmModel::CRegion, OrmModel::ProjectModel::Region, &OrmModel::CRegion::GetId>(
            "Region", "OrmModel::CRegion"),
        Row<OrmModel::CComment, OrmModel::ProjectModel::Comment, &OrmModel::CComment::GetId>(
            "Comment", "OrmModel::CComment"),
        Row<OrmModel::CDeletedObject, OrmModel::ProjectModel::DeletedObject,
            &OrmModel::CDeletedObject::GetId>("DeletedObject", "OrmModel::CDeletedObject"),
        Row<OrmModel::CUndoRedoAction, OrmModel::ProjectModel::UndoRedoAction,
            &OrmModel::CUndoRedoAction::GetId>("UndoRedoAction", "OrmModel::CUndoRedoAction"),
        Row<OrmModel::CUndoRedoState, OrmModel::ProjectModel::UndoRedoState,
            &OrmModel::CUndoRedoState::GetProjectId>("UndoRedoState", "OrmModel::CUndoRedoState"),
    };
    // The reference stays valid until the statics are destroyed at program exit, and the vector is
    // const, so references to single rows can be kept across calls.
    return rows;
}

} // namespace OrmModelTest
