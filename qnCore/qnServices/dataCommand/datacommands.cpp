#include <qnCore/qnServices/dataCommand/basecommand.h>
#include <qnCore/qnServices/dataCommand/datacommand.h>
#include <qnCore/qnServices/dataCommand/datacommandclass.h>
#include <qnCore/qnServices/dataCommand/datacommandcontext.h>
#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/dataCommand/simpledatacommandcontext.h>
#include <qnCore/qnServices/dataCommand/validatorcommand.h>

#include <qnCore/qnServices/datapackProvider/lazyparameterdatapackprovider.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/emptyDatapack/emptydatapack.h>
#include <qnCore/qnServices/datapacks/emptyDatapack/emptydatapackrow.h>
#include <qnCore/qnServices/utils/lazyparameterconstant.h>
#include <qnCore/qnServices/utils/servicesexception.h>

namespace Quenta {
namespace Services {

namespace {
const WSTR& OwnNameWhenNull(const WSTR& text, const WSTR& name)
{
    return text.IsNull() ? name : text;
}
} // namespace

bool CDataCommandResult::SetParam(const WSTR& name, const WSTR& value)
{
    return m_params.SetValue(name, value);
}

WSTR CDataCommandResult::GetParam(const WSTR& name, bool bThrowIfMissing) const
{
    return m_params.GetValue(name, bThrowIfMissing);
}

bool CDataCommandResult::HasParam(const WSTR& name) const { return m_params.HasValue(name); }

void CDataCommandResult::SetResult(const WSTR& value) { m_params.SetValue(MakeNullString(), value); }

WSTR CDataCommandResult::GetResult() const { return m_params.GetValue(MakeNullString(), false); }

WSTR ICommandContext::GetParam(const WSTR& name, const WSTR& defaultValue)
{
    return HasParamValue(name) ? GetParam(name) : defaultValue;
}

bool ICommandContext::HasParamValue(const WSTR& name)
{
    return HasParam(name) && !GetParam(name).IsNull();
}

bool CDataCommandContext::HasParam(const WSTR& name)
{
    if (m_pParameters != nullptr && m_pParameters->HasValue(name))
        return true;
    return m_pRow != nullptr && m_pRow->HasValue(name);
}

WSTR CDataCommandContext::GetParam(const WSTR& name)
{
    // Parameters hide row values of the same name.
    if (m_pParameters != nullptr && m_pParameters->HasValue(name))
        return m_pParameters->GetValue(name, true);
    if (m_pRow != nullptr && m_pRow->HasValue(name))
        return m_pRow->GetValue(name, false);
    QN_THROW(Quenta::exception(true)
             << MakeErrorTitle(L"Param value not found")
             << Quenta::MakeErrorMessage(L"Datapack command context doesn't have param [%ts]",
                                         name.c_str()));
}

CSimpleDataCommandContext::CSimpleDataCommandContext()
    : CDataCommandContext(nullptr, nullptr, nullptr)
{
    m_pDatapack = &m_emptyDatapack;
    m_pRow = &m_emptyRow;
    m_pParameters = &m_ownParameters;
}

CSimpleDataCommandContext::CSimpleDataCommandContext(CDatapack& datapack)
    : CDataCommandContext(&datapack, nullptr, nullptr)
{
    m_pRow = &m_emptyRow;
    m_pParameters = &m_ownParameters;
}

CSimpleDataCommandContext::CSimpleDataCommandContext(CDatapack& datapack, CDatapackRow& row)
    : CDataCommandContext(&datapack, &row, nullptr)
{
    m_pParameters = &m_ownParameters;
}

CSimpleDataCommandContext::CSimpleDataCommandContext(IActionParameterContainer& parameters)
    : CDataCommandContext(nullptr, nullptr, &parameters)
{
    m_pDatapack = &m_emptyDatapack;
    m_pRow = &m_emptyRow;
}

void CBaseCommand::SetParamValue(const WSTR& name, const WSTR& value)
{
    m_params.SetValue(name, new CLazyParameterConstant(value));
}

void CBaseCommand::SetParamFromProvider(const WSTR& name, CDatapackProvider& provider,
                                        const WSTR& column)
{
    m_params.SetValue(name,
                      new CLazyParameterDatapackProvider(&provider, OwnNameWhenNull(column, name)));
}

void CBaseCommand::SetParamFromRow(const WSTR& name, CDatapackRow& row, const WSTR& column)
{
    SetParamValue(name, row.GetValue(OwnNameWhenNull(column, name), false));
}

void CBaseCommand::SetParamFromContext(const WSTR& name, ICommandContext& context,
                                       const WSTR& paramName)
{
    SetParamValue(name, context.GetParam(OwnNameWhenNull(paramName, name), MakeNullString()));
}

CDataCommandResultHolder CDataCommand::Execute(CDatapack& datapack)
{
    CEmptyDatapackRow row;
    return Execute(datapack, row);
}

CDataCommandResultHolder CDataCommand::Execute()
{
    CEmptyDatapack datapack;
    CEmptyDatapackRow row;
    return Execute(datapack, row);
}

CDataCommandResultHolder CDataCommandClass::Execute(CDatapack& datapack, CDatapackRow& row)
{
    CDataCommandContext context(&datapack, &row, &m_params);
    CDataCommandResultHolder result;
    if (m_pHandler == nullptr)
        return result;
    return m_pHandler->Handle(result, m_name, context);
}

bool CValidatorCommand::Execute(CDatapack& datapack, CDatapackRow& row)
{
    CDataCommandContext context(&datapack, &row, &m_params);
    CValidatorResultHolder result;
    if (m_pValidation != nullptr)
        result = m_pValidation->Validate(m_name, context);
    return m_pResultHandler != nullptr ? m_pResultHandler->Handle(result) : true;
}

bool CValidatorCommand::Execute(CDatapack& datapack)
{
    CEmptyDatapackRow row;
    return Execute(datapack, row);
}

} // namespace Services
} // namespace Quenta
