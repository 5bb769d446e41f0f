// Definition of a remote service: its commands and its security.
#pragma once

#include <qnLibraries/qnRemoteService/remotenameless.h>
#include <qnLibraries/qnRemoteService/servicecommanddefinition.h>
#include <qnLibraries/qnRemoteService/tenmservicesecurity.h>

#include <qnCore/qnString/smartstring.h>

#include <map>

namespace Quenta {
namespace RemoteService {

struct stServiceDefinition
{
    typedef std::map<String::CSmartString<char>, stServiceCommandDefinition, stRemoteNameLess>
        TCommands;

    stServiceDefinition() : enmSecurity(NotSet) {}

    TCommands commands;
    TenmServiceSecurity enmSecurity;
};

} // namespace RemoteService
} // namespace Quenta
