// Keeps the lines that reach the main log while it lives.
#pragma once

#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>

#include <string>
#include <vector>

namespace TolviTest
{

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
        lines.push_back(message.text.GetNarrowLenient().c_str());
    }

    // The lines that start with the prefix.
    std::vector<std::string> Starting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.compare(0, prefix.size(), prefix) == 0)
                found.push_back(line);
        }
        return found;
    }

    std::vector<std::string> lines;
};

} // namespace TolviTest
