// What a grammar handler is told about the element it is called for, and how it writes lines.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <list>

namespace Quenta {

class CXmlElement;

namespace CodeGenerator {

class CCodeGeneratorAbstract;
class CElementRule;

enum TenmGeneratorPhase
{
    PHASE_BEGIN = 0,   // entering the element, before its children
    PHASE_END = 1,     // after all its children
    PHASE_BETWEEN = 2  // after a visited child that is not the parent's last child element
};

struct stElementContext
{
    typedef std::list<String::CSmartString<wchar_t>> LineList;

    CCodeGeneratorAbstract* generator = nullptr;
    CElementRule* rule = nullptr;
    String::CSmartString<wchar_t> elementName;
    boost::shared_ptr<CXmlElement> element;
    LineList* lines = nullptr;
    TenmGeneratorPhase phase = PHASE_BEGIN;
    bool first = true;
    bool last = true;
    int depth = 0;
    int childIndentStep = 1;
    // Two blanks a depth level when the generator indents, else empty.
    String::CSmartString<wchar_t> indent;

    // A new line: the indent, then the text.
    void AddLine(const wchar_t* text);
    void AddLineFormat(const wchar_t* format, ...);
    // Continues the last line without indent; with no line yet it starts one.
    void AppendToLastLine(const wchar_t* text);
    // Appends the indent and the formatted text to the last line.
    void AppendToLastLineFormat(const wchar_t* format, ...);
    // The attribute when the element has it, else the default ("(NULL)" for a null default).
    String::CSmartString<wchar_t> GetAttribute(const wchar_t* name,
                                               const wchar_t* defaultValue = nullptr) const;
    // The element's whole text content, empty when it has none.
    String::CSmartString<wchar_t> GetText() const;
    void SetChildIndentStep(int step) { childIndentStep = step; }
};

} // namespace CodeGenerator
} // namespace Quenta
