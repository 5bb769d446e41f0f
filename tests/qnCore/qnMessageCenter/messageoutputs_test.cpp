#include <qnCore/qnMessageCenter/formatmessageparams.h>
#include <qnCore/qnMessageCenter/messageoutputstdconsole.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnMessageCenter/messageoutputvisualstudioide.h>

#include <qnCore/qnMessageCenter/messageinfocourier.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

using namespace Quenta::MessageCenter;

namespace {

// Captures what is written to a standard stream's descriptor while it lives.
class CStreamCapture
{
public:
    explicit CStreamCapture(std::FILE* stream) : m_stream(stream), m_fd(fileno(stream))
    {
        std::fflush(m_stream);
        m_file = std::tmpfile();
        m_saved = dup(m_fd);
        dup2(fileno(m_file), m_fd);
    }
    ~CStreamCapture() { Restore(); }

    std::string Text()
    {
        Restore();
        std::string text;
        std::rewind(m_file);
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), m_file)) > 0)
            text.append(buffer, n);
        return text;
    }

private:
    void Restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(m_stream);
        dup2(m_saved, m_fd);
        close(m_saved);
        m_saved = -1;
    }

    std::FILE* m_stream;
    int m_fd;
    int m_saved = -1;
    std::FILE* m_file = nullptr;
};

} // namespace

TEST(CMessageOutputStdConsole, WritesUtf8OfBothWidthsWithoutAddingBreaks)
{
    CMessageOutputStdConsole console;
    stMessageInfoCourier narrow(nullptr), wide(nullptr), unset(nullptr);
    narrow.text.SetNarrow("caf\xC3\xA9 ");
    wide.text.SetWide(L"\u00e9t\u00e9\n");
    CStreamCapture capture(stdout);
    console.WriteMessage(narrow);
    console.WriteMessage(wide);
    console.WriteMessage(unset);
    EXPECT_EQ("caf\xC3\xA9 \xC3\xA9t\xC3\xA9\n(NULL)", capture.Text());
}

TEST(CMessageOutputVisualStudioIde, WritesNothingUnlessSentToStderr)
{
    CMessageOutputVisualStudioIde debugger;
    stMessageInfoCourier message(nullptr);
    message.text.SetWide(L"line\n");
    message.parameters[L"channel"] = L"status";
    CStreamCapture err(stderr);
    CStreamCapture out(stdout);
    debugger.WriteMessage(message);
    EXPECT_EQ("", out.Text());
#ifdef TOLVI_DEBUGGER_OUTPUT_TO_STDERR
    EXPECT_EQ("line\nPARAMS: `channel`:`status`\n", err.Text());
#else
    EXPECT_EQ("", err.Text());
#endif
}

TEST(CMessageOutputStringBuffer, AppendsOrReplaces)
{
    CMessageOutputStringBuffer append(false), replace(true);
    stMessageInfoCourier first(nullptr), second(nullptr);
    first.text.SetNarrow("a\xC3\xA9");
    second.text.SetWide(L"b");
    for (auto* output : {&append, &replace}) {
        output->WriteMessage(first);
        output->WriteMessage(second);
    }
    EXPECT_STREQ(L"a\u00e9b", append.GetBuffer().c_str());
    EXPECT_STREQ(L"b", replace.GetBuffer().c_str());

    const Quenta::stLocationInfo location("f.cpp", 12, "void F()");
    stMessageInfoCourier located(&location);
    located.text.SetWide(L"t");
    append.ClearBuffer();
    append.WriteLocatedMessage(located);
    EXPECT_STREQ(L"f.cpp(12) void F(): t", append.GetBuffer().c_str());
}

TEST(CMessageOutputStdConsole, TextThatCannotBeConvertedIsReplacedNotThrown)
{
    CMessageOutputStdConsole console;
    CMessageOutputStringBuffer buffer(false);
    stMessageInfoCourier wide(nullptr), narrow(nullptr);
    const wchar_t surrogate[] = {L'[', wchar_t(0xD800), L']', L'\n', 0};
    wide.text.SetWide(surrogate);
    narrow.text.SetNarrow("caf\xE9\n");
    CStreamCapture capture(stdout);
    EXPECT_NO_THROW(console.WriteMessage(wide));
    EXPECT_NO_THROW(console.WriteMessage(narrow));
    // Narrow text goes out as its bytes; only what must be converted is replaced.
    EXPECT_EQ("[\xEF\xBF\xBD]\ncaf\xE9\n", capture.Text());
    EXPECT_NO_THROW(buffer.WriteMessage(narrow));
    EXPECT_NO_THROW(buffer.WriteLocatedMessage(narrow));
    EXPECT_STREQ(L"caf\uFFFD\n(NULL)(0) (NULL): caf\uFFFD\n", buffer.GetBuffer().c_str());
    // A strict reader still sees the fault: the replaced form was not kept.
    EXPECT_ANY_THROW(narrow.text.GetWide());
}

TEST(FormatMessageParams, KeyOrderGravesAndSeparator)
{
    stMessageInfoCourier message(nullptr);
    EXPECT_STREQ(L"", FormatMessageParams(message).c_str());
    message.parameters[L"b"] = L"2";
    message.parameters[L"a"] = L"1";
    EXPECT_STREQ(L"PARAMS: `a`:`1` ,`b`:`2`\n", FormatMessageParams(message).c_str());
}
