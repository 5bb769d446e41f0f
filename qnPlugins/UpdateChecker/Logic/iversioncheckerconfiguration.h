// What the version check needs to know about the release service and the application.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{

class IVersionCheckerConfiguration
{
public:
    typedef String::CSmartString<wchar_t> TString;

    virtual TString GetServiceAddress() = 0;
    // A secret: never traced or logged.
    virtual TString GetServiceToken() = 0;
    // The release service's code of the product.
    virtual TString GetServiceAccount() = 0;
    virtual TString GetApplicationCode() = 0;
    virtual TString GetPlatformCode() = 0;
    virtual TString GetPlatformBits() = 0;
    virtual TString GetBuildNumber() = 0;
    virtual TString GetApplicationVersion() = 0;
    virtual int GetUserAgentNumber() = 0;

protected:
    // Configurations are owned by their creators, never deleted through this face.
    ~IVersionCheckerConfiguration() = default;
};

} // namespace Quenta
