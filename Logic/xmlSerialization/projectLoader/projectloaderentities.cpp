// The region, comment and entity readers of the project loader.
#include <Logic/xmlSerialization/projectLoader/projectloader.h>

#include <Logic/xmlSerialization/projectLoader/projectloaderhelpers.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/projectModel/repositorycomment.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryregion.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <utility>

namespace XmlSerialization
{

using namespace ProjectLoaderRules;

namespace
{

// Called at the start of both the list readers and the single-element readers, so an empty module
// is refused before any object is looked up or made.
void RequireModule(const CProjectLoader::TModule& module)
{
    if (!module)
        LOADER_THROW(L"Invalid CProjectLoader usage. objModule isn't initialized.");
}

// The object the "uid" names, else the one create makes; attached to the manager either way.
template <class TRepository, class TCreate>
auto FindByUidOrCreate(Quenta::Orm::IOrmEntityManager& manager, const WString& uid, TCreate create)
    -> decltype(create(std::declval<TRepository&>()))
{
    // The return type is whatever create yields, which lets one template serve regions and
    // comments. The create callback therefore has to return the same single-object type that the
    // repository's GetByUid can be assigned to.
    TRepository& repository = OrmModel::FetchRepository<TRepository>(manager);
    decltype(create(repository)) result;
    if (IsFilled(uid))
        result = repository.GetByUid(ToWhole(uid));
    // Reached with an empty result in two cases: the element has no uid, or the uid names nothing
    // known. Both end in a new object, so an unknown uid is not an error.
    if (!result)
        result = create(repository);
    manager.Attach(result.Get());
    return result;
}

} // namespace

// The region argument is the parent for the regions read here and is passed on unchanged, while
// LoadRegion calls back with its own result. Nesting in the document thus becomes nesting of
// regions, to any depth.
void CProjectLoader::LoadRegions(const TElement& element, TModule module, TRegion region)
{
    RequireModule(module);
    ForEachChild(element, L"region",
                 [&](const TElement& child) { LoadRegion(child, module, region); });
}

CProjectLoader::TRegion CProjectLoader::LoadRegion(const TElement& element, TModule module,
                                                   TRegion region)
{
    RequireModule(module);
    RequireTag(element, L"region", L"Invalid element [%ts] for region load");
    const WString caption = element->GetAttribute(L"caption");
    const WString description = element->GetAttribute(L"description");
    // The parent region and the module are used only by the create callback; a region found by its
    // uid is updated through the setters below.
    TRegion result = FindByUidOrCreate<OrmModel::CRegionRepository>(
        m_entityManager, element->GetAttribute(L"uid"),
        [&](OrmModel::CRegionRepository& repository) -> TRegion {
            return repository.Create(module, region, caption);
        });
    // The caption is already given to a new region, but a region found by uid needs this call to
    // take over a changed one.
    if (IsPresent(caption))
        result->SetCaption(caption);
    if (IsPresent(description))
        result->SetDescription(description);
    // Comments and subregions receive the result as their region, so they can be read only once it
    // exists.
    LoadComments(element, module, result);
    LoadRegions(element, module, result);
    LoadUuid(element, result.Get());
    TryToLoadOrmAttributes(element, result.Get());
    ApplyVisualData(element, result.Get());
    LoadRegionRefs(element, module, result);
    return result;
}

// Puts existing entities into the region by name. It creates none: the entities must already be in
// the module when a region refers to them, otherwise the load stops with an error naming the
// entity, the region and the module.
void CProjectLoader::LoadRegionRefs(const TElement& element, TModule module, TRegion region)
{
    ForEachChild(element, L"entity-ref", [&](const TElement& child) {
        const WString name = child->GetAttribute(L"name");
        TEntity entity = OrmModel::FetchRepository<OrmModel::CEntityRepository>(m_entityManager)
                             .GetByNameAndModule(name, module);
        if (!entity)
            LOADER_THROW(L"Can't find entity [%ts] referred from region [%ts] in module [%ts]",
                         name.c_str(), region->GetCaption().c_str(), module->GetName().c_str());
        // An entity has one region set here, so if two regions refer to the same entity, the one
        // read last keeps it.
        entity->SetRegion(region);
        m_entityManager.Attach(entity.Get());
    });
}

void CProjectLoader::LoadComments(const TElement& element, TModule module, TRegion region)
{
    RequireModule(module);
    ForEachChild(element, L"comment",
                 [&](const TElement& child) { LoadComment(child, module, region); });
}

CProjectLoader::TComment CProjectLoader::LoadComment(const TElement& element, TModule module,
                                                     TRegion region)
{
    RequireModule(module);
    RequireTag(element, L"comment", L"Invalid element [%ts] for comment load");
    const WString caption = element->GetAttribute(L"caption");
    const WString description = element->GetAttribute(L"description");
    // The create callback takes no region, unlike the one for regions, which is why the region is
    // set separately afterwards.
    TComment result = FindByUidOrCreate<OrmModel::CCommentRepository>(
        m_entityManager, element->GetAttribute(L"uid"),
        [&](OrmModel::CCommentRepository& repository) -> TComment {
            return repository.CreateComment(module, caption);
        });
    // Set without a condition, so a comment found by uid moves to the region whose element it now
    // stands in.
    result->SetRegion(region);
    if (IsPresent(caption))
        result->SetCaption(caption);
    if (IsPresent(description))
        result->SetDescription(description);
    LoadUuid(element, result.Get());
    TryToLoadOrmAttributes(element, result.Get());
    ApplyVisualData(element, result.Get());
    return result;
}

void CProjectLoader::LoadEntities(const TElement& element, TModule module)
{
    RequireModule(module);
    ForEachChild(element, L"entity", [&](const TElement& child) { LoadEntity(child, module); });
}

// Reads an entity with its fields and indexes. Inheritance and associations are left to
// LoadEntitiesAndInheritances and LoadAssociations, as they may refer to entities that come later
// in the document.
CProjectLoader::TEntity CProjectLoader::LoadEntity(const TElement& element, TModule module)
{
    RequireModule(module);
    // The bindings are positional, so their order has to follow that of the values
    // ReadNamedElement returns.
    const auto [uid, name, description] =
        ReadNamedElement(element, L"entity", L"Invalid element [%ts] for entity load");
    TraceProgress("status", QN_TRANSLATE(L"Loading entity [%ts]"), L"Loading entity [%ts]", name);
    TEntity entity = GetOrCreateEntity(module, name, uid);
    TProject project = module->GetOwnerProject(false);
    // Each entity takes the next value of the project's counter, which records the order of
    // loading. An entity whose module has no project keeps the load order it had.
    if (project)
        entity->SetInnerLoadOrder(project->TakeNextInnerEntityCounter());
    if (IsPresent(description))
        entity->SetDescription(description);
    // Fields go before indexes because LoadIndexField asks for fields by name with GetOrCreate. In
    // the other order an index would request fields whose elements have not been read yet.
    LoadFields(element, entity);
    LoadIndexes(element, entity);
    LoadUuid(element, entity.Get());
    TryToLoadOrmAttributes(element, entity.Get());
    ApplyVisualData(element, entity.Get());
    return entity;
}

// With m_createNewObjects equal to 1 the uid is ignored and a new entity is made under a unique
// name, so loading a copy does not overwrite the entity it was taken from. Otherwise the uid is
// tried first and then the name within the module, so an element with an unknown uid can still
// update an entity of the same name.
CProjectLoader::TEntity CProjectLoader::GetOrCreateEntity(TModule module, const WString& name,
                                                          const WString& uid)
{
    OrmModel::CEntityRepository& repository =
        OrmModel::FetchRepository<OrmModel::CEntityRepository>(m_entityManager);
    TEntity entity;
    if (m_createNewObjects == 1) {
        entity = repository.CreateWithUniqueName(module, name);
    } else {
        if (IsFilled(uid))
            entity = repository.GetByUid(ToWhole(uid));
        if (!entity)
            entity = OrmModel::FetchRepository<OrmModel::CEntityRepository>(m_entityManager)
                         .GetOrCreate(module, name, true);
    }
    m_entityManager.Attach(entity.Get());
    return entity;
}

} // namespace XmlSerialization
