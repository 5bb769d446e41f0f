#include <Services/ModelObjects/servicemodelcomment.h>

#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/projectModel/repositorycomment.h>
#include <OrmModel/projectModel/repositorymodule.h>
#include <OrmModel/projectModel/repositoryregion.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

namespace Services
{

using namespace ModelServiceTools;

namespace
{

const char kContext[] = "Services::CCommentModelService";

typedef CCommentModelService::TComment TComment;
typedef OrmModel::TSingle<OrmModel::CModule> TModule;
typedef OrmModel::TSingle<OrmModel::CRegion> TRegion;

const TCoreAttributes& CoreAttributes()
{
    static const TCoreAttributes attributes = {
        {L"caption", L"string", nullptr, L"Comment name."},
        {L"description", L"string", nullptr,
         L"Comment description. It is not exported to the schema definition files."},
    };
    return attributes;
}

TComment FindComment(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return OrmModel::FetchRepository<OrmModel::CCommentRepository>(manager).GetById(id);
}

TComment RequireComment(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    TComment comment = FindComment(manager, id);
    if (comment.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find Comment with ID = %d", id));
    }
    return comment;
}

} // namespace

bool CCommentModelService::InitCommentDatapack(Quenta::Services::CDatapack& datapack)
{
    using namespace Quenta::Services;
    for (const wchar_t* name : {L"id", L"moduleId", L"regionId"})
        datapack.DefineColumn(WString(name), enmColumnDataTypeNumber, enmColumnTypeHidden, true,
                              true);
    for (const wchar_t* name : {L"caption", L"description"})
        datapack.DefineColumn(WString(name), enmColumnDataTypeString, enmColumnTypeNormal, true,
                              true);
    // The colours are texts of the model, declared as numbers for the editor.
    for (const wchar_t* name : {L"color-text", L"color-background"})
        datapack.DefineColumn(WString(name), enmColumnDataTypeNumber, enmColumnTypeNormal, true,
                              true);
    return true;
}

bool CCommentModelService::GenerateCommentDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                   Quenta::Services::CDatapack& datapack,
                                                   std::int32_t commentId, bool bFillDefaults)
{
    datapack.Clear(true);
    TComment comment = RequireComment(manager, commentId);
    if (bFillDefaults) {
        if (comment->GetCaption().IsNullOrEmpty())
            comment->SetCaption(Tr(kContext, L"Unnamed Comment"));
        if (comment->GetVisTxtColor().IsNullOrEmpty())
            comment->SetVisTxtColor(WString(L""));
        if (comment->GetVisBkColor().IsNullOrEmpty())
            comment->SetVisBkColor(WString(L""));
    }
    const TModule module = comment->GetModule(false);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    SetCell(*row, L"id", IdText(commentId));
    SetCell(*row, L"moduleId", IdText(module.IsEmpty() ? kNoId : module->GetId()));
    SetCell(*row, L"caption", comment->GetCaption());
    SetCell(*row, L"description", comment->GetDescription());
    SetCell(*row, L"color-text", comment->GetVisTxtColor());
    SetCell(*row, L"color-background", comment->GetVisBkColor());
    return true;
}

Quenta::Services::CValidatorResultHolder
CCommentModelService::ValidateCommentDatapackRow(Quenta::Orm::IOrmEntityManager&,
                                                 Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    if (Current(row, L"caption").IsNullOrEmpty())
        AddError(result, L"caption", Tr(kContext, L"Please enter comment caption"));
    return result;
}

std::int32_t CCommentModelService::CommitCommentDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                            Quenta::Services::CDatapackRow& row)
{
    const WString idText = Current(row, L"id");
    TComment comment = FindComment(manager, ReadId(idText));
    if (comment.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Comment is NULL. Invalid Comment ID = [%ls]",
                     idText.IsNull() ? L"(NULL)" : idText.c_str()));
    }
    comment->SetCaption(Current(row, L"caption"));
    comment->SetDescription(Current(row, L"description"));
    comment->SetVisTxtColor(Current(row, L"color-text"));
    comment->SetVisBkColor(Current(row, L"color-background"));
    manager.Attach(comment.Get());
    manager.Flush();
    UpdateCommentByTemplate(manager, comment);
    return comment->GetId();
}

CCommentModelService::TComment
CCommentModelService::CreateNewCommentByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                 std::int32_t moduleId, std::int32_t regionId)
{
    TModule module =
        OrmModel::FetchRepository<OrmModel::CModuleRepository>(manager).GetById(moduleId);
    TRegion region =
        OrmModel::FetchRepository<OrmModel::CRegionRepository>(manager).GetById(regionId);
    if (module.IsEmpty() && !region.IsEmpty())
        module = region->GetModule(false);
    if (module.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't create comment without correct module/region object"));
    }
    if (regionId != kNoId && region.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find region with ID = %d", regionId));
    }
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"module")] = module->GetName();
    const Quenta::Orm::COrmObjectSingleContainer parent =
        regionId != kNoId ? Quenta::Orm::COrmObjectSingleContainer(region)
                          : Quenta::Orm::COrmObjectSingleContainer(module);
    TComment comment;
    CModelObjectTemplateService templates(parent, manager);
    templates.SetTemplateParams(&marks);
    comment.Attach(templates
                       .CreateObjectByTemplate(WString(L"comment"), WString(L"create"),
                                               WString(L"none"), NullText())
                       .Get());
    return comment;
}

void CCommentModelService::UpdateCommentByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                   TComment comment)
{
    const TModule module = comment->GetModule(false);
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"module")] = module.IsEmpty() ? NullText() : module->GetName();
    marks[WString(L"comment")] = comment->GetCaption();
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(module), manager);
    templates.SetTemplateParams(&marks);
    const Quenta::Orm::COrmObjectSingleContainer updated =
        templates.UpdateObjectByTemplate(WString(L"comment"), WString(L"update"), WString(L"none"),
                                         Quenta::Orm::COrmObjectSingleContainer(comment));
    if (!updated.IsEmpty() && updated.Get() != comment.Get()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid template function loader. Integrity error..."));
    }
}

Quenta::Services::CDataCommandResultHolder
CCommentModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                  std::int32_t commentId)
{
    const TComment comment = RequireComment(manager, commentId);
    return Confirmation(
        Tr(kContext, L"Remove Comment"),
        FormatText(Tr(kContext, L"Do you want to remove comment [%ts] from your model?"),
                   {comment->GetCaption()}));
}

bool CCommentModelService::RemoveComment(Quenta::Orm::IOrmEntityManager& manager,
                                         std::int32_t commentId)
{
    TComment comment = RequireComment(manager, commentId);
    manager.Remove(comment.Get());
    manager.Flush();
    return true;
}

void CCommentModelService::GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                          Quenta::Services::CDatapack& coreDatapack,
                                                          std::int32_t commentId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateCommentDatapack(manager, *service, commentId, false);
    AppendCoreAttributeRows(*this, *service, coreDatapack, CoreAttributes(), kContext);
}

Quenta::Services::CValidatorResultHolder
CCommentModelService::ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                     Quenta::Services::CDatapack& changeRequest,
                                                     std::int32_t commentId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateCommentDatapack(manager, *service, commentId, false);
    const WString name = RequestedAttribute(changeRequest);
    if (!IsCoreAttribute(CoreAttributes(), name))
        return UnknownAttributeResult(name, kContext);
    return ValidateCommentDatapackRow(manager, *ApplyCoreChange(*this, changeRequest, *service));
}

bool CCommentModelService::CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                        Quenta::Services::CDatapack& changeRequest,
                                                        std::int32_t commentId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateCommentDatapack(manager, *service, commentId, false);
    RequireCoreAttribute(CoreAttributes(), RequestedAttribute(changeRequest));
    return CommitCommentDatapackRow(manager, *ApplyCoreChange(*this, changeRequest, *service)) != 0;
}

} // namespace Services
