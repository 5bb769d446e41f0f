// What the project updater tests share: documents from text, compact text of a document, the
// status lines a call traces and the message of a failure.
#pragma once

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UpdaterTest
{

// A text that can't be loaded is recorded as a failure but doesn't stop the test, as EXPECT_TRUE
// is not fatal; the caller still gets a document, never null.
inline std::unique_ptr<Quenta::CXmlManipulator> Parse(const std::string& text)
{
    std::unique_ptr<Quenta::CXmlManipulator> document(new Quenta::CXmlManipulator());
    EXPECT_TRUE(document->LoadFromBuffer(String::CSmartString<char>(text.c_str()), L"test.xml"))
        << text;
    return document;
}

// The document without its declaration and without formatting.
inline std::string Compact(Quenta::CXmlManipulator& document)
{
    // Copied into a std::string at once, because the returned buffer is a temporary that ends with
    // this statement.
    std::string text = document.SaveToBuffer(true).c_str();
    const std::string::size_type declaration = text.find("?>\n");
    // The three characters skipped are "?>" and the line break. Text without a declaration is kept
    // whole.
    if (declaration != std::string::npos)
        text = text.substr(declaration + 3);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Runs the call and returns its error as "header: message", or the message alone when no header is
// attached. A call that succeeds yields "no failure", which then fails the comparison in the test.
// Exceptions of other types pass through.
template <class TCall> std::string FailureOf(TCall call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        // Null when the exception carries no header. The pointer refers into the exception and is
        // valid only inside this handler.
        const String::CSmartString<wchar_t>* header =
            boost::get_error_info<Quenta::errinfo_message_header>(e);
        std::string text = header ? String::ConvertToStdString(*header) + ": " : std::string();
        return text + String::ConvertToStdString(e.GetErrorMessage());
    }
    return "no failure";
}

// The progress lines ("status", "operation") while it lives.
class CStatusRecorder : public Quenta::MessageCenter::IMessageOutput
{
public:
    // Listening starts with construction, so a recorder has to exist before the call whose lines
    // are wanted.
    CStatusRecorder()
    {
        namespace MC = Quenta::MessageCenter;
        MC::CMessageCenter& center = MC::CMessageCenter::Instance();
        center.AddOutput(this, false, nullptr);
        MC::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
        center.AttachMessageSourceChannelOutput(builtIns.m_templateSource, builtIns.m_directChannel,
                                                *this);
    }
    ~CStatusRecorder() override
    {
        // The message center is a process-wide instance that outlives the recorder; without this
        // it could go on writing to a destroyed object.
        Quenta::MessageCenter::CMessageCenter::Instance().DisconnectMessageOutput(*this);
    }

    // "channel: text"
    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override
    {
        // The channel is an optional parameter: a message without one is stored as bare text, with
        // no prefix.
        auto channel = message.parameters.find(String::CSmartString<wchar_t>(L"channel"));
        std::string line = channel != message.parameters.end()
                               ? String::ConvertToStdString(channel->second) + ": "
                               : std::string();
        lines.push_back(line + message.text.GetNarrowLenient().c_str());
    }

    // In order of arrival, so tests can compare the sequence as well as the content.
    std::vector<std::string> lines;
};

} // namespace UpdaterTest
