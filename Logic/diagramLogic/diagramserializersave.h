// The write-back that the serializers of lines, modules and regions share.
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <Diagram/Base/object.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

// Writes the visual values (TValues::From(object).WriteTo(model object)) of the diagram object
// into its model object and queues that for the next flush; throws when either is not of the
// serializer's kind.
template <class TDiagramObject, class TOrmObject, class TValues>
void SaveDiagramValues(Diagram::CObject* object, Quenta::Orm::COrmObjectSingleContainer& ormObject)
{
    auto* shown = object != nullptr ? object->GetInterface<TDiagramObject>() : nullptr;
    if (shown == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Diagram serialization - Invalid diagram object cast."));
    }
    OrmModel::TSingle<TOrmObject> stored;
    stored.Attach(ormObject.Get());
    if (stored.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Diagram serialization - Invalid orm object cast."));
    }
    TValues::From(*shown).WriteTo(*stored);
    stored->GetOwnerEntityManagerRef().Attach(stored.Get());
}

} // namespace Logic
