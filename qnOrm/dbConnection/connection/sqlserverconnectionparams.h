#pragma once

#include <qnOrm/dbConnection/connection/iconnectionparams.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Database {

// A SQL Server database: server, database and the login.
class SqlServerConnectionParams : public IConnectionParams
{
public:
    String::CSmartString<wchar_t> server = String::CSmartString<wchar_t>(L"");
    String::CSmartString<wchar_t> database = String::CSmartString<wchar_t>(L"");
    String::CSmartString<wchar_t> user = String::CSmartString<wchar_t>(L"");
    String::CSmartString<wchar_t> password = String::CSmartString<wchar_t>(L"");
};

} // namespace Database
} // namespace Quenta
