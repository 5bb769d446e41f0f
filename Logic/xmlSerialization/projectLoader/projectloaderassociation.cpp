/*
 * Reads one "association" element into an association between two entities. An association already
 * known by its uid is only updated; otherwise the entities are found or created by name, the field
 * pairs are collected, and the repository finds or creates the association from them. Fields that
 * the repository reports as created are then completed from a template. Both ways end in the same
 * steps for texts, uuid, attributes and visual data, which lean on the project loader that owns
 * this object.
 */
#include <Logic/xmlSerialization/projectLoader/projectloaderassociation.h>

#include <Logic/xmlSerialization/projectLoader/projectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectloaderassociationhelper.h>
#include <Logic/xmlSerialization/projectLoader/projectloaderhelpers.h>

#include <Logic/elementTemplates/elementtemplates.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryassociation.h>
#include <OrmModel/projectModel/repositoryentity.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <vector>

namespace XmlSerialization
{

using namespace ProjectLoaderRules;

namespace
{

// The bare "field" element without a template; the given name wins over the template's.
const int kPrimaryFieldFlags =
    Logic::CElementTemplates::CreateBareElement | Logic::CElementTemplates::OverwriteName;

} // namespace

// Neither pointer is owned. The loader is still under construction when it calls this, so nothing
// but its entity manager may be used here.
CProjectLoaderAssociation::CProjectLoaderAssociation(CProjectLoader& loader)
    : m_pLoader(&loader), m_pEntityManager(&loader.GetEntityManager())
{
}

void CProjectLoaderAssociation::PreLoadProcessing(Quenta::CXmlManipulator& document)
{
    (void)document;
}

void CProjectLoaderAssociation::PostLoadProcessing(
    OrmModel::TSingle<OrmModel::CAssociation> association)
{
    (void)association;
}

OrmModel::TSingle<OrmModel::CAssociation>
CProjectLoaderAssociation::LoadAssociation(const boost::shared_ptr<Quenta::CXmlElement>& element,
                                           OrmModel::TSingle<OrmModel::CModule> module)
{
    Quenta::Orm::IOrmEntityManager& manager = *m_pEntityManager;
    const WString uid = element->GetAttribute(L"uid");
    const WString fromName = element->GetAttribute(L"from");
    const WString toName = element->GetAttribute(L"to");
    const WString description = element->GetAttribute(L"description");
    const WString caption = element->GetAttribute(L"caption");
    const WString ownerAlias = element->GetAttribute(L"owner-alias");
    const WString inverseAlias = element->GetAttribute(L"inverse-alias");

    OrmModel::TSingle<OrmModel::CAssociation> association;
    // A uid that is missing or matches nothing falls through to the lookup by names below.
    if (IsFilled(uid))
        association = OrmModel::FetchRepository<OrmModel::CAssociationRepository>(manager).GetByUid(
            ToWhole(uid));
    // Skipped for an association found by uid: its ends and field pairs stay as they are, and the
    // element's from, to and "association-field" children are not consulted.
    if (!association) {
        if (!IsFilled(fromName) || !IsFilled(toName))
            LOADER_THROW_TITLED(L"Missing from/to entity.",
                                L"Association from [%ts] to [%ts] doesn't have filled from/to "
                                L"entity",
                                fromName.c_str(), toName.c_str());
        // An entity named here but declared nowhere joins the module being read: one without a
        // module is never drawn or saved.
        OrmModel::TSingle<OrmModel::CEntity> from =
            OrmModel::FetchRepository<OrmModel::CEntityRepository>(manager).GetOrCreate(
                module, fromName, true);
        OrmModel::TSingle<OrmModel::CEntity> to =
            OrmModel::FetchRepository<OrmModel::CEntityRepository>(manager).GetOrCreate(
                module, toName, true);

        OrmModel::CAssociationRepository::TFieldPairList pairs;
        std::vector<WString> toNames;
        // Without such children both lists stay empty, and the repository is called with no pairs.
        const boost::shared_ptr<Quenta::CXmlElement::ElementList> fields =
            Children(element, L"association-field");
        if (fields) {
            for (const boost::shared_ptr<Quenta::CXmlElement>& field : *fields) {
                WString fromField = field->GetAttribute(L"from");
                WString toField = field->GetAttribute(L"to");
                CProjectLoaderAssociationHelper::ProcessMissingAssociationFields(
                    manager, from, to, fromField, toField);
                // Recorded only after the helper has run, so that any name it fills in is the one
                // used. A child from customer_id to id, if left as it is, adds the pair
                // (customer_id, id) and the name id; both lists keep the document's order.
                pairs.push_back(std::make_pair(fromField, toField));
                toNames.push_back(toField);
            }
        }
        // The line still ends at the child; its join columns name the columns of the table.
        const OrmModel::TSingle<OrmModel::CEntity> holder =
            CProjectLoaderAssociationHelper::ReferencedFieldsHolder(manager, to, toNames);
        OrmModel::CAssociationRepository::TNameList createdNames;
        // The association runs from one entity to the other, while the holder is the entity whose
        // fields the pairs refer to. It can differ from the target, as with a single-table child
        // whose key belongs to its root.
        association = OrmModel::FetchRepository<OrmModel::CAssociationRepository>(manager)
                          .GetOrCreateAssociation(from, to, pairs, &createdNames, holder);
        // The module is dereferenced from here on, so it must not be empty when fields had to be
        // created. A module without a project leaves the configuration empty for the templates.
        if (!createdNames.empty()) {
            OrmModel::TSingle<OrmModel::CProject> project = module->GetOwnerProject(false);
            OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
            if (project)
                projectCfg = project->GetProjectCfg(false);
            Logic::CElementTemplates templates(manager, projectCfg);
            // The new fields are completed on the holder, not on the target entity, because that
            // is where the referenced columns live.
            for (const WString& name : createdNames)
                templates.CreateObjectFromTemplate(
                    WString(L"field"), WString(L"create"), WString(L"primary-field"),
                    Quenta::Orm::COrmObjectSingleContainer(holder), name, kPrimaryFieldFlags,
                    Logic::CElementTemplates::TParams());
        }
    }
    // Attached in both cases, found or created, before the steps below add attributes and visual
    // data to it.
    manager.Attach(association.Get());
    // Each text is set only when its attribute is present, so updating an existing association
    // does not wipe what the element leaves out.
    if (IsPresent(description))
        association->SetDescription(description);
    if (IsPresent(caption))
        association->SetCaption(caption);
    if (IsPresent(ownerAlias))
        association->SetOwnerAlias(ownerAlias);
    if (IsPresent(inverseAlias))
        association->SetInverseAlias(inverseAlias);
    m_pLoader->LoadUuid(element, association.Get());
    // Comes after the ends are set, because the attribute reader asks the association for its
    // owner project to find the attribute types.
    m_pLoader->TryToLoadOrmAttributes(element, association.Get());
    m_pLoader->ApplyVisualData(element, association.Get());
    return association;
}

} // namespace XmlSerialization
