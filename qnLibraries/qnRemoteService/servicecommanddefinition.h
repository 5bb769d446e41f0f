// Definition of one remote command: its parameters, its data rule and its security.
#pragma once

#include <qnLibraries/qnRemoteService/remotenameless.h>
#include <qnLibraries/qnRemoteService/serviceparamdefinition.h>
#include <qnLibraries/qnRemoteService/tenmservicesecurity.h>

#include <qnCore/qnString/smartstring.h>

#include <map>

namespace Quenta {
namespace RemoteService {

struct stServiceCommandDefinition
{
    typedef std::map<String::CSmartString<char>, stServiceParamDefinition, stRemoteNameLess>
        TParams;

    stServiceCommandDefinition() : bRequestData(false), enmSecurity(NotSet) {}

    TParams params;
    // The command expects a non-empty data block.
    bool bRequestData;
    TenmServiceSecurity enmSecurity;
};

} // namespace RemoteService
} // namespace Quenta
