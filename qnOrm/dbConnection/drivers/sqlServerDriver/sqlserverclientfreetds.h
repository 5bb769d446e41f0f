// The SQL Server client of this platform, over FreeTDS's db-library; its headers stay in the
// source file.
#pragma once

#include <memory>

namespace Quenta
{
namespace Database
{
namespace Drivers
{

class ISqlServerClient;

// Seconds a login may take before it fails.
constexpr int kSqlServerLoginTimeoutSeconds = 15;

// A new client for one connection.
std::unique_ptr<ISqlServerClient>
CreateFreeTdsSqlServerClient(int loginTimeoutSeconds = kSqlServerLoginTimeoutSeconds);

} // namespace Drivers
} // namespace Database
} // namespace Quenta
