#include <Logic/xmlSerialization/projectLoader/projectloaderassociationhelper.h>

#include <Logic/xmlSerialization/projectLoader/projectloaderhelpers.h>

#include <Logic/elementTemplates/elementtemplates.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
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

TField FieldByName(Quenta::Orm::IOrmEntityManager& entityManager,
                   const CProjectLoaderAssociationHelper::TEntity& entity, const WString& name)
{
    return OrmModel::FetchRepository<OrmModel::CFieldRepository>(entityManager)
        .GetByNameAndEntity(name, entity);
}

} // namespace

void CProjectLoaderAssociationHelper::ProcessMissingAssociationFields(
    Quenta::Orm::IOrmEntityManager& entityManager, TEntity from, TEntity to, WString& fromField,
    WString& toField)
{
    if (IsFilled(fromField) && IsFilled(toField))
        return;
    if (!IsFilled(fromField))
        ProcessMissingAssociationFieldFrom(entityManager, from, to, fromField, toField);
    if (!IsFilled(toField))
        ProcessMissingAssociationFieldTo(entityManager, from, to, fromField, toField);
}

void CProjectLoaderAssociationHelper::ProcessMissingAssociationFieldFrom(
    Quenta::Orm::IOrmEntityManager& entityManager, TEntity from, TEntity to, WString& fromField,
    WString& toField)
{
    const WString key = IsFilled(toField) ? toField : WString(L"id");
    const WString first = String::FormatString(L"%ts_%ts", to->GetName().c_str(), key.c_str());
    const WString candidates[3] = {first,
                                   String::ConvertCamelCaseToSeparated(first.c_str(), L'_', true),
                                   String::ConvertCamelCaseToSeparated(first.c_str(), L'_', false)};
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
    OrmModel::TCollection<OrmModel::CField> keys =
        OrmModel::FetchRepository<OrmModel::CFieldRepository>(entityManager)
            .GetPrimaryKeyFields(to);
    if (keys.GetCount() == 1) {
        toField = keys.Get(0)->GetName();
        return;
    }
    if (keys.GetCount() > 1)
        LOADER_THROW_TITLED(L"Loading association integrity error",
                            L"Association from [%ts] to [%ts] doesn't have filled `to` field but "
                            L"destination entity has more than one PK",
                            from->GetName().c_str(), to->GetName().c_str());
    OrmModel::TSingle<OrmModel::CProject> project = from->GetOwnerProject(false);
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
    if (project)
        projectCfg = project->GetProjectCfg(false);
    Logic::CElementTemplates templates(entityManager, projectCfg);
    const TField key(templates.CreateObjectFromTemplate(
        WString(L"field"), WString(L"create"), WString(L"primary-field"),
        Quenta::Orm::COrmObjectSingleContainer(to), WString(L"id"), kPrimaryFieldFlags,
        Logic::CElementTemplates::TParams()));
    if (key)
        toField = key->GetName();
}

} // namespace XmlSerialization
