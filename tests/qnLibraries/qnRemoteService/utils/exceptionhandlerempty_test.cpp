#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestclientserver.h>
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/exception/diagnostic_information.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace Quenta::RemoteService;

TEST(CExceptionHandlerEmpty, LogsTheRequestAndTheDiagnostics)
{
    stRequestStruct request;
    request.strService = "svc";
    request.params["QN-Password"].SetNarrow("secret");
    stResponseStruct response;
    Quenta::exception e(false);
    e << Quenta::MakeErrorMessage(L"boom");
    CExceptionHandlerEmpty hook;
    const std::string expected = std::string("Request Exception\n") + request.ToString().c_str() +
                                 "\n\nException\n" + boost::diagnostic_information(e, true);
    EXPECT_EQ(String::ConvertToStdString(hook.GetRequestExceptionText(request, response, e)),
              expected);
    RemoteServiceTest::CTraceCapture traces;
    hook.onExceptionOnRequest(request, response, e);
    EXPECT_NE(traces.Text().find("Exception info:\nRequest Exception"), std::string::npos);
    EXPECT_EQ(traces.Text().find("secret"), std::string::npos);
    EXPECT_TRUE(response.strError.IsEmpty());
}

TEST(ITransportServerInterface, HasNoExceptionHandlerUnlessGivenOne)
{
    CTransportUnitTestClientServer transport(static_cast<IProtocol*>(nullptr));
    EXPECT_FALSE(transport.HasCustomExceptionHandler());
    try {
        transport.GetCustomExceptionHandler();
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()), "Exception handler not found");
    }
}
