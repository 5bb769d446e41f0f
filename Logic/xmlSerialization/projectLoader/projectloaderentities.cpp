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

namespace XmlSerialization
{

using namespace ProjectLoaderRules;

namespace
{

void RequireModule(const CProjectLoader::TModule& module)
{
    if (!module)
        LOADER_THROW(L"Invalid CProjectLoader usage. objModule isn't initialized.");
}

} // namespace

void CProjectLoader::LoadRegions(const TElement& element, TModule module, TRegion region)
{
    RequireModule(module);
    const boost::shared_ptr<Quenta::CXmlElement::ElementList> children =
        Children(element, L"region");
    if (!children)
        return;
    for (const TElement& child : *children)
        LoadRegion(child, module, region);
}

CProjectLoader::TRegion CProjectLoader::LoadRegion(const TElement& element, TModule module,
                                                   TRegion region)
{
    RequireModule(module);
    const WString elementName = element->GetName();
    if (elementName != L"region")
        LOADER_THROW(L"Invalid element [%ts] for region load", elementName.c_str());
    const WString caption = element->GetAttribute(L"caption");
    const WString description = element->GetAttribute(L"description");
    const WString uid = element->GetAttribute(L"uid");
    TRegion result;
    if (IsFilled(uid))
        result = OrmModel::FetchRepository<OrmModel::CRegionRepository>(m_entityManager)
                     .GetByUid(ToWhole(uid));
    if (!result)
        result = OrmModel::FetchRepository<OrmModel::CRegionRepository>(m_entityManager)
                     .Create(module, region, caption);
    m_entityManager.Attach(result.Get());
    if (IsPresent(caption))
        result->SetCaption(caption);
    if (IsPresent(description))
        result->SetDescription(description);
    LoadComments(element, module, result);
    LoadRegions(element, module, result);
    LoadUuid(element, result.Get());
    TryToLoadOrmAttributes(element, result.Get());
    ApplyVisualData(element, result.Get());
    LoadRegionRefs(element, module, result);
    return result;
}

void CProjectLoader::LoadRegionRefs(const TElement& element, TModule module, TRegion region)
{
    const boost::shared_ptr<Quenta::CXmlElement::ElementList> children =
        Children(element, L"entity-ref");
    if (!children)
        return;
    for (const TElement& child : *children) {
        const WString name = child->GetAttribute(L"name");
        TEntity entity = OrmModel::FetchRepository<OrmModel::CEntityRepository>(m_entityManager)
                             .GetByNameAndModule(name, module);
        if (!entity)
            LOADER_THROW(L"Can't find entity [%ts] referred from region [%ts] in module [%ts]",
                         name.c_str(), region->GetCaption().c_str(), module->GetName().c_str());
        entity->SetRegion(region);
        m_entityManager.Attach(entity.Get());
    }
}

void CProjectLoader::LoadComments(const TElement& element, TModule module, TRegion region)
{
    RequireModule(module);
    const boost::shared_ptr<Quenta::CXmlElement::ElementList> children =
        Children(element, L"comment");
    if (!children)
        return;
    for (const TElement& child : *children)
        LoadComment(child, module, region);
}

CProjectLoader::TComment CProjectLoader::LoadComment(const TElement& element, TModule module,
                                                     TRegion region)
{
    RequireModule(module);
    const WString elementName = element->GetName();
    if (elementName != L"comment")
        LOADER_THROW(L"Invalid element [%ts] for comment load", elementName.c_str());
    const WString caption = element->GetAttribute(L"caption");
    const WString description = element->GetAttribute(L"description");
    const WString uid = element->GetAttribute(L"uid");
    TComment result;
    if (IsFilled(uid))
        result = OrmModel::FetchRepository<OrmModel::CCommentRepository>(m_entityManager)
                     .GetByUid(ToWhole(uid));
    if (!result)
        result = OrmModel::FetchRepository<OrmModel::CCommentRepository>(m_entityManager)
                     .CreateComment(module, caption);
    m_entityManager.Attach(result.Get());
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
    const boost::shared_ptr<Quenta::CXmlElement::ElementList> children =
        Children(element, L"entity");
    if (!children)
        return;
    for (const TElement& child : *children)
        LoadEntity(child, module);
}

CProjectLoader::TEntity CProjectLoader::LoadEntity(const TElement& element, TModule module)
{
    RequireModule(module);
    const WString elementName = element->GetName();
    if (elementName != L"entity")
        LOADER_THROW(L"Invalid element [%ts] for entity load", elementName.c_str());
    const WString uid = element->GetAttribute(L"uid");
    const WString name = element->GetAttribute(L"name");
    const WString description = element->GetAttribute(L"description");
    TraceProgress("status", QN_TRANSLATE(L"Loading entity [%ts]"), L"Loading entity [%ts]", name);
    TEntity entity = GetOrCreateEntity(module, name, uid);
    TProject project = module->GetOwnerProject(false);
    if (project)
        entity->SetInnerLoadOrder(project->TakeNextInnerEntityCounter());
    if (IsPresent(description))
        entity->SetDescription(description);
    LoadFields(element, entity);
    LoadIndexes(element, entity);
    LoadUuid(element, entity.Get());
    TryToLoadOrmAttributes(element, entity.Get());
    ApplyVisualData(element, entity.Get());
    return entity;
}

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
