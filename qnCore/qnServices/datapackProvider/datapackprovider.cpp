#include <qnCore/qnServices/datapackProvider/datapackprovider.h>
#include <qnCore/qnServices/datapackProvider/lazyparameterdatapackprovider.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnServices/utils/servicesexception.h>

namespace Quenta {
namespace Services {

CDatapackProvider::CDatapackProvider() : m_datapack(new CContainerDatapack(true)) {}

CDatapackProvider::CDatapackProvider(CDatapack* datapack, bool bOwned)
{
    if (bOwned)
        m_datapack.reset(datapack);
    else
        m_datapack.reset(datapack, DoNothing());
}

CDatapackProvider::~CDatapackProvider()
{
    // The current row may belong to the datapack: let go of it first.
    m_currentRow.reset();
}

void CDatapackProvider::Load()
{
    if (m_loadCommand)
        m_loadCommand->Execute(*m_datapack);
    if (m_datapack->GetRowsCount() == 0)
        m_currentRow.reset();
    else
        m_currentRow = m_datapack->GetRow(0);
}

CDataCommandResultHolder CDatapackProvider::Commit()
{
    if (!m_commitCommand)
        return CDataCommandResultHolder();
    if (m_currentRow)
        return m_commitCommand->Execute(*m_datapack, *m_currentRow);
    return m_commitCommand->Execute(*m_datapack);
}

bool CDatapackProvider::Validate()
{
    if (!m_validatorCommand)
        return true;
    if (m_currentRow)
        return m_validatorCommand->Execute(*m_datapack, *m_currentRow);
    return m_validatorCommand->Execute(*m_datapack);
}

void CDatapackProvider::SetCurrentRow(boost::shared_ptr<CDatapackRow> row) { m_currentRow = row; }

void CDatapackProvider::SetCurrentRow(CDatapackRow* row)
{
    if (row == nullptr)
        m_currentRow.reset();
    else
        m_currentRow.reset(row, DoNothing());
}

void CDatapackProvider::SelectRow(long index)
{
    if (index < 0)
        m_currentRow.reset();
    else
        m_currentRow = m_datapack->GetRow(static_cast<unsigned long>(index));
}

void CDatapackProvider::SetLoadCommand(CDataCommand* command) { m_loadCommand.reset(command); }

void CDatapackProvider::SetCommitCommand(CDataCommand* command) { m_commitCommand.reset(command); }

void CDatapackProvider::SetValidatorCommand(CValidatorCommand* command)
{
    m_validatorCommand.reset(command);
}

CDataCommand& CDatapackProvider::GetCommitCommand()
{
    if (!m_commitCommand) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't get commit command because is NULL"));
    }
    return *m_commitCommand;
}

WSTR CLazyParameterDatapackProvider::GetValue()
{
    boost::shared_ptr<CDatapackRow> row =
        m_pProvider != nullptr ? m_pProvider->GetCurrentRow() : boost::shared_ptr<CDatapackRow>();
    if (!row)
        return MakeNullString();
    return row->GetValue(m_column, false);
}

} // namespace Services
} // namespace Quenta
