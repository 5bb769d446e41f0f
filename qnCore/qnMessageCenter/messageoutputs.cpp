/*
 * Holds the writers at the end of a message's path: standard output, standard error, the debugger
 * output and a memory buffer. The stream writers share WriteBytes and send narrow text, while the
 * buffer collects wide text. Parameters are formatted separately, so the console and standard
 * error show the text alone.
 */
#include <qnCore/qnMessageCenter/formatmessageparams.h>
#include <qnCore/qnMessageCenter/messageoutputstdconsole.h>
#include <qnCore/qnMessageCenter/messageoutputstderror.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnMessageCenter/messageoutputvisualstudioide.h>

#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnString/stringconversions.h>

#include <cstdio>

namespace Quenta {
namespace MessageCenter {

namespace {

// An empty text writes no bytes but still flushes the stream.
void WriteBytes(std::FILE* stream, const String::CSmartString<char>& text)
{
    if (text.GetLength() > 0)
        std::fwrite(text.c_str(), 1, std::size_t(text.GetLength()), stream);
    std::fflush(stream);
}

} // namespace

// Pairs come out in the map's key order, joined with a space before the comma. The prefix and the
// line break are added only when there is at least one pair; an empty map gives an empty string,
// which the file log and the debugger output test for.
String::CSmartString<wchar_t> FormatMessageParams(const stMessageInfoCourier& message)
{
    String::CSmartString<wchar_t> r(L"");
    for (const auto& parameter : message.parameters) {
        if (!r.IsEmpty())
            r += L" ,";
        r += L"`";
        r += parameter.first;
        r += L"`:`";
        r += parameter.second;
        r += L"`";
    }
    if (!r.IsEmpty())
        r = String::CSmartString<wchar_t>(L"PARAMS: ") + r + L"\n";
    return r;
}

void CMessageOutputStdConsole::WriteMessage(const stMessageInfoCourier& message)
{
    // Always UTF-8 bytes: wide stream output would go through the C locale's conversion.
    WriteBytes(stdout, message.text.GetNarrowLenient());
}

void CMessageOutputStdError::WriteMessage(const stMessageInfoCourier& message)
{
    WriteBytes(stderr, message.text.GetNarrowLenient());
}

void CMessageOutputVisualStudioIde::WriteMessage(const stMessageInfoCourier& message)
{
#ifdef TOLVI_DEBUGGER_OUTPUT_TO_STDERR
    WriteBytes(stderr, message.text.GetNarrowLenient());
    const String::CSmartString<wchar_t> params = FormatMessageParams(message);
    if (!params.IsNullOrEmpty())
        WriteBytes(stderr, String::ConvertToNarrowLenient(params));
#else
    (void)message;
#endif
}

// Texts are joined without a separator, and in append mode the buffer grows until ClearBuffer is
// called.
void CMessageOutputStringBuffer::WriteMessage(const stMessageInfoCourier& message)
{
    const String::CSmartString<wchar_t> wide = message.text.GetWideLenient();
    if (m_bReplace)
        m_buffer = wide;
    else
        m_buffer += wide;
}

// Appends whatever m_bReplace says, so the text does not wipe out the head written just before it.
void CMessageOutputStringBuffer::WriteLocatedMessage(const stMessageInfoCourier& message)
{
    const Quenta::stLocationInfo empty;
    const Quenta::stLocationInfo& location = message.location ? *message.location : empty;
    String::CSmartString<char> head;
    // A null pointer must not reach %s, so (NULL) is printed in its place.
    head.Format("%s(%d) %s: ", location.file ? location.file : "(NULL)", location.line,
                location.functionSignature ? location.functionSignature : "(NULL)");
    m_buffer += String::ConvertToWideLenient(head);
    m_buffer += message.text.GetWideLenient();
}

} // namespace MessageCenter
} // namespace Quenta
