// The message center's own sources, channels and outputs, wired on first use.
#pragma once

#include <qnCore/qnMessageCenter/messagechannelconditional.h>
#include <qnCore/qnMessageCenter/messagechanneldirect.h>
#include <qnCore/qnMessageCenter/messageoutputstdconsole.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnMessageCenter/messageoutputvisualstudioide.h>
#include <qnCore/qnMessageCenter/messagesourcesimple.h>
#include <qnCore/qnMessageCenter/messagesourcetemplates.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace MessageCenter {

class CMessageCenter;
class CMessageOutputFileLog;

class CMessageCenterBuiltIns
{
public:
    explicit CMessageCenterBuiltIns(CMessageCenter* center);

    // Registers every member (not owned, no names) and routes the trace source to the console
    // and the debugger output.
    void Wire();

    CMessageSourceSimple* GetOrCreateNamedSource(const String::CSmartString<wchar_t>& name);
    // The log output registered under name, else a new one for path, registered owned.
    CMessageOutputFileLog* GetOrCreateFileLogOutput(const String::CSmartString<wchar_t>& name,
                                                    Quenta::CFilePath path, bool bDeleteExisting);

    CMessageCenter* m_pCenter;
    CMessageSourceSimple m_mainSource;
    CMessageSourceSimple m_traceSource;
    CMessageSourceTemplates m_templateSource;
    CMessageChannelDirect m_directChannel;
    CMessageChannelConditional m_traceChannel;
    CMessageOutputVisualStudioIde m_debuggerOutput;
    CMessageOutputStdConsole m_consoleOutput;
    CMessageOutputStringBuffer m_stringBufferOutput;

private:
    CMessageCenterBuiltIns(const CMessageCenterBuiltIns&) = delete;
    CMessageCenterBuiltIns& operator=(const CMessageCenterBuiltIns&) = delete;
};

} // namespace MessageCenter
} // namespace Quenta
