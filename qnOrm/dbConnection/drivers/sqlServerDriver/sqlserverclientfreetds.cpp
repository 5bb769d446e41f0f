/*
 * Implements ISqlServerClient on FreeTDS's db-library, sending texts as UTF-8 and returning cells
 * as wide text. Open logs in and keeps a DBPROCESS; Execute sends a text, NextResult steps through
 * its results, and GetColumns and FetchRow read the current one. What the library reports arrives
 * through process-wide handlers, which find the calling client's reports through a thread-local
 * pointer set by CRecordScope. GetErrorRecords and GetErrorText then read those reports, so they
 * must be asked before the next call clears them.
 */
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverclientfreetds.h>

#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverclient.h>

#include <qnCore/qnString/stringconversions.h>

#include <sybfront.h>
#include <sybdb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Quenta
{
namespace Database
{
namespace Drivers
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

// What db-library reported during one call: every text in order, and its own errors apart.
struct stReports
{
    std::vector<std::string> records;
    // GetErrorText takes the first entry as the reason for a failure. Messages from the server go
    // into records only.
    std::vector<std::string> errors;
    void Clear()
    {
        records.clear();
        errors.clear();
    }
};

// db-library reports through process-wide handlers: they write into the reports of the client
// whose call is running on this thread. They never throw, since they are called from C.
thread_local stReports* t_pReports = nullptr;

void Record(std::vector<std::string>& list, const char* text)
{
    // Null and empty texts are skipped, and a text for which there is no memory is dropped,
    // because an exception must not pass through the library's C frames.
    if (text == nullptr || *text == 0)
        return;
    try {
        list.push_back(text);
    } catch (...) {
    }
}

// INT_CANCEL makes the failing db-library call return an error to its caller, where the client
// turns it into kFail. It is returned outside a CRecordScope too; the text is then not kept.
int ErrorHandler(DBPROCESS*, int, int dberr, int oserr, char* dberrstr, char* oserrstr)
{
    if (t_pReports == nullptr)
        return INT_CANCEL;
    Record(t_pReports->records, dberrstr);
    // "Server name not found in configuration files": the name is then taken as a host name.
    if (dberr != SYBEINTF)
        Record(t_pReports->errors, dberrstr);
    // A connection still in progress when the time ran out says nothing more.
    if (oserr != DBNOERR && oserr != 0 && oserr != EINPROGRESS)
        Record(t_pReports->records, oserrstr);
    return INT_CANCEL;
}

int MessageHandler(DBPROCESS*, DBINT, int, int severity, char* msgtext, char*, char*, int)
{
    // Severity 10 and below are information ("Changed database context to ...").
    if (t_pReports != nullptr && severity > 10)
        Record(t_pReports->records, msgtext);
    return 0;
}

// The client's reports collect what db-library says while one of its calls runs.
class CRecordScope
{
public:
    // Starting a scope drops the reports of the call before, so they describe the latest call
    // only. The previous pointer is put back at the end, which lets scopes nest. The reports must
    // outlive the scope.
    explicit CRecordScope(stReports& reports) : m_pPrevious(t_pReports)
    {
        reports.Clear();
        t_pReports = &reports;
    }
    ~CRecordScope() { t_pReports = m_pPrevious; }
    CRecordScope(const CRecordScope&) = delete;
    CRecordScope& operator=(const CRecordScope&) = delete;

private:
    stReports* m_pPrevious;
};

// dbinit, the handlers and the login time are process-wide: logins take turns.
std::mutex& LoginLock()
{
    static std::mutex lock;
    return lock;
}

// The links to SQL Server are encrypted and the server's certificate is checked against the
// system's authorities with its host name. db-library takes these only from a configuration
// file, so one is written for this process into a folder of its own, unless the user names one.
void PrepareLibrary()
{
    static std::once_flag once;
    // Threads that log in at the same time wait here until the first has finished, so none of them
    // reaches dblogin before dbinit has run.
    std::call_once(once, [] {
        if (std::getenv("FREETDSCONF") == nullptr) {
            const char* base = std::getenv("TMPDIR");
            std::string folder = std::string(base != nullptr && *base != 0 ? base : "/tmp")
                + "/tolvi-freetds-XXXXXX";
            // mkdtemp replaces the six X in place with a unique ending and creates the folder for
            // this user alone; folder then holds the real name.
            if (::mkdtemp(&folder[0]) != nullptr) {
                const std::string file = folder + "/freetds.conf";
                // O_EXCL makes the open fail if the name already exists, and mode 0600 keeps the
                // file to this user.
                const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                if (fd >= 0) {
                    static const char kConfiguration[] =
                        "[global]\n"
                        "\ttds version = 7.4\n"
                        "\tencryption = require\n"
                        "\tca file = /etc/ssl/certs/ca-certificates.crt\n"
                        "\tcheck certificate hostname = yes\n"
                        "\tclient charset = UTF-8\n";
                    const bool bWritten =
                        ::write(fd, kConfiguration, sizeof(kConfiguration) - 1)
                        == static_cast<ssize_t>(sizeof(kConfiguration) - 1);
                    ::close(fd);
                    // The variable is set only after the whole text has been written, so the
                    // library is never pointed at a half-written file.
                    if (bWritten)
                        ::setenv("FREETDSCONF", file.c_str(), 0);
                }
                // The exit handler is a plain function pointer and cannot capture, so the folder
                // name is kept in a static.
                static std::string s_folder;
                s_folder = folder;
                // db-library reads the file at every login, so it stays until the process ends.
                std::atexit([] {
                    ::unlink((s_folder + "/freetds.conf").c_str());
                    ::rmdir(s_folder.c_str());
                });
            }
        }
        // dbinit has to come before the other db-library calls; the handlers are in place before
        // the first login can report anything.
        dbinit();
        dberrhandle(&ErrorHandler);
        dbmsghandle(&MessageHandler);
    });
}

// A null text and an empty one both become the empty string, since a null text has no characters
// to convert.
std::string Utf8(const WString& text)
{
    if (text.IsNull() || text.IsEmpty())
        return std::string();
    const String::CSmartString<char> narrow = String::ConvertToNarrow(text, "UTF-8");
    return std::string(narrow.c_str(), static_cast<std::size_t>(narrow.GetLength()));
}

// UTF-8 of a secret in a buffer of its own (the string class's pooled buffers cannot be wiped).
std::string SecretUtf8(const CSecretText& secret)
{
    std::string out;
    // Four bytes is the longest form of one character, so the string does not grow while it is
    // filled. Growing would leave parts of the secret behind in released memory.
    out.reserve(secret.GetLength() * 4 + 1);
    const wchar_t* p = secret.c_str();
    for (std::size_t i = 0; i < secret.GetLength(); ++i) {
        const unsigned long c = static_cast<unsigned long>(p[i]);
        // The value picks one to four bytes: the lead byte carries the top bits and each further
        // byte six more. 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x07)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

void Wipe(std::string& text)
{
    // Writing through a volatile pointer keeps the compiler from dropping stores to a string that
    // is not read again. The clear comes last because the loop needs the size.
    volatile char* p = &text[0];
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

// SQL Server names its port after a comma ("host,1433"); db-library after a colon.
std::string ServerName(const WString& dataSource)
{
    std::string name = Utf8(dataSource);
    // Only the last comma is changed, so "host,1433" becomes "host:1433"; a name without a comma
    // stays as it is.
    const std::size_t comma = name.rfind(',');
    if (comma != std::string::npos)
        name[comma] = ':';
    return name;
}

std::uint16_t OleDbType(int type)
{
    switch (type) {
    case SYBINT1:
        return sqlserver_types::kUi1;
    case SYBINT2:
        return sqlserver_types::kI2;
    case SYBINT4:
        return sqlserver_types::kI4;
    case SYBINT8:
        return sqlserver_types::kI8;
    case SYBBIT:
    case SYBBITN:
        return sqlserver_types::kBool;
    case SYBREAL:
        return sqlserver_types::kR4;
    case SYBFLT8:
        return sqlserver_types::kR8;
    case SYBMONEY:
    case SYBMONEY4:
        return sqlserver_types::kCy;
    case SYBNUMERIC:
    case SYBDECIMAL:
        return sqlserver_types::kNumeric;
    case SYBCHAR:
    case SYBVARCHAR:
    case SYBTEXT:
        return sqlserver_types::kStr;
    case SYBNTEXT:
    case SYBNVARCHAR:
        return sqlserver_types::kWstr;
    case SYBDATETIME:
    case SYBDATETIME4:
    case SYBDATETIMN:
        return sqlserver_types::kTimestamp;
    // Types not listed, binary ones among them, are described as kBytes, which the driver reports
    // as kTypeOther.
    default:
        return sqlserver_types::kBytes;
    }
}

// Two members carry the state: m_pProcess is null before a successful Open and after Close, and
// m_bRowset is true only while the result last taken has columns. The methods check them first, so
// calls made out of order give a failure code or an empty answer and do not reach the library with
// a null process.
class CFreeTdsSqlServerClient : public ISqlServerClient
{
public:
    // The login time is at least one second: 0 or -5 becomes 1.
    explicit CFreeTdsSqlServerClient(int loginTimeoutSeconds)
        : m_nLoginTimeout(loginTimeoutSeconds > 0 ? loginTimeoutSeconds : 1)
    {
    }
    ~CFreeTdsSqlServerClient() override { Close(); }

    std::uint32_t Open(const sqlserver_login_properties& login) override
    {
        // A process held from an earlier Open is closed first; otherwise its pointer would be
        // overwritten and the connection lost.
        Close();
        PrepareLibrary();
        CRecordScope scope(m_records);
        LOGINREC* pLogin = dblogin();
        if (pLogin == nullptr)
            return sqlserver_codes::kFail;
        // Values missing from the login stay unset in the record. db-library copies what it is
        // given, so the temporary string may end with the statement.
        if (login.user_id)
            DBSETLUSER(pLogin, Utf8(*login.user_id).c_str());
        if (login.password) {
            // The one copy of the password outside its own storage, wiped at once.
            std::string password = SecretUtf8(*login.password);
            DBSETLPWD(pLogin, password.c_str());
            Wipe(password);
        }
        if (login.catalog)
            DBSETLDBNAME(pLogin, Utf8(*login.catalog).c_str());
        DBSETLAPP(pLogin, "Tolvi");
        // Must agree with the conversions in this class, which treat the library's text as UTF-8
        // in both directions.
        DBSETLCHARSET(pLogin, "UTF-8");
        DBSETLVERSION(pLogin, DBVERSION_74);
        {
            // The login time applies to the whole process, so the lock is held until dbopen
            // returns; otherwise another client could change it between the two calls.
            std::lock_guard<std::mutex> guard(LoginLock());
            dbsetlogintime(m_nLoginTimeout);
            m_pProcess = dbopen(pLogin, ServerName(login.data_source).c_str());
        }
        // The login record is needed only for dbopen and is freed whether or not the login
        // succeeded.
        dbloginfree(pLogin);
        return m_pProcess != nullptr ? sqlserver_codes::kOk : sqlserver_codes::kFail;
    }

    std::uint32_t OpenSession() override
    {
        // A db-library process is data source and session in one.
        return m_pProcess != nullptr ? sqlserver_codes::kOk : sqlserver_codes::kFail;
    }

    std::uint32_t Execute(const wchar_t* sql) override
    {
        if (m_pProcess == nullptr)
            return sqlserver_codes::kFail;
        CRecordScope scope(m_records);
        // Drops what is left of the previous text; db-library does not accept a new command while
        // results are pending.
        dbcancel(m_pProcess);
        m_bRowset = false;
        const std::string text = Utf8(WString(sql));
        // dbcmd only fills the command buffer and dbsqlexec sends it. The results wait in the
        // library until NextResult asks for them.
        if (dbcmd(m_pProcess, text.c_str()) != SUCCEED || dbsqlexec(m_pProcess) != SUCCEED)
            return sqlserver_codes::kFail;
        return sqlserver_codes::kOk;
    }

    sqlserver_result NextResult() override
    {
        // Without a process the default is returned, kNoMoreResults, which ends the driver's loop
        // over the results.
        sqlserver_result result;
        if (m_pProcess == nullptr)
            return result;
        CRecordScope scope(m_records);
        // The rows of the current result have to be read to the end before dbresults can move on.
        // The DBDEAD check ends the loop on a broken connection, where dbnextrow fails and would
        // not get to NO_MORE_ROWS.
        if (m_bRowset) {
            // Rows left unread are passed over.
            while (dbnextrow(m_pProcess) != NO_MORE_ROWS && !DBDEAD(m_pProcess)) {
            }
        }
        m_bRowset = false;
        const RETCODE code = dbresults(m_pProcess);
        if (code == NO_MORE_RESULTS) {
            result.kind = sqlserver_result::kNoMoreResults;
        } else if (code == SUCCEED) {
            // Columns make a rowset, even one without rows; a statement such as INSERT succeeds
            // with none and counts as a row count.
            m_bRowset = dbnumcols(m_pProcess) > 0;
            result.kind = m_bRowset ? sqlserver_result::kRowset : sqlserver_result::kRowCount;
        } else {
            result.kind = sqlserver_result::kError;
            result.code = sqlserver_codes::kFail;
        }
        return result;
    }

    std::vector<sqlserver_column> GetColumns() override
    {
        std::vector<sqlserver_column> columns;
        if (m_pProcess == nullptr || !m_bRowset)
            return columns;
        const int count = dbnumcols(m_pProcess);
        // db-library numbers columns from 1, here and in FetchRow.
        for (int i = 1; i <= count; ++i) {
            sqlserver_column column;
            const char* name = dbcolname(m_pProcess, i);
            column.name = name != nullptr ? String::ConvertToWide(name, -1, "UTF-8")
                                          : WString(static_cast<const wchar_t*>(nullptr));
            column.type = OleDbType(dbcoltype(m_pProcess, i));
            column.size = static_cast<std::uint32_t>(dbcollen(m_pProcess, i));
            columns.push_back(column);
        }
        return columns;
    }

    // Appends its cells to row, so the caller passes an empty one. After an error code the row may
    // be partly filled and must not be used.
    std::uint32_t FetchRow(sqlserver_row& row) override
    {
        if (m_pProcess == nullptr || !m_bRowset)
            return sqlserver_codes::kEndOfRowset;
        CRecordScope scope(m_records);
        const STATUS status = dbnextrow(m_pProcess);
        if (status == NO_MORE_ROWS)
            return sqlserver_codes::kEndOfRowset;
        if (status == FAIL || status == BUF_FULL)
            return sqlserver_codes::kFail;
        const int count = dbnumcols(m_pProcess);
        for (int i = 1; i <= count; ++i) {
            // The pointer leads into the library's own row buffer, which the next dbnextrow
            // overwrites, so the cell is copied out below.
            BYTE* pData = dbdata(m_pProcess, i);
            const DBINT length = dbdatlen(m_pProcess, i);
            // SQL NULL shows as a null pointer together with length 0; a cell of length 0 that has
            // a pointer goes on and becomes an empty text.
            if (pData == nullptr && length == 0) {
                row.push_back(std::nullopt);
                continue;
            }
            const int type = dbcoltype(m_pProcess, i);
            std::string text;
            // Character data already arrives as UTF-8 and is taken over by its length, as it has
            // no terminator. Other types are turned into text by dbconvert.
            if (type == SYBCHAR || type == SYBVARCHAR || type == SYBTEXT) {
                text.assign(reinterpret_cast<const char*>(pData), static_cast<std::size_t>(length));
            } else {
                // Room for the text form: a 4-byte integer gets 80 bytes for at most 11
                // characters, and 100 bytes of binary get 464 for 200 hex digits.
                std::vector<BYTE> buffer(static_cast<std::size_t>(length) * 4 + 64);
                const DBINT converted =
                    dbconvert(m_pProcess, type, pData, length, SYBCHAR, buffer.data(),
                              static_cast<DBINT>(buffer.size()));
                // A value that cannot be converted fails the whole fetch, so the driver reports it
                // and no row with a missing cell is passed on.
                if (converted < 0)
                    return sqlserver_codes::kFail;
                text.assign(reinterpret_cast<const char*>(buffer.data()),
                            static_cast<std::size_t>(converted));
            }
            const WString wide = String::ConvertToWide(text.c_str(),
                                                       static_cast<int>(text.size()), "UTF-8");
            row.push_back(std::wstring(wide.c_str(), static_cast<std::size_t>(wide.GetLength())));
        }
        return sqlserver_codes::kOk;
    }

    // Opening the scope clears the reports as well, so a failure has to be put into words before
    // the command is closed.
    void CloseCommand() override
    {
        if (m_pProcess != nullptr) {
            CRecordScope scope(m_records);
            dbcancel(m_pProcess);
        }
        m_bRowset = false;
    }

    // Since the process is also the data source, this ends the connection; OpenSession fails
    // afterwards until Open has been called again.
    void CloseSession() override { Close(); }

    std::vector<WString> GetErrorRecords() const override
    {
        std::vector<WString> records;
        for (const std::string& record : m_records.records)
            records.push_back(String::ConvertToWide(record.c_str(),
                                                    static_cast<int>(record.size()), "UTF-8"));
        return records;
    }

    WString GetErrorText(std::uint32_t code) const override
    {
        // db-library has one code for every failure; its first error says what happened.
        if (code == sqlserver_codes::kFail && !m_records.errors.empty())
            return String::ConvertToWide(m_records.errors.front().c_str(),
                                         static_cast<int>(m_records.errors.front().size()),
                                         "UTF-8");
        // The null text makes the driver fall back to its own wording. This also happens for kFail
        // when db-library itself reported no error.
        return WString(static_cast<const wchar_t*>(nullptr));
    }

private:
    void Close()
    {
        if (m_pProcess != nullptr) {
            // Closing reports into a list of its own, so m_records keeps the reports of the last
            // real call. Setting the pointer to null afterwards lets CloseSession and the
            // destructor both come here without closing twice.
            CRecordScope scope(m_closeRecords);
            dbclose(m_pProcess);
            m_pProcess = nullptr;
        }
        m_bRowset = false;
    }

    int m_nLoginTimeout;
    DBPROCESS* m_pProcess = nullptr;
    bool m_bRowset = false;
    stReports m_records;
    stReports m_closeRecords;
};

} // namespace

// The new client is not connected: until Open succeeds, OpenSession and Execute return kFail.
std::unique_ptr<ISqlServerClient> CreateFreeTdsSqlServerClient(int loginTimeoutSeconds)
{
    return std::make_unique<CFreeTdsSqlServerClient>(loginTimeoutSeconds);
}

} // namespace Drivers
} // namespace Database
} // namespace Quenta
