// Printing and failure helpers of the QQL tests.
#pragma once

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDataStructures/metadata/baseobject.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/exception/get_error_info.hpp>

#include <string>

namespace QqlTest {

typedef String::CSmartString<wchar_t> WString;

inline WString W(const wchar_t* text) { return WString(text); }
inline WString NullW() { return WString(static_cast<const wchar_t*>(nullptr)); }

// The QQL text form as the SQL cache keys it (variables as marks unless asked otherwise).
inline std::string Text(const Quenta::Metadata::BaseObject& node, bool withValues = false)
{
    WString result;
    return String::ConvertToStdString(
        node.ToXml(result, Quenta::Metadata::BaseObject::TO_STRING, 1, withValues));
}

// The QQL-XML text, on one line unless asked otherwise.
inline std::string Xml(const Quenta::Metadata::BaseObject& node, bool withValues = false,
                       bool compact = true)
{
    WString result;
    return String::ConvertToStdString(
        node.ToXml(result, Quenta::Metadata::BaseObject::TO_XML, compact ? 1 : 0, withValues));
}

inline std::string Message(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

inline std::string Title(const Quenta::exception& e)
{
    const WString* pTitle = boost::get_error_info<Quenta::errinfo_message_header>(e);
    return pTitle != nullptr ? String::ConvertToStdString(*pTitle) : std::string();
}

// "title|message" of the Quenta::exception that the call raises, or "no exception".
template <class F>
std::string Failure(F&& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return Title(e) + "|" + Message(e);
    }
    return "no exception";
}

} // namespace QqlTest
