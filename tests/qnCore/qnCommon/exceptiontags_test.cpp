// Tags attached where boost's info.hpp is not included: the units that only throw go through
// the attach functions compiled into the exception's own unit.
#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#ifdef BOOST_EXCEPTION_8D22C4CA9CC811DCAA9133D256D89593
#error "this unit checks the tags without boost/exception/info.hpp"
#endif

namespace {

// A type of its own shows whether the attach operator returns the type it was given or falls back
// to the base.
struct CDerivedException : Quenta::exception
{
    CDerivedException() : Quenta::exception(false) {}
};

std::wstring W(const String::CSmartString<wchar_t>& s) { return std::wstring(s.c_str()); }

} // namespace

TEST(QuentaExceptionTags, EveryTagAttachesAndKeepsTheDerivedType)
{
    CDerivedException e;
    // A named object lets decltype below form the expression. That check is not evaluated, so the
    // location is attached only by the chain after it.
    const Quenta::errinfo_location location(L"here");
    // The chain hands back the derived type, as boost's own operator does.
    static_assert(std::is_same<decltype(e << location), const CDerivedException&>::value,
                  "operator<< keeps the exception's own type");
    // One chain attaches wide texts, a number and narrow debug data, so an attach function missing
    // for one of these tags would show up when linking.
    e << Quenta::MakeErrorMessage(L"bad value [%d]", 42) << Quenta::errinfo_message_header(L"Title")
      << Quenta::MakeErrorTrace(L"step") << Quenta::errinfo_message_caller(L"caller") << location
      << Quenta::errinfo_file_name(L"a.xml") << Quenta::errinfo_err_number(7)
      << Quenta::errinfo_err_code(L"E7") << Quenta::errinfo_debug_data("raw");

    EXPECT_EQ(W(e.GetErrorMessage()), L"bad value [42]");
    EXPECT_EQ(W(*boost::get_error_info<Quenta::errinfo_message_header>(e)), L"Title");
    EXPECT_EQ(W(e.GetErrorTrace()), L"step");
    EXPECT_EQ(W(*boost::get_error_info<Quenta::errinfo_message_caller>(e)), L"caller");
    EXPECT_EQ(W(*boost::get_error_info<Quenta::errinfo_location>(e)), L"here");
    EXPECT_EQ(W(*boost::get_error_info<Quenta::errinfo_file_name>(e)), L"a.xml");
    EXPECT_EQ(e.GetErrorNumber(), 7);
    EXPECT_EQ(W(e.GetErrorCode()), L"E7");
    EXPECT_STREQ(boost::get_error_info<Quenta::errinfo_debug_data>(e)->c_str(), "raw");

    // The tags' diagnostic text comes from the instances compiled beside the attach functions.
    const std::wstring text = W(e.GetDiagnosticInformation());
    // The number is searched for as "] = 7", since it is printed behind a bracketed tag name,
    // while the texts are looked for by their content alone.
    for (const wchar_t* part : {L"bad value [42]", L"Title", L"a.xml", L"E7", L"raw", L"] = 7"})
        EXPECT_NE(text.find(part), std::wstring::npos) << part << " in " << text;
}

TEST(QuentaExceptionTags, ALaterTagReplacesAndThrownCopiesKeepThem)
{
    try {
        CDerivedException e;
        e << Quenta::errinfo_err_code(L"first");
        // Attaching a tag that is already present overwrites its value, so "first" must be gone.
        e << Quenta::errinfo_err_code(L"second");
        // The chain yields a const reference to the derived type, and the throw copies from it;
        // both tags must still be there when the copy is caught by its base.
        QN_THROW(e << Quenta::errinfo_message_header(L"Thrown"));
    } catch (const Quenta::exception& caught) {
        EXPECT_EQ(W(caught.GetErrorCode()), L"second");
        EXPECT_EQ(W(*boost::get_error_info<Quenta::errinfo_message_header>(caught)), L"Thrown");
        EXPECT_NE(W(caught.GetDiagnosticInformation()).find(L"exceptiontags_test.cpp("),
                  std::wstring::npos);
        // Leaves the test here, so that the FAIL below is reached only when nothing was thrown.
        return;
    }
    FAIL() << "nothing was thrown";
}
