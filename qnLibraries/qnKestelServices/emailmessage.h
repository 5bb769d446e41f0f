// An e-mail for the mailer service; every text is UTF-8.
#pragma once

#include <qnLibraries/qnKestelServices/emailrecipient.h>

#include <qnCore/qnString/smartstring.h>

#include <vector>

namespace Kestel {

struct stEmailMessage
{
    String::CSmartString<char> type;
    String::CSmartString<char> group;
    String::CSmartString<char> sender;
    String::CSmartString<char> fromName;
    String::CSmartString<char> subject;
    // Variables for every recipient, as JSON object text.
    String::CSmartString<char> globalMergeVars;
    // Comma-separated.
    String::CSmartString<char> tags;
    std::vector<stEmailRecipient> recipients;
};

} // namespace Kestel
