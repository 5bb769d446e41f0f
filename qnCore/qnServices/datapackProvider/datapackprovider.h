// Ties a datapack to its load, commit and validator commands and to a current row.
#pragma once

#include <qnCore/qnServices/dataCommand/datacommand.h>
#include <qnCore/qnServices/dataCommand/validatorcommand.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
namespace Services {

class CDatapack;
class CDatapackRow;

class CDatapackProvider
{
public:
    // Owns a new strict container datapack.
    CDatapackProvider();
    // Owns the datapack when bOwned, else borrows it.
    CDatapackProvider(CDatapack* datapack, bool bOwned);
    virtual ~CDatapackProvider();
    CDatapackProvider(const CDatapackProvider&) = delete;
    CDatapackProvider& operator=(const CDatapackProvider&) = delete;

    virtual void Load();
    virtual CDataCommandResultHolder Commit();
    virtual bool Validate();
    virtual void SetCurrentRow(boost::shared_ptr<CDatapackRow> row);
    // Borrowed: the row must outlive its time as current row.
    virtual void SetCurrentRow(CDatapackRow* row);

    // The top-level row at index becomes current; -1 leaves no row current.
    void SelectRow(long index);
    boost::shared_ptr<CDatapackRow> GetCurrentRow() const { return m_currentRow; }
    bool HasCurrentRow() const { return static_cast<bool>(m_currentRow); }

    // Each takes ownership and releases the command it replaces.
    void SetLoadCommand(CDataCommand* command);
    void SetCommitCommand(CDataCommand* command);
    void SetValidatorCommand(CValidatorCommand* command);
    CDataCommand& GetCommitCommand();

    CDatapack& GetDatapack() const { return *m_datapack; }

private:
    boost::shared_ptr<CDataCommand> m_loadCommand;
    boost::shared_ptr<CDataCommand> m_commitCommand;
    boost::shared_ptr<CValidatorCommand> m_validatorCommand;
    boost::shared_ptr<CDatapack> m_datapack;
    boost::shared_ptr<CDatapackRow> m_currentRow;
};

} // namespace Services
} // namespace Quenta
