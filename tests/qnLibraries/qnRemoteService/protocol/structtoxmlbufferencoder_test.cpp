/*
 * Checks the XML form of requests and responses: the exact document written, the way back into a
 * record, and the refusal of harmful or broken documents. Binary data travels as Base64, while
 * names and values travel as element text. Decoding starts at an offset behind an optional header
 * and fills a record supplied by the caller. The refusal test temporarily replaces a process-wide
 * exception hook, and the last test runs one served call through an in-memory accessor.
 */
#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/protocol/structtoxmlbufferencoder.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestmediaaccessor.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

// Uses the stored length, so decoded data with zero bytes inside is compared completely.
std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

CSmartString<char> Bytes(const std::string& bytes)
{
    return CSmartString<char>(bytes.data(), int(bytes.size()));
}

stRequestStruct Ping()
{
    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = "ping";
    return request;
}

// Lives at file scope because the hook is a plain function pointer and cannot carry any state of
// its own. A test that uses it must reset it first.
int g_nFlagged = 0;

// Runs when an exception is created, so it also counts those that are caught further down and
// never reach the test.
void CountFlagged(Quenta::exception& e)
{
    if (e.GetWriteMinidump())
        ++g_nFlagged;
}

} // namespace

TEST(CStructToXmlBufferEncoder, WritesTheRequestDocument)
{
    CStructToXmlBufferEncoder encoder;
    EXPECT_EQ(Str(encoder.GetEncoderHeader()), "XmlData-1.0 ");
    stRequestStruct request = Ping();
    request.params["a"].SetNarrow("1");
    request.strUnformatedData = "xyz";
    // The data "xyz" appears as its Base64 form "eHl6".
    EXPECT_EQ(Str(encoder.EncodeRequest(request)), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   "<request-struct>\n"
                                                   "  <service>echoService</service>\n"
                                                   "  <command>ping</command>\n"
                                                   "  <params>\n"
                                                   "    <param>\n"
                                                   "      <name>a</name>\n"
                                                   "      <value>1</value>\n"
                                                   "    </param>\n"
                                                   "  </params>\n"
                                                   "  <data>eHl6</data>\n"
                                                   "</request-struct>\n");
    // No parameters and no data: an empty "params" and no "data".
    const std::string bare = Str(encoder.EncodeRequest(Ping()));
    EXPECT_NE(bare.find("<params/>"), std::string::npos);
    EXPECT_EQ(bare.find("<data"), std::string::npos);
}

TEST(CStructToXmlBufferEncoder, RoundTripsRecords)
{
    CStructToXmlBufferEncoder encoder;
    stRequestStruct request = Ping();
    // Characters with a meaning in XML must come back as plain text, which requires escaping on
    // the way out.
    request.params["text"].SetNarrow("a<b & c");
    // XML parsers turn a literal carriage return and line feed into a single line feed, so this
    // value survives only if the carriage return is written in escaped form.
    request.params["wide"].SetWide(L"\u00e9t\u00e9\r\n");
    // A zero byte and 0xff cannot stand as they are in a UTF-8 XML document; in Base64 the four
    // bytes become "ADw+/w==".
    request.strUnformatedData = Bytes(std::string("\0<>\xff", 4));
    stRequestStruct back(3);
    // Behind a header of the caller's own.
    CSmartString<char> text("XmlData-1.0 ");
    text.Append(encoder.EncodeRequest(request));
    // The header in front is 12 characters long, counting its trailing space.
    ASSERT_TRUE(encoder.DecodeRequest(text, back, 12));
    EXPECT_EQ(Str(back.strService), "echoService");
    EXPECT_EQ(Str(back.strCommand), "ping");
    EXPECT_EQ(Str(back.params["text"].GetNarrow()), "a<b & c");
    EXPECT_TRUE(back.params["wide"] == L"\u00e9t\u00e9\r\n");
    EXPECT_EQ(Str(back.strUnformatedData), std::string("\0<>\xff", 4));
    // The version is not in the document, so the 3 given at construction remains.
    EXPECT_EQ(back.nServiceVersion, 3u);

    stResponseStruct response;
    response.result.SetNarrow("ok");
    const std::string document = Str(encoder.EncodeResponse(response));
    EXPECT_NE(document.find("<error/>"), std::string::npos);
    stResponseStruct answer;
    // The response carries no data, and decoding must then leave this field as it was instead of
    // clearing it.
    answer.strUnformatedData = "kept";
    encoder.DecodeResponse(Bytes(document), answer, 0);
    EXPECT_TRUE(answer.result == "ok");
    // An empty error element gives an empty string, which is distinct from the null string of a
    // field that was never set.
    EXPECT_FALSE(answer.strError.IsNull());
    EXPECT_EQ(Str(answer.strError), "");
    EXPECT_EQ(Str(answer.strUnformatedData), "kept");
}

TEST(CStructToXmlBufferEncoder, ReadsParamsOnlyUnderAParamsElement)
{
    CStructToXmlBufferEncoder encoder;
    stRequestStruct request;
    // The first "param" sits directly under the root and is skipped. The second is found although
    // its "params" parent is nested inside an unknown element, so the depth does not matter but
    // the parent does.
    encoder.DecodeRequest(CSmartString<char>("<request-struct><param><name>lost</name></param>"
                                             "<x><params><param><name>n</name><value>v</value>"
                                             "</param></params></x></request-struct>"),
                          request, 0);
    EXPECT_TRUE(request.strService.IsNull());
    EXPECT_EQ(request.params.size(), 1u);
    EXPECT_EQ(Str(request.params["n"].GetNarrow()), "v");
}

TEST(CStructToXmlBufferEncoder, RefusesDocumentTypesEntitiesAndBrokenPayloadsWithoutADump)
{
    // Any document type is refused, even before its entities matter: the first would pull in a
    // local file, the second grows tenfold per level, from 10 to 100 to 1000 characters. Without a
    // document type, "&x;" is an undefined entity and fails as invalid XML. The "$" in the last
    // case is outside the Base64 alphabet.
    struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<request-struct><service>&x;</service></request-struct>",
         "XML payload with a document type refused"},
        {"<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><request-struct><service>&c;</service>"
         "</request-struct>",
         "XML payload with a document type refused"},
        {"<request-struct><service>s</service>", "Invalid XML payload"},
        {"<request-struct><service>&x;</service></request-struct>", "Invalid XML payload"},
        {"<request-struct><data>e$Hl6</data></request-struct>",
         "Invalid Base64 data in XML payload"},
    };
    CStructToXmlBufferEncoder encoder;
    // The crash handler's hook sees every new exception: none of them may ask for a dump.
    const Quenta::PfnOnExceptionCreated previous = Quenta::g_pfnOnExceptionCreated;
    Quenta::g_pfnOnExceptionCreated = &CountFlagged;
    g_nFlagged = 0;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        stRequestStruct request;
        try {
            encoder.DecodeRequest(CSmartString<char>(item.text), request, 0);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()), item.message);
        }
        // Holds for the unclosed document too, although its service element is complete: a
        // document that fails to parse sets no service.
        EXPECT_TRUE(request.strService.IsNullOrEmpty());
    }
    // The hook is global, so it has to be put back for later tests. The checks in the loop are of
    // the non-fatal kind; a fatal one would return early and skip this line.
    Quenta::g_pfnOnExceptionCreated = previous;
    EXPECT_EQ(g_nFlagged, 0);
}

namespace {

class CEchoHandler : public IProtocolEventHandler
{
public:
    void OnRequestReceived(stRequestStruct& request, stResponseStruct& response) override
    {
        version = request.nServiceVersion;
        response.result.SetNarrow(request.strCommand);
    }
    // Starts at 1 so that the 0 expected later proves the handler was really called.
    unsigned version = 1;
};

} // namespace

TEST(CStructToXmlBufferEncoder, ServesOneCallOverStrings)
{
    CStructToXmlBufferEncoder encoder;
    CTransportUnitTestMediaAccessor accessor;
    // The XML form is passed as a string, both here and when the response is read back, and
    // without the encoder header, so decoding begins at offset 0.
    accessor.WriteString(encoder.EncodeRequest(Ping()));
    CEchoHandler handler;
    CStructToXmlBufferEncoder::ServeRequest(accessor, &handler);
    EXPECT_EQ(handler.version, 0u);
    stResponseStruct response;
    encoder.DecodeResponse(accessor.ReadString(), response, 0);
    EXPECT_TRUE(response.result == "ping");
}
