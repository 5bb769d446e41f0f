// The product's context with its controllers, and the console lines of one test.
#pragma once

#include <Controllers/Application/registertolvicontrollers.h>

#include <Logic/configurationTolvi/applicationcontext.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnServices/controller/controllercollection.h>
#include <qnCore/qnString/stringconversions.h>

#include <string>
#include <vector>

namespace ControllersTest
{

inline Quenta::CCommandLineParser CommandLine(const std::vector<std::string>& arguments)
{
    std::vector<String::CSmartString<wchar_t>> tokens{String::CSmartString<wchar_t>(L"tolvi")};
    for (const std::string& argument : arguments)
        tokens.push_back(String::ConvertToWide(argument));
    return Quenta::CCommandLineParser(tokens);
}

// The user-visible lines while it lives, those of standard output and those of standard error.
class CConsoleCapture
{
public:
    CConsoleCapture()
    {
        Quenta::MessageCenter::CMessageCenter& center =
            Quenta::MessageCenter::CMessageCenter::Instance();
        center.AddOutput(&m_buffer, false, nullptr);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_traceSource,
                                                center.GetBuiltIns().m_directChannel, m_buffer);
        center.AddOutput(&m_errors, false, nullptr);
        center.AttachMessageSourceChannelOutput(
            *center.GetOrCreateNamedSource(Quenta::Debug::kErrorSourceName),
            center.GetBuiltIns().m_directChannel, m_errors);
    }
    ~CConsoleCapture()
    {
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_errors, nullptr);
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_buffer, nullptr);
    }

    std::string Text() const { return String::ConvertToStdString(m_buffer.GetBuffer()); }
    std::string Errors() const { return String::ConvertToStdString(m_errors.GetBuffer()); }
    void Clear()
    {
        m_buffer.ClearBuffer();
        m_errors.ClearBuffer();
    }

private:
    Quenta::MessageCenter::CMessageOutputStringBuffer m_buffer{false};
    Quenta::MessageCenter::CMessageOutputStringBuffer m_errors{false};
};

// The context as the product makes it, with the nine controllers.
struct stProductContext {
    stProductContext()
        : context(Logic::ApplicationContextInMemoryModel, &Services::RegisterTolviControllers)
    {
    }
    template <class T> T& Get() { return context.GetControllerCollection()->GetController<T>(); }

    Logic::CApplicationContext context;
};

} // namespace ControllersTest
