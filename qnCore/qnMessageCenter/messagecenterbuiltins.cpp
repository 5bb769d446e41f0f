/*
 * Sets up the ready-made sources, channels and outputs that live inside a message center. The
 * constructor only stores the center pointer, because it runs while the center's tables are still
 * being built; Wire later registers the members and attaches the default routes through that
 * pointer. The members are registered as not owned, so this object must outlive any delivery
 * through them.
 */
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>

#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messageoutputstderror.h>

namespace Quenta {
namespace MessageCenter {

CMessageCenterBuiltIns::CMessageCenterBuiltIns(CMessageCenter* center)
    : m_pCenter(center),
      m_traceChannel(2, String::CSmartString<wchar_t>(L"trace")),
      m_stringBufferOutput(false)
{
}

void CMessageCenterBuiltIns::Wire()
{
    CMessageCenter& center = *m_pCenter;
    center.AddSource(&m_mainSource, false, nullptr);
    const int traceSource = center.AddSource(&m_traceSource, false, nullptr);
    center.AddSource(&m_templateSource, false, nullptr);
    const int direct = center.AddChannel(&m_directChannel, false, nullptr);
    center.AddChannel(&m_traceChannel, false, nullptr);
    // The center takes over this heap object, because it is added as owned and has no other
    // holder.
    center.AddChannel(new CMessageChannelConditional(1, String::CSmartString<wchar_t>(L"progress-trace")),
                      true, nullptr);
    const int console = center.AddOutput(&m_consoleOutput, false, nullptr);
    const int debugger = center.AddOutput(&m_debuggerOutput, false, nullptr);
    center.AddOutput(&m_stringBufferOutput, false, nullptr);
    // Trace messages take the direct channel, so no setting holds them back on this route;
    // registering m_traceChannel above adds no route by itself.
    center.AttachMessageSourceChannelOutput(traceSource, direct, console);
    center.AttachMessageSourceChannelOutput(traceSource, direct, debugger);
    // Warnings and failures reach standard error whatever the options.
    CMessageOutputStdError* error = new CMessageOutputStdError();
    center.AddOutput(error, true, nullptr);
    center.AttachMessageSourceChannelOutput(*center.GetOrCreateNamedSource(Debug::kErrorSourceName),
                                            m_directChannel, *error);
}

CMessageSourceSimple*
CMessageCenterBuiltIns::GetOrCreateNamedSource(const String::CSmartString<wchar_t>& name)
{
    return m_pCenter->GetOrCreateNamedSource(name.c_str());
}

} // namespace MessageCenter
} // namespace Quenta
