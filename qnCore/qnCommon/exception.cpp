/*
 * Implements the system's exception type and the functions that make, tag, trace and throw it.
 * Message, code, trace and the like are not members but Boost error infos, put on by the attach
 * functions and read back by tag type; only the parameters and the dump flag sit in the object
 * itself. An exception is usually made first, which calls the creation hook if one is set, then
 * tagged, then thrown through one function that adds the place. A handler can extend the trace and
 * read everything as one diagnostic text.
 */
#include <qnCore/qnCommon/exception.h>

#include <qnCore/qnString/stringconversions.h>

#include <boost/assert/source_location.hpp>
#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/info.hpp>
#include <boost/throw_exception.hpp>

#include <cstdarg>

namespace Quenta {

// A plain pointer without a lock, so it has to be set before other threads create exceptions.
// While it is null, nothing is called.
PfnOnExceptionCreated g_pfnOnExceptionCreated = nullptr;

// Takes a const exception because Boost keeps the infos in a mutable member; this is what lets a
// temporary be tagged. An exception holds one value for each tag type, so attaching the same type
// again replaces the earlier value. The header's operator<< accepts only infos that have an
// overload here.
void AttachErrorInfo(const boost::exception& e, const errinfo_message& info)
{
    boost::exception_detail::set_info(e, info);
}
void AttachErrorInfo(const boost::exception& e, const errinfo_message_header& info)
{
    boost::exception_detail::set_info(e, info);
}
void AttachErrorInfo(const boost::exception& e, const errinfo_message_trace& info)
{
    boost::exception_detail::set_info(e, info);
}
void AttachErrorInfo(const boost::exception& e, const errinfo_message_caller& info)
{
    boost::exception_detail::set_info(e, info);
}
void AttachErrorInfo(const boost::exception& e, const errinfo_location& info)
{
    boost::exception_detail::set_info(e, info);
}
void AttachErrorInfo(const boost::exception& e, const errinfo_file_name& info)
{
    boost::exception_detail::set_info(e, info);
}
void AttachErrorInfo(const boost::exception& e, const errinfo_err_number& info)
{
    boost::exception_detail::set_info(e, info);
}
void AttachErrorInfo(const boost::exception& e, const errinfo_err_code& info)
{
    boost::exception_detail::set_info(e, info);
}
void AttachErrorInfo(const boost::exception& e, const errinfo_debug_data& info)
{
    boost::exception_detail::set_info(e, info);
}

namespace {

const String::CSmartString<wchar_t> NullWide()
{
    return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
}

// get_error_info returns null when the tag was never attached, so a missing text comes back as the
// null text and doesn't raise a further error.
template <class Info>
String::CSmartString<wchar_t> ReadWide(const exception& e)
{
    if (const String::CSmartString<wchar_t>* value = boost::get_error_info<Info>(e))
        return *value;
    return NullWide();
}

// What only reports converts leniently: a stray character never hides the real error.
std::string Utf8Of(const String::CSmartString<wchar_t>& text)
{
    const String::CSmartString<char> narrow = String::ConvertToNarrowLenient(text);
    return std::string(narrow.c_str(), std::size_t(narrow.GetLength()));
}

} // namespace

// The hook runs on a bare object: tags are attached after construction, so it sees neither message
// nor location yet.
exception::exception(bool bWriteMinidump) : bWriteMinidump(bWriteMinidump)
{
    if (g_pfnOnExceptionCreated != nullptr)
        g_pfnOnExceptionCreated(*this);
}

// Both bases are named because one left out would be default-constructed, and the copy would then
// lose its tags.
exception::exception(const exception& other)
    : std::exception(other), boost::exception(other), m_mapParameters(other.m_mapParameters),
      bWriteMinidump(other.bWriteMinidump)
{
}

exception& exception::operator=(const exception& other)
{
    if (this != &other) {
        boost::exception::operator=(other);
        m_mapParameters = other.m_mapParameters;
        bWriteMinidump = other.bWriteMinidump;
    }
    return *this;
}

exception::~exception() noexcept {}

// A key that is already there gets the new value.
void exception::SetParameter(String::CSmartString<char> key, String::CSmartString<char> value)
{
    m_mapParameters[key] = value;
}

String::CSmartString<char> exception::GetParameter(String::CSmartString<char> key) const
{
    // find, unlike operator[], works on a const object and adds no entry for an unknown key.
    ParameterMap::const_iterator it = m_mapParameters.find(key);
    if (it == m_mapParameters.end())
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    return it->second;
}

void exception::SetDebugData(const char* text)
{
    *this << errinfo_debug_data(String::CSmartString<char>(text));
}

String::CSmartString<wchar_t> exception::GetErrorMessage() const
{
    return ReadWide<errinfo_message>(*this);
}

String::CSmartString<wchar_t> exception::GetErrorCode() const
{
    return ReadWide<errinfo_err_code>(*this);
}

String::CSmartString<wchar_t> exception::GetErrorTrace() const
{
    return ReadWide<errinfo_message_trace>(*this);
}

int exception::GetErrorNumber() const
{
    if (const int* value = boost::get_error_info<errinfo_err_number>(*this))
        return *value;
    // The result when no number was attached. It isn't 0, so an attached 0 can be told from none.
    return 0x7ffffffe;
}

String::CSmartString<wchar_t> exception::GetDiagnosticInformation() const
{
    // The true asks Boost for the verbose form, which adds the throw location and the dynamic
    // type. The tag values get into it through the to_string overloads below.
    return String::ConvertToWideLenient(boost::diagnostic_information(*this, true).c_str());
}

// Both overloads set the dump flag; a caller who wants no dump constructs the exception with false
// instead.
exception MakeException(const char* text)
{
    exception e(true);
    e << errinfo_message(String::ConvertToWideLenient(text));
    return e;
}

exception MakeException(const wchar_t* text)
{
    exception e(true);
    e << errinfo_message(String::CSmartString<wchar_t>(text));
    return e;
}

// Variadic arguments carry no types: they must fit the format, and a smart string has to be passed
// as its c_str().
errinfo_message MakeErrorMessage(const wchar_t* format, ...)
{
    String::CSmartString<wchar_t> text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    return errinfo_message(text);
}

errinfo_message MakeErrorMessage(const char* format, ...)
{
    String::CSmartString<char> text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    // Widened only after formatting, so narrow %s arguments can be used as they are.
    return errinfo_message(String::ConvertToWideLenient(text));
}

errinfo_message_trace MakeErrorTrace(const char* text)
{
    return errinfo_message_trace(String::ConvertToWideLenient(text));
}

errinfo_message_trace MakeErrorTrace(const wchar_t* text)
{
    return errinfo_message_trace(String::CSmartString<wchar_t>(text));
}

void AddExceptionTrace(exception& e, const wchar_t* format, ...)
{
    String::CSmartString<wchar_t> text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    text += L"->";
    // The old trace goes behind the new text: "load" with "open" added becomes "open->load", so
    // the latest addition stands first.
    text += e.GetErrorTrace();
    // Replaces the former trace tag, which is why its text had to be read before this.
    e << errinfo_message_trace(text);
}

// What is thrown is a copy of e in a type derived from it, so handlers should catch by reference.
// The source location keeps the two text pointers without copying the texts, so signature and file
// must live as long as the program, as the literals from QN_THROW do.
void ThrowException(const exception& e, const char* signature, const char* file, int line)
{
    boost::throw_exception(
        e, boost::source_location(file, static_cast<boost::uint_least32_t>(line), signature));
}

// Boost finds these overloads through the tag's namespace while it builds the diagnostic text and
// prefers them to its own template, which would add the tag's type name. The error number has no
// overload and appears in Boost's form.
std::string to_string(const errinfo_message& info) { return Utf8Of(info.value()); }
std::string to_string(const errinfo_message_header& info) { return Utf8Of(info.value()); }
std::string to_string(const errinfo_message_trace& info) { return Utf8Of(info.value()); }
std::string to_string(const errinfo_message_caller& info) { return Utf8Of(info.value()); }
std::string to_string(const errinfo_location& info) { return Utf8Of(info.value()); }
std::string to_string(const errinfo_file_name& info) { return Utf8Of(info.value()); }
std::string to_string(const errinfo_err_code& info) { return Utf8Of(info.value()); }

// This value is already narrow, so it is copied without the conversion that the other texts need.
std::string to_string(const errinfo_debug_data& info)
{
    const String::CSmartString<char>& value = info.value();
    return std::string(value.c_str(), static_cast<std::size_t>(value.GetLength()));
}

} // namespace Quenta

// The tags' virtual members (their diagnostic text) are instantiated here for the units that
// construct tags without boost's info.hpp.
template class boost::error_info<Quenta::tag_message, String::CSmartString<wchar_t>>;
template class boost::error_info<Quenta::tag_message_header, String::CSmartString<wchar_t>>;
template class boost::error_info<Quenta::tag_message_trace, String::CSmartString<wchar_t>>;
template class boost::error_info<Quenta::tag_message_caller, String::CSmartString<wchar_t>>;
template class boost::error_info<Quenta::tag_location, String::CSmartString<wchar_t>>;
template class boost::error_info<Quenta::tag_file_name, String::CSmartString<wchar_t>>;
template class boost::error_info<Quenta::tag_err_number, int>;
template class boost::error_info<Quenta::tag_err_code, String::CSmartString<wchar_t>>;
// A new tag type needs a line in this list and an AttachErrorInfo overload, or units that don't
// include info.hpp can't use it.
template class boost::error_info<Quenta::tag_debug_data, String::CSmartString<char>>;
