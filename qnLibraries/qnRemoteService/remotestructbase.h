// The common head of a remote call and its answer.
#pragma once

#include <qnLibraries/qnRemoteService/params.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace RemoteService {

struct stRemoteStructBase
{
    stRemoteStructBase() : strUnformatedData(""), strSender("") {}

    stParams params;
    // What the receiving protocol attaches (the received HTTP headers).
    stParams metadata;
    // Raw data block: any bytes, its length delimits it.
    String::CSmartString<char> strUnformatedData;
    // The peer address as the receiving transport saw it; empty on the sending side.
    String::CSmartString<char> strSender;

protected:
    void CopyBase(const stRemoteStructBase& other);
};

} // namespace RemoteService
} // namespace Quenta
