// Command lines and trace capture for the plugin tests.
#pragma once

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnString/stringconversions.h>

#include <string>
#include <vector>

namespace PluginsTest
{

inline Quenta::CCommandLineParser CommandLine(const std::vector<std::string>& arguments)
{
    std::vector<String::CSmartString<wchar_t>> tokens{String::CSmartString<wchar_t>(L"tolvi")};
    for (const std::string& argument : arguments)
        tokens.push_back(String::ConvertToWide(argument));
    return Quenta::CCommandLineParser(tokens);
}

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

} // namespace PluginsTest
