#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/current_function.hpp>
#include <boost/exception/detail/error_info_impl.hpp>
#include <boost/exception/exception.hpp>
#include <boost/exception/get_error_info.hpp>

#include <exception>
#include <map>
#include <string>
#include <type_traits>

namespace Quenta {

// Error-information tags carried by every Quenta::exception.
struct tag_message {};
struct tag_message_header {};
struct tag_message_trace {};
struct tag_message_caller {};
struct tag_location {};
struct tag_file_name {};
struct tag_err_number {};
struct tag_err_code {};
struct tag_debug_data {};

typedef boost::error_info<tag_message, String::CSmartString<wchar_t>> errinfo_message;
typedef boost::error_info<tag_message_header, String::CSmartString<wchar_t>> errinfo_message_header;
typedef boost::error_info<tag_message_trace, String::CSmartString<wchar_t>> errinfo_message_trace;
typedef boost::error_info<tag_message_caller, String::CSmartString<wchar_t>> errinfo_message_caller;
typedef boost::error_info<tag_location, String::CSmartString<wchar_t>> errinfo_location;
typedef boost::error_info<tag_file_name, String::CSmartString<wchar_t>> errinfo_file_name;
typedef boost::error_info<tag_err_number, int> errinfo_err_number;
typedef boost::error_info<tag_err_code, String::CSmartString<wchar_t>> errinfo_err_code;
typedef boost::error_info<tag_debug_data, String::CSmartString<char>> errinfo_debug_data;

// The one exception type of the system: a std::exception and a boost::exception with tags,
// free narrow key/value parameters and a flag asking the crash handler for a dump.
struct exception : virtual std::exception, virtual boost::exception
{
    typedef std::map<String::CSmartString<char>, String::CSmartString<char>> ParameterMap;

    explicit exception(bool bWriteMinidump = true);
    exception(const exception& other);
    exception& operator=(const exception& other);
    ~exception() noexcept override;

    void SetParameter(String::CSmartString<char> key, String::CSmartString<char> value);
    String::CSmartString<char> GetParameter(String::CSmartString<char> key) const;
    const ParameterMap& GetParameters() const { return m_mapParameters; }
    void SetDebugData(const char* text);

    String::CSmartString<wchar_t> GetErrorMessage() const;
    String::CSmartString<wchar_t> GetErrorCode() const;
    String::CSmartString<wchar_t> GetErrorTrace() const;
    int GetErrorNumber() const;
    String::CSmartString<wchar_t> GetDiagnosticInformation() const;

    bool GetWriteMinidump() const { return bWriteMinidump; }

private:
    ParameterMap m_mapParameters;
    bool bWriteMinidump;
};

// Called with every newly constructed exception (never with copies); set by the crash handler.
typedef void (*PfnOnExceptionCreated)(exception& e);
extern PfnOnExceptionCreated g_pfnOnExceptionCreated;

exception MakeException(const char* text);
exception MakeException(const wchar_t* text);

errinfo_message MakeErrorMessage(const wchar_t* format, ...);
errinfo_message MakeErrorMessage(const char* format, ...);
errinfo_message_trace MakeErrorTrace(const char* text);
errinfo_message_trace MakeErrorTrace(const wchar_t* text);

// Attaches a tag to an exception. Defined in exception.cpp, so boost's info.hpp (and the string
// streams under it) is parsed there and not in every unit that throws.
void AttachErrorInfo(const boost::exception& e, const errinfo_message& info);
void AttachErrorInfo(const boost::exception& e, const errinfo_message_header& info);
void AttachErrorInfo(const boost::exception& e, const errinfo_message_trace& info);
void AttachErrorInfo(const boost::exception& e, const errinfo_message_caller& info);
void AttachErrorInfo(const boost::exception& e, const errinfo_location& info);
void AttachErrorInfo(const boost::exception& e, const errinfo_file_name& info);
void AttachErrorInfo(const boost::exception& e, const errinfo_err_number& info);
void AttachErrorInfo(const boost::exception& e, const errinfo_err_code& info);
void AttachErrorInfo(const boost::exception& e, const errinfo_debug_data& info);

// exception() << tag, as boost's own operator does it; a unit that includes info.hpp gets
// boost's operator, which is the more specialised one.
template <class E, class Info,
          class = std::enable_if_t<std::is_base_of<boost::exception, E>::value>,
          class = decltype(AttachErrorInfo(std::declval<const E&>(), std::declval<const Info&>()))>
inline const E& operator<<(const E& e, const Info& info)
{
    AttachErrorInfo(e, info);
    return e;
}

// Prepends the formatted text and "->" to the exception's trace chain.
void AddExceptionTrace(exception& e, const wchar_t* format, ...);

// The one throw function: adds the throw location and makes the exception transportable
// across threads (boost::current_exception).
[[noreturn]] void ThrowException(const exception& e, const char* signature, const char* file,
                                 int line);

// Diagnostic text of the text-valued tags: the value alone, as UTF-8.
std::string to_string(const errinfo_message& info);
std::string to_string(const errinfo_message_header& info);
std::string to_string(const errinfo_message_trace& info);
std::string to_string(const errinfo_message_caller& info);
std::string to_string(const errinfo_location& info);
std::string to_string(const errinfo_file_name& info);
std::string to_string(const errinfo_err_code& info);
std::string to_string(const errinfo_debug_data& info);

} // namespace Quenta

#define QN_THROW(e) ::Quenta::ThrowException((e), BOOST_CURRENT_FUNCTION, __FILE__, __LINE__)
