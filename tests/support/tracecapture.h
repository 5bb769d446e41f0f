// Every trace line (user-visible and log) while it lives, for the tests that check what was said.
#pragma once

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnString/stringconversions.h>

#include <initializer_list>
#include <string>

namespace TolviTest {

class CTraceCapture
{
public:
    // extraSources: names of further trace sources to listen to beside the built-in ones.
    explicit CTraceCapture(std::initializer_list<const char*> extraSources = {})
    {
        Quenta::MessageCenter::CMessageCenter& center =
            Quenta::MessageCenter::CMessageCenter::Instance();
        center.AddOutput(&m_buffer, false, nullptr);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_traceSource,
                                                center.GetBuiltIns().m_directChannel, m_buffer);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_mainSource,
                                                center.GetBuiltIns().m_directChannel, m_buffer);
        for (const char* source : extraSources)
            center.AttachMessageSourceChannelOutput(
                Quenta::Debug::GetMessageSourceByType<char>(2, source),
                center.GetBuiltIns().m_directChannel, m_buffer);
    }
    ~CTraceCapture()
    {
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_buffer, nullptr);
    }
    CTraceCapture(const CTraceCapture&) = delete;
    CTraceCapture& operator=(const CTraceCapture&) = delete;

    std::string Text() const { return String::ConvertToStdString(m_buffer.GetBuffer()); }

private:
    Quenta::MessageCenter::CMessageOutputStringBuffer m_buffer{false};
};

} // namespace TolviTest
