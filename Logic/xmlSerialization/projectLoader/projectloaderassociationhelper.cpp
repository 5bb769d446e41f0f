/*
 * Resolves the two field names of an association against the entities already held by the entity
 * manager and writes them back through the caller's string references. The from name is matched
 * against names built from the to entity. The to name is taken from a primary key found along the
 * chain of entities that share one table, and a key is created only at the end of that chain. The
 * chain comes from inheritance records, so they need to be in place before these methods run. No
 * state is kept between calls; an unresolvable from name or an ambiguous key ends in a loader
 * error.
 */
#include <Logic/xmlSerialization/projectLoader/projectloaderassociationhelper.h>

#include <Logic/xmlSerialization/projectLoader/projectloaderhelpers.h>

#include <Logic/elementTemplates/elementtemplates.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryfield.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnString/Utils/stringutils.h>

namespace XmlSerialization
{

using namespace ProjectLoaderRules;

namespace
{

// The bare "field" element without a template; the given name wins over the template's.
const int kPrimaryFieldFlags =
    Logic::CElementTemplates::CreateBareElement | Logic::CElementTemplates::OverwriteName;

} // namespace

namespace
{

typedef OrmModel::TSingle<OrmModel::CField> TField;

typedef CProjectLoaderAssociationHelper::TEntity TEntity;

// Deeper than any hierarchy written by hand; ends a walk up a chain that loops.
const int kMaxInheritanceDepth = 64;

TField FieldByName(Quenta::Orm::IOrmEntityManager& entityManager, const TEntity& entity,
                   const WString& name)
{
    return OrmModel::FetchRepository<OrmModel::CFieldRepository>(entityManager)
        .GetByNameAndEntity(name, entity);
}

// The inheritance types whose children keep their rows in the root's table: Doctrine 1's column
// aggregation and simple inheritance, Doctrine 2's and Propel's single table.
bool IsSingleTableType(const WString& name)
{
    // The names come from the project configuration of different ORMs, so the list mixes
    // spellings. A type missing here stops the walk in SharedTableChain, and the keys of its
    // ancestors are then not considered.
    static const wchar_t* const kTypes[] = {L"column_aggregation", L"simple", L"SINGLE_TABLE",
                                            L"single"};
    for (const wchar_t* type : kTypes) {
        if (name == WString(type))
            return true;
    }
    return false;
}

// The entity that the entity derives from; empty for one that derives from none.
TEntity BaseOf(const TEntity& entity)
{
    // The link takes two hops: the entity's child record leads to the parent record, which leads
    // to the base entity. Either hop may be empty, and both cases count as having no base.
    const OrmModel::TSingle<OrmModel::CInheritanceChild> child = entity->GetInheritanceChild(false);
    if (!child)
        return TEntity();
    const OrmModel::TSingle<OrmModel::CInheritanceParent> parent =
        child->GetInheritanceParent(false);
    return parent ? parent->GetBaseEntity(false) : TEntity();
}

// The type of the hierarchy whose children derive from the base: its own, else that of the
// nearest ancestor naming one (an entity between the root and the leaves names none).
WString HierarchyType(TEntity base)
{
    // The parameter is a copy and serves as the cursor. No visited list is kept, so the depth
    // bound alone ends a looped hierarchy; the result is then an empty name, which
    // IsSingleTableType rejects.
    for (int depth = 0; base && depth < kMaxInheritanceDepth; ++depth) {
        const OrmModel::TSingle<OrmModel::CInheritanceParent> parent =
            base->GetInheritanceParent(false);
        const OrmModel::TSingle<OrmModel::CInheritanceType> type =
            parent ? parent->GetInheritanceType(false)
                   : OrmModel::TSingle<OrmModel::CInheritanceType>();
        // A parent record with no type, or with an unnamed one, does not end the search; the
        // answer may sit higher up.
        if (type && IsFilled(type->GetName()))
            return type->GetName();
        base = BaseOf(base);
    }
    return WString();
}

} // namespace

void CProjectLoaderAssociationHelper::ProcessMissingAssociationFields(
    Quenta::Orm::IOrmEntityManager& entityManager, TEntity from, TEntity to, WString& fromField,
    WString& toField)
{
    if (IsFilled(fromField) && IsFilled(toField))
        return;
    // The from side runs while the to name may still be empty, and it then assumes "id" as the
    // key. Swapping the two steps would change which names it tries.
    if (!IsFilled(fromField))
        ProcessMissingAssociationFieldFrom(entityManager, from, to, fromField, toField);
    if (!IsFilled(toField))
        ProcessMissingAssociationFieldTo(entityManager, from, to, fromField, toField);
}

void CProjectLoaderAssociationHelper::ProcessMissingAssociationFieldFrom(
    Quenta::Orm::IOrmEntityManager& entityManager, TEntity from, TEntity to, WString& fromField,
    WString& toField)
{
    // With a to entity BlogPost, an empty to name gives BlogPost_id as the first candidate, and a
    // to name of code gives BlogPost_code.
    const WString key = IsFilled(toField) ? toField : WString(L"id");
    const WString first = String::FormatString(L"%ts_%ts", to->GetName().c_str(), key.c_str());
    const WString candidates[3] = {first,
                                   String::ConvertCamelCaseToSeparated(first.c_str(), L'_', true),
                                   String::ConvertCamelCaseToSeparated(first.c_str(), L'_', false)};
    // The first match wins, so the plain form takes precedence over the snake forms when the
    // entity has several of them. Nothing is created on this side: with no match the load fails
    // and the error lists all three candidates.
    for (const WString& candidate : candidates) {
        const TField field = FieldByName(entityManager, from, candidate);
        if (field) {
            fromField = field->GetName();
            return;
        }
    }
    LOADER_THROW_TITLED(L"Missing or unknown from field. ",
                        L"In association from [%ts] to [%ts] is missing `from` field. Following "
                        L"automatic fields not found [%ts,%ts,%ts]",
                        from->GetName().c_str(), to->GetName().c_str(), candidates[0].c_str(),
                        candidates[1].c_str(), candidates[2].c_str());
}

void CProjectLoaderAssociationHelper::ProcessMissingAssociationFieldTo(
    Quenta::Orm::IOrmEntityManager& entityManager, TEntity from, TEntity to, WString& fromField,
    WString& toField)
{
    (void)fromField;
    const std::vector<TEntity> chain = SharedTableChain(to);
    // A holder without a primary key passes the search on to its base. The first holder that has
    // keys decides: one key is used, while several cannot be reduced to a single name and raise
    // the error, even if an entity further up has just one.
    for (const TEntity& holder : chain) {
        OrmModel::TCollection<OrmModel::CField> keys =
            OrmModel::FetchRepository<OrmModel::CFieldRepository>(entityManager)
                .GetPrimaryKeyFields(holder);
        if (keys.GetCount() == 1) {
            toField = keys.Get(0)->GetName();
            return;
        }
        if (keys.GetCount() > 1)
            LOADER_THROW_TITLED(L"Loading association integrity error",
                                L"Association from [%ts] to [%ts] doesn't have filled `to` field "
                                L"but destination entity has more than one PK",
                                from->GetName().c_str(), to->GetName().c_str());
    }
    OrmModel::TSingle<OrmModel::CProject> project = from->GetOwnerProject(false);
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
    if (project)
        projectCfg = project->GetProjectCfg(false);
    // The configuration stays empty when the from entity has no project, and the templates object
    // is still built with it.
    Logic::CElementTemplates templates(entityManager, projectCfg);
    // The chain always holds at least the entity itself, so back() is valid. Its last element is
    // the topmost entity sharing the table, and a key made there serves the children below it too.
    const TField key(templates.CreateObjectFromTemplate(
        WString(L"field"), WString(L"create"), WString(L"primary-field"),
        Quenta::Orm::COrmObjectSingleContainer(chain.back()), WString(L"id"), kPrimaryFieldFlags,
        Logic::CElementTemplates::TParams()));
    // When no object comes out of the template, toField keeps its empty value, so a caller can
    // still meet an empty name after this method returns.
    if (key)
        toField = key->GetName();
}

std::vector<CProjectLoaderAssociationHelper::TEntity>
CProjectLoaderAssociationHelper::SharedTableChain(TEntity entity)
{
    // Take Manager derived from Employee derived from Person, where only Person's parent record
    // names a type, "single". For base Employee the type is found one level up at Person, so
    // Employee is added; Person follows, and having no base it ends the chain as Manager,
    // Employee, Person.
    std::vector<TEntity> chain{entity};
    while (chain.size() < static_cast<std::size_t>(kMaxInheritanceDepth)) {
        const TEntity base = BaseOf(chain.back());
        if (!base || !IsSingleTableType(HierarchyType(base)))
            break;
        // Entities are compared by object identity. On a looped hierarchy the chain is returned
        // before an entity would enter it twice.
        for (const TEntity& seen : chain) {
            if (seen.Get() == base.Get())
                return chain;
        }
        chain.push_back(base);
    }
    return chain;
}

CProjectLoaderAssociationHelper::TEntity CProjectLoaderAssociationHelper::ReferencedFieldsHolder(
    Quenta::Orm::IOrmEntityManager& entityManager, TEntity entity,
    const std::vector<WString>& names)
{
    // The names must all be found in one holder; they are not gathered from several. With holders
    // A having x and B having x and y, the names x and y give B. An empty list of names matches at
    // once and gives the entity itself.
    for (const TEntity& holder : SharedTableChain(entity)) {
        bool bAll = true;
        for (const WString& name : names) {
            if (!FieldByName(entityManager, holder, name)) {
                bAll = false;
                break;
            }
        }
        if (bAll)
            return holder;
    }
    return entity;
}

} // namespace XmlSerialization
