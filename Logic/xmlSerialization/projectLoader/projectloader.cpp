/*
 * Turns a preloaded project document into model objects held by the entity manager. A full load
 * prepares the project, its attribute types, the visual data and the identity map, then runs the
 * element readers from the root and attaches the result. Element templates enter through
 * LoadObjectByType instead, which picks a reader by tag name and skips those preparations. The
 * readers share the entity manager, the visual serializer and the attribute types held for the
 * length of a load.
 */
#include <Logic/xmlSerialization/projectLoader/projectloader.h>

#include <Logic/xmlSerialization/projectLoader/projectloaderassociation.h>
#include <Logic/xmlSerialization/projectLoader/projectloaderhelpers.h>
#include <Logic/xmlSerialization/projectLoader/projectloadermanytomany.h>
#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>
#include <Logic/xmlSerialization/tblaattributeloader.h>
#include <Logic/xmlSerialization/visualSerializer/tblavisualserializer.h>

#include <Logic/elementTemplates/ielementobjectloader.h>
#include <Logic/elementTemplates/parentobjectfinder.h>

#include <OrmModel/Behaviors/imodeldiagramobject.h>
#include <OrmModel/Behaviors/iormattributable.h>
#include <OrmModel/Behaviors/iownerproject.h>
#include <OrmModel/Behaviors/iuniqueprojectnumber.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/projectModel/repositorymodule.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/regiontags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/utility/statictypeof.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>

#include <qnCore/qnCommon/castcache.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <libxml/tree.h>

#include <algorithm>
#include <climits>

namespace XmlSerialization
{

using namespace ProjectLoaderRules;

namespace
{

// A project document's elements, counted without recursion: nearly every element becomes a
// model object, filed in the identity map under its key and its unique keys.
size_t CountElements(const xmlDoc* pDocument)
{
    // The walk goes down to children first, then to siblings, then up. For a root a with the
    // children b and c it counts a, b and c, climbs from c to a, meets the document and returns 3.
    // A null document gives 0.
    size_t count = 0;
    const xmlNode* pNode = pDocument != nullptr ? pDocument->children : nullptr;
    while (pNode != nullptr) {
        // Only elements are counted and entered; text and comments are stepped over.
        if (pNode->type == XML_ELEMENT_NODE) {
            ++count;
            if (pNode->children != nullptr) {
                pNode = pNode->children;
                continue;
            }
        }
        // Climbs to the nearest ancestor that still has a following sibling. Ancestors were
        // counted on the way down and are not counted again.
        while (pNode != nullptr && pNode->next == nullptr)
            pNode = pNode->parent != nullptr && pNode->parent->type != XML_DOCUMENT_NODE
                        ? pNode->parent
                        : nullptr;
        if (pNode != nullptr)
            pNode = pNode->next;
    }
    return count;
}

} // namespace

// The two helper loaders get this object while it is still being built, and the association
// loader's constructor already calls GetEntityManager. That works because m_entityManager is
// declared before them in the class. m_createNewObjects is declared last and is not yet set at
// that point, so a helper's constructor must not read it.
CProjectLoader::CProjectLoader(Quenta::Orm::IOrmEntityManager& entityManager, int createNewObjects)
    : m_entityManager(entityManager), m_pAssociationLoader(new CProjectLoaderAssociation(*this)),
      m_pManyToManyLoader(new CProjectLoaderManyToMany(*this)),
      m_pLoadedObjects(new Quenta::SmartObject3::CNonUniformHeapContainer<
                       Quenta::SmartObject3::CMemoryManagerGraphImpl>()),
      m_pVisualSerializer(new CTblaVisualSerializer(entityManager)),
      m_createNewObjects(createNewObjects)
{
}

// Defined here because the header only forward-declares the classes behind the unique_ptr members,
// and deleting them needs the complete types. The visual serializer goes first, then the held
// attribute types; the helper loaders follow when the members themselves are destroyed.
CProjectLoader::~CProjectLoader()
{
    m_pVisualSerializer.reset();
    m_usedAttributeTypes.clear();
    m_pLoadedObjects.reset();
}

void CProjectLoader::LoadProject(CProjectPreloader& preloader, TProject& project, bool bFlush)
{
    TraceProgress("operation", QN_TRANSLATE(L"Loading project"));
    project.CreateIfEmpty();
    const Quenta::CFilePath projectFile = preloader.GetProjectFilePath();
    // The file name is set before any element is read because EnsureAbsolutePath resolves relative
    // paths against its folder. A preloader without a file leaves the project's current name in
    // place.
    if (!projectFile.IsEmpty())
        project->SetFullFileName(projectFile.GetPath());
    PreLoadOptimizations(project);
    Quenta::CXmlManipulator& document = preloader.GetDocument();
    PreLoadProcessing(document);
    const TElement root = document.GetRootElement();
    if (!root)
        LOADER_THROW(L"Invalid element [%ts] for project load", L"(NULL)");
    // Must come before the element readers, since ApplyVisualData asks this same serializer for
    // the visual attributes of each object it is given.
    m_pVisualSerializer->LoadVisualData(root);
    ReserveIdentityMap(document);
    LoadProject(root, project);
    {
        // The project holds everything it reached; the rest is collected.
        const TProject keep(project);
        // Types are held only while readers may still look them up. The extra holder keeps the
        // project alive while the containers let go of their objects.
        m_pLoadedObjects->Clear();
        m_usedAttributeTypes.clear();
    }
    TraceProgress("status", QN_TRANSLATE(L"Serializing all loaded objects"));
    m_entityManager.Attach(project.Get());
    // Without bFlush the objects are attached but not yet written, and the caller decides when to
    // flush the entity manager.
    if (bFlush)
        m_entityManager.Flush();
}

void CProjectLoader::ReserveIdentityMap(const Quenta::CXmlManipulator& document)
{
    Quenta::Orm::IOrmIdentityMap* pMap = m_entityManager.GetIdentityMap();
    if (pMap == nullptr)
        return;
    // About three entries an element in generated and real projects alike, and as many again
    // once the flush that follows files every new object under its committed values too: the
    // map grows once instead of rehashing everything it holds at each step on the way, the
    // flush's own step included.
    const size_t entries = pMap->GetCount() + 6 * CountElements(document.GetDocument());
    // A map with 100 entries and a document of 1,000 elements ask for 100 + 6 * 1,000 = 6,100
    // places. Reserve is given an unsigned int, so a larger size_t is capped first; a plain cast
    // would wrap round to a small number.
    pMap->Reserve(static_cast<unsigned int>(std::min<size_t>(entries, UINT_MAX)));
}

CProjectLoader::TProject CProjectLoader::CreateAndLoadProject(
    CProjectPreloader& preloader, OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg, bool bFlush)
{
    TProject project;
    // The configuration has to be in place before the load, because PreLoadOptimizations takes the
    // attribute types from it and the attribute reader looks up root types by it.
    project.CreateIfEmpty()->SetProjectCfg(projectCfg);
    LoadProject(preloader, project, bFlush);
    return project;
}

// Reads a single element without the passes of a full load: no attribute types are fetched ahead,
// no visual data is loaded into the serializer and nothing is cleared afterwards. Attribute types
// met here stay held until a full load clears them or the loader is destroyed. An unknown tag
// throws before the flush.
CProjectLoader::TObject CProjectLoader::LoadObjectByType(const TElement& element, TObject parent,
                                                         bool bFlush)
{
    const WString name = element->GetName();
    TObject result;
    if (name == L"project" || name == L"tabula") {
        result = LoadProject(element, TProject(parent));
    } else if (name == L"module") {
        result = LoadModule(element, TProject(parent), enmLoadModuleBothStages);
    } else if (name == L"region") {
        // A region or comment can sit in a module or inside another region, so both owners are
        // searched for from the parent rather than converted from it.
        result = LoadRegion(element, FindParentModule(parent), FindParentRegion(parent));
    } else if (name == L"comment") {
        result = LoadComment(element, FindParentModule(parent), FindParentRegion(parent));
    } else if (name == L"entity") {
        result = LoadEntity(element, TModule(parent));
    } else if (name == L"field") {
        result = LoadField(element, TEntity(parent));
    } else if (name == L"index") {
        result = LoadIndex(element, TEntity(parent));
    } else if (name == L"index-field") {
        result = LoadIndexField(element, TIndex(parent));
    } else if (name == L"association") {
        result = LoadAssociation(element, TModule(parent));
    } else if (name == L"many-to-many") {
        result = LoadManyToMany(element, TModule(parent));
    } else if (name == L"many-to-many-entity") {
        result = LoadManyToManyEntity(element, TManyToMany(parent));
    } else if (name == L"inheritance-parent") {
        result = LoadInheritanceParent(element, TEntity(parent));
    } else if (name == L"inheritance-child") {
        result = LoadInheritanceChild(element, TEntity(parent));
    } else {
        LOADER_THROW(L"Unknown tag [%ts]", name.c_str());
    }
    if (bFlush)
        m_entityManager.Flush();
    return result;
}

void CProjectLoader::PreLoadOptimizations(TProject project)
{
    TraceProgress("status", QN_TRANSLATE(L"Loading all attribute types"));
    if (!project)
        return;
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg = project->GetProjectCfg(false);
    // A configuration that was never stored has no types to query.
    if (!projectCfg || projectCfg->GetId() == 2147483646)
        return;
    OrmModel::TCollection<OrmModel::CAttributeType> types =
        OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(m_entityManager)
            .GetByProjectCfg(projectCfg);
    // The collection is local and ends with this method; adding each type to the container is what
    // keeps it loaded while the elements are read.
    for (unsigned int i = 0; i < types.GetCount(); ++i)
        m_pLoadedObjects->Add(types.Get(i).Get());
}

void CProjectLoader::PreLoadProcessing(Quenta::CXmlManipulator& document)
{
    TraceProgress("status", QN_TRANSLATE(L"Preloading all associations"));
    m_pAssociationLoader->PreLoadProcessing(document);
    m_pManyToManyLoader->PreLoadProcessing(document);
}

// Visits associations through the entities they start from, so one between two entities is not met
// a second time at its target. The module and entity lists must be complete before this runs.
void CProjectLoader::PostLoadProcessing(TProject project)
{
    TraceProgress("status", QN_TRANSLATE(L"Postload associations processing"));
    OrmModel::TCollection<OrmModel::CModule> modules = project->GetModules(false);
    for (unsigned int m = 0; m < modules.GetCount(); ++m) {
        OrmModel::TCollection<OrmModel::CEntity> entities = modules.Get(m)->GetEntities(false);
        for (unsigned int e = 0; e < entities.GetCount(); ++e) {
            TEntity entity = entities.Get(e);
            OrmModel::TCollection<OrmModel::CAssociation> associations =
                entity->GetFromAssociations(false);
            for (unsigned int a = 0; a < associations.GetCount(); ++a)
                m_pAssociationLoader->PostLoadProcessing(associations.Get(a));
            OrmModel::TCollection<OrmModel::CManyToManyAssociation> manyToMany =
                entity->GetManyToManyAssociations(false);
            for (unsigned int a = 0; a < manyToMany.GetCount(); ++a)
                m_pManyToManyLoader->PostLoadProcessing(manyToMany.Get(a));
        }
    }
}

void CProjectLoader::RemoveEmptyTmpModule(TProject project)
{
    TModule tmp = OrmModel::FetchRepository<OrmModel::CModuleRepository>(m_entityManager)
                      .GetByNameAndProject(WString(L"tmp"), project);
    // A "tmp" module that holds entities stays, and a project without one is left untouched.
    if (tmp && !tmp->HasAnyEntities())
        m_entityManager.Remove(tmp.Get());
}

void CProjectLoader::LoadUuid(const TElement& element, Quenta::Orm::IOrmObject* pObject)
{
    // Objects that carry no project number are passed over silently, so every reader can call this
    // without checking the type first.
    auto* pNumbered = Quenta::CachedCast<Logic::IUniqueProjectNumber>(pObject);
    if (pNumbered == nullptr)
        return;
    const WString uuid = element->GetAttribute(L"uuid");
    // An unfilled attribute leaves the object's present uuid alone.
    if (IsFilled(uuid))
        pNumbered->SetUuid(uuid);
}

void CProjectLoader::TryToLoadOrmAttributes(const TElement& element,
                                            Quenta::Orm::IOrmObject* pObject)
{
    const boost::shared_ptr<Quenta::CXmlElement::ElementList> elements =
        Children(element, L"orm-attributes");
    // Leaving here first means that an object without attribute support is an error only when its
    // element really has an "orm-attributes" child.
    if (!elements || elements->IsEmpty())
        return;
    Logic::IOwnerProject* pOwned = Quenta::CachedCast<Logic::IOwnerProject>(pObject);
    if (pOwned == nullptr)
        LOADER_THROW(L"Missing interface IOwnerProject in passed object");
    Logic::IOrmAttributable* pAttributable = Quenta::CachedCast<Logic::IOrmAttributable>(pObject);
    if (pAttributable == nullptr)
        LOADER_THROW_TITLED(L"Object doesn't support ORM Attributes",
                            "Trying to attach ORM Attribute to object [%s] which doesn't support "
                            "ORM Attributes",
                            pObject->GetObjectType());
    OrmModel::TSingle<OrmModel::CAttribute> root = pAttributable->GetOrmAttributes();
    TProject owner = pOwned->GetOwnerProject();
    // Stays empty for an object that has no owner project yet; the root type is then looked up
    // with an empty configuration.
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
    if (owner)
        projectCfg = owner->GetProjectCfg(false);
    OrmModel::TSingle<OrmModel::CAttributeType> rootType =
        OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(m_entityManager)
            .GetRootAttributeTypeByObjectType(projectCfg, pObject->GetObjectType(), false);
    for (const TElement& attributes : *elements) {
        CTblaAttributeLoader loader(m_entityManager, true);
        // Each loader lives for one pass of the loop, while the map belongs to the project loader,
        // so types met by one are still held for the next object.
        loader.KeepTypesIn(&m_usedAttributeTypes);
        // An object has one attribute root, so several elements merge into it. With no root and
        // two elements, the first creates the root and the second is appended; an object that
        // already has a root gets both appended.
        if (!root)
            root = loader.LoadAttribute(rootType, attributes);
        else
            loader.AppendAttribute(root, attributes);
    }
    // A root without children carries no attributes, so it is not kept, whether it was just
    // created or was there before.
    if (root && !root->HasAnyChildAttributes()) {
        // The entity manager needs the pointer, so the removal comes before the holder is
        // released.
        m_entityManager.Remove(root.Get());
        root.Release();
        // No object keeps pointing at the removed row.
        pAttributable->SetOrmAttributes(root);
        return;
    }
    if (root)
        pAttributable->SetOrmAttributes(root);
}

void CProjectLoader::ApplyVisualData(const TElement& element, Quenta::Orm::IOrmObject* pObject)
{
    m_pVisualSerializer->DeserializeVisualAttributes(pObject, element);
}

// A given base wins over the project's folder. With the project file /work/shop/main.xml and no
// base, the path parts/a.xml becomes /work/shop/parts/a.xml. An absolute path returns unchanged
// even when neither base nor project is set; a relative one then throws.
Quenta::CFilePath CProjectLoader::EnsureAbsolutePath(TProject project, Quenta::CFilePath path,
                                                     Quenta::CFilePath base)
{
    if (path.IsAbsolute())
        return path;
    if (base.IsEmpty() && project)
        base = Quenta::CFilePath(project->GetFullFileName()).GetParentPath();
    if (base.IsEmpty())
        LOADER_THROW(L"Can't translate relative path [%ts]. Project root path isn't set",
                     path.c_str());
    // An empty or "(NULL)" path names the base itself.
    return Quenta::CombinePaths(base, path);
}

// The parent may lie below the module, for example a region, so the module is looked for by its
// type instead of being converted from the parent.
CProjectLoader::TModule CProjectLoader::FindParentModule(TObject parent)
{
    return TModule(
        Logic::CParentObjectFinder(Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Module>())
            .Find(parent));
}

CProjectLoader::TRegion CProjectLoader::FindParentRegion(TObject parent)
{
    return TRegion(
        Logic::CParentObjectFinder(Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Region>())
            .Find(parent));
}

namespace
{

// The project loader as the element templates see it.
class CElementObjectLoader : public Logic::IElementObjectLoader
{
public:
    // Only a reference to the manager is kept, so the manager must outlive this object.
    CElementObjectLoader(Quenta::Orm::IOrmEntityManager& manager, bool bCreateNewObjects)
        : m_loader(manager, bCreateNewObjects ? 1 : 0)
    {
    }
    Quenta::Orm::COrmObjectSingleContainer
    LoadObjectByType(boost::shared_ptr<Quenta::CXmlElement> element,
                     Quenta::Orm::COrmObjectSingleContainer parent, bool bFlush) override
    {
        return m_loader.LoadObjectByType(element, parent, bFlush);
    }

private:
    // One loader serves all calls on this object, so the attribute types it has met stay held
    // between them.
    CProjectLoader m_loader;
};

std::unique_ptr<Logic::IElementObjectLoader>
MakeElementObjectLoader(Quenta::Orm::IOrmEntityManager& manager, bool bCreateNewObjects)
{
    return std::make_unique<CElementObjectLoader>(manager, bCreateNewObjects);
}

} // namespace

// The registered function keeps no state: each call gets its entity manager as an argument and
// returns a new loader that the caller owns.
void CProjectLoader::RegisterElementObjectLoader()
{
    Logic::IElementObjectLoader::SetFactory(&MakeElementObjectLoader);
}

} // namespace XmlSerialization
