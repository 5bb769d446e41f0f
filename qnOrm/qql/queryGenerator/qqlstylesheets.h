#pragma once

namespace Quenta {
namespace Orm {
namespace Qql {

// The SQL dialect stylesheets among the Qt resources.
class QqlStylesheets
{
public:
    static constexpr const wchar_t* kSqlite = L":/Quenta/Orm/qql2Sqlite.xslt";
    static constexpr const wchar_t* kSqlServer = L":/Quenta/Orm/qql2SqlServer.xslt";
    static constexpr const wchar_t* kMySql = L":/Quenta/Orm/qql2MySql.xslt";

    // Registers the resources of this static library once; they are dropped by the linker
    // unless something refers to them.
    static void Register();
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
