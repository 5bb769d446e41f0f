/*
 * Checks the text form of requests and responses, in which an item is its byte length, a "|" and
 * then that many bytes. The tests compare exact output, send records through encode and decode,
 * feed damaged text to the decoder and finally run one served call over an in-memory accessor.
 * Decoding fills a record the caller supplies, so fields that do not travel, and those read before
 * an error, keep their values.
 */
#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/protocol/structtostringbufferencoder.h>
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

std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

// Takes the length from the string, so zero bytes inside it are kept; a conversion from a plain
// literal would end at the first one.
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

} // namespace

TEST(CStructToStringBufferEncoder, WritesRecordsAsLengthPrefixedItems)
{
    CStructToStringBufferEncoder encoder;
    EXPECT_EQ(Str(encoder.GetEncoderHeader()), "StrData-1.0 ");

    stRequestStruct request = Ping();
    EXPECT_EQ(Str(encoder.EncodeRequest(request)), "11|echoService4|ping1|00|");
    request.params["a"].SetNarrow("1");
    // Reads as "1|1" for one parameter, "1|a" for its name, "1|1" for its value and "0|" for empty
    // data.
    EXPECT_EQ(Str(encoder.EncodeRequest(request)), "11|echoService4|ping1|11|a1|10|");

    stResponseStruct response;
    response.result.SetNarrow("ok");
    response.strUnformatedData = "xyz";
    // A response has the result first, then the error ("0|" when empty), the parameter count and
    // the data.
    EXPECT_EQ(Str(encoder.EncodeResponse(response)), "2|ok0|1|03|xyz");

    // A wide value goes out as UTF-8; its length counts bytes.
    stRequestStruct wide = Ping();
    wide.params["n"].SetWide(L"\u00e9t\u00e9");
    EXPECT_EQ(Str(encoder.EncodeRequest(wide)), "11|echoService4|ping1|11|n5|\xc3\xa9t\xc3\xa9"
                                                "0|");
}

TEST(CStructToStringBufferEncoder, RoundTripKeepsEveryByteAndWhatDoesNotTravel)
{
    CStructToStringBufferEncoder encoder;
    stRequestStruct request = Ping();
    request.params["empty"].SetNarrow("");
    // A separator or line break inside a value does no harm, because the decoder takes six bytes
    // by length and does not search them for "|".
    request.params["lines"].SetNarrow("a|b\r\nc");
    request.strUnformatedData = Bytes(std::string("\0|1|\n\0", 6));
    request.nServiceVersion = 5;

    // Filled with values of its own to show what decoding leaves alone: the version stays 9
    // although the request had 5, the sender stays, and the old parameter remains beside the new
    // ones.
    stRequestStruct back(9);
    back.strSender = "kept";
    back.params["old"].SetNarrow("stays");
    ASSERT_TRUE(encoder.DecodeRequest(encoder.EncodeRequest(request), back, 0));
    EXPECT_EQ(Str(back.strService), "echoService");
    EXPECT_EQ(Str(back.strCommand), "ping");
    EXPECT_EQ(Str(back.params["empty"].GetNarrow()), "");
    EXPECT_EQ(Str(back.params["lines"].GetNarrow()), "a|b\r\nc");
    EXPECT_EQ(Str(back.params["old"].GetNarrow()), "stays");
    EXPECT_EQ(Str(back.strUnformatedData), std::string("\0|1|\n\0", 6));
    EXPECT_EQ(back.nServiceVersion, 9u);
    EXPECT_EQ(Str(back.strSender), "kept");

    stResponseStruct response;
    response.result.SetWide(L"r\u00e9sultat");
    response.strError = "";
    response.params["x"].SetNarrow("1");
    response.strUnformatedData = Bytes(std::string(3000, '\0'));
    stResponseStruct answer;
    // The caller's own header in front is skipped by the offset.
    CSmartString<char> text("HEADER");
    text.Append(encoder.EncodeResponse(response));
    // "HEADER" has six characters, so the record begins at offset 6.
    ASSERT_TRUE(encoder.DecodeResponse(text, answer, 6));
    EXPECT_TRUE(answer.result == L"r\u00e9sultat");
    EXPECT_EQ(Str(answer.strError), "");
    EXPECT_EQ(Str(answer.params["x"].GetNarrow()), "1");
    EXPECT_EQ(answer.strUnformatedData.GetLength(), 3000);
}

TEST(CStructToStringBufferEncoder, RefusesTruncatedAndOversizedFieldsWithoutADump)
{
    // Lengths and counts are checked against the text that is left. A length of 99 is refused
    // because fewer bytes follow, and a count of 9 because only "0|" remains. The count "(NULL)"
    // reads as 2147483646 and is refused as well, before it can drive a loop.
    struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"11|echoService4|ping", "Ivalid serialize string. Can't find separator"},
        {"11|echoService4|ping1|1", "Ivalid serialize string. Invalid parameter count [1]"},
        {"11|echoService99|ping1|00|", "Ivalid serialize string. Invalid field length [99]"},
        {"11|echoService-1|ping", "Ivalid serialize string. Invalid field length [-1]"},
        {"11|echoService4|ping6|(NULL)0|",
         "Ivalid serialize string. Invalid parameter count [2147483646]"},
        {"11|echoService4|ping1|90|", "Ivalid serialize string. Invalid parameter count [9]"},
        {"11|echoService4|ping1|11|a9999|x0|",
         "Ivalid serialize string. Invalid field length [9999]"},
    };
    CStructToStringBufferEncoder encoder;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        stRequestStruct request;
        try {
            encoder.DecodeRequest(CSmartString<char>(item.text), request, 0);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()), item.message);
            // Malformed input is an expected failure, so the exception must not ask for a
            // minidump.
            EXPECT_FALSE(e.GetWriteMinidump());
        }
    }
    // What was read before the fault stays set.
    stRequestStruct partial;
    EXPECT_THROW(encoder.DecodeRequest(CSmartString<char>("11|echoService4|ping"), partial, 0),
                 Quenta::exception);
    EXPECT_EQ(Str(partial.strService), "echoService");
    EXPECT_EQ(Str(partial.strCommand), "ping");
    // A count that is no number counts as none.
    stRequestStruct none;
    // The items are "s", "c", "ab" and "xyz". As "ab" gives no parameters, the decoder goes
    // straight on and takes "xyz" as the data.
    encoder.DecodeRequest(CSmartString<char>("1|s1|c2|ab3|xyz"), none, 0);
    EXPECT_TRUE(none.params.empty());
    EXPECT_EQ(Str(none.strUnformatedData), "xyz");
}

namespace {

// Keeps a copy of the request, so it can still be examined after the served call has returned.
class CRecordingHandler : public IProtocolEventHandler
{
public:
    void OnRequestReceived(stRequestStruct& request, stResponseStruct& response) override
    {
        seen = request;
        response.result.SetNarrow(request.strCommand);
        response.strUnformatedData = request.strUnformatedData;
    }
    stRequestStruct seen;
};

} // namespace

TEST(CStructToStringBufferEncoder, ServesOneCallOverSizedBuffers)
{
    CStructToStringBufferEncoder encoder;
    CTransportUnitTestMediaAccessor accessor;
    stRequestStruct request = Ping();
    request.strUnformatedData = "data";
    const CSmartString<char> payload = encoder.EncodeRequest(request);
    // The accessor plays both directions: the request is placed in it, ServeRequest takes it out
    // and leaves the response there for the read below. The payload is the bare record with no
    // stream header, hence the offset 0.
    accessor.WriteBufferWithSize(payload.c_str(), payload.GetLength());
    CRecordingHandler handler;
    CStructToStringBufferEncoder::ServeRequest(accessor, &handler);
    EXPECT_EQ(handler.seen.nServiceVersion, 0u);
    EXPECT_EQ(Str(handler.seen.strCommand), "ping");
    stResponseStruct response;
    encoder.DecodeResponse(accessor.ReadBufferWithSize(), response, 0);
    EXPECT_TRUE(response.result == "ping");
    EXPECT_EQ(Str(response.strUnformatedData), "data");
}
