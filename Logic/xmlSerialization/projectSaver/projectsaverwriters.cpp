// The object writers of the project saver: one element per model object, attributes in the
// format's order, children, ORM attributes, the visual record, "uuid" last.
#include <Logic/xmlSerialization/projectSaver/projectsaver.h>

#include <Logic/xmlSerialization/tblaattributesaver.h>

#include <OrmModel/Behaviors/iormattributable.h>
#include <OrmModel/Behaviors/iuniqueprojectnumber.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace XmlSerialization
{

namespace
{

typedef CProjectSaver::WString WString;
typedef CProjectSaver::TElement TElement;

void TraceStatus(const Quenta::stLocationInfo& location, const wchar_t* format, const WString& name)
{
    const WString text = Quenta::CTranslations::Instance().Translate(location, format);
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status", L"%ts",
                                 String::FormatString(text.c_str(), name.c_str()).c_str());
}

// Flags are written only when set, always as "true".
void SetFlag(const TElement& element, const wchar_t* name, bool bValue)
{
    if (bValue)
        element->SetAttribute(name, L"true");
}

// Integers leave the no-value marker out.
void SetNumber(const TElement& element, const wchar_t* name, int value)
{
    element->SetAttribute(name, String::ConvertNullableLongToString(value).c_str());
}

template <class T> WString NameOf(const OrmModel::TSingle<T>& object)
{
    return object ? object->GetName() : WString(static_cast<const wchar_t*>(nullptr));
}

template <class T> bool SameObject(const OrmModel::TSingle<T>& a, const OrmModel::TSingle<T>& b)
{
    if (!a || !b)
        return !a && !b;
    return a.Get() == b.Get() || a->GetId() == b->GetId();
}

} // namespace

void CProjectSaver::SaveProject(const TElement& root)
{
    TraceStatus(QN_LOCATION_INFO(), L"Serializing project [%ts]", m_project->GetName());
    root->SetAttribute(L"name", m_project->GetName().c_str());
    root->SetAttribute(L"description", m_project->GetDescription().c_str());
    SetFrameworkNames(root);
    TryToSaveAttributes(root, m_project.Get());
    m_visualSerializer.SerializeVisualAttributes(m_project.Get());
    SaveUuid(root, m_project.Get());
}

void CProjectSaver::SetFrameworkNames(const TElement& root)
{
    // A missing configuration or framework leaves its attribute out.
    const OrmModel::TSingle<OrmModel::CProjectCfg> cfg = m_project->GetProjectCfg(false);
    if (!cfg)
        return;
    root->SetAttribute(L"mvc", NameOf(cfg->GetMvc(false)).c_str());
    root->SetAttribute(L"orm", NameOf(cfg->GetOrm(false)).c_str());
}

void CProjectSaver::SaveModules(TFileList& files, const TElement& root, bool bAllInline)
{
    OrmModel::TCollection<OrmModel::CModule> modules = m_project->GetModules(false);
    for (unsigned int i = 0; i < modules.GetCount(); ++i) {
        TModule module = modules.Get(i);
        const WString storagePath = module->GetExternalStoragePath();
        if (storagePath.IsNullOrEmpty() || bAllInline) {
            SaveModule(root, module, true);
            continue;
        }
        m_visualSerializer.ClearModuleVisualData();
        root->AddChildElement(L"external-module")
            ->SetAttribute(L"storage-path",
                           GetCorrectRelativePath(module, storagePath, true, false).c_str());
        Quenta::CXmlManipulator moduleDocument;
        CreateRootElement(moduleDocument);
        const TElement moduleRoot = moduleDocument.GetRootElement();
        SetFrameworkNames(moduleRoot);
        SaveModule(moduleRoot, module, false);
        if ((m_mode & SaveWithoutVisualData) == 0)
            m_visualSerializer.SaveModuleVisualData(moduleRoot);
        AddXmlFileToList(files, moduleDocument, storagePath);
    }
}

void CProjectSaver::SaveModule(const TElement& parent, TModule module, bool bInline)
{
    TraceStatus(QN_LOCATION_INFO(), L"Serializing module [%ts]", module->GetName());
    const TElement element = parent->AddChildElement(L"module");
    element->SetAttribute(L"name", module->GetName().c_str());
    const WString storagePath = module->GetExternalStoragePath();
    if (bInline && !storagePath.IsNullOrEmpty())
        element->SetAttribute(L"storage-path",
                              GetCorrectRelativePath(module, storagePath, true, false).c_str());
    element->SetAttribute(L"description", module->GetDescription().c_str());
    if (module->HasImportExportFormat()) {
        const OrmModel::TSingle<OrmModel::CImportExportFormat> format =
            module->GetImportExportFormat(false);
        element->SetAttribute(L"import-format", NameOf(format).c_str());
        const WString importPath = module->GetImportExportPath();
        if (!importPath.IsNull())
            element->SetAttribute(
                L"import-path",
                GetCorrectRelativePath(module, importPath, format && format->GetIsFile(), !bInline)
                    .c_str());
    }
    SaveEntities(element, module);
    SaveComments(element, module, TRegion());
    SaveRegions(element, module);
    TryToSaveAttributes(element, module.Get());
    m_visualSerializer.SerializeVisualAttributes(module.Get());
    SaveUuid(element, module.Get());
}

void CProjectSaver::SaveEntities(const TElement& parent, TModule module)
{
    OrmModel::TCollection<OrmModel::CEntity> entities =
        OrmModel::FetchRepository<OrmModel::CEntityRepository>(m_entityManager)
            .GetModuleEntitiesInLoadOrder(module);
    for (unsigned int i = 0; i < entities.GetCount(); ++i) {
        TEntity entity = entities.Get(i);
        const TElement element = parent->AddChildElement(L"entity");
        element->SetAttribute(L"name", entity->GetName().c_str());
        element->SetAttribute(L"description", entity->GetDescription().c_str());
        SaveFields(element, entity);
        SaveIndexes(element, entity);
        SaveAssociations(element, entity);
        SaveManyToManyAssociations(element, entity);
        SaveInheritanceParent(element, entity);
        SaveInheritanceChild(element, entity);
        TryToSaveAttributes(element, entity.Get());
        m_visualSerializer.SerializeVisualAttributes(entity.Get());
        SaveUuid(element, entity.Get());
    }
}

void CProjectSaver::SaveFields(const TElement& parent, TEntity entity)
{
    OrmModel::TCollection<OrmModel::CField> fields =
        OrmModel::FetchRepository<OrmModel::CFieldRepository>(m_entityManager)
            .GetFieldsInSortOrder(entity);
    for (unsigned int i = 0; i < fields.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CField> field = fields.Get(i);
        const TElement element = parent->AddChildElement(L"field");
        element->SetAttribute(L"name", field->GetName().c_str());
        element->SetAttribute(L"description", field->GetDescription().c_str());
        element->SetAttribute(L"type", field->GetType().c_str());
        element->SetAttribute(L"container", field->GetContainerType().c_str());
        SetNumber(element, L"size", field->GetSize());
        SetNumber(element, L"scale", field->GetScale());
        element->SetAttribute(L"default", field->GetDefaultValue().c_str());
        element->SetAttribute(L"enum-values", field->GetEnumValues().c_str());
        SetFlag(element, L"required", field->GetRequired());
        SetFlag(element, L"unique", field->GetUnique());
        SetFlag(element, L"primary", field->IsPrimaryKey());
        SetFlag(element, L"auto-increment", field->GetAutoIncrement());
        TryToSaveAttributes(element, field.Get());
        SaveUuid(element, field.Get());
    }
}

void CProjectSaver::SaveIndexes(const TElement& parent, TEntity entity)
{
    OrmModel::TCollection<OrmModel::CIndex> indexes = entity->GetIndexes(false);
    for (unsigned int i = 0; i < indexes.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CIndex> index = indexes.Get(i);
        const TElement element = parent->AddChildElement(L"index");
        element->SetAttribute(L"name", index->GetName().c_str());
        element->SetAttribute(L"description", index->GetDescription().c_str());
        SetFlag(element, L"unique", index->GetUnique());
        SaveIndexFields(element, index);
        TryToSaveAttributes(element, index.Get());
        SaveUuid(element, index.Get());
    }
}

void CProjectSaver::SaveIndexFields(const TElement& parent,
                                    OrmModel::TSingle<OrmModel::CIndex> index)
{
    OrmModel::TCollection<OrmModel::CIndexField> fields = index->GetIndexFields(false);
    for (unsigned int i = 0; i < fields.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CIndexField> field = fields.Get(i);
        const TElement element = parent->AddChildElement(L"index-field");
        element->SetAttribute(L"name", NameOf(field->GetField(false)).c_str());
        TryToSaveAttributes(element, field.Get());
        SaveUuid(element, field.Get());
    }
}

void CProjectSaver::SaveAssociations(const TElement& parent, TEntity entity)
{
    OrmModel::TCollection<OrmModel::CAssociation> associations = entity->GetFromAssociations(false);
    for (unsigned int i = 0; i < associations.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CAssociation> association = associations.Get(i);
        const TElement element = parent->AddChildElement(L"association");
        element->SetAttribute(L"from", NameOf(association->GetFromEntity(false)).c_str());
        element->SetAttribute(L"to", NameOf(association->GetToEntity(false)).c_str());
        element->SetAttribute(L"caption", association->GetCaption().c_str());
        element->SetAttribute(L"owner-alias", association->GetOwnerAlias().c_str());
        element->SetAttribute(L"inverse-alias", association->GetInverseAlias().c_str());
        element->SetAttribute(L"description", association->GetDescription().c_str());
        SaveAssociationFields(element, association);
        TryToSaveAttributes(element, association.Get());
        m_visualSerializer.SerializeVisualAttributes(association.Get());
        SaveUuid(element, association.Get());
    }
}

void CProjectSaver::SaveAssociationFields(const TElement& parent,
                                          OrmModel::TSingle<OrmModel::CAssociation> association)
{
    OrmModel::TCollection<OrmModel::CAssociationField> fields =
        association->GetAssociationFields(false);
    for (unsigned int i = 0; i < fields.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CAssociationField> field = fields.Get(i);
        const TElement element = parent->AddChildElement(L"association-field");
        element->SetAttribute(L"from", NameOf(field->GetFromField(false)).c_str());
        element->SetAttribute(L"to", NameOf(field->GetToField(false)).c_str());
    }
}

void CProjectSaver::SaveManyToManyAssociations(const TElement& parent, TEntity entity)
{
    OrmModel::TCollection<OrmModel::CManyToManyAssociation> associations =
        entity->GetManyToManyAssociations(false);
    for (unsigned int i = 0; i < associations.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CManyToManyAssociation> association = associations.Get(i);
        const TElement element = parent->AddChildElement(L"many-to-many");
        element->SetAttribute(L"mn-entity",
                              NameOf(association->GetManyToManyEntity(false)).c_str());
        element->SetAttribute(L"caption", association->GetCaption().c_str());
        element->SetAttribute(L"description", association->GetDescription().c_str());
        SaveManyToManyEntities(element, association);
        TryToSaveAttributes(element, association.Get());
        m_visualSerializer.SerializeVisualAttributes(association.Get());
        SaveUuid(element, association.Get());
    }
}

void CProjectSaver::SaveManyToManyEntities(
    const TElement& parent, OrmModel::TSingle<OrmModel::CManyToManyAssociation> association)
{
    OrmModel::TCollection<OrmModel::CManyToManyAssociationEntity> sides =
        association->GetManyToManyEntities(false);
    if (sides.GetCount() == 0)
        return;
    // At least one side owns the association; without a mark the first one does, in the model.
    bool bOwned = false;
    for (unsigned int i = 0; i < sides.GetCount() && !bOwned; ++i)
        bOwned = sides.Get(i)->GetIsOwningSide() != 0;
    if (!bOwned) {
        OrmModel::TSingle<OrmModel::CManyToManyAssociationEntity> first = sides.Get(0);
        first->SetIsOwningSide(1);
        m_entityManager.Attach(first.Get());
    }
    for (unsigned int i = 0; i < sides.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CManyToManyAssociationEntity> side = sides.Get(i);
        const TElement element = parent->AddChildElement(L"many-to-many-entity");
        element->SetAttribute(L"name", NameOf(side->GetDestinationEntity(false)).c_str());
        element->SetAttribute(L"owning-side",
                              String::ConvertBoolToString(side->GetIsOwningSide() != 0).c_str());
        element->SetAttribute(L"alias", side->GetAlias().c_str());
        SaveManyToManyFields(element, side);
        TryToSaveAttributes(element, side.Get());
        m_visualSerializer.SerializeVisualAttributes(side.Get());
        SaveUuid(element, side.Get());
    }
}

void CProjectSaver::SaveManyToManyFields(
    const TElement& parent, OrmModel::TSingle<OrmModel::CManyToManyAssociationEntity> side)
{
    OrmModel::TCollection<OrmModel::CManyToManyAssociationField> fields =
        side->GetManyToManyFields(false);
    for (unsigned int i = 0; i < fields.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CManyToManyAssociationField> field = fields.Get(i);
        const TElement element = parent->AddChildElement(L"many-to-many-field");
        element->SetAttribute(L"from", NameOf(field->GetFromField(false)).c_str());
        element->SetAttribute(L"to", NameOf(field->GetToField(false)).c_str());
    }
}

void CProjectSaver::SaveInheritanceParent(const TElement& parent, TEntity entity)
{
    OrmModel::TSingle<OrmModel::CInheritanceParent> inheritance =
        entity->GetInheritanceParent(false);
    if (!inheritance)
        return;
    const TElement element = parent->AddChildElement(L"inheritance-parent");
    element->SetAttribute(L"discriminator-field",
                          NameOf(inheritance->GetDiscriminatorField(false)).c_str());
    element->SetAttribute(L"type", NameOf(inheritance->GetInheritanceType(false)).c_str());
    element->SetAttribute(L"description", inheritance->GetDescription().c_str());
    element->SetAttribute(L"discriminator-value-base",
                          inheritance->GetDiscriminatorValueBase().c_str());
    TryToSaveAttributes(element, inheritance.Get());
    SaveUuid(element, inheritance.Get());
}

void CProjectSaver::SaveInheritanceChild(const TElement& parent, TEntity entity)
{
    OrmModel::TSingle<OrmModel::CInheritanceChild> inheritance = entity->GetInheritanceChild(false);
    if (!inheritance)
        return;
    const TElement element = parent->AddChildElement(L"inheritance-child");
    const OrmModel::TSingle<OrmModel::CInheritanceParent> base =
        inheritance->GetInheritanceParent(false);
    if (base)
        element->SetAttribute(L"derived-from", NameOf(base->GetBaseEntity(false)).c_str());
    element->SetAttribute(L"discriminator-value", inheritance->GetDiscriminatorValue().c_str());
    element->SetAttribute(L"caption", inheritance->GetCaption().c_str());
    element->SetAttribute(L"description", inheritance->GetDescription().c_str());
    m_visualSerializer.SerializeVisualAttributes(inheritance.Get());
    SaveUuid(element, inheritance.Get());
}

void CProjectSaver::SaveComments(const TElement& parent, TModule module, TRegion region)
{
    OrmModel::TCollection<OrmModel::CComment> comments =
        module ? module->GetComments(false) : region->GetComments(false);
    for (unsigned int i = 0; i < comments.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CComment> comment = comments.Get(i);
        if (!SameObject(comment->GetRegion(false), region))
            continue;
        const TElement element = parent->AddChildElement(L"comment");
        element->SetAttribute(L"caption", comment->GetCaption().c_str());
        element->SetAttribute(L"description", comment->GetDescription().c_str());
        TryToSaveAttributes(element, comment.Get());
        m_visualSerializer.SerializeVisualAttributes(comment.Get());
        SaveUuid(element, comment.Get());
    }
}

void CProjectSaver::SaveRegions(const TElement& parent, TModule module)
{
    SaveRegionList(parent, module->GetRegions(false), TRegion());
}

void CProjectSaver::SaveRegionList(const TElement& parent,
                                   OrmModel::TCollection<OrmModel::CRegion> regions, TRegion owner)
{
    for (unsigned int i = 0; i < regions.GetCount(); ++i) {
        TRegion region = regions.Get(i);
        if (!SameObject(region->GetOwnerRegion(false), owner))
            continue;
        const TElement element = parent->AddChildElement(L"region");
        element->SetAttribute(L"caption", region->GetCaption().c_str());
        element->SetAttribute(L"description", region->GetDescription().c_str());
        SaveComments(element, TModule(), region);
        SaveRegionList(element, regions, region);
        SaveEntityRefs(element, region);
        TryToSaveAttributes(element, region.Get());
        m_visualSerializer.SerializeVisualAttributes(region.Get());
        SaveUuid(element, region.Get());
    }
}

void CProjectSaver::SaveEntityRefs(const TElement& parent, TRegion region)
{
    OrmModel::TCollection<OrmModel::CEntity> entities = region->GetEntities(false);
    for (unsigned int i = 0; i < entities.GetCount(); ++i)
        parent->AddChildElement(L"entity-ref")
            ->SetAttribute(L"name", entities.Get(i)->GetName().c_str());
}

void CProjectSaver::TryToSaveAttributes(const TElement& element, Quenta::Orm::IOrmObject* pObject)
{
    Logic::IOrmAttributable* pAttributable = dynamic_cast<Logic::IOrmAttributable*>(pObject);
    if (pAttributable == nullptr) {
        const WString type = String::ConvertToWide(pObject->GetObjectType(), -1, "UTF-8");
        QN_THROW(
            Quenta::exception(true)
            << Quenta::errinfo_message_header(WString(L"Object doesn't support ORM Attributes"))
            << Quenta::MakeErrorMessage(L"Trying to save ORM Attribute for object [%ts] which "
                                        L"doesn't support ORM Attributes",
                                        type.c_str()));
    }
    OrmModel::TSingle<OrmModel::CAttribute> root = pAttributable->GetOrmAttributes();
    if (!root)
        return;
    try {
        CTblaAttributeSaver(m_entityManager, false, (m_mode & SaveWithExportTags) != 0)
            .SaveAttributes(element, root);
    } catch (Quenta::exception& e) {
        Quenta::AddExceptionTrace(e, L"Save ORM Attributes for object [%ts]",
                                  pAttributable->GetOrmObjectIdentification().c_str());
        throw;
    }
}

void CProjectSaver::SaveUuid(const TElement& element, Quenta::Orm::IOrmObject* pObject)
{
    const Logic::IUniqueProjectNumber* pNumbered =
        dynamic_cast<const Logic::IUniqueProjectNumber*>(pObject);
    if (pNumbered == nullptr)
        return;
    const WString uuid = pNumbered->GetUuid();
    if (!uuid.IsNull())
        element->SetAttribute(L"uuid", uuid.c_str());
}

} // namespace XmlSerialization
