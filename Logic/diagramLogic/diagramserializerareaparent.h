// What the serializers of objects placed in a module or a region share: the move to another
// module or region.
#pragma once

#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/regiontags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

// Moves the object below a module or a region; a missing module becomes a new, empty one so the
// object always has an owner project to follow.
template <class TOrmObject>
void MoveDiagramObjectToArea(Quenta::Orm::COrmObjectSingleContainer& ormObject,
                             Quenta::Orm::COrmObjectSingleContainer& newParent,
                             const char* newParentType)
{
    OrmModel::TSingle<TOrmObject> object;
    object.Attach(ormObject.Get());
    if (object.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Diagram serialization - Invalid orm object cast."));
    }
    const auto linkToModule = [&object](OrmModel::TSingle<OrmModel::CModule> module) {
        if (module.IsEmpty())
            module.Attach(new OrmModel::CModule);
        object->SetOwnerProject(module->GetOwnerProject(false));
        object->SetModule(module);
    };
    if (newParentType == Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Module>()) {
        OrmModel::TSingle<OrmModel::CModule> module;
        module.Attach(newParent.Get());
        linkToModule(module);
        object->SetRegion(OrmModel::TSingle<OrmModel::CRegion>());
    } else if (newParentType == Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Region>()) {
        OrmModel::TSingle<OrmModel::CRegion> region;
        region.Attach(newParent.Get());
        linkToModule(region->GetModule(false));
        object->SetRegion(region);
    } else {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Unknown parent object in DiagramEntitySerializer"));
    }
    object->GetOwnerEntityManagerRef().Attach(object.Get());
}

} // namespace Logic
