// Trace capture over the main log, the user traces and the "qnKestel" source.
#pragma once

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnString/stringconversions.h>

#include <string>

namespace KestelTest {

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
        center.AttachMessageSourceChannelOutput(
            Quenta::Debug::GetMessageSourceByType<char>(2, "qnKestel"),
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

} // namespace KestelTest
