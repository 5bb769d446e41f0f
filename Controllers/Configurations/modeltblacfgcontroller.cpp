/*
 * Delivers lists of frameworks and external importers as datapacks, through direct calls or
 * through named commands. A command is matched by name, its parameters are converted, and the
 * matching method fills the datapack that the command context carries. The rows come from services
 * made for each call, which read through this controller's entity manager.
 */
#include <Controllers/Configurations/modeltblacfgcontroller.h>

#include <Services/ModelObjects/tblacfgmodelservice.h>
#include <Services/ProjectSession/projectexternalimportersservice.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/dataCommand/icommandcontext.h>
#include <qnCore/qnServices/utils/servicesexception.h>

namespace Services
{

namespace
{

typedef Quenta::Services::WSTR TString;

const wchar_t* const kMvcCommand = L"retrieveAvailableMvcDatapack";
const wchar_t* const kOrmCommand = L"retrieveAvailableOrmDatapack";

// Turns a missing datapack into an exception, so that the retrieving methods can take a reference
// and need no null check of their own.
Quenta::Services::CDatapack& ContextDatapack(Quenta::Services::ICommandContext& context)
{
    Quenta::Services::CDatapack* pDatapack = context.GetDatapack();
    if (pDatapack == nullptr) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Datapack command context doesn't have datapack"));
    }
    return *pDatapack;
}

} // namespace

CModelTblaCfgController::CModelTblaCfgController(Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CModelTblaCfgController::~CModelTblaCfgController() = default;

Quenta::Services::CDataCommandResultHolder
CModelTblaCfgController::ProceedDynamicCommand(Quenta::Services::WSTR command,
                                               Quenta::Services::ICommandContext& context)
{
    if (command.Compare(kMvcCommand) == 0) {
        const bool bAllowNull = context.GetParam(TString(L"allowNull")).ToBool();
        // This command has no parameter for an ORM filter, so the list isn't narrowed; a direct
        // caller can pass an ORM id instead.
        RetrieveAvailableMvcFrameworks(ContextDatapack(context), CTblaCfgModelService::NoFilter,
                                       bAllowNull);
        // The bool of the retrieving method isn't passed on: the holder is empty whichever value
        // it returned.
        return Quenta::Services::CDataCommandResultHolder();
    }
    if (command.Compare(kOrmCommand) == 0) {
        // The null text lists every framework; a text that is no number gives id 0.
        const long mvcId = context.GetParam(TString(L"mvcId")).ToLong(true);
        const bool bAllowNull = context.GetParam(TString(L"allowNull")).ToBool();
        // The id goes on as the filter unchanged, so an "mvcId" of "5" asks for the ORM frameworks
        // that fit MVC framework 5. The entry without ORM is always asked for here, while direct
        // callers choose it with the last argument.
        RetrieveAvailableOrmFrameworks(ContextDatapack(context), mvcId, bAllowNull, true);
        return Quenta::Services::CDataCommandResultHolder();
    }
    // Reached only when neither name matched. It throws, so no path leaves the method without a
    // result.
    QN_THROW(Quenta::exception(true)
             << Quenta::errinfo_message_header(TString(L"Unknown controller command"))
             << Quenta::MakeErrorMessage(L"Unknown command [%ts]", command.c_str()));
}

bool CModelTblaCfgController::RetrieveAvailableOrmFrameworks(Quenta::Services::CDatapack& datapack,
                                                             long mvcIdFilter, bool bAllowNull,
                                                             bool bIncludeWithoutOrm)
{
    return CTblaCfgModelService().GetOrmFrameworkListDatapack(
        GetEntityManager(), datapack, mvcIdFilter, bAllowNull, bIncludeWithoutOrm);
}

bool CModelTblaCfgController::RetrieveAvailableMvcFrameworks(Quenta::Services::CDatapack& datapack,
                                                             long ormIdFilter, bool bAllowNull)
{
    return CTblaCfgModelService().GetMvcFrameworkListDatapack(GetEntityManager(), datapack,
                                                              ormIdFilter, bAllowNull);
}

// Has no command name in ProceedDynamicCommand, so this list is had only by a direct call.
bool CModelTblaCfgController::RetrieveExternalImporters(Quenta::Services::CDatapack& datapack)
{
    return CProjectExternalImportersService().RetrieveImportersDatapack(GetEntityManager(),
                                                                        datapack);
}

} // namespace Services
