// Shared by the server-client tests: a transport that records each call and answers from a
// function, trace capture and small file helpers.
#pragma once

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/itransportclientinterface.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnString/stringconversions.h>

#include <testsupport.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <zlib.h>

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

// Every trace line (user-visible and log) while it lives.
class CTraceCapture
{
public:
    CTraceCapture()
    {
        Quenta::MessageCenter::CMessageCenter& center =
            Quenta::MessageCenter::CMessageCenter::Instance();
        center.AddOutput(&m_buffer, false, nullptr);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_traceSource,
                                                center.GetBuiltIns().m_directChannel, m_buffer);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_mainSource,
                                                center.GetBuiltIns().m_directChannel, m_buffer);
    }
    ~CTraceCapture()
    {
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_buffer, nullptr);
    }

    std::string Text() const { return String::ConvertToStdString(m_buffer.GetBuffer()); }

private:
    Quenta::MessageCenter::CMessageOutputStringBuffer m_buffer{false};
};

inline fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = fs::path(TolviTest::TempHome()) / "server-services" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

inline void Write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline Quenta::CFilePath PathOf(const fs::path& path)
{
    return Quenta::CFilePath(String::ConvertToWide(path.string()).c_str());
}

inline std::string Gunzip(const std::string& data)
{
    z_stream stream{};
    inflateInit2(&stream, 16 + MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[4096];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof(buffer) - stream.avail_out);
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : "<not gzip>";
}

} // namespace ServerServicesTest
