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

// Moves the object below a module or a region. Nothing changes unless the new parent exists and,
// for a region, belongs to a module: the object must always have an owner project to follow.
template <class TOrmObject>
void MoveDiagramObjectToArea(Quenta::Orm::COrmObjectSingleContainer& ormObject,
                             Quenta::Orm::COrmObjectSingleContainer& newParent,
                             const char* newParentType)
{
    const auto invalidCast = [] {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Diagram serialization - Invalid orm object cast."));
    };
    OrmModel::TSingle<TOrmObject> object;
    object.Attach(ormObject.Get());
    if (object.IsEmpty())
        invalidCast();
    const bool bModule = newParentType == Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Module>();
    const bool bRegion = newParentType == Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Region>();
    if (!bModule && !bRegion) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Unknown parent object in DiagramEntitySerializer"));
    }
    OrmModel::TSingle<OrmModel::CModule> module;
    OrmModel::TSingle<OrmModel::CRegion> region;
    if (bModule) {
        module.Attach(newParent.Get());
    } else {
        region.Attach(newParent.Get());
        if (region.IsEmpty())
            invalidCast();
        module = region->GetModule(false);
    }
    if (module.IsEmpty())
        invalidCast();
    object->SetOwnerProject(module->GetOwnerProject(false));
    object->SetModule(module);
    object->SetRegion(region);
    object->GetOwnerEntityManagerRef().Attach(object.Get());
}

} // namespace Logic
