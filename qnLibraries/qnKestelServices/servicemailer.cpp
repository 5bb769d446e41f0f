#include <qnLibraries/qnKestelServices/servicemailer.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDataStructures/json/jsondocument.h>
#include <qnCore/qnDataStructures/json/jsonvalue.h>
#include <qnCore/qnGfs/cryptointernalhelper.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/stringtokenizer.h>

#include <atomic>
#include <mutex>

namespace Kestel {

namespace {

typedef String::CSmartString<char> TText;

std::atomic<bool> g_bSkipDomainCheck{false};
std::mutex g_domainsMutex;
std::vector<std::string> g_domains;
bool g_bDomainsSet = false;

std::string Std(const TText& text)
{
    return text.IsNull() ? std::string() : std::string(text.c_str(), std::size_t(text.GetLength()));
}

const char* Utf8(const TText& text)
{
    return text.IsNull() ? "" : text.c_str();
}

TText Narrow(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToNarrow(text);
}

[[noreturn]] void Fail(const char* format, const char* argument)
{
    QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(format, argument));
}

// Merge variables: the members of a JSON object text as {"name", "content"} objects. A text that
// is no JSON gives none.
void AddMergeVars(const Quenta::CJsonValue::Ptr& array, const TText& vars)
{
    std::string text = Std(vars);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = "{" + text + "}";
    Quenta::CJsonDocument document;
    if (!document.Parse(text.c_str()) || !document.HasTree())
        return;
    Quenta::CJsonValue::Ptr root = document.GetRoot();
    for (int i = 0; i < root->GetSize(); ++i) {
        const Quenta::CJsonValue::Ptr member = root->GetItem(i);
        Quenta::CJsonValue::Ptr entry = array->AddArrayObject();
        entry->AddString("name", Utf8(Narrow(member->GetName())));
        entry->AddString("content", Utf8(Narrow(member->GetString())));
    }
}

void ReadList(Quenta::CJsonValue::Ptr& root, const wchar_t* name, const char* missing,
              std::list<TText>& list)
{
    const Quenta::CJsonValue::Ptr member = root->GetItem(name);
    if (member->GetType() == 6)
        Fail("%s", missing);
    if (member->GetType() != 1)
        return;
    for (int i = 0; i < member->GetSize(); ++i)
        list.push_back(Narrow(member->GetItem(i)->GetString()));
}

} // namespace

const wchar_t* const CServiceMailer::kAllowedDomainsSetting =
    L"cfg/system/mailerAllowedRecipientDomains";

CServiceMailer::CServiceMailer(stConnectionSettings* pSettings) : CServiceBase(pSettings) {}

CServiceMailer::~CServiceMailer() {}

void CServiceMailer::SetSkipDomainCheck(bool bSkip)
{
    g_bSkipDomainCheck.store(bSkip);
}

void CServiceMailer::SetAllowedRecipientDomains(const std::vector<std::string>& domains)
{
    std::lock_guard<std::mutex> lock(g_domainsMutex);
    g_domains = domains;
    g_bDomainsSet = true;
}

std::vector<std::string> CServiceMailer::GetAllowedRecipientDomains()
{
    {
        std::lock_guard<std::mutex> lock(g_domainsMutex);
        if (g_bDomainsSet)
            return g_domains;
    }
    std::vector<std::string> domains;
    Quenta::CSettings* pSettings = Quenta::CSettings::Instance();
    if (!pSettings->HasStorages())
        return domains;
    const String::CSmartString<wchar_t> text = pSettings->GetValue(
        String::CSmartString<wchar_t>(kAllowedDomainsSetting), String::CSmartString<wchar_t>(L""));
    if (text.IsNullOrEmpty())
        return domains;
    String::CStringTokenizer tokenizer(text.c_str(), L",");
    for (String::CSmartString<wchar_t> token : tokenizer.GetTokenList()) {
        token.Trim();
        if (!token.IsEmpty())
            domains.push_back(String::ConvertToStdString(token));
    }
    return domains;
}

void CServiceMailer::FailSafeTestCheck(TText address)
{
    const std::string text = Std(address);
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            Fail("Not allowed recipient address [%s]", "control character");
    }
    if (g_bSkipDomainCheck.load())
        return;
    const std::string::size_type at = text.find('@');
    if (at == std::string::npos || address.IsNull())
        Fail("Not allowed domain [%s]", "(NULL)");
    const std::string domain = text.substr(at + 1);
    for (const std::string& allowed : GetAllowedRecipientDomains()) {
        if (allowed == domain)
            return;
    }
    Fail("Not allowed domain [%s]", domain.c_str());
}

TText CServiceMailer::BuildEmailBody(const stEmailMessage& email, const char* contentName,
                                     const TText& contentValue)
{
    Quenta::CJsonDocument document;
    document.CreateObject();
    Quenta::CJsonValue::Ptr root = document.GetRoot();
    root->AddString("type", Utf8(email.type));
    root->AddString("group", Utf8(email.group));
    root->AddString("sender", Utf8(email.sender));
    root->AddString("subject", Utf8(email.subject));
    Quenta::CJsonValue::Ptr recipients = root->AddArray("recipients");
    for (const stEmailRecipient& recipient : email.recipients) {
        FailSafeTestCheck(recipient.address);
        recipients->AddArrayString(Utf8(recipient.address));
    }
    Quenta::CJsonValue::Ptr params = root->AddObject("params");
    params->AddString("from_name", Utf8(email.fromName));
    if (!email.tags.IsNullOrEmpty()) {
        Quenta::CJsonValue::Ptr tags = params->AddArray("tags");
        const String::CSmartString<wchar_t> wide = String::ConvertToWide(email.tags);
        String::CStringTokenizer tokenizer(wide.c_str(), L",");
        for (String::CSmartString<wchar_t> tag : tokenizer.GetTokenList()) {
            tag.Trim();
            tags->AddArrayString(Utf8(Narrow(tag)));
        }
    }
    if (!email.globalMergeVars.IsNullOrEmpty())
        AddMergeVars(params->AddArray("global_merge_vars"), email.globalMergeVars);
    Quenta::CJsonValue::Ptr mergeVars = params->AddArray("merge_vars");
    for (const stEmailRecipient& recipient : email.recipients) {
        if (recipient.vars.IsNullOrEmpty())
            continue;
        Quenta::CJsonValue::Ptr entry = mergeVars->AddArrayObject();
        entry->AddString("rcpt", Utf8(recipient.address));
        AddMergeVars(entry->AddArray("vars"), recipient.vars);
    }
    if (contentName)
        root->AddObject("content")->AddString(contentName, Utf8(contentValue));
    return document.Print(true);
}

TText CServiceMailer::Send(const stEmailMessage& email, const char* contentName,
                           const TText& contentValue)
{
    if (email.recipients.empty())
        return TText("");
    return SendRequest(TText("/v1/mailer/send"), BuildEmailBody(email, contentName, contentValue));
}

TText CServiceMailer::SendHtmlEmail(const stEmailMessage& email, TText html)
{
    if (email.recipients.empty())
        return TText("");
    return Send(email, "html",
                Quenta::CCryptoInternalHelper::EncodeBase64String(html.IsNull() ? TText("") : html));
}

TText CServiceMailer::SendTemplateEmail(const stEmailMessage& email, TText templateName)
{
    return Send(email, "template", templateName);
}

bool CServiceMailer::ParseEmailResultStringToListOfDeliveredEmails(TText answer,
                                                                   std::list<TText>& sent,
                                                                   std::list<TText>& failed,
                                                                   std::list<TText>& unsubscribed)
{
    Quenta::CJsonDocument document;
    const std::string text = Std(answer);
    if (!document.Parse(text.c_str()) || !document.HasTree()) {
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"Can't parse email return string. Probably not json: %ts",
                     document.GetLastError().c_str()));
    }
    Quenta::CJsonValue::Ptr root = document.GetRoot();
    ReadList(root, L"sent", "Can't find `sent` element in result json", sent);
    ReadList(root, L"failed", "Can't find `failed` element in result json", failed);
    ReadList(root, L"unsubscribed", "Can't find `unsubscribed` element in result json",
             unsubscribed);
    return true;
}

bool CServiceMailer::SplitEmailAddresses(TText text, std::list<TText>& addresses)
{
    if (text.IsNullOrEmpty())
        return true;
    const String::CSmartString<wchar_t> wide = String::ConvertToWide(text);
    String::CStringTokenizer tokenizer(wide.c_str(), L",");
    for (const String::CSmartString<wchar_t>& piece : tokenizer.GetTokenList())
        addresses.push_back(Narrow(piece));
    return true;
}

} // namespace Kestel
