// Appends every message to one log file as a padded line with the time and source location.
#pragma once

#include <qnCore/qnFileSystem/file/diskfile.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnMessageCenter/imessageoutput.h>

namespace Quenta {
namespace MessageCenter {

class CMessageOutputFileLog : public IMessageOutput
{
public:
    // Creates the folder and opens the file for appending; a failed open leaves a silent output.
    CMessageOutputFileLog(Quenta::CFilePath path, bool bDeleteExisting);
    ~CMessageOutputFileLog() override;

    void WriteMessage(const stMessageInfoCourier& message) override;

    Quenta::CFilePath GetPath() const { return m_path; }

private:
    Quenta::CFilePath m_path;
    Quenta::CDiskFile m_file;
};

// The location part of a log line: the signature, else "file, line: n", else empty.
String::CSmartString<char> FormatMessageLocation(const stMessageInfoCourier& message);

} // namespace MessageCenter
} // namespace Quenta
