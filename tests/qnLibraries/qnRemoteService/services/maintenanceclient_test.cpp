#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/services/maintenance/maintenanceclient.h>
#include <qnLibraries/qnRemoteService/transport/itransportclientinterface.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

std::string Str(const CSmartString<char>& text)
{
    return text.IsNull() ? std::string() : std::string(text.c_str(), std::size_t(text.GetLength()));
}

// Keeps the last request and answers with a prepared response.
class CAnsweringTransport : public ITransportClientInterface
{
public:
    ITransportClientInterface* Clone() override { return new CAnsweringTransport; }
    bool SendRequest(stRequestStruct& request, stResponseStruct& response) override
    {
        last = request;
        response = answer;
        return true;
    }

    stRequestStruct last;
    stResponseStruct answer;
};

} // namespace

TEST(CMaintenanceClient, SendsTheParametersAndReturnsResultAndAnswerParameters)
{
    CAnsweringTransport transport;
    transport.answer.result.SetNarrow("done");
    transport.answer.params["x"].SetNarrow("1");
    transport.answer.params["y"].SetNarrow("2");
    transport.answer.params["z"].SetNarrow("3");
    CMaintenanceClient client(&transport);
    stParams params;
    params["a"].SetNarrow("alpha");
    params["b"].SetNarrow("beta");
    stParams out;
    out["old"].SetNarrow("gone");
    EXPECT_EQ(L"done", client.UniversalRequest(CSmartString<wchar_t>(L"Dienst\u00e4"),
                                               CSmartString<wchar_t>(L"run"), params, out));
    EXPECT_EQ("Dienst\xc3\xa4", Str(transport.last.strService));
    EXPECT_EQ("run", Str(transport.last.strCommand));
    EXPECT_EQ(2u, transport.last.params.size());
    EXPECT_EQ("alpha", Str(transport.last.params["a"].GetNarrow()));
    EXPECT_EQ("beta", Str(transport.last.params["b"].GetNarrow()));
    EXPECT_EQ(3u, out.size());
    EXPECT_EQ(0u, out.count(CSmartString<char>("old")));
    EXPECT_EQ("3", Str(out["z"].GetNarrow()));
    // The short form answers the same.
    EXPECT_EQ(L"done", client.UniversalRequest(CSmartString<wchar_t>(L"s"),
                                               CSmartString<wchar_t>(L"c"), params));
}

TEST(CMaintenanceClient, AnErrorAnswerThrowsAndLeavesTheOutputAlone)
{
    CAnsweringTransport transport;
    transport.answer.strError = "Service down";
    transport.answer.params["x"].SetNarrow("1");
    CMaintenanceClient client(&transport);
    stParams out;
    out["kept"].SetNarrow("yes");
    try {
        client.UniversalRequest(CSmartString<wchar_t>(L"echoService"),
                                CSmartString<wchar_t>(L"ping"), stParams(), out);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"Remote service [echoService] and command [ping] return error: Service down",
                  e.GetErrorMessage());
    }
    EXPECT_EQ(1u, out.size());
    EXPECT_EQ("yes", Str(out["kept"].GetNarrow()));
}
