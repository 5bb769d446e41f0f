#pragma once

#include <qnOrm/dbConnection/connection/secrettext.h>

#include <qnCore/qnString/smartstring.h>

#include <optional>

namespace Quenta
{
namespace Database
{
namespace Drivers
{

// The initialisation properties a SQL Server client logs in with; an absent property is not set
// at all. The names in the comments are the provider's.
struct sqlserver_login_properties {
    // DBPROP_INIT_DATASOURCE: always set.
    String::CSmartString<wchar_t> data_source = String::CSmartString<wchar_t>(L"");
    // DBPROP_INIT_CATALOG: only for a database that is neither null nor empty.
    std::optional<String::CSmartString<wchar_t>> catalog;
    // DBPROP_AUTH_INTEGRATED: "SSPI" when neither user nor password is given.
    std::optional<String::CSmartString<wchar_t>> integrated_security;
    // DBPROP_AUTH_USERID and DBPROP_AUTH_PASSWORD: server authentication.
    std::optional<String::CSmartString<wchar_t>> user_id;
    std::optional<CSecretText> password;
    // The server is authenticated: the link is encrypted and the certificate is checked, never
    // trusted blindly.
    bool encrypt = true;
    bool trust_server_certificate = false;
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
