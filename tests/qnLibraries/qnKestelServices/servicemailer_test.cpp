/*
 * Runs the mailer against a loopback HTTP server and compares the request it really writes, so
 * body layout, recipient checks and tracing are tested through the public calls. A fixture owns
 * server, connection settings and mailer, and opens the process-wide list of allowed recipient
 * domains for as long as it lives. A message builder supplies one mail with three differently
 * filled recipients, which the tests then alter. Parsing of result texts and the recipient log are
 * tested on plain strings, with no request sent.
 */
#include "kesteltestsupport.h"

#include <network/loopbackhttpserver.h>

#include <qnLibraries/qnKestelServices/emailrecipientlog.h>
#include <qnLibraries/qnKestelServices/servicemailer.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <string>

using TolviTest::CLoopbackHttpServer;
typedef String::CSmartString<char> AString;

namespace
{

// Maps null to an empty string, so a comparison with "" accepts both. Tests that care about the
// difference ask IsNull() themselves.
std::string Str(const AString& text)
{
    return text.IsNull() ? std::string() : std::string(text.c_str(), std::size_t(text.GetLength()));
}

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// Member order matters here: the mailer is given the address of settings, so settings is declared
// before it and destroyed after it.
struct stMailer
{
    // Both spellings of the proxy variable are set, overwriting earlier values, so that a proxy
    // configured on the build machine does not catch the loopback traffic. The host can be filled
    // in only here, since the base URL comes from the running server.
    stMailer()
        : server([](const TolviTest::stHttpExchange&) {
              return CLoopbackHttpServer::Response("200 OK", "{\"sent\":[\"a@tolvi.example\"]}");
          })
    {
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        // The allowed domains are static state of the mailer class, not of this object. Without
        // this call the recipients of Message() would depend on what an earlier test left behind.
        Kestel::CServiceMailer::SetAllowedRecipientDomains({"tolvi.example", "mail.tolvi.example"});
        settings.account = AString("tbla2");
        settings.signingKey = AString("KEY");
        settings.host = AString(server.BaseUrl().c_str());
    }
    // Puts the shared list back to empty so that the domains do not leak into later tests.
    ~stMailer() { Kestel::CServiceMailer::SetAllowedRecipientDomains({}); }

    CLoopbackHttpServer server;
    Kestel::stConnectionSettings settings;
    Kestel::CServiceMailer mailer{&settings};
};

// The three recipients cover three forms of merge variables: quoted pairs, an empty text and a
// text that is no object. The quotes in the sender name, the spaces around the tags and the
// numeric year each exercise one conversion in the expected body.
Kestel::stEmailMessage Message()
{
    Kestel::stEmailMessage email;
    email.type = AString("notice");
    email.group = AString("users");
    email.sender = AString("noreply@tolvi.example");
    email.fromName = AString("Tolvi \"Team\"");
    email.subject = AString("Hello");
    email.tags = AString(" a, b ,c");
    email.globalMergeVars = AString("{\"site\": \"Tolvi\", \"year\": 2026}");
    // Quoted pairs without braces read as an object.
    email.recipients.push_back({AString("ann@tolvi.example"), AString("\"name\": \"Ann\"")});
    email.recipients.push_back({AString("bob@mail.tolvi.example"), AString("")});
    email.recipients.push_back({AString("cy@tolvi.example"), AString("x")});
    return email;
}

} // namespace

TEST(CServiceMailer, SendsTheGoldenJsonBodyToTheMailerPath)
{
    stMailer m;
    // Has to exist before the send, because the last check looks at what was traced during it.
    KestelTest::CTraceCapture trace;
    EXPECT_EQ("{\"sent\":[\"a@tolvi.example\"]}", Str(m.mailer.SendHtmlEmail(Message(), AString("<b>Hi</b>"))));
    ASSERT_EQ(1u, m.server.Requests().size());
    const TolviTest::stHttpExchange request = m.server.Requests()[0];
    EXPECT_EQ("POST", request.method);
    EXPECT_EQ("/v1/mailer/send", request.target);
    // An exact string, so key order and spacing count too. The tags " a, b ,c" arrive trimmed as
    // three entries, and the number 2026 becomes the string "2026". Of the recipients, ann gets
    // one variable, bob with his empty text has no merge_vars entry at all, and cy, whose "x"
    // holds no pairs, gets an entry with an empty list. The html is sent Base64 encoded.
    EXPECT_EQ("{\"type\":\"notice\",\"group\":\"users\",\"sender\":\"noreply@tolvi.example\","
              "\"subject\":\"Hello\",\"recipients\":[\"ann@tolvi.example\","
              "\"bob@mail.tolvi.example\",\"cy@tolvi.example\"],\"params\":{\"from_name\":"
              "\"Tolvi \\\"Team\\\"\",\"tags\":[\"a\",\"b\",\"c\"],\"global_merge_vars\":[{\"name\":"
              "\"site\",\"content\":\"Tolvi\"},{\"name\":\"year\",\"content\":\"2026\"}],"
              "\"merge_vars\":[{\"rcpt\":\"ann@tolvi.example\",\"vars\":[{\"name\":\"name\","
              "\"content\":\"Ann\"}]},{\"rcpt\":\"cy@tolvi.example\",\"vars\":[]}]},"
              "\"content\":{\"html\":\"PGI+SGk8L2I+\"}}",
              request.body);
    // Checks that a signature is present, not its value.
    EXPECT_FALSE(request.headers.at("x-velda-sign").empty());
    // Bodies carry addresses: the traces give their length only.
    EXPECT_EQ(std::string::npos, trace.Text().find("ann@tolvi.example")) << trace.Text();
}

TEST(CServiceMailer, TemplateMailsNameTheTemplateAndNoRecipientsSendsNothing)
{
    stMailer m;
    Kestel::stEmailMessage email = Message();
    // Empty texts must drop their keys from the body altogether rather than send empty lists,
    // which the searches below confirm.
    email.tags = AString("");
    email.globalMergeVars = AString("");
    m.mailer.SendTemplateEmail(email, AString("welcome-1"));
    ASSERT_EQ(1u, m.server.Requests().size());
    const std::string body = m.server.Requests()[0].body;
    // The two closing braces in the pattern pin content as the last key of the body. The template
    // name goes out as plain text, unlike html content.
    EXPECT_NE(std::string::npos, body.find(",\"content\":{\"template\":\"welcome-1\"}}")) << body;
    EXPECT_EQ(std::string::npos, body.find("\"tags\"")) << body;
    EXPECT_EQ(std::string::npos, body.find("global_merge_vars")) << body;

    // With nobody to write to, the call returns an empty result instead of throwing, and the
    // request count stays at the one from the template mail.
    email.recipients.clear();
    EXPECT_EQ("", Str(m.mailer.SendHtmlEmail(email, AString("<p/>"))));
    EXPECT_EQ(1u, m.server.Requests().size());
}

TEST(CServiceMailer, RefusesRecipientsOutsideTheAllowedDomainsBeforeSending)
{
    stMailer m;
    // Domains are compared with case, so TOLVI.example does not match tolvi.example. An address
    // without an at sign has a null domain, one ending in it an empty domain, and the messages
    // tell them apart. The address with a line break fails with a message of its own.
    const struct {
        const char* address;
        const char* error;
    } cases[] = {
        {"eve@evil.example", "Not allowed domain [evil.example]"},
        {"eve@TOLVI.example", "Not allowed domain [TOLVI.example]"},
        {"nobody", "Not allowed domain [(NULL)]"},
        {"trailing@", "Not allowed domain []"},
        {"ann@tolvi.example\r\nBcc: x@evil.example", "Not allowed recipient address"},
    };
    for (const auto& c : cases) {
        Kestel::stEmailMessage email = Message();
        // The bad address comes fourth, after three allowed ones: a single refused recipient stops
        // the whole mail.
        email.recipients.push_back({AString(c.address), AString("")});
        try {
            m.mailer.SendHtmlEmail(email, AString("<p/>"));
            ADD_FAILURE() << c.address;
        } catch (const Quenta::exception& e) {
            EXPECT_NE(std::string::npos, MessageOf(e).find(c.error)) << MessageOf(e);
        }
    }
    // Counts connections, not requests, so this also proves that none was opened before the check.
    EXPECT_EQ(0, m.server.AcceptedConnections());
}

TEST(CServiceMailer, ReadsTheResultListsAndNamesWhatIsMissing)
{
    stMailer m;
    std::list<AString> sent, failed, unsubscribed;
    // The value "none" is not a list, yet its key is there, so parsing succeeds and leaves
    // unsubscribed empty.
    EXPECT_TRUE(m.mailer.ParseEmailResultStringToListOfDeliveredEmails(
        AString("{\"sent\":[\"a@x\",\"b@x\"],\"failed\":[\"c@x\"],\"unsubscribed\":\"none\"}"),
        sent, failed, unsubscribed));
    EXPECT_EQ(2u, sent.size());
    EXPECT_EQ("c@x", Str(failed.front()));
    EXPECT_TRUE(unsubscribed.empty());

    const struct {
        const char* answer;
        const char* error;
    } cases[] = {
        {"not json", "Can't parse email return string. Probably not json: "},
        {"{\"failed\":[]}", "Can't find `sent` element in result json"},
        {"{\"sent\":[\"d@x\"],\"failed\":[]}", "Can't find `unsubscribed` element in result json"},
    };
    for (const auto& c : cases) {
        try {
            m.mailer.ParseEmailResultStringToListOfDeliveredEmails(AString(c.answer), sent, failed,
                                                                   unsubscribed);
            ADD_FAILURE() << c.answer;
        } catch (const Quenta::exception& e) {
            EXPECT_NE(std::string::npos, MessageOf(e).find(c.error)) << MessageOf(e);
        }
    }
    // Lists are appended to, never cleared: "d@x" came before the failure.
    EXPECT_EQ("d@x", Str(sent.back()));
}

TEST(CEmailRecipientLog, KeepsTheLastBatchAndAllWithoutThePlaceholder)
{
    // The placeholder address is left out of the returned batch and takes no index either.
    Kestel::CEmailRecipientLog log(AString("placeholder@tolvi.example"));
    Kestel::stEmailMessage email;
    email.recipients = {{AString("a@x"), AString("")}, {AString("placeholder@tolvi.example"), AString("")},
                        {AString("b@x"), AString("")}};
    EXPECT_EQ("a@x,b@x", Str(log.RecordEmail(email)));
    email.recipients = {{AString("c@x"), AString("")}};
    EXPECT_EQ("c@x", Str(log.RecordEmail(email)));
    // Indexes start at 0 and run on across batches: a@x is 0, b@x is 1 and c@x from the second
    // mail is 2. One past the end gives null, not an exception.
    EXPECT_EQ("b@x", Str(log.GetRecipient(1)));
    EXPECT_EQ("c@x", Str(log.GetRecipient(2)));
    EXPECT_TRUE(log.GetRecipient(3).IsNull());
    std::list<AString> pieces;
    // Splitting cuts at the comma and does not trim, so the blank stays in front of the second
    // address.
    EXPECT_TRUE(Kestel::CServiceMailer::SplitEmailAddresses(AString("a@x, b@x"), pieces));
    EXPECT_EQ(2u, pieces.size());
    EXPECT_EQ(" b@x", Str(pieces.back()));
}
