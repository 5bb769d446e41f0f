// The answer to one remote call: a result text, an error text, parameters and a data block.
#pragma once

#include <qnLibraries/qnRemoteService/remotestructbase.h>

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/universalstringholder.h>

namespace Quenta {
namespace RemoteService {

struct stResponseStruct : public stRemoteStructBase
{
    stResponseStruct();
    stResponseStruct(const stResponseStruct& other);
    stResponseStruct& operator=(const stResponseStruct& other);

    // Diagnostic text: result, error, sender, parameters and metadata; the password masked.
    String::CSmartString<char> ToString() const;

    // Unset until a service sets it.
    String::CUniversalStringHolder result;
    // Empty when the call succeeded.
    String::CSmartString<char> strError;
};

} // namespace RemoteService
} // namespace Quenta
