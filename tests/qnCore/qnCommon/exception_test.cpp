/*
 * Covers the life of the exception type: creation, tags attached with operator<<, copying,
 * throwing, crossing threads and the final diagnostic text. ThrowWithMessage supplies one known
 * error for several tests, and the ExceptionHook fixture swaps the global creation hook for one
 * that counts. The later tests deal with the text side: which answer a missing tag gives, how
 * traces build up, and what becomes of narrow or broken text.
 */
#include <qnCore/qnCommon/exception.h>

#include <qnCore/qnCommon/demangle.h>

#include <gtest/gtest.h>

#include <boost/exception_ptr.hpp>

#include <string>
#include <thread>

namespace {

// Globals, because the hook is a plain function pointer and carries no state of its own. SetUp
// resets only the counter, so g_lastFlag keeps its value from one test to the next until the hook
// runs again.
int g_hookCalls = 0;
bool g_lastFlag = true;

void CountingHook(Quenta::exception& e)
{
    ++g_hookCalls;
    g_lastFlag = e.GetWriteMinidump();
}

// Installs the counting hook for one test and restores the previous one.
class ExceptionHook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = Quenta::g_pfnOnExceptionCreated;
        Quenta::g_pfnOnExceptionCreated = &CountingHook;
        g_hookCalls = 0;
    }
    // The hook is global to the process, so leaving this one installed would count exceptions made
    // by later tests.
    void TearDown() override { Quenta::g_pfnOnExceptionCreated = m_previous; }

private:
    Quenta::PfnOnExceptionCreated m_previous = nullptr;
};

// Tests look for this function's name in the throw location, so renaming it means changing them
// too. The message comes out as "bad value [42] in table".
[[noreturn]] void ThrowWithMessage()
{
    Quenta::exception e(true);
    e << Quenta::MakeErrorMessage(L"bad value [%d] in %ts", 42, L"table");
    QN_THROW(e);
}

std::wstring W(const String::CSmartString<wchar_t>& s) { return std::wstring(s.c_str()); }

} // namespace

TEST_F(ExceptionHook, FiresOncePerConstructionNeverOnCopies)
{
    try {
        try {
            ThrowWithMessage();
        } catch (Quenta::exception& e) {
            e << Quenta::errinfo_message_caller(L"Error loading project XML");
            // The error is thrown, extended, copied and thrown again, yet only the construction in
            // ThrowWithMessage may count. The message must survive all those copies.
            Quenta::exception copy(e);
            QN_THROW(copy);
        }
    } catch (Quenta::exception& e) {
        EXPECT_EQ(W(e.GetErrorMessage()), L"bad value [42] in table");
        ASSERT_NE(boost::get_error_info<Quenta::errinfo_message_caller>(e), nullptr);
    }
    EXPECT_EQ(g_hookCalls, 1);
}

TEST_F(ExceptionHook, FlagFalseStillCallsTheHook)
{
    Quenta::exception e(false);
    EXPECT_EQ(g_hookCalls, 1);
    EXPECT_FALSE(g_lastFlag);
    // MakeException takes no flag here and creates its exception with the flag true. The result is
    // dropped, since only the hook's record matters.
    Quenta::MakeException("x");
    EXPECT_TRUE(g_lastFlag);
}

TEST(QuentaException, CaughtAsEveryBaseAndCarriesThrowLocation)
{
    int caught = 0;
    try {
        ThrowWithMessage();
    } catch (const std::exception&) {
        ++caught;
    }
    try {
        ThrowWithMessage();
    } catch (const boost::exception& e) {
        ++caught;
        // The stored value is itself a const char*, and get_error_info returns a pointer to it, or
        // null if the tag is absent. That is why the pointer is checked before it is read.
        const char* const* function = boost::get_error_info<boost::throw_function>(e);
        ASSERT_NE(function, nullptr);
        EXPECT_NE(std::string(*function).find("ThrowWithMessage"), std::string::npos);
        const char* const* file = boost::get_error_info<boost::throw_file>(e);
        ASSERT_NE(file, nullptr);
        EXPECT_NE(std::string(*file).find("exception_test.cpp"), std::string::npos);
        EXPECT_NE(boost::get_error_info<boost::throw_line>(e), nullptr);
    }
    EXPECT_EQ(caught, 2);
}

TEST(QuentaException, TravelsAcrossThreadsAsExceptionPointer)
{
    boost::exception_ptr carried;
    std::thread worker([&carried] {
        try {
            ThrowWithMessage();
        } catch (...) {
            carried = boost::current_exception();
        }
    });
    // The join must come before carried is read, because the worker writes it without a lock.
    worker.join();
    ASSERT_TRUE(carried);
    try {
        boost::rethrow_exception(carried);
        // Reached only if rethrow_exception were to return.
        FAIL();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(W(e.GetErrorMessage()), L"bad value [42] in table");
    }
}

TEST(QuentaException, MissingTagsAnswerNoValue)
{
    Quenta::exception e(true);
    e << Quenta::errinfo_message_header(L"not implemented");
    // A header is a separate tag and does not stand in for the message. The getters answer a
    // missing text with a null string that reads "(NULL)".
    EXPECT_EQ(W(e.GetErrorMessage()), L"(NULL)");
    EXPECT_TRUE(e.GetErrorMessage().IsNull());
    EXPECT_EQ(W(e.GetErrorCode()), L"(NULL)");
    EXPECT_EQ(W(e.GetErrorTrace()), L"(NULL)");
    // With no number attached the answer is this value, one below the largest 32-bit int, and not
    // 0.
    EXPECT_EQ(e.GetErrorNumber(), 2147483646);
    EXPECT_EQ(boost::get_error_info<Quenta::errinfo_message>(e), nullptr);
    EXPECT_NE(W(e.GetDiagnosticInformation()).find(L"not implemented"), std::wstring::npos);

    e << Quenta::errinfo_err_number(19) << Quenta::errinfo_err_code(L"E42");
    EXPECT_EQ(e.GetErrorNumber(), 19);
    EXPECT_EQ(W(e.GetErrorCode()), L"E42");
}

TEST(QuentaException, TraceChainPutsNewestFirst)
{
    Quenta::exception e(true);
    Quenta::AddExceptionTrace(e, L"%ts", L"A");
    Quenta::AddExceptionTrace(e, L"B%d", 2);
    // Each call puts its text and "->" in front of the trace so far. The first call starts from a
    // null trace and makes "A->(NULL)", the second "B2->A->(NULL)".
    EXPECT_EQ(W(e.GetErrorTrace()), L"B2->A->(NULL)");
}

TEST(QuentaException, ParametersAreCaseSensitiveAndCopied)
{
    Quenta::exception e(true);
    EXPECT_TRUE(e.GetParameter("hide-exception").IsNull());
    e.SetParameter("hide-exception", "TRUE");
    EXPECT_STRNE(e.GetParameter("hide-exception").c_str(), "true");
    e.SetParameter("hide-exception", "true");
    Quenta::exception copy(e);
    EXPECT_STREQ(copy.GetParameter("hide-exception").c_str(), "true");
    EXPECT_TRUE(copy.GetParameter("Hide-Exception").IsNull());
    // Setting the same name twice replaced the value, so one entry remains. Values keep their case
    // as well as names, so a caller comparing with "true" does not match "TRUE".
    EXPECT_EQ(copy.GetParameters().size(), 1u);
}

TEST(QuentaException, NarrowTextsAreDecodedFromUtf8)
{
    // U+00E9 and U+1F600 in UTF-8.
    Quenta::exception e(true);
    // Format and arguments are narrow here and decoded as UTF-8, so the two characters passed
    // through %s arrive whole.
    e << Quenta::MakeErrorMessage("caf%s [%d]", "\xC3\xA9\xF0\x9F\x98\x80", 7);
    EXPECT_EQ(W(e.GetErrorMessage()), L"caf\u00e9\U0001F600 [7]");
    EXPECT_EQ(W(Quenta::MakeException("\xC3\xA9").GetErrorMessage()), L"\u00e9");
    e << Quenta::MakeErrorTrace("\xC3\xA9");
    EXPECT_EQ(W(e.GetErrorTrace()), L"\u00e9");
}

TEST(QuentaException, NarrowTextsThatAreNoUtf8KeepTheError)
{
    // A stray byte from a user's file must not replace the real error with a decoding one.
    Quenta::exception e(true);
    EXPECT_NO_THROW(e << Quenta::MakeErrorMessage("Can't parse [%s] at line %d", "caf\xE9", 4));
    EXPECT_EQ(W(e.GetErrorMessage()), L"Can't parse [caf\uFFFD] at line 4");
    EXPECT_EQ(W(Quenta::MakeException("\xFF").GetErrorMessage()), L"\uFFFD");
    // 0xC3 opens a two-byte sequence that never ends; the cut-off start becomes one U+FFFD.
    EXPECT_NO_THROW(e << Quenta::MakeErrorTrace("\xC3"));
    EXPECT_EQ(W(e.GetErrorTrace()), L"\uFFFD");
    // A lone low surrogate is no valid character, so the diagnostic text shows U+FFFD in its
    // place.
    const wchar_t surrogate[] = {L'x', wchar_t(0xDC00), 0};
    e << Quenta::MakeErrorMessage(L"%ts", surrogate);
    EXPECT_NE(W(e.GetDiagnosticInformation()).find(L"x\uFFFD"), std::wstring::npos);
}

TEST(QuentaException, DiagnosticTextShowsValuesLocationAndNumber)
{
    try {
        Quenta::exception e(true);
        e << Quenta::errinfo_message_header(L"Write operation not supported")
          << Quenta::MakeErrorMessage(L"file %ts", L"\u00e9.xml") << Quenta::errinfo_err_number(5);
        e.SetDebugData("raw-bytes");
        QN_THROW(e);
    } catch (const Quenta::exception& e) {
        const std::wstring text = W(e.GetDiagnosticInformation());
        EXPECT_NE(text.find(L"exception_test.cpp("), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"Throw in function "), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"Write operation not supported"), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"file \u00e9.xml"), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"raw-bytes"), std::wstring::npos) << text;
        // Numbers are printed behind their tag name in brackets, so the check looks for the end of
        // that form only.
        EXPECT_NE(text.find(L"] = 5"), std::wstring::npos) << text;
        // Text-valued tags print no tag name of their own.
        EXPECT_EQ(text.find(L"tag_message_header"), std::wstring::npos) << text;
    }
}

TEST(DemangleTypeName, GivesReadableNames)
{
    EXPECT_EQ(Quenta::DemangleTypeName(typeid(Quenta::exception)), "Quenta::exception");
    EXPECT_EQ(Quenta::DemangleTypeName(typeid(int)), "int");
    // Text that cannot be demangled comes back unchanged, and a null pointer gives an empty
    // string.
    EXPECT_EQ(Quenta::DemangleTypeName("not a mangled name"), "not a mangled name");
    EXPECT_EQ(Quenta::DemangleTypeName(static_cast<const char*>(nullptr)), "");
}
