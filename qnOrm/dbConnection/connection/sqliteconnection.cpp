#include <qnOrm/dbConnection/connection/sqliteconnection.h>

#include <qnOrm/dbConnection/connection/sqliteadapter.h>
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/dbConnection/drivers/datarows.h>
#include <qnOrm/dbConnection/drivers/sqlite_connection.h>
#include <qnOrm/dbConnection/drivers/sqlite_driver.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlvariablemarks.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/replacingfile.h>
#include <qnCore/qnString/stringconversions.h>

#include <sqlite3.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace Quenta {
namespace Database {

namespace {

typedef String::CSmartString<wchar_t> WString;

constexpr int kBackupBusyWaits = 40;

// Texts kept converted: a flush's batches mix a few texts of each table.
constexpr std::size_t kKeptParameterTexts = 64;

// The marks of the text, found as the parameter conversion finds them.
std::size_t CountMarks(const WString& text)
{
    const WString mark(Quenta::Orm::Qql::QqlVariableMarks::kMark);
    const int length = text.GetLength();
    std::size_t count = 0;
    int position = 0;
    for (int found = text.Find(mark.c_str(), 0); found >= 0 && position < length;
         found = position < length ? text.Find(mark.c_str(), position) : -1) {
        ++count;
        position = found + mark.GetLength();
    }
    return count;
}

} // namespace

CSqliteConnection::CSqliteConnection() = default;

CSqliteConnection::~CSqliteConnection()
{
    Close();
    if (m_pData != nullptr) {
        Drivers::sqlite_driver::Disconnect(m_pData);
        delete m_pData;
    }
}

const Adapters::IDatabaseAdapter& CSqliteConnection::GetAdapter() const
{
    static const Adapters::SqliteAdapter adapter;
    return adapter;
}

bool CSqliteConnection::GetConnectionParams(IConnectionParams& params) const
{
    auto* pSqlite = dynamic_cast<SqliteConnectionParams*>(&params);
    if (pSqlite == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid connection param struct. Can't cast to SqliteConnectionParams"));
    }
    if (m_pData == nullptr)
        return false;
    pSqlite->path = Quenta::CFilePath(m_pData->file_name);
    return true;
}

bool CSqliteConnection::RetrieveDataHeader()
{
    Drivers::data_header* pHeader = Drivers::sqlite_driver::RetrieveDataHeader(m_pData);
    CreateDataResult(pHeader);
    return pHeader != nullptr;
}

bool CSqliteConnection::RetrieveDataRows()
{
    CDataResult& result = GetDataResult();
    if (result.GetDataRows() == nullptr)
        result.SetDataRows(new Drivers::data_rows(result.GetColumnCount()));
    return Drivers::sqlite_driver::RetrieveRows(m_pData, result.GetDataRows());
}

void CSqliteConnection::CreateConnectionData(const IConnectionParams& params)
{
    const SqliteConnectionParams& sqlite = params.GetAs<SqliteConnectionParams>();
    ReleaseConnectionData();
    m_pData = new Drivers::sqlite_connection;
    m_pData->file_name = sqlite.path.IsEmpty() ? WString(static_cast<const wchar_t*>(nullptr))
                                               : WString(sqlite.path.c_str());
}

void CSqliteConnection::ReleaseConnectionData()
{
    if (m_pData != nullptr)
        Drivers::sqlite_driver::Disconnect(m_pData);
    delete m_pData;
    m_pData = nullptr;
}

bool CSqliteConnection::IsDriverConnected()
{
    if (m_pData == nullptr)
        return false;
    return !IsPersistent() || m_pData->database != nullptr;
}

bool CSqliteConnection::IsTableKnownEmpty(const wchar_t* table)
{
    if (m_pData == nullptr || table == nullptr || *table == 0)
        return false;
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(WString(table), "UTF-8");
    return Drivers::sqlite_driver::IsTableKnownEmpty(
        m_pData, std::string(utf8.c_str(), static_cast<std::size_t>(utf8.GetLength())));
}

void CSqliteConnection::TakeLastInsertId()
{
    if (m_pData != nullptr && m_pData->database != nullptr)
        SetLastInsertId(static_cast<int>(sqlite3_last_insert_rowid(m_pData->database)));
}

bool CSqliteConnection::SendQuery(const wchar_t* sql,
                                  Quenta::Containers::IInsertable<int>* pInsertIds)
{
    if (m_pData == nullptr)
        return false;
    DebugTrace(L"SQLite", sql);
    const bool bResult = Drivers::sqlite_driver::SendQuery(m_pData, sql, pInsertIds);
    TakeLastInsertId();
    return bResult;
}

bool CSqliteConnection::SendBoundQuery(
    const wchar_t* sql, const Quenta::Containers::IIterable<Quenta::Orm::stVariable>& values,
    Quenta::Containers::IInsertable<int>* pInsertIds)
{
    if (m_pData == nullptr)
        return false;
    std::vector<const Quenta::Orm::stVariable*> bound;
    const WString parameters =
        Quenta::Orm::Qql::QqlVariableMarks::ToParameters(WString(sql), values, bound);
    // The trace shows the marks, never the values.
    DebugTrace(L"SQLite", sql);
    const bool bResult =
        Drivers::sqlite_driver::SendQuery(m_pData, parameters.c_str(), pInsertIds, &bound);
    TakeLastInsertId();
    return bResult;
}

const CSqliteConnection::stParameterText&
CSqliteConnection::FindParameterText(const WString& text)
{
    const int length = text.GetLength();
    for (auto entry = m_parameterTexts.rbegin(); entry != m_parameterTexts.rend(); ++entry) {
        const WString& known = (*entry)->text;
        if (known.GetLength() == length &&
            std::wmemcmp(known.c_str(), text.c_str(), static_cast<std::size_t>(length)) == 0)
            return **entry;
    }
    std::unique_ptr<stParameterText> entry(new stParameterText);
    entry->text = text;
    entry->marks = CountMarks(text);
    // Values that are only bound: the conversion never reads them.
    Quenta::Orm::TVariableList values;
    for (std::size_t i = 0; i < entry->marks; ++i)
        values.Insert(Quenta::Orm::stVariable());
    std::vector<const Quenta::Orm::stVariable*> bound;
    entry->parameters = Quenta::Orm::Qql::QqlVariableMarks::ToParameters(text, values, bound);
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(entry->parameters, "UTF-8");
    std::string& statement = entry->utf8;
    statement.assign(utf8.c_str(), static_cast<std::size_t>(utf8.GetLength()));
    std::size_t end = statement.size();
    while (end > 0 && std::strchr(" \t\r\n", statement[end - 1]) != nullptr)
        --end;
    entry->bRunnable = end > 0 && statement[end - 1] == ';';
    if (entry->bRunnable) {
        entry->blanks = statement.substr(end);
        statement.resize(end);
        entry->bInsert = Drivers::sqlite_driver::ReadInsertShape(statement, entry->insert);
    }
    m_parameterTexts.push_back(std::move(entry));
    return *m_parameterTexts.back();
}

bool CSqliteConnection::SendJoinedBatch(const TBoundStatements& statements,
                                        Quenta::Containers::IInsertable<int>* pInsertIds)
{
    return CSqliteConnection::SendBoundQuery(JoinBatchText(statements).c_str(),
                                             JoinBatchValues(statements), pInsertIds);
}

bool CSqliteConnection::SendBoundBatch(const TBoundStatements& statements,
                                       Quenta::Containers::IInsertable<int>* pInsertIds)
{
    if (m_pData == nullptr)
        return false;
    if (m_parameterTexts.size() > kKeptParameterTexts) {
        m_parameterTexts.erase(m_parameterTexts.begin(),
                               m_parameterTexts.end() - std::ptrdiff_t(kKeptParameterTexts));
    }
    std::vector<const stParameterText*> texts;
    texts.reserve(statements.size());
    std::vector<const Quenta::Orm::stVariable*> bound;
    std::size_t marks = 0;
    for (const stBoundStatement& statement : statements) {
        for (const Quenta::Orm::stVariable* pValue : *statement.pValues) {
            if ((pValue->nFlags & Quenta::Orm::stVariable::kFlagRawText) != 0)
                return SendJoinedBatch(statements, pInsertIds);
            bound.push_back(pValue);
        }
        const WString& text = *statement.pText;
        if (text.IsEmpty())
            continue;
        texts.push_back(&FindParameterText(text));
        // Statements run one text at a time only when none runs on into the next.
        if (!texts.back()->bRunnable)
            return SendJoinedBatch(statements, pInsertIds);
        marks += texts.back()->marks;
    }
    // The joined way reports a count mismatch before anything is sent.
    if (marks != bound.size())
        return SendJoinedBatch(statements, pInsertIds);
    if (IsDebugTraceTaken())
        DebugTrace(L"SQLite", JoinBatchText(statements).c_str());
    std::vector<Drivers::sqlite_text> utf8;
    utf8.reserve(texts.size());
    for (const stParameterText* pText : texts)
        utf8.push_back({pText->utf8.c_str(), pText->bInsert ? &pText->insert : nullptr});
    // The blanks between texts only part the statements; after the last one they are read too.
    const char* pTail = texts.empty() ? nullptr : texts.back()->blanks.c_str();
    const bool bResult =
        Drivers::sqlite_driver::SendTexts(m_pData, utf8, pTail, pInsertIds, bound, [&] {
            WString joined(L"");
            for (const stParameterText* pText : texts)
                joined += pText->parameters;
            return joined;
        });
    TakeLastInsertId();
    return bResult;
}

bool CSqliteConnection::Connect()
{
    if (m_pData == nullptr)
        return false;
    if (!Drivers::sqlite_driver::Connect(m_pData))
        return false;
    return Drivers::sqlite_driver::SendQuery(m_pData, L"PRAGMA encoding = \"UTF-8\";", nullptr);
}

bool CSqliteConnection::Disconnect()
{
    if (m_pData == nullptr)
        return false;
    Drivers::sqlite_driver::Disconnect(m_pData);
    return true;
}

void CSqliteConnection::_InternalDirectTransactionBegin(long depth)
{
    ExecuteTransactionStatement(depth, L"BEGIN TRANSACTION", L"SAVEPOINT Level%d");
}

void CSqliteConnection::_InternalDirectTransactionCommit(long depth)
{
    ExecuteTransactionStatement(depth, L"COMMIT TRANSACTION", L"RELEASE SAVEPOINT Level%d");
}

void CSqliteConnection::_InternalDirectTransactionRollback(long depth)
{
    ExecuteTransactionStatement(depth, L"ROLLBACK TRANSACTION", L"ROLLBACK TO SAVEPOINT Level%d");
}

bool CSqliteConnection::BackupToFile(Quenta::CFilePath path) const
{
    if (m_pData == nullptr || m_pData->database == nullptr)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't initialize sqlite backup system"));
    // The copy goes to a new file beside the target, which it replaces only once complete; the
    // target is replaced as every output file is, or refused.
    Quenta::CReplacingFile file(path);
    if (!file.Open() || !file.Seal())
        return false;
    const Quenta::CFilePath partial(
        Quenta::PathEncoding::FromUtf8(file.GetPartialPath()).c_str());
    bool bCopied = false;
    {
        SqliteConnectionParams params;
        params.bPersistent = true;
        params.bInMemory = false;
        params.path = partial;
        CSqliteConnection target;
        target.Open(params);
        sqlite3_backup* pBackup =
            sqlite3_backup_init(target.m_pData->database, "main", m_pData->database, "main");
        if (pBackup == nullptr)
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage(L"Can't initialize sqlite backup system"));
        // A lock that is never released must not hold the program forever: about ten seconds.
        int result = SQLITE_OK;
        int waits = 0;
        do {
            result = sqlite3_backup_step(pBackup, 5);
            if (result == SQLITE_BUSY || result == SQLITE_LOCKED) {
                if (++waits > kBackupBusyWaits)
                    break;
                sqlite3_sleep(250);
            }
        } while (result == SQLITE_OK || result == SQLITE_BUSY || result == SQLITE_LOCKED);
        const int finish = sqlite3_backup_finish(pBackup);
        bCopied = result == SQLITE_DONE && finish == SQLITE_OK;
        target.Close();
    }
    // Unless committed, the copy goes with the file object and the target stays as it was.
    return bCopied && file.Commit();
}

String::CSmartString<char> GetSqliteVersionText()
{
    return String::CSmartString<char>(sqlite3_libversion());
}

} // namespace Database
} // namespace Quenta
