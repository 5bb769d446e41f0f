/*
 * Builds YAML text from the callbacks of a walk over the XML form, appending to one string. The
 * walk's level gives the indentation, and its index tells the first item of a sequence from later
 * ones. VisitSequence picks flow or block style, and VisitItem writes by that choice. Entries
 * begin with a line break instead of ending with one, so a nested value can follow its name
 * directly. Single-line scalars pass through ScalarText, which adds quotes where plain text would
 * read back differently.
 */
#include <qnCore/qnYamlManipulator/yamlinxmltoyamlwrittervisitor.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnString/stringconversions.h>

#include <yaml-cpp/yaml.h>

#include <string>
#include <vector>

namespace Quenta {

namespace {

// Doubles each apostrophe, the one escape this style has: it's becomes 'it''s'.
std::wstring SingleQuoted(const std::wstring& text)
{
    std::wstring quoted = L"'";
    for (wchar_t c : text) {
        quoted += c;
        if (c == L'\'')
            quoted += L'\'';
    }
    return quoted + L"'";
}

// Whether the text would read back as something else unquoted; the emitter knows.
bool NeedsQuotes(const std::wstring& text, bool bFlow)
{
    if (text.empty())
        return true;
    // The emitter below writes in block context, where these characters may stand in plain text,
    // so it would not catch them.
    if (bFlow && text.find_first_of(L",[]{}") != std::wstring::npos)
        return true;
    const std::string utf8 = String::ConvertToStdString(text.c_str());
    YAML::Emitter emitter;
    emitter << utf8;
    // Plain text comes out of the emitter unchanged, while "a: b" comes out in quotes and so
    // differs from the input.
    return !emitter.good() || std::string(emitter.c_str()) != utf8;
}

// A scalar as it must stand in the text; "(NULL)" and "''" keep their meaning.
std::wstring ScalarText(const std::wstring& text, bool bFlow)
{
    // In a block an empty place reads as null; between commas the null is written out as ~.
    if (text == L"(NULL)")
        return bFlow ? L"~" : L"";
    if (text == L"''")
        return text;
    // YAML reserves a leading %, so %TEMP% is written as "%TEMP%". Text that also holds a double
    // quote goes on to the single-quoted form.
    if (!text.empty() && text[0] == L'%' && text.find(L'"') == std::wstring::npos)
        return L"\"" + text + L"\"";
    if (NeedsQuotes(text, bFlow))
        return SingleQuoted(text);
    return text;
}

std::vector<std::wstring> SplitLines(const std::wstring& text)
{
    // Gives one line more than there are breaks, so the result is not empty: "a\n" gives "a" and
    // "", and an empty text gives one empty line.
    std::vector<std::wstring> lines;
    std::wstring::size_type start = 0;
    for (;;) {
        const std::wstring::size_type end = text.find(L'\n', start);
        if (end == std::wstring::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::wstring WithoutCarriageReturns(std::wstring text)
{
    for (std::wstring::size_type at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at))
        text.replace(at, 2, L"\n");
    return text;
}

bool IsMultiLine(const String::CSmartString<wchar_t>& content)
{
    return !content.IsNull() && content.Find(L'\n') >= 0;
}

std::wstring Name(const boost::shared_ptr<CXmlElement>& element)
{
    const String::CSmartString<wchar_t> name = element->GetAttribute(L"name");
    const std::wstring text = name.IsNull() ? std::wstring() : std::wstring(name.c_str());
    return NeedsQuotes(text, false) ? SingleQuoted(text) : text;
}

} // namespace

qnYamlInXmlToYamlWritterVisitor::qnYamlInXmlToYamlWritterVisitor() : m_text(L"") {}

qnYamlInXmlToYamlWritterVisitor::~qnYamlInXmlToYamlWritterVisitor() {}

void qnYamlInXmlToYamlWritterVisitor::Indent(int count)
{
    // A count below zero writes nothing, which matters because the visits lower the level and may
    // take it beneath 0.
    for (int i = 0; i < count; ++i)
        m_text.Append(L"  ");
}

bool qnYamlInXmlToYamlWritterVisitor::VisitDocument(boost::shared_ptr<CXmlElement>, bool bStart)
{
    if (bStart) {
        --level;
    } else {
        if (!m_text.IsEmpty())
            m_text.Append(L"\n");
        ++level;
    }
    return true;
}

bool qnYamlInXmlToYamlWritterVisitor::VisitSequence(boost::shared_ptr<CXmlElement> sequence, bool bStart)
{
    if (!bStart) {
        ++level;
        if (m_bFlow)
            m_text.Append(L"]");
        // An item with child elements makes its sequence a block, so false is the right value
        // again for an enclosing sequence.
        m_bFlow = false;
        return true;
    }
    --level;
    m_bFlow = true;
    boost::shared_ptr<CXmlElement::ElementList> items = sequence->GetChildElements();
    // Line breaks survive only in a block scalar, and those stand only in a block sequence.
    for (CXmlElement::ElementList::iterator it = items->begin(); it != items->end(); ++it) {
        if ((*it)->GetName() == L"item"
            && ((*it)->HasChildElements() || IsMultiLine((*it)->GetText())))
            m_bFlow = false;
    }
    // After a name this gives "name: [a, b]" in flow, or a new line for the first "- " in a block.
    // A sequence without items becomes "[]".
    m_text.Append(m_bFlow ? L" [" : L"\n");
    return true;
}

bool qnYamlInXmlToYamlWritterVisitor::VisitItem(boost::shared_ptr<CXmlElement> item, bool bStart)
{
    if (!bStart)
        return true;
    const String::CSmartString<wchar_t> content = item->GetText();
    const std::wstring text = content.IsNull() ? std::wstring(L"(NULL)") : std::wstring(content.c_str());
    if (m_bFlow) {
        if (index != 0)
            m_text.Append(L", ");
        m_text.Append(ScalarText(text, true).c_str());
        return true;
    }
    if (index != 0)
        m_text.Append(L"\n");
    Indent(level);
    m_text.Append(L"- ");
    if (item->HasChildElements())
        return true;
    const std::vector<std::wstring> lines = SplitLines(WithoutCarriageReturns(text));
    if (lines.size() == 1)
        m_text.Append(ScalarText(text, false).c_str());
    else
        AppendBlockScalar(lines);
    return true;
}

void qnYamlInXmlToYamlWritterVisitor::AppendBlockScalar(const std::vector<std::wstring>& lines)
{
    // For "a\nb" at level 1 this writes "|", then "a" and "b" behind four spaces each. The last
    // line is left open, since whatever follows brings its own break.
    m_text.Append(L"|");
    for (const std::wstring& line : lines) {
        m_text.Append(L"\n");
        Indent(level + 1);
        m_text.Append(line.c_str());
    }
}

bool qnYamlInXmlToYamlWritterVisitor::VisitMapElement(boost::shared_ptr<CXmlElement> entry, bool bStart)
{
    if (!bStart)
        return true;
    if (!m_text.IsEmpty())
        m_text.Append(L"\n");
    Indent(level);
    m_text.Append(Name(entry).c_str());
    // No space follows here, because VisitSequence adds its own or breaks the line.
    m_text.Append(L":");
    return true;
}

bool qnYamlInXmlToYamlWritterVisitor::VisitValueElement(boost::shared_ptr<CXmlElement> entry)
{
    if (!m_text.IsEmpty())
        m_text.Append(L"\n");
    Indent(level);
    m_text.Append(Name(entry).c_str());
    m_text.Append(L": ");
    const String::CSmartString<wchar_t> content = entry->GetText();
    // Nothing after the colon reads as null; the text '' is what stands for an empty string, and
    // ScalarText lets it through.
    if (content.IsNullOrEmpty())
        return true;
    const std::wstring text = WithoutCarriageReturns(content.c_str());
    const std::vector<std::wstring> lines = SplitLines(text);
    if (lines.size() == 1) {
        m_text.Append(ScalarText(text, false).c_str());
        return true;
    }
    AppendBlockScalar(lines);
    return true;
}

} // namespace Quenta
