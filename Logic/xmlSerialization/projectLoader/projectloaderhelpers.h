// The value rules and the small steps that the project-file readers share.
#pragma once

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <boost/shared_ptr.hpp>

namespace XmlSerialization
{
namespace ProjectLoaderRules
{

typedef String::CSmartString<wchar_t> WString;

inline WString NullText()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}

// An absent attribute reads as "(NULL)"; a present one counts even when it is empty.
inline bool IsPresent(const WString& text)
{
    return !text.IsNull();
}

inline bool IsFilled(const WString& text)
{
    return !text.IsNullOrEmpty();
}

// The leading decimal integer, clamped to 32 bits; 0 without digits.
inline int ToWhole(const WString& text)
{
    return static_cast<int>(text.ToLong());
}

// "true"/"yes" and "false"/"no" in any case, else a leading number above 0.
inline bool ToFlag(const WString& text)
{
    return text.ToBool();
}

// The element's direct children of that exact name, in document order.
inline boost::shared_ptr<Quenta::CXmlElement::ElementList>
Children(const boost::shared_ptr<Quenta::CXmlElement>& element, const wchar_t* name)
{
    return element->GetChildElements(name, true);
}

// Calls load for each of the element's direct children of that exact name, in document order.
template <class TLoad>
void ForEachChild(const boost::shared_ptr<Quenta::CXmlElement>& element, const wchar_t* name,
                  TLoad load)
{
    const boost::shared_ptr<Quenta::CXmlElement::ElementList> children = Children(element, name);
    if (!children)
        return;
    for (const boost::shared_ptr<Quenta::CXmlElement>& child : *children)
        load(child);
}

// A translated format is used only when it keeps the placeholders of its source.
inline WString TranslatedFormat(const WString& translated, const wchar_t* source)
{
    const WString original(source);
    int translatedMarks = 0;
    int sourceMarks = 0;
    for (int i = 0; i < translated.GetLength(); ++i)
        translatedMarks += translated.GetAt(i) == L'%' ? 1 : 0;
    for (int i = 0; i < original.GetLength(); ++i)
        sourceMarks += original.GetAt(i) == L'%' ? 1 : 0;
    if (translatedMarks == sourceMarks && translated.Find(L"%ts") >= 0)
        return translated;
    return original;
}

// A progress text to the message source, its one "%ts" filled with the argument.
inline void TraceProgress(const char* sourceName, const WString& translated, const wchar_t* source,
                          const WString& argument)
{
    const WString format = TranslatedFormat(translated, source);
    const WString text = String::FormatString(format.c_str(), argument.c_str());
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), sourceName, L"%ts",
                                 text.c_str());
}

inline void TraceProgress(const char* sourceName, const WString& translated)
{
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), sourceName, L"%ts",
                                 translated.c_str());
}

// A framework exception with a title and a message.
[[noreturn]] inline void ThrowWithTitle(const wchar_t* title,
                                        const Quenta::errinfo_message& message,
                                        const char* signature, const char* file, int line)
{
    Quenta::exception e(true);
    e << Quenta::errinfo_message_header(WString(title)) << message;
    Quenta::ThrowException(e, signature, file, line);
}

} // namespace ProjectLoaderRules
} // namespace XmlSerialization

#define LOADER_THROW(...)                                                                          \
    QN_THROW(::Quenta::exception(true) << ::Quenta::MakeErrorMessage(__VA_ARGS__))
#define LOADER_THROW_TITLED(title, ...)                                                            \
    ::XmlSerialization::ProjectLoaderRules::ThrowWithTitle(                                        \
        (title), ::Quenta::MakeErrorMessage(__VA_ARGS__), BOOST_CURRENT_FUNCTION, __FILE__,        \
        __LINE__)

namespace XmlSerialization
{
namespace ProjectLoaderRules
{

// Fails with the message, its "%ts" filled with the element's name, unless the element is a tag.
inline void RequireTag(const boost::shared_ptr<Quenta::CXmlElement>& element, const wchar_t* tag,
                       const wchar_t* message)
{
    const WString name = element->GetName();
    if (name != tag)
        LOADER_THROW(message, name.c_str());
}

// What every named element of the project file carries.
struct stNamedElement {
    WString uid;
    WString name;
    WString description;
};

// The element's "uid", "name" and "description", once RequireTag has passed.
inline stNamedElement ReadNamedElement(const boost::shared_ptr<Quenta::CXmlElement>& element,
                                       const wchar_t* tag, const wchar_t* message)
{
    RequireTag(element, tag, message);
    return {element->GetAttribute(L"uid"), element->GetAttribute(L"name"),
            element->GetAttribute(L"description")};
}

} // namespace ProjectLoaderRules
} // namespace XmlSerialization
