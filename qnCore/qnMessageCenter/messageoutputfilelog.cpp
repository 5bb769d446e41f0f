/*
 * Writes a message to a log file as its text, padding, and a bracketed time and location. The
 * constructor prepares the folder and opens the file once, WriteMessage builds and flushes one
 * entry per call, and the destructor closes the file.
 */
#include <qnCore/qnMessageCenter/messageoutputfilelog.h>

#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnMessageCenter/formatmessageparams.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTime/time.h>

#include <exception>
#include <string>

namespace Quenta {
namespace MessageCenter {

namespace {

const int kLineColumn = 200;
// Takes over once a text is longer than 195 bytes: for 198 bytes, 200 - 198 leaves 2, so 5 spaces
// are used.
const int kMinimumPadding = 5;

} // namespace

CMessageOutputFileLog::CMessageOutputFileLog(Quenta::CFilePath path, bool bDeleteExisting)
    : m_path(path)
{
    // Failures to make the folder or drop an old log are not reported: the open decides.
    try {
        Quenta::CDirectoryHelper::CreateDirectories(m_path.GetParentPath());
    } catch (const std::exception&) {
    }
    // An old log has to go before the open below, which keeps the file in use for the life of this
    // object.
    if (bDeleteExisting) {
        try {
            Quenta::CFileHelper::DeleteFileW(m_path, true);
        } catch (const std::exception&) {
        }
    }
    m_file.Open(m_path.c_str(), Quenta::CAbstractFile::FILE_MODE_READ_WRITE);
}

CMessageOutputFileLog::~CMessageOutputFileLog()
{
    m_file.Close();
}

String::CSmartString<char> FormatMessageLocation(const stMessageInfoCourier& message)
{
    const Quenta::stLocationInfo* location = message.location;
    // An empty signature counts as missing, so the file and line are tried next, as in "a.cpp,
    // line: 12".
    if (location != nullptr && location->functionSignature != nullptr &&
        *location->functionSignature != 0)
        return String::CSmartString<char>(location->functionSignature);
    if (location != nullptr && location->file != nullptr && *location->file != 0) {
        std::string text = std::string(location->file) + ", line: " +
                           std::to_string(location->line);
        return String::CSmartString<char>(text.c_str(), static_cast<int>(text.size()));
    }
    return String::CSmartString<char>("");
}

void CMessageOutputFileLog::WriteMessage(const stMessageInfoCourier& message)
{
    // Parameters stand in only for an empty text; with neither, nothing is written, not even the
    // time.
    String::CSmartString<char> text = message.text.GetNarrowLenient();
    if (text.IsEmpty())
        text = String::ConvertToNarrowLenient(FormatMessageParams(message));
    int length = text.GetLength();
    if (length <= 0)
        return;

    const char* bytes = text.c_str();
    int cut = 0;
    auto isBreak = [](char ch) { return ch == '\n' || ch == '\r'; };
    // At most two trailing break characters are dropped, so that the bracket follows the text on
    // the same line. A text of one line break writes no text but still gets its time.
    if (isBreak(bytes[length - 1])) {
        cut = 1;
        if (length >= 2 && isBreak(bytes[length - 2]))
            cut = 2;
    }
    if (length - cut > 0)
        m_file.Write(bytes, static_cast<unsigned int>(length - cut));

    // Padding counts the bytes of the text as received, line break included.
    std::string rest(static_cast<std::size_t>(std::max(kLineColumn - length, kMinimumPadding)),
                     ' ');
    // For "done" plus CR LF the length is 6, so 194 spaces follow the 4 bytes written.
    rest += '[';
    String::CSmartString<char> time = String::ConvertToNarrow(
        Quenta::CTime::Now().Format(Quenta::Orm::GetDateTimeFormat().c_str()), "UTF-8");
    rest.append(time.c_str(), static_cast<std::size_t>(time.GetLength()));
    String::CSmartString<char> location = FormatMessageLocation(message);
    if (location.GetLength() > 0) {
        rest += ' ';
        rest.append(location.c_str(), static_cast<std::size_t>(location.GetLength()));
    }
    rest += "]\n";
    m_file.Write(rest.data(), static_cast<unsigned int>(rest.size()));
    m_file.Flush();
}

} // namespace MessageCenter
} // namespace Quenta
