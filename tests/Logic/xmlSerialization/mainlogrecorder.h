// Keeps the lines that reach the main log while it lives.
#pragma once

#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>

#include <string>
#include <vector>

namespace ConfigurationTest
{

// Registers itself with the process-wide message center for as long as it exists. The center
// receives the object's own address, so the recorder must stay in place while attached, and the
// destructor disconnects it before its memory goes away.
class CMainLogRecorder : public Quenta::MessageCenter::IMessageOutput
{
public:
    CMainLogRecorder()
    {
        namespace MC = Quenta::MessageCenter;
        MC::CMessageCenter& center = MC::CMessageCenter::Instance();
        MC::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
        center.AddOutput(this, false, nullptr);
        center.AttachMessageSourceChannelOutput(builtIns.m_mainSource, builtIns.m_directChannel,
                                                *this);
    }
    ~CMainLogRecorder() override
    {
        Quenta::MessageCenter::CMessageCenter::Instance().DisconnectMessageOutput(*this);
    }

    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override
    {
        // The text is copied into a std::string, so a recorded line stays readable after the
        // message is gone.
        lines.push_back(message.text.GetNarrowLenient().c_str());
    }

    std::vector<std::string> lines;
};

} // namespace ConfigurationTest
