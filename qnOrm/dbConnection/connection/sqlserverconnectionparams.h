#pragma once

#include <qnOrm/dbConnection/connection/iconnectionparams.h>
#include <qnOrm/dbConnection/connection/secrettext.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Database
{

// A SQL Server database: server, database and the login. Empty user and password log in with
// integrated authentication.
class SqlServerConnectionParams : public IConnectionParams
{
public:
    String::CSmartString<wchar_t> server = String::CSmartString<wchar_t>(L"");
    String::CSmartString<wchar_t> database = String::CSmartString<wchar_t>(L"");
    String::CSmartString<wchar_t> user = String::CSmartString<wchar_t>(L"");
    // Never traced nor put into a message.
    CSecretText password;
};

} // namespace Database
} // namespace Quenta
