// The association and many-to-many entry points of the project loader.
#include <Logic/xmlSerialization/projectLoader/projectloader.h>

#include <Logic/xmlSerialization/projectLoader/projectloaderassociation.h>
#include <Logic/xmlSerialization/projectLoader/projectloaderhelpers.h>
#include <Logic/xmlSerialization/projectLoader/projectloadermanytomany.h>

#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/module.h>

namespace XmlSerialization
{

using namespace ProjectLoaderRules;

namespace
{

// Shared precondition of the loaders below: a module is needed before any element is read, since
// every association and many-to-many is loaded into one.
void RequireModule(const CProjectLoader::TModule& module)
{
    if (!module)
        LOADER_THROW(L"Invalid CProjectLoader usage. objModule isn't initialized.");
}

// The list is held by a pointer that may be empty, so each use tests it before iterating.
typedef boost::shared_ptr<Quenta::CXmlElement::ElementList> TElementList;

// The module's own children of that name, then those of each of its entities: import documents
// put associations in the module, saved files in the entity they start at.
template <class TRead>
void ForModuleAndEntityChildren(const CProjectLoader::TElement& module, const wchar_t* name,
                                TRead read)
{
    // With one association directly in the module and one in each of two entities, read runs three
    // times: first for the module's own, then for the entities' in document order.
    const TElementList own = Children(module, name);
    if (own) {
        for (const CProjectLoader::TElement& child : *own)
            read(child);
    }
    const TElementList entities = Children(module, L"entity");
    if (!entities)
        return;
    for (const CProjectLoader::TElement& entity : *entities) {
        // Only the direct children of each entity are searched, and an entity without such
        // children is passed over without ending the loop.
        const TElementList nested = Children(entity, name);
        if (!nested)
            continue;
        for (const CProjectLoader::TElement& child : *nested)
            read(child);
    }
}

} // namespace

// The module is checked even when the element holds nothing to load, so wrong use shows up
// regardless of the document. All associations, nested ones included, are read before the first
// many-to-many. Both end points of an association are entities, so entities are best loaded
// earlier.
void CProjectLoader::LoadAssociations(const TElement& element, TModule module)
{
    RequireModule(module);
    // The lambda passes the same module for nested elements too; the entity element that encloses
    // an association is not handed on to the reader.
    ForModuleAndEntityChildren(element, L"association",
                               [&](const TElement& child) { LoadAssociation(child, module); });
    ForModuleAndEntityChildren(element, L"many-to-many",
                               [&](const TElement& child) { LoadManyToMany(child, module); });
}

// Checks the module and the tag, then leaves the reading to the association loader. The tag test
// matters for callers that pass an element of their own, because LoadAssociations selects by name
// already.
CProjectLoader::TAssociation CProjectLoader::LoadAssociation(const TElement& element,
                                                             TModule module)
{
    RequireModule(module);
    const WString name = element->GetName();
    if (name != L"association")
        LOADER_THROW(L"Invalid element [%ts] for associations load", name.c_str());
    return m_pAssociationLoader->LoadAssociation(element, module);
}

// Same contract as LoadAssociation, with the many-to-many loader doing the work; any other tag is
// refused before that loader sees the element.
CProjectLoader::TManyToMany CProjectLoader::LoadManyToMany(const TElement& element, TModule module)
{
    RequireModule(module);
    const WString name = element->GetName();
    if (name != L"many-to-many")
        LOADER_THROW(L"Invalid element [%ts] for many-to-many load", name.c_str());
    return m_pManyToManyLoader->LoadManyToMany(element, module);
}

// Takes the many-to-many object as its owner in place of a module, so that object has to be loaded
// first; an empty one is refused before the element is touched.
CProjectLoader::TManyToManyEntity CProjectLoader::LoadManyToManyEntity(const TElement& element,
                                                                       TManyToMany manyToMany)
{
    if (!manyToMany)
        LOADER_THROW(L"Invalid CProjectLoader usage. objManyToMany isn't initialized.");
    const WString name = element->GetName();
    if (name != L"many-to-many-entity")
        LOADER_THROW(L"Invalid element [%ts] for many-to-many-entity load", name.c_str());
    return m_pManyToManyLoader->LoadManyToManyEntity(element, manyToMany);
}

} // namespace XmlSerialization
