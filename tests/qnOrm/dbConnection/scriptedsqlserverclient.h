// A SQL Server client that plays a script: queued results with their rows and error records,
// and a record of every call and login, for the tests of the SQL Server connection.
#pragma once

#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserver_client_factory.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverclient.h>

#include <qnCore/qnString/stringconversions.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SqlServerTest
{

typedef String::CSmartString<wchar_t> WString;
namespace Drivers = Quenta::Database::Drivers;

// One result of an executed text as the script hands it out.
struct stScriptedResult {
    Drivers::sqlserver_result::kind_t kind = Drivers::sqlserver_result::kRowCount;
    std::uint32_t code = 0;
    std::vector<Drivers::sqlserver_column> columns;
    std::vector<Drivers::sqlserver_row> rows;
    // The error records that taking this result leaves.
    std::vector<WString> errors;
    // When not 0, the fetch after the last row fails with this code.
    std::uint32_t fetchFailure = 0;
};

inline Drivers::sqlserver_column Column(const wchar_t* name, std::uint16_t type,
                                        std::uint32_t size = 0)
{
    Drivers::sqlserver_column column;
    column.name = WString(name);
    column.type = type;
    column.size = size;
    return column;
}

inline stScriptedResult Rows(std::vector<Drivers::sqlserver_column> columns,
                             std::vector<Drivers::sqlserver_row> rows)
{
    stScriptedResult result;
    result.kind = Drivers::sqlserver_result::kRowset;
    result.columns = std::move(columns);
    result.rows = std::move(rows);
    return result;
}

inline stScriptedResult Count()
{
    return stScriptedResult();
}

inline stScriptedResult Error(std::uint32_t code, std::vector<WString> errors)
{
    stScriptedResult result;
    result.kind = Drivers::sqlserver_result::kError;
    result.code = code;
    result.errors = std::move(errors);
    return result;
}

// The "NewID" result set that follows an INSERT; an empty text gives a NULL key.
inline stScriptedResult NewId(const wchar_t* id)
{
    Drivers::sqlserver_row row;
    if (*id != 0)
        row.push_back(std::wstring(id));
    else
        row.push_back(std::nullopt);
    return Rows({Column(L"NewID", 131, 38)}, {row});
}

// What the clients of one test do and what was asked of them.
struct stScript {
    // "open", "session", "execute <text>", "close session", "release".
    std::vector<std::string> calls;
    std::vector<Drivers::sqlserver_login_properties> logins;
    std::uint32_t openCode = 0;
    std::vector<WString> openErrors;
    std::uint32_t sessionCode = 0;
    std::vector<WString> sessionErrors;
    std::uint32_t executeCode = 0;
    std::vector<WString> executeErrors;
    // The results of each executed text in turn; a text without is one row count.
    std::deque<std::vector<stScriptedResult>> results;
    std::map<std::uint32_t, WString> messages;

    std::vector<std::string> Executed() const
    {
        std::vector<std::string> texts;
        for (const std::string& call : calls)
            if (call.compare(0, 8, "execute ") == 0)
                texts.push_back(call.substr(8));
        return texts;
    }
};

class CScriptedSqlServerClient : public Drivers::ISqlServerClient
{
public:
    explicit CScriptedSqlServerClient(std::shared_ptr<stScript> script)
        : m_script(std::move(script))
    {
    }
    ~CScriptedSqlServerClient() override { m_script->calls.push_back("release"); }

    std::uint32_t Open(const Drivers::sqlserver_login_properties& login) override
    {
        m_script->calls.push_back("open");
        m_script->logins.push_back(login);
        m_errors = m_script->openErrors;
        return m_script->openCode;
    }
    std::uint32_t OpenSession() override
    {
        m_script->calls.push_back("session");
        m_errors = m_script->sessionErrors;
        return m_script->sessionCode;
    }
    std::uint32_t Execute(const wchar_t* sql) override
    {
        m_script->calls.push_back("execute " + String::ConvertToStdString(WString(sql)));
        m_errors = m_script->executeErrors;
        m_pending.clear();
        m_nNext = 0;
        m_pCurrent = nullptr;
        if (m_script->executeCode != 0)
            return m_script->executeCode;
        if (m_script->results.empty()) {
            m_pending.push_back(Count());
        } else {
            m_pending = m_script->results.front();
            m_script->results.pop_front();
        }
        return 0;
    }
    Drivers::sqlserver_result NextResult() override
    {
        m_errors.clear();
        m_pCurrent = nullptr;
        Drivers::sqlserver_result result;
        if (m_nNext >= m_pending.size())
            return result;
        const stScriptedResult& next = m_pending[m_nNext++];
        m_errors = next.errors;
        result.kind = next.kind;
        result.code = next.code;
        if (next.kind == Drivers::sqlserver_result::kRowset) {
            m_pCurrent = &next;
            m_nRow = 0;
        }
        return result;
    }
    std::vector<Drivers::sqlserver_column> GetColumns() override
    {
        return m_pCurrent != nullptr ? m_pCurrent->columns
                                     : std::vector<Drivers::sqlserver_column>();
    }
    std::uint32_t FetchRow(Drivers::sqlserver_row& row) override
    {
        if (m_pCurrent == nullptr)
            return Drivers::sqlserver_codes::kEndOfRowset;
        if (m_nRow < m_pCurrent->rows.size()) {
            row = m_pCurrent->rows[m_nRow++];
            return 0;
        }
        if (m_pCurrent->fetchFailure != 0) {
            m_errors = {WString(L"Transaction was deadlocked")};
            return m_pCurrent->fetchFailure;
        }
        return Drivers::sqlserver_codes::kEndOfRowset;
    }
    void CloseCommand() override
    {
        m_pending.clear();
        m_pCurrent = nullptr;
    }
    void CloseSession() override { m_script->calls.push_back("close session"); }
    std::vector<WString> GetErrorRecords() const override { return m_errors; }
    WString GetErrorText(std::uint32_t code) const override
    {
        const auto found = m_script->messages.find(code);
        return found != m_script->messages.end() ? found->second
                                                 : WString(static_cast<const wchar_t*>(nullptr));
    }

private:
    std::shared_ptr<stScript> m_script;
    std::vector<stScriptedResult> m_pending;
    std::size_t m_nNext = 0;
    const stScriptedResult* m_pCurrent = nullptr;
    std::size_t m_nRow = 0;
    std::vector<WString> m_errors;
};

// Every client made while it lives plays its script; the previous factory comes back after.
class CScriptedClients
{
public:
    CScriptedClients() : script(std::make_shared<stScript>())
    {
        std::shared_ptr<stScript> shared = script;
        m_previous = Drivers::sqlserver_client_factory::Install(
            [shared] { return std::make_unique<CScriptedSqlServerClient>(shared); });
    }
    ~CScriptedClients() { Drivers::sqlserver_client_factory::Install(std::move(m_previous)); }
    CScriptedClients(const CScriptedClients&) = delete;
    CScriptedClients& operator=(const CScriptedClients&) = delete;

    std::shared_ptr<stScript> script;

private:
    Drivers::sqlserver_client_factory::TFactory m_previous;
};

} // namespace SqlServerTest
