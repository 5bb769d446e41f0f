// The field, index and inheritance readers of the project loader.
#include <Logic/xmlSerialization/projectLoader/projectloader.h>

#include <Logic/xmlSerialization/projectLoader/projectloaderhelpers.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/repositoryinheritancetype.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositoryindex.h>
#include <OrmModel/projectModel/repositoryindexfield.h>
#include <OrmModel/projectModel/repositoryinheritancechild.h>
#include <OrmModel/projectModel/repositoryinheritanceparent.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace XmlSerialization
{

using namespace ProjectLoaderRules;

namespace
{

// Precondition of the readers that work inside an entity; it fails early with a loader error in
// place of a null dereference further down.
void RequireEntity(const CProjectLoader::TEntity& entity)
{
    if (!entity)
        LOADER_THROW(L"Invalid CProjectLoader usage. objEntity isn't initialized.");
}

// The same guard for index fields, whose owner is the index.
void RequireIndex(const CProjectLoader::TIndex& index)
{
    if (!index)
        LOADER_THROW(L"Invalid CProjectLoader usage. objIndex isn't initialized.");
}

} // namespace

void CProjectLoader::LoadFields(const TElement& element, TEntity entity)
{
    RequireEntity(entity);
    ForEachChild(element, L"field", [&](const TElement& child) { LoadField(child, entity); });
}

// Reads all attributes first, then finds or makes the field, then sets only what passes IsPresent.
// An element that carries just size="100" besides its name thus changes the size of an existing
// field to 100 and leaves its type, flags and default alone.
CProjectLoader::TField CProjectLoader::LoadField(const TElement& element, TEntity entity)
{
    RequireEntity(entity);
    const auto [uid, name, description] =
        ReadNamedElement(element, L"field", L"Invalid element [%ts] for field load");
    const WString type = element->GetAttribute(L"type");
    const WString container = element->GetAttribute(L"container");
    const WString size = element->GetAttribute(L"size");
    const WString scale = element->GetAttribute(L"scale");
    const WString required = element->GetAttribute(L"required");
    const WString unique = element->GetAttribute(L"unique");
    const WString primary = element->GetAttribute(L"primary");
    const WString autoIncrement = element->GetAttribute(L"auto-increment");
    const WString defaultValue = element->GetAttribute(L"default");
    const WString enumValues = element->GetAttribute(L"enum-values");
    // The name is used only to find or make the field; no setter below renames a field that was
    // found by its uid.
    TField field = GetOrCreateField(entity, name, uid);
    if (IsPresent(description))
        field->SetDescription(description);
    if (IsPresent(type))
        field->SetType(type);
    if (IsPresent(container))
        field->SetContainerType(container);
    if (IsPresent(size))
        field->SetSize(ToWhole(size));
    if (IsPresent(scale))
        field->SetScale(ToWhole(scale));
    // The flags are tested for presence before conversion, so that a missing attribute is not
    // taken for a false one and does not clear a flag already set.
    if (IsPresent(required))
        field->SetRequired(ToFlag(required));
    if (IsPresent(unique))
        field->SetUnique(ToFlag(unique));
    if (IsPresent(primary))
        field->SetPrimaryKey(ToFlag(primary));
    if (IsPresent(autoIncrement))
        field->SetAutoIncrement(ToFlag(autoIncrement));
    if (IsPresent(defaultValue))
        field->SetDefaultValue(defaultValue);
    if (IsPresent(enumValues))
        field->SetEnumValues(enumValues);
    LoadUuid(element, field.Get());
    TryToLoadOrmAttributes(element, field.Get());
    return field;
}

void CProjectLoader::LoadIndexes(const TElement& element, TEntity entity)
{
    RequireEntity(entity);
    ForEachChild(element, L"index", [&](const TElement& child) { LoadIndex(child, entity); });
}

// Finds or makes the index, then its fields, then its own properties. LoadEntity calls this after
// LoadFields, which the field lookup in LoadIndexField relies on.
CProjectLoader::TIndex CProjectLoader::LoadIndex(const TElement& element, TEntity entity)
{
    RequireEntity(entity);
    const auto [uid, name, description] =
        ReadNamedElement(element, L"index", L"Invalid element [%ts] for index load");
    const WString unique = element->GetAttribute(L"unique");
    TIndex index = GetOrCreateIndex(entity, name, uid);
    // The index has to exist and be attached at this point, as each index field is keyed by the
    // index and a field.
    LoadIndexFields(element, index);
    if (IsPresent(description))
        index->SetDescription(description);
    if (IsPresent(unique))
        index->SetUnique(ToFlag(unique));
    LoadUuid(element, index.Get());
    TryToLoadOrmAttributes(element, index.Get());
    return index;
}

void CProjectLoader::LoadIndexFields(const TElement& element, TIndex index)
{
    RequireIndex(index);
    ForEachChild(element, L"index-field",
                 [&](const TElement& child) { LoadIndexField(child, index); });
}

// Ties a field of the index's entity to the index. The field is given by name only, and the pair
// of index and field identifies the entry, so reading the same element again asks for the same
// entry.
CProjectLoader::TIndexField CProjectLoader::LoadIndexField(const TElement& element, TIndex index)
{
    RequireIndex(index);
    RequireTag(element, L"index-field", L"Invalid element [%ts] for index_field load");
    const WString name = element->GetAttribute(L"name");
    // The field's name column is not nullable: refused here rather than at the flush.
    if (!IsFilled(name))
        LOADER_THROW(L"Missing field name in index [%ts]", index->GetName().c_str());
    // The field is looked for in the entity that owns the index, so an index cannot take in a
    // field of another entity here.
    TEntity entity = index->GetEntity(false);
    // A name that matches no field leads to a new one, so an index may mention a field that has no
    // element of its own.
    TField field = OrmModel::FetchRepository<OrmModel::CFieldRepository>(m_entityManager)
                       .GetOrCreate(entity, name);
    TIndexField indexField =
        OrmModel::FetchRepository<OrmModel::CIndexFieldRepository>(m_entityManager)
            .GetOrCreate(index, field);
    m_entityManager.Attach(indexField.Get());
    LoadUuid(element, indexField.Get());
    TryToLoadOrmAttributes(element, indexField.Get());
    return indexField;
}

// Goes over the entity elements once more for their inheritance only; fields and indexes are not
// read again. Entities are matched by name within the module, and one that is not there yet is
// created, so a base entity may come after its children in the document.
void CProjectLoader::LoadEntitiesAndInheritances(const TElement& element, TModule module)
{
    if (!module)
        LOADER_THROW(L"Invalid CProjectLoader usage. objModule isn't initialized.");
    const boost::shared_ptr<Quenta::CXmlElement::ElementList> children =
        Children(element, L"entity");
    // An element without entities is valid and leaves the module as it is.
    if (!children)
        return;
    for (const TElement& child : *children) {
        TEntity entity = OrmModel::FetchRepository<OrmModel::CEntityRepository>(m_entityManager)
                             .GetOrCreate(module, child->GetAttribute(L"name"), true);
        m_entityManager.Attach(entity.Get());
        LoadInheritances(child, entity);
    }
}

// The entity's role as a base is read before its role as a child. An entity in the middle of a
// hierarchy can have both elements.
void CProjectLoader::LoadInheritances(const TElement& element, TEntity entity)
{
    RequireEntity(entity);
    ForEachChild(element, L"inheritance-parent",
                 [&](const TElement& child) { LoadInheritanceParent(child, entity); });
    ForEachChild(element, L"inheritance-child",
                 [&](const TElement& child) { LoadInheritanceChild(child, entity); });
}

// Reads the record that makes the entity a base of others. A uid match is preferred; failing that,
// the entity's own record is fetched or made, so an element without a uid still updates the
// existing record.
CProjectLoader::TInheritanceParent CProjectLoader::LoadInheritanceParent(const TElement& element,
                                                                         TEntity entity)
{
    RequireEntity(entity);
    RequireTag(element, L"inheritance-parent",
               L"Invalid element [%ts] for inheritance_parent load");
    const WString uid = element->GetAttribute(L"uid");
    const WString discriminatorField = element->GetAttribute(L"discriminator-field");
    const WString type = element->GetAttribute(L"type");
    const WString description = element->GetAttribute(L"description");
    const WString discriminatorValueBase = element->GetAttribute(L"discriminator-value-base");
    TInheritanceParent parent;
    if (IsFilled(uid))
        parent = OrmModel::FetchRepository<OrmModel::CInheritanceParentRepository>(m_entityManager)
                     .GetByUid(ToWhole(uid));
    if (!parent)
        parent = OrmModel::FetchRepository<OrmModel::CInheritanceParentRepository>(m_entityManager)
                     .GetOrCreate(entity);
    m_entityManager.Attach(parent.Get());
    // Tested with IsFilled, unlike the plain text attributes below, because the value is used as a
    // field name in GetOrCreate and an empty name cannot make a field. The field belongs to the
    // base entity itself.
    if (IsFilled(discriminatorField))
        parent->SetDiscriminatorField(
            OrmModel::FetchRepository<OrmModel::CFieldRepository>(m_entityManager)
                .GetOrCreate(entity, discriminatorField));
    if (IsPresent(discriminatorValueBase))
        parent->SetDiscriminatorValueBase(discriminatorValueBase);
    // The type is looked up by name within the project's configuration, which stays empty for an
    // entity without a project. The association helper later reads this type to decide whether
    // children share the base's table; a record left without one makes it look further up the
    // hierarchy.
    if (IsPresent(type)) {
        TProject project = entity->GetOwnerProject(false);
        OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
        if (project)
            projectCfg = project->GetProjectCfg(false);
        parent->SetInheritanceType(
            OrmModel::FetchRepository<OrmModel::CInheritanceTypeRepository>(m_entityManager)
                .GetOrCreate(projectCfg, type));
    }
    if (IsPresent(description))
        parent->SetDescription(description);
    LoadUuid(element, parent.Get());
    TryToLoadOrmAttributes(element, parent.Get());
    return parent;
}

// Reads the link from a derived entity to its base. The entity argument is the derived side, and
// derived-from names the base.
CProjectLoader::TInheritanceChild CProjectLoader::LoadInheritanceChild(const TElement& element,
                                                                       TEntity entity)
{
    RequireEntity(entity);
    RequireTag(element, L"inheritance-child", L"Invalid element [%ts] for inheritace_child load");
    const WString uid = element->GetAttribute(L"uid");
    const WString discriminatorValue = element->GetAttribute(L"discriminator-value");
    const WString derivedFrom = element->GetAttribute(L"derived-from");
    const WString caption = element->GetAttribute(L"caption");
    const WString description = element->GetAttribute(L"description");
    TInheritanceChild child;
    if (IsFilled(uid))
        child = OrmModel::FetchRepository<OrmModel::CInheritanceChildRepository>(m_entityManager)
                    .GetByUid(ToWhole(uid));
    // derived-from is used only when the uid finds no link. A link found by uid keeps its base,
    // and only its own properties are updated.
    if (!child) {
        // The base is sought by name in the derived entity's module and made if absent, so the
        // order of the entity elements does not matter.
        TEntity base = OrmModel::FetchRepository<OrmModel::CEntityRepository>(m_entityManager)
                           .GetOrCreate(entity->GetModule(false), derivedFrom, true);
        // The base goes first and the derived entity second; swapped, the hierarchy would be
        // turned upside down.
        child = OrmModel::FetchRepository<OrmModel::CInheritanceChildRepository>(m_entityManager)
                    .GetOrCreate(base, entity);
    }
    m_entityManager.Attach(child.Get());
    if (IsPresent(discriminatorValue))
        child->SetDiscriminatorValue(discriminatorValue);
    if (IsPresent(caption))
        child->SetCaption(caption);
    if (IsPresent(description))
        child->SetDescription(description);
    LoadUuid(element, child.Get());
    ApplyVisualData(element, child.Get());
    return child;
}

// Three outcomes are possible. With m_createNewObjects equal to 1 the uid is skipped and a field
// with a unique name is made. Otherwise a uid match is returned, and without one the field is
// fetched by name or made. The name is needed only in the cases without a uid match, so an element
// with a known uid may omit it.
CProjectLoader::TField CProjectLoader::GetOrCreateField(TEntity entity, const WString& name,
                                                        const WString& uid)
{
    OrmModel::CFieldRepository& repository =
        OrmModel::FetchRepository<OrmModel::CFieldRepository>(m_entityManager);
    TField field;
    if (m_createNewObjects != 1 && IsFilled(uid))
        field = repository.GetByUid(ToWhole(uid));
    // Only GetOrCreate can raise this flag. A field found by uid, and one from
    // CreateWithUniqueName, leave it false and are attached below.
    bool bCreated = false;
    if (!field) {
        // The field's name column is not nullable: refused here rather than at the flush.
        if (!IsFilled(name))
            LOADER_THROW(L"Missing field name in entity [%ts]", entity->GetName().c_str());
        field = m_createNewObjects == 1 ? repository.CreateWithUniqueName(entity, name)
                                        : repository.GetOrCreate(entity, name, &bCreated);
    }
    // A field the repository has just made and attached is not filed again with the same keys.
    if (!bCreated)
        m_entityManager.Attach(field.Get());
    return field;
}

// Follows the same choice between uid, name and unique name as GetOrCreateField, but attaches the
// index in every case, with no flag for one just made.
CProjectLoader::TIndex CProjectLoader::GetOrCreateIndex(TEntity entity, const WString& name,
                                                        const WString& uid)
{
    OrmModel::CIndexRepository& repository =
        OrmModel::FetchRepository<OrmModel::CIndexRepository>(m_entityManager);
    TIndex index;
    // In the mode that makes new objects the uid is left unread; otherwise a copied index would
    // resolve to the index it was copied from and change that one.
    if (m_createNewObjects != 1 && IsFilled(uid))
        index = repository.GetByUid(ToWhole(uid));
    if (!index)
        index = m_createNewObjects == 1 ? repository.CreateWithUniqueName(entity, name)
                                        : repository.GetOrCreate(entity, name);
    m_entityManager.Attach(index.Get());
    return index;
}

} // namespace XmlSerialization
