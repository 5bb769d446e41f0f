#pragma once

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>

#include <qnCore/qnDataStructures/templateContainers/interfaces/iinsertable.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterable.h>
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnTime/durationprofiler.h>

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quenta {
namespace Database {

class CDataResult;
class IConnectionParams;

namespace Adapters {
class IDatabaseAdapter;
} // namespace Adapters

namespace Drivers {
class data_header;
} // namespace Drivers

// A database connection: persistent or connected per use, texts with and without rows, the
// current result table and nested transactions (level 0 a transaction, deeper levels savepoints).
// The driver-level operations belong to each connection type.
class CConnection
{
public:
    // One statement of a batch: the generator's text with its marks and the values for them.
    struct stBoundStatement
    {
        const String::CSmartString<wchar_t>* pText;
        const Quenta::Orm::TVariableList* pValues;
    };
    typedef std::vector<stBoundStatement> TBoundStatements;

    // The duration profiler of the ORM's database work, reporting to "qnOrm".
    class CConnectionDurationProfiler : public Quenta::CDurationProfiler
    {
    public:
        explicit CConnectionDurationProfiler(const wchar_t* caption);
    };

    static constexpr int kNoTransaction = 2147483646;

    CConnection();
    virtual ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    virtual bool Open(const IConnectionParams& params);
    virtual bool Close();
    virtual bool IsConnected();
    virtual bool ShareConnection(const CConnection& other);
    // A null or empty text sends nothing and answers false.
    virtual bool ExecuteNonQuery(const wchar_t* sql,
                                 Quenta::Containers::IInsertable<int>* pInsertIds = nullptr);
    virtual int GetLastInsertId();
    virtual bool BeginTransaction();
    virtual bool CommitTransaction();
    virtual bool RollbackTransaction();
    // True only when the connection is sure the table has no rows, so that a lookup in it can
    // be answered without a query; every doubt answers false.
    virtual bool IsTableKnownEmpty(const wchar_t* table);
    virtual bool HasMoreResults() = 0;
    virtual const Adapters::IDatabaseAdapter& GetAdapter() const = 0;
    virtual bool GetConnectionParams(IConnectionParams& params) const = 0;

    // A text that returns rows; its rows become the current result.
    bool ExecuteQuery(const wchar_t* sql);
    bool ExecuteQueryFormat(const wchar_t* format, ...);
    bool ExecuteNonQueryFormat(const wchar_t* format, ...);
    // The generator's text with its marks "[[?]]" and the values for them, in order. Values are
    // bound by the driver where it can; the counts must match before anything is sent.
    bool ExecuteQuery(const wchar_t* sql,
                      const Quenta::Containers::IIterable<Quenta::Orm::stVariable>& values);
    bool ExecuteNonQuery(const wchar_t* sql,
                         const Quenta::Containers::IIterable<Quenta::Orm::stVariable>& values,
                         Quenta::Containers::IInsertable<int>* pInsertIds = nullptr);
    // The statements as ExecuteNonQuery sends their texts joined and their values one after
    // another: same rows, ids, failures and trace. Statements without any text answer false.
    bool ExecuteNonQueryBatch(const TBoundStatements& statements,
                              Quenta::Containers::IInsertable<int>* pInsertIds = nullptr);
    // The statements' texts joined, as the batch is sent by default and reported.
    static String::CSmartString<wchar_t> JoinBatchText(const TBoundStatements& statements);
    // The statements' values in one list, in the order of the joined text's parameters.
    static Quenta::Orm::TVariableList JoinBatchValues(const TBoundStatements& statements);

    // Fails with "DataResult not inited" when there is none.
    CDataResult& GetDataResult();
    unsigned int GetColumnCount() const;
    bool HasColumn(const wchar_t* name) const;
    int GetColumnIndex(const wchar_t* name) const;
    String::CSmartString<wchar_t> GetColumnName(unsigned int index) const;
    unsigned int GetRowCount() const;
    bool IsAllRowsFetched() const;
    String::CSmartString<wchar_t> GetValue(unsigned int row, unsigned int column);
    String::CSmartString<wchar_t> GetValue(unsigned int row, const wchar_t* name);
    String::CSmartString<wchar_t> GetResultValue(const wchar_t* name);

    void CreateDataResult(Drivers::data_header* pHeader);
    // The caller owns the result afterwards.
    CDataResult* DetachDataResult();
    bool ClearDataResult();
    bool IsConnectionHeld() const { return m_bPersistent || m_nTransactionLevel > 0; }
    bool RetrieveNextResult();
    boost::shared_ptr<CConnection> CloneConnection(bool bShare);

    // Traces at most 1024 characters of the text on one line to "qnOrm".
    void DebugTrace(const wchar_t* tag, const wchar_t* sql);
    // The text as DebugTrace shows it.
    static String::CSmartString<wchar_t> MakeTraceText(const wchar_t* sql);
    void DebugShowData(const wchar_t* ignored);

    int GetTransactionLevel() const { return m_nTransactionLevel; }
    int GetTransactionNumber() const { return m_nTransactionNumber; }
    bool IsPersistent() const { return m_bPersistent; }

protected:
    virtual bool RetrieveDataHeader() = 0;
    virtual bool RetrieveDataRows() = 0;
    virtual void CreateConnectionData(const IConnectionParams& params) = 0;
    virtual void ReleaseConnectionData() = 0;
    virtual void ShareConnectionData(const CConnection& other);
    virtual bool IsDriverConnected() = 0;
    virtual bool SendQuery(const wchar_t* sql,
                           Quenta::Containers::IInsertable<int>* pInsertIds) = 0;
    // Sends the generator's text with its values; the base fills the marks with the adapter's
    // escaping and traces the text with its marks only.
    virtual bool
    SendBoundQuery(const wchar_t* sql,
                   const Quenta::Containers::IIterable<Quenta::Orm::stVariable>& values,
                   Quenta::Containers::IInsertable<int>* pInsertIds);
    // Sends a batch; by default its joined text and values go through SendBoundQuery.
    virtual bool SendBoundBatch(const TBoundStatements& statements,
                                Quenta::Containers::IInsertable<int>* pInsertIds);
    virtual bool Connect() = 0;
    virtual bool Disconnect() = 0;
    virtual void _InternalDirectTransactionBegin(long depth) = 0;
    virtual void _InternalDirectTransactionCommit(long depth) = 0;
    virtual void _InternalDirectTransactionRollback(long depth) = 0;
    // One transaction statement: outerSql at depth 0, else savepointFormat with the depth (none:
    // nothing to run at that depth). A negative depth fails.
    void ExecuteTransactionStatement(long depth, const wchar_t* outerSql,
                                     const wchar_t* savepointFormat);

    // The tag of this connection type's statement traces.
    virtual const wchar_t* GetTraceTag() const { return L"SQL"; }
    bool IsTraceSuppressed() const { return m_bTraceSuppressed; }
    // Whether DebugTrace writes anything now: a text made only for the trace waits for it.
    bool IsDebugTraceTaken() const;
    void SetLastInsertId(int id) { m_nLastInsertId = id; }

private:
    template <class Send>
    bool RunNonQuery(bool bHasText, Send send);
    template <class Send>
    bool RunQuery(const wchar_t* sql, Send send);
    bool UsesConnectionPerUse() const { return !m_bPersistent && m_nTransactionLevel < 1; }
    bool EndTransaction(bool bCommit);

    CDataResult* m_pResult = nullptr;
    int m_nTransactionLevel = 0;
    int m_nTransactionNumber = kNoTransaction;
    int m_nLastInsertId = 0;
    bool m_bPersistent = true;
    bool m_bTraceSuppressed = false;
};

} // namespace Database
} // namespace Quenta
