// What the serving protocols tell a peer about a failure, and how received bytes are shown in
// messages and local traces: short fixed texts out, printable and masked text in the trace.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
struct exception;

namespace RemoteService {

// The answers a peer gets; the detail stays in the server's trace.
extern const char* const kBadRequestText;
extern const char* const kInternalErrorText;

// The exception's parameter "hide-exception" is "true": nothing goes back to the peer.
bool IsHiddenException(const Quenta::exception& e);
void SetHiddenException(Quenta::exception& e);

// At most count bytes from offset, anything outside printable ASCII as "?".
String::CSmartString<char> PrintablePeerText(const String::CSmartString<char>& text, int offset,
                                             int count);
// The values of "QN-Password" header lines and form fields replaced by asterisks.
String::CSmartString<char> MaskPasswordInText(const String::CSmartString<char>& text);
// Received bytes for an exception's debug data: masked and cut to a few KB.
String::CSmartString<char> DebugDataOfReceivedText(const String::CSmartString<char>& text);

} // namespace RemoteService
} // namespace Quenta
