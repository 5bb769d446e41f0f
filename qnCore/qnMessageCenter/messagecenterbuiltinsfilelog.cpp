#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messageoutputfilelog.h>

#include <memory>

namespace Quenta {
namespace MessageCenter {

CMessageOutputFileLog*
CMessageCenterBuiltIns::GetOrCreateFileLogOutput(const String::CSmartString<wchar_t>& name,
                                                 Quenta::CFilePath path, bool bDeleteExisting)
{
    // Looked up and added in one hold of the tables, so two threads never make two.
    Debug::CTraceTablesLock lock;
    if (m_pCenter->HasMessageOutput(name.c_str()))
        return &m_pCenter->GetMessageOutputAs<CMessageOutputFileLog>(name.c_str());
    std::unique_ptr<CMessageOutputFileLog> output(new CMessageOutputFileLog(path, bDeleteExisting));
    m_pCenter->AddOutput(output.get(), true, name.c_str());
    return output.release();
}

} // namespace MessageCenter
} // namespace Quenta
