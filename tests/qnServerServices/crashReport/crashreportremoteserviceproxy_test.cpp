#include "../serverservicestestsupport.h"

#include <qnServerServices/crashReport/crashreportremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/services/nosecurity.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

using namespace ServerServicesTest;
typedef String::CSmartString<wchar_t> WString;

TEST(CCrashReportRemoteServiceProxy, SendsTheFourParametersAndAnswersTheResult)
{
    CRecordingTransport transport;
    transport.SetAnswer([](const stCall&, Quenta::RemoteService::stResponseStruct& response) {
        response.result.SetNarrow("registered \xc3\xa4");
    });
    Quenta::ServerServices::CCrashReportRemoteServiceProxy proxy(
        transport, Quenta::RemoteService::CNoSecurity::Instance());
    EXPECT_EQ(L"registered \u00e4",
              proxy.UploadReportToServer(WString(L"tolvi"), WString(L"2.0.0"),
                                         WString(L"email: a\n"), WString(L"")));
    ASSERT_EQ(1u, transport.calls.size());
    const stCall& call = transport.calls[0];
    EXPECT_EQ("CrashReportService", call.service);
    EXPECT_EQ("UploadReportToServer", call.command);
    EXPECT_EQ("tolvi", call.Param("application"));
    EXPECT_EQ("2.0.0", call.Param("version"));
    EXPECT_EQ("email: a\n", call.Param("message"));
    // An empty list of uuids still travels as a parameter.
    EXPECT_EQ("", call.Param("fileUuids"));
    EXPECT_EQ("", call.data);
}

TEST(CCrashReportRemoteServiceProxy, AnErrorAnswerThrowsTheRemoteError)
{
    CRecordingTransport transport;
    transport.SetAnswer([](const stCall&, Quenta::RemoteService::stResponseStruct& response) {
        response.strError = "unknown application";
    });
    Quenta::ServerServices::CCrashReportRemoteServiceProxy proxy(
        transport, Quenta::RemoteService::CNoSecurity::Instance());
    try {
        proxy.UploadReportToServer(WString(L"x"), WString(L"1"), WString(L""), WString(L"u"));
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"[CrashReportService.UploadReportToServer] remote error. unknown application",
                  e.GetErrorMessage());
    }
}
