/*
 * Checks how header maps are turned into text and back, and how they are tied to request and
 * response structs. The writing tests go from a request through WriteRequestHeaders into a map and
 * through SerializeHeaderLines into bytes. The reading tests go the other way, through
 * ParseHeaderLines or ParseFormFields into a map and, for whole calls, on into ReadRequestHeaders
 * or ReadResponseHeaders. The remaining tests cover the split between headers and body, the
 * protocol version check and the size limits. Names are matched with their case throughout, and a
 * null value, an empty value and a missing name are three different things.
 */
#include <qnLibraries/qnRemoteService/protocol/protocolhttpbase.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

// Passes the length along, so text with zero bytes in it is compared whole and not cut at the
// first one.
std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

// Takes the size from the string, which lets a test case carry zero bytes into the code under
// test.
CSmartString<char> Narrow(const std::string& bytes)
{
    return CSmartString<char>(bytes.data(), static_cast<int>(bytes.size()));
}

// Looks the name up with find, because operator[] would insert it and change the map sizes that
// tests compare. The text "<absent>" keeps a missing name apart from one that is present with an
// empty value.
std::string Value(const THttpHeaderMap& map, const char* name)
{
    const auto it = map.find(name);
    return it == map.end() ? "<absent>" : Str(it->second);
}

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

} // namespace

TEST(CProtocolHttpBase, WritesARequestAsGoldenHeaderLines)
{
    CProtocolHttpBase base(nullptr);
    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = "ping";
    THttpHeaderMap http;
    THttpHeaderMap body;
    // All the request's data goes into the body map and the HTTP map stays empty. The version was
    // not set here, so 20140211 in the expected text is the struct's own default.
    EXPECT_TRUE(base.WriteRequestHeaders(request, http, body));
    EXPECT_TRUE(http.empty());
    EXPECT_EQ(Str(CProtocolHttpBase::SerializeHeaderLines(body)),
              "QN-Command: ping\r\nQN-Service: echoService\r\nQN-Service-Version: 20140211\r\n");

    // The three names pin the order of the lines, which is by byte value and not alphabetical:
    // 0xC3 comes first, as it does when chars compare as signed, then the capitals Q and Z, then
    // the small "app". The wide value must come out as the UTF-8 bytes C3 A9.
    request.params["app"].SetNarrow("1");
    request.params["Zeta"].SetNarrow("2");
    request.params["\xC3\xA9"].SetWide(L"\u00e9");
    // This value makes the writer leave the version line out. It is also the number that the text
    // "(NULL)" is read as in the version test below.
    request.nServiceVersion = 2147483646u;
    // Clearing ensures that a version line from the first call cannot be mistaken for one written
    // by the second.
    body.clear();
    base.WriteRequestHeaders(request, http, body);
    EXPECT_EQ(Str(CProtocolHttpBase::SerializeHeaderLines(body)),
              "\xC3\xA9: \xC3\xA9\r\nQN-Command: ping\r\nQN-Service: echoService\r\n"
              "Zeta: 2\r\napp: 1\r\n");
}

TEST(CProtocolHttpBase, HeaderValuesRoundTripLosslessly)
{
    // A line break inside a value would end its line, so breaks are written as names between "&"
    // and ";". The ampersand itself has to be escaped too, or a value that really is "&newline;"
    // would be read back as a break. A CR LF pair counts as one unit and is matched before single
    // characters: "\r\n\r" gives "&newline;" followed by "&newlineR;".
    struct
    {
        std::string value;
        std::string written;
    } const cases[] = {
        {"a\r\nb", "a&newline;b"},
        {"a\rb", "a&newlineR;b"},
        {"a\nb", "a&newlineN;b"},
        {"&newline;", "&amp;newline;"},
        {"&amp;", "&amp;amp;"},
        {"  padded  ", "  padded  "},
        {"\r\n\r", "&newline;&newlineR;"},
        {"", ""},
        {"tail&", "tail&amp;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        THttpHeaderMap map;
        map[CSmartString<char>("p")] = Narrow(c.value);
        const std::string lines = Str(CProtocolHttpBase::SerializeHeaderLines(map));
        EXPECT_EQ(lines, "p: " + c.written + "\r\n");
        THttpHeaderMap back;
        // Parsing the text just written must give the exact input, blanks at both ends included; "
        // padded  " would fail here if the parser trimmed values.
        CProtocolHttpBase::ParseHeaderLines(Narrow(lines), back);
        EXPECT_EQ(Value(back, "p"), c.value);
    }
    // Only the null value leaves its line out.
    THttpHeaderMap map;
    map[CSmartString<char>("p")] = CSmartString<char>(static_cast<const char*>(nullptr));
    EXPECT_EQ(Str(CProtocolHttpBase::SerializeHeaderLines(map)), "");
}

TEST(CProtocolHttpBase, EmptyParameterSurvivesTheRoundTrip)
{
    CProtocolHttpBase base(nullptr);
    stRequestStruct request;
    request.strService = "CrashReportService";
    // An empty value is written as "fileUuids: " and has to come back as a parameter that exists,
    // not as one that was never sent.
    request.params["fileUuids"].SetNarrow("");
    THttpHeaderMap http;
    THttpHeaderMap body;
    base.WriteRequestHeaders(request, http, body);
    THttpHeaderMap parsed;
    CProtocolHttpBase::ParseHeaderLines(CProtocolHttpBase::SerializeHeaderLines(body), parsed);
    stRequestStruct back;
    base.ReadRequestHeaders(THttpHeaderMap(), parsed, back);
    // The count is checked before the value is read, since operator[] on the parameters creates an
    // entry and would hide a lost one.
    ASSERT_EQ(back.params.count("fileUuids"), 1u);
    EXPECT_EQ(Str(back.params["fileUuids"].GetNarrow()), "");
    EXPECT_EQ(Str(back.strService), "CrashReportService");
}

TEST(CProtocolHttpBase, ReadsTheServiceVersionLeniently)
{
    CProtocolHttpBase base(nullptr);
    // Leading blanks are skipped and digits are taken up to the first other character, so "12abc"
    // gives 12 and "abc" gives 0 without an error. A body without the version line leaves the
    // field as it was.
    struct
    {
        const char* line;
        unsigned expected;
    } const cases[] = {{"QN-Service-Version: 12abc\r\n", 12u},
                       {"QN-Service-Version: abc\r\n", 0u},
                       {"QN-Service-Version:   7\r\n", 7u},
                       {"QN-Service-Version: (NULL)\r\n", 2147483646u},
                       {"Other: 1\r\n", 99u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        THttpHeaderMap body;
        CProtocolHttpBase::ParseHeaderLines(CSmartString<char>(c.line), body);
        // Starts from 99, a value that none of the version lines gives, so that the last case can
        // show the field was not touched.
        stRequestStruct request(99);
        base.ReadRequestHeaders(THttpHeaderMap(), body, request);
        EXPECT_EQ(request.nServiceVersion, c.expected);
    }
}

TEST(CProtocolHttpBase, SplitsMessagesAtTheFirstEmptyLine)
{
    // The head keeps its closing empty line, and later empty lines belong to the body. A message
    // that begins with a line break has no headers at all. In the third case the explicit lengths,
    // 11 and 3, keep the zero bytes that a plain literal would be cut at.
    struct
    {
        std::string message;
        std::string head;
        std::string body;
    } const cases[] = {{"\r\nDATA", "\r\n", "DATA"},
                       {"A: 1\r\n\r\nDATA\r\n\r\nMORE", "A: 1\r\n\r\n", "DATA\r\n\r\nMORE"},
                       {std::string("A: 1\r\n\r\n\0x\0", 11), "A: 1\r\n\r\n", std::string("\0x\0", 3)},
                       {"A: 1\r\n", "A: 1\r\n", "previous"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CSmartString<char> message = Narrow(c.message);
        // Preset to show that a message without an empty line leaves the body argument unchanged
        // instead of clearing it.
        CSmartString<char> body("previous");
        EXPECT_TRUE(CProtocolHttpBase::SplitHeadersAndBody(message, body));
        EXPECT_EQ(Str(message), c.head);
        EXPECT_EQ(Str(body), c.body);
    }
}

TEST(CProtocolHttpBase, ParsesFormFields)
{
    THttpHeaderMap map;
    // Blanks around names and values go, and "x%20y" is decoded to "x y". A field without "=" gets
    // its own name as value, and the empty field between the two ampersands is skipped. Broken
    // escapes such as "%zz" and "%4" stay as they are, and a plus sign does not become a blank.
    CProtocolHttpBase::ParseFormFields(CSmartString<wchar_t>(L"a=1& b=x%20y &c&&d=%zz+%4"), map);
    EXPECT_EQ(Value(map, "a"), "1");
    EXPECT_EQ(Value(map, "b"), "x y");
    EXPECT_EQ(Value(map, "c"), "c");
    EXPECT_EQ(Value(map, "d"), "%zz+%4");
    EXPECT_EQ(map.size(), 4u);
    // The same map is used again: a repeated name takes the new value, so "a" goes from 1 to 2.
    CProtocolHttpBase::ParseFormFields(CSmartString<char>("a=2&e=%C3%A9"), map);
    EXPECT_EQ(Value(map, "a"), "2");
    EXPECT_EQ(Value(map, "e"), "\xC3\xA9");
}

TEST(CProtocolHttpBase, ParsesStartLinesAndHeaderLines)
{
    THttpHeaderMap map;
    // A first line without a header's colon form is split at its blanks into _Method, _Command and
    // _Version. The query is cut off the path and read as form fields, so QN-Service can arrive in
    // the address. The blank before the colon is dropped from "Name", and parsing ends at the
    // empty line, which keeps "ignored" out.
    CProtocolHttpBase::ParseHeaderLines(
        CSmartString<char>("GET /svc?QN-Service=echo&x=1 HTTP/1.1\r\nName :  v \r\n\r\nignored\r\n"),
        map);
    EXPECT_EQ(Value(map, "_Method"), "GET");
    EXPECT_EQ(Value(map, "_Command"), "/svc");
    EXPECT_EQ(Value(map, "_Version"), "HTTP/1.1");
    EXPECT_EQ(Value(map, "QN-Service"), "echo");
    EXPECT_EQ(Value(map, "x"), "1");
    // Values keep their own blanks; only the one after ": " goes.
    EXPECT_EQ(Value(map, "Name"), " v ");
    EXPECT_EQ(Value(map, "ignored"), "<absent>");

    THttpHeaderMap status;
    // A status line goes through the same split as a request line, so the names fit only by
    // position: _Command holds the status code and _Version holds the reason text.
    CProtocolHttpBase::ParseHeaderLines(CSmartString<wchar_t>(L"HTTP/1.0 200 Ok\r\n"), status);
    EXPECT_EQ(Value(status, "_Method"), "HTTP/1.0");
    EXPECT_EQ(Value(status, "_Command"), "200");
    EXPECT_EQ(Value(status, "_Version"), "Ok");
}

TEST(CProtocolHttpBase, ChoosesFormsOnlyForProtocolTypePost)
{
    THttpHeaderMap http;
    THttpHeaderMap body;
    CProtocolHttpBase::ReadBodyHeaders(http, CSmartString<char>("QN-Result: ok\r\n"), body);
    EXPECT_EQ(Value(body, "QN-Result"), "ok");

    // With this header the same kind of data is read as form fields instead of header lines.
    http[CSmartString<char>("QN-Protocol-Type")] = CSmartString<char>("POST");
    body.clear();
    CProtocolHttpBase::ReadBodyHeaders(http, CSmartString<char>("QN-Result=ok&size=12"), body);
    EXPECT_EQ(Value(body, "QN-Result"), "ok");
    EXPECT_EQ(Value(body, "size"), "12");

    // The value is compared with its case. In small letters it does not select the form parser, so
    // "a=1" goes to the line parser, which takes it for a start line and fills _Method.
    http[CSmartString<char>("QN-Protocol-Type")] = CSmartString<char>("post");
    body.clear();
    CProtocolHttpBase::ReadBodyHeaders(http, CSmartString<char>("a=1"), body);
    EXPECT_EQ(Value(body, "a=1"), "<absent>");
    EXPECT_TRUE(body.count("_Method"));
}

TEST(CProtocolHttpBase, HttpHeadersGoToMetadataNeverToTheSender)
{
    CProtocolHttpBase base(nullptr);
    THttpHeaderMap http;
    // Two names that differ only in case have to stay two entries, each with its own value.
    http[CSmartString<char>("X-Forwarded-For")] = CSmartString<char>("10.0.0.1");
    http[CSmartString<char>("x-forwarded-for")] = CSmartString<char>("10.0.0.2");
    THttpHeaderMap body;
    body[CSmartString<char>("QN-Result")] = CSmartString<char>("ok");
    body[CSmartString<char>("QN-Error")] = CSmartString<char>("");
    body[CSmartString<char>("n")] = CSmartString<char>("5");
    stResponseStruct response;
    base.ReadResponseHeaders(http, body, response);
    // The sender must stay empty even when a forwarding header is present, because whoever sends
    // the message can write any address into it.
    EXPECT_EQ(Str(response.strSender), "");
    EXPECT_EQ(Str(response.metadata["X-Forwarded-For"].GetNarrow()), "10.0.0.1");
    EXPECT_EQ(Str(response.metadata["x-forwarded-for"].GetNarrow()), "10.0.0.2");
    EXPECT_TRUE(response.result == "ok");
    EXPECT_EQ(Str(response.strError), "");
    EXPECT_EQ(Str(response.params["n"].GetNarrow()), "5");
    // Only "n" counts as a parameter: the result and error lines went to their own fields and are
    // not repeated here.
    EXPECT_EQ(response.params.size(), 1u);
}

TEST(CProtocolHttpBase, ChecksTheProtocolVersion)
{
    // A null message marks the case that is accepted. An empty value is reported as missing, not
    // as unknown, and neither a similar name nor the right name in small letters is taken as a
    // substitute.
    struct
    {
        const char* name;
        const char* value;
        const char* message;
    } const cases[] = {
        {"QN-Http-Protocol", "1.0", nullptr},
        {"QN-Http-Protocol", "2.0", "Unknown protocol version [2.0], can't proceed this request"},
        {"QN-Http-Protocol", "", "Missing protocol information, can't proceed this request"},
        {"QN-Protocol-Version", "1.0", "Missing protocol information, can't proceed this request"},
        {"qn-http-protocol", "1.0", "Missing protocol information, can't proceed this request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        THttpHeaderMap http;
        http[CSmartString<char>(c.name)] = CSmartString<char>(c.value);
        if (!c.message) {
            EXPECT_NO_THROW(CProtocolHttpBase::ValidateHttpHeaderParamsForProtocolVersion(http));
            continue;
        }
        try {
            CProtocolHttpBase::ValidateHttpHeaderParamsForProtocolVersion(http);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(MessageOf(e), c.message);
            // A bad header comes from the other side and is no fault in this program, so the
            // exception must not ask for a minidump.
            EXPECT_FALSE(e.GetWriteMinidump());
        }
    }
}

TEST(CProtocolHttpBase, RefusesOversizedHeaderBlocks)
{
    // Exactly 256 lines are still accepted; the one added below makes 257 and is refused.
    std::string lines;
    for (int i = 0; i < 256; ++i)
        lines += "n" + std::to_string(i) + ": v\r\n";
    THttpHeaderMap map;
    EXPECT_NO_THROW(CProtocolHttpBase::ParseHeaderLines(Narrow(lines), map));
    EXPECT_EQ(map.size(), 256u);
    EXPECT_THROW(CProtocolHttpBase::ParseHeaderLines(Narrow(lines + "last: v\r\n"), map),
                 Quenta::exception);

    // This is a single line of 3 + 65536 + 2 = 65541 bytes, so the number of lines gives no reason
    // to refuse it.
    const std::string big = "n: " + std::string(64 * 1024, 'x') + "\r\n";
    EXPECT_THROW(CProtocolHttpBase::ParseHeaderLines(Narrow(big), map), Quenta::exception);
    EXPECT_THROW(CProtocolHttpBase::ParseFormFields(Narrow(std::string(70000, 'a')), map),
                 Quenta::exception);
    // Form fields share the limit and the message of header lines: 300 short fields are far below
    // 64 KB but more than 256.
    std::string fields;
    for (int i = 0; i < 300; ++i)
        fields += "f" + std::to_string(i) + "=1&";
    try {
        CProtocolHttpBase::ParseFormFields(Narrow(fields), map);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "Header block has too many lines [more than 256]");
    }
}

TEST(CProtocolHttpBase, GetHeaderValueNeverInserts)
{
    THttpHeaderMap map;
    // The map is not const, so a lookup by operator[] would compile and add the name; the check
    // for an empty map guards against that. The value for a missing name is empty but not null.
    const CSmartString<char> value = CProtocolHttpBase::GetHeaderValue(map, "missing");
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_FALSE(value.IsNull());
    EXPECT_TRUE(map.empty());
}
