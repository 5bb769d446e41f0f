/*
 * Turns the insert, update and delete hooks of a model object into journal entries. Each hook
 * passes its action code to Journal, which finds the project that owns the object and saves the
 * object's state only when undo/redo is on for that project. The project id is read from the key
 * of an association end, without asking for the project object itself. The object must already
 * belong to an entity manager, whether or not a journal is installed.
 */
#include <OrmModel/Behaviors/iundoredoable.h>

#include <OrmModel/Behaviors/iundoredojournal.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/imodelstaticmap.h>
#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/castcache.h>

#include <string>

namespace Logic
{

namespace
{

const long kNoId = 2147483646;

long IdFromKey(const Quenta::Orm::IOrmObjectPrimaryKey& key)
{
    if (key.GetKeyProperties().empty())
        return kNoId;
    // Only the first key property is read, so a key of several parts is known by its first part
    // here.
    const String::CSmartString<wchar_t> text =
        key.GetKeyProperties()[0]->GetValueAsString(Quenta::Orm::enmSerializationModeCurrent);
    if (text.IsNull())
        return kNoId;
    // Empty text is an id of 0, while null text above means that there is no id.
    if (text.IsEmpty())
        return 0;
    // Leading digits, clamped to 32 bits; a temporary key text reads as 0 instead of throwing.
    return text.ToLong();
}

// The behaviour's object with the entity manager it belongs to; fails for an unassigned object.
const Quenta::Orm::IOrmObject& AssignedObject(const IUndoRedoAble& behaviour,
                                              Quenta::Orm::IOrmEntityManager*& pManager)
{
    const auto* pObject = Quenta::CachedCast<const Quenta::Orm::IOrmObject>(&behaviour);
    if (pObject == nullptr) {
        QN_THROW(Quenta::Orm::MakeOrmException(
            nullptr, L"Integrity error. can't cast behavior to IOrmObject"));
    }
    // The manager is handed back through the reference parameter, so the caller gets it already
    // checked for null.
    pManager = pObject->GetOwnerEntityManager();
    if (pManager == nullptr) {
        QN_THROW(Quenta::Orm::MakeOrmException(nullptr,
                                               L"Can't get entity manager from unassigned object"));
    }
    return *pObject;
}

} // namespace

long IUndoRedoAble::GetOwnerProjectId() const
{
    Quenta::Orm::IOrmEntityManager* pManager = nullptr;
    const Quenta::Orm::IOrmObject* pObject = &AssignedObject(*this, pManager);
    namespace MM = Quenta::Orm::ModelMap;
    const MM::IModelStaticMap& map = *pManager->GetModelStaticMap();
    const auto& entity = map.GetModelElementByType<MM::CEntityMap>(pObject->GetObjectType());
    const auto& project = map.GetModelElementByType<MM::CEntityMap>(
        Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Project>());
    // For a project its own key is the answer and no association is looked up. The two map entries
    // are compared by address.
    if (&entity == &project)
        return IdFromKey(pObject->GetPrimaryKey());

    const MM::CAssociationMap& association = entity.GetFirstAssociationByDestination(project);
    // The entity may stand on either side of the association. The alias is taken from the owner
    // side when this entity owns the association, otherwise from the inverse side.
    const char* aliasTag = &association.GetOwnerEntity() == &entity
                               ? association.GetOwnerAlias().GetStaticType()
                               : association.GetInverseAlias().GetStaticType();
    auto* pMutable = const_cast<Quenta::Orm::IOrmObject*>(pObject);
    for (Quenta::Orm::IOrmObjectAssociation* pEnd : pMutable->GetAssociationList()) {
        // Tags are compared as pointers, not as text, so both must come from the same static type
        // string.
        if (pEnd->GetAssociationTag() == aliasTag)
            return IdFromKey(pEnd->GetKey(Quenta::Orm::enmSerializationModeCurrent));
    }
    // No end carries the tag, which gives the same answer as an unset key.
    return kNoId;
}

void IUndoRedoAble::OnInsert()
{
    Journal(IUndoRedoJournal::kActionInsert);
}

void IUndoRedoAble::OnUpdate()
{
    Journal(IUndoRedoJournal::kActionUpdate);
}

void IUndoRedoAble::OnDelete()
{
    Journal(IUndoRedoJournal::kActionDelete);
}

void IUndoRedoAble::Journal(int action)
{
    IUndoRedoJournal& journal = IUndoRedoJournal::GetInstance();
    // Without a journal no project saves anything: the object only has to be assigned.
    if (journal.IsOff()) {
        // The manager is not used afterwards. The call is made for its exception, so an unassigned
        // object fails here as it does with a journal installed.
        Quenta::Orm::IOrmEntityManager* pManager = nullptr;
        AssignedObject(*this, pManager);
        return;
    }
    const long projectId = GetOwnerProjectId();
    // An id of 2147483646 is passed on like any other, and the journal decides what it means.
    if (journal.IsUndoRedoEnabled(projectId))
        journal.SaveObjectState(*dynamic_cast<Quenta::Orm::IOrmObject*>(this), projectId, action);
}

} // namespace Logic
