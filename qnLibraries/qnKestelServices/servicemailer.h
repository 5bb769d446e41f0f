// The client of the maker's mailer service ("/v1/mailer/send"): signed JSON requests through the
// REST base; every recipient must belong to an allowed domain before anything is sent.
#pragma once

#include <qnLibraries/qnKestelServices/iservicemailer.h>
#include <qnLibraries/qnKestelServices/servicebase.h>

#include <string>
#include <vector>

namespace Kestel {

class CServiceMailer : public CServiceBase, public IServiceMailer
{
public:
    // The setting read when no list was given: comma-separated domains.
    static const wchar_t* const kAllowedDomainsSetting;

    // The settings are not owned and must outlive the client.
    explicit CServiceMailer(stConnectionSettings* pSettings);
    ~CServiceMailer() override;

    TText SendHtmlEmail(const stEmailMessage& email, TText html) override;
    TText SendTemplateEmail(const stEmailMessage& email, TText templateName) override;
    bool ParseEmailResultStringToListOfDeliveredEmails(TText answer, std::list<TText>& sent,
                                                       std::list<TText>& failed,
                                                       std::list<TText>& unsubscribed) override;

    // Throws "Not allowed domain [...]" unless the address's domain is allowed (exact bytes),
    // and for an address holding control characters.
    void FailSafeTestCheck(TText address);
    // The JSON body without "content", compact; runs the check on every recipient.
    TText BuildEmailBody(const stEmailMessage& email, const char* contentName,
                         const TText& contentValue);

    // Class-wide: skips the domain check (tests of the service only).
    static void SetSkipDomainCheck(bool bSkip);
    // Class-wide allowed domains; when none were set, the setting gives them.
    static void SetAllowedRecipientDomains(const std::vector<std::string>& domains);
    static std::vector<std::string> GetAllowedRecipientDomains();

    // Splits a comma-separated list (no trimming) and appends each piece; always true.
    static bool SplitEmailAddresses(TText text, std::list<TText>& addresses);

private:
    TText Send(const stEmailMessage& email, const char* contentName, const TText& contentValue);
};

} // namespace Kestel
