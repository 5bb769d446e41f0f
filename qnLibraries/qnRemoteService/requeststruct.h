// One remote call: which service and command, its parameters and its data block.
#pragma once

#include <qnLibraries/qnRemoteService/remotestructbase.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta {
namespace RemoteService {

struct stRequestStruct : public stRemoteStructBase
{
    static const std::uint32_t kDefaultServiceVersion = 20140211u;

    stRequestStruct();
    explicit stRequestStruct(std::uint32_t serviceVersion);
    stRequestStruct(const stRequestStruct& other);
    stRequestStruct& operator=(const stRequestStruct& other);

    // Diagnostic text: service, command, sender, parameters and metadata; the password masked.
    String::CSmartString<char> ToString() const;

    String::CSmartString<char> strService;
    String::CSmartString<char> strCommand;
    std::uint32_t nServiceVersion;
};

} // namespace RemoteService
} // namespace Quenta
