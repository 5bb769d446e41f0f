// The mailer service: sends an e-mail with an HTML body or a server-side template.
#pragma once

#include <qnLibraries/qnKestelServices/emailmessage.h>

#include <qnCore/qnString/smartstring.h>

#include <list>

namespace Kestel {

class IServiceMailer
{
public:
    typedef String::CSmartString<char> TText;

    virtual ~IServiceMailer() {}

    // The service's answer body; empty without recipients (nothing is sent).
    virtual TText SendHtmlEmail(const stEmailMessage& email, TText html) = 0;
    virtual TText SendTemplateEmail(const stEmailMessage& email, TText templateName) = 0;
    // Appends the answer's lists; throws for a text that is no JSON or lacks a list.
    virtual bool ParseEmailResultStringToListOfDeliveredEmails(TText answer, std::list<TText>& sent,
                                                               std::list<TText>& failed,
                                                               std::list<TText>& unsubscribed) = 0;

    TText SendEmail(const stEmailMessage& email, TText html) { return SendHtmlEmail(email, html); }
};

} // namespace Kestel
