#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserver_client_factory.h>

#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverclient.h>

#include <mutex>

namespace Quenta
{
namespace Database
{
namespace Drivers
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

// The client where none exists: every login fails as a missing provider would.
class CUnavailableSqlServerClient : public ISqlServerClient
{
public:
    std::uint32_t Open(const sqlserver_login_properties&) override
    {
        m_bFailed = true;
        return sqlserver_codes::kClassNotRegistered;
    }
    std::uint32_t OpenSession() override { return Fail(); }
    std::uint32_t Execute(const wchar_t*) override { return Fail(); }
    sqlserver_result NextResult() override { return sqlserver_result(); }
    std::vector<sqlserver_column> GetColumns() override { return {}; }
    std::uint32_t FetchRow(sqlserver_row&) override { return sqlserver_codes::kEndOfRowset; }
    void CloseCommand() override {}
    void CloseSession() override {}
    std::vector<WString> GetErrorRecords() const override
    {
        if (!m_bFailed)
            return {};
        return {WString(L"SQL Server client not available on this platform")};
    }
    WString GetErrorText(std::uint32_t code) const override
    {
        if (code == sqlserver_codes::kClassNotRegistered)
            return WString(L"Class not registered");
        return WString(static_cast<const wchar_t*>(nullptr));
    }

private:
    std::uint32_t Fail()
    {
        m_bFailed = true;
        return sqlserver_codes::kFail;
    }

    bool m_bFailed = false;
};

std::mutex& FactoryLock()
{
    static std::mutex lock;
    return lock;
}

sqlserver_client_factory::TFactory& InstalledFactory()
{
    static sqlserver_client_factory::TFactory factory;
    return factory;
}

} // namespace

sqlserver_client_factory::TFactory sqlserver_client_factory::Install(TFactory factory)
{
    std::lock_guard<std::mutex> guard(FactoryLock());
    TFactory previous = std::move(InstalledFactory());
    InstalledFactory() = std::move(factory);
    return previous;
}

std::unique_ptr<ISqlServerClient> sqlserver_client_factory::CreateClient()
{
    TFactory factory;
    {
        std::lock_guard<std::mutex> guard(FactoryLock());
        factory = InstalledFactory();
    }
    std::unique_ptr<ISqlServerClient> client;
    if (factory)
        client = factory();
    if (!client)
        client = std::make_unique<CUnavailableSqlServerClient>();
    return client;
}

} // namespace Drivers
} // namespace Database
} // namespace Quenta
