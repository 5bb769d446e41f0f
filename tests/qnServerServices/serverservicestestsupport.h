// Shared by the server-client tests: a transport that records each call and answers from a
// function, trace capture and small file helpers.
#pragma once

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/itransportclientinterface.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/stringconversions.h>

#include <support/testfiles.h>
#include <support/tracecapture.h>
#include <testsupport.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ServerServicesTest {

namespace fs = std::filesystem;

struct stCall
{
    std::string service;
    std::string command;
    std::vector<std::pair<std::string, std::string>> params;
    std::string data;

    std::string Param(const std::string& name) const
    {
        for (const auto& param : params) {
            if (param.first == name)
                return param.second;
        }
        return "<missing>";
    }
};

inline std::string Bytes(const String::CSmartString<char>& text)
{
    return text.IsNull() ? std::string() : std::string(text.c_str(), std::size_t(text.GetLength()));
}

// Answers uploads with "uuid-<n>" unless told otherwise.
class CRecordingTransport : public Quenta::RemoteService::ITransportClientInterface
{
public:
    typedef std::function<void(const stCall&, Quenta::RemoteService::stResponseStruct&)> TAnswer;

    CRecordingTransport()
        : m_answer([this](const stCall&, Quenta::RemoteService::stResponseStruct& response) {
              response.result.SetNarrow("uuid-" + std::to_string(calls.size()));
          })
    {
    }

    void SetAnswer(TAnswer answer) { m_answer = std::move(answer); }

    ITransportClientInterface* Clone() override { return new CRecordingTransport; }
    bool SendRequest(Quenta::RemoteService::stRequestStruct& request,
                     Quenta::RemoteService::stResponseStruct& response) override
    {
        stCall call;
        call.service = Bytes(request.strService);
        call.command = Bytes(request.strCommand);
        for (const auto& param : request.params)
            call.params.emplace_back(Bytes(param.first), Bytes(param.second.GetNarrow()));
        call.data = Bytes(request.strUnformatedData);
        calls.push_back(call);
        m_answer(call, response);
        return true;
    }

    std::vector<stCall> calls;

private:
    TAnswer m_answer;
};

using TolviTest::CTraceCapture;

inline fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = fs::path(TolviTest::TempHome()) / "server-services" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

inline Quenta::CFilePath PathOf(const fs::path& path)
{
    return Quenta::CFilePath(String::ConvertToWide(path.string()).c_str());
}

using TolviTest::Gunzip;
using TolviTest::WriteFile;

} // namespace ServerServicesTest
