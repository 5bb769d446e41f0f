/*
 * Turns the events of a YAML walk into an XML tree. A single cursor, m_current, marks the element
 * under construction: opening an entry, sequence or item adds a child and moves down to it,
 * closing moves back to the parent, and scalars and nulls write their text at the cursor. The
 * document start must come first, since it creates the root and the namespace that the later calls
 * use.
 */
#include <qnCore/qnYamlManipulator/yamltoxmltreevisitor.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmlnamespace.h>
#include <qnCore/qnString/stringconversions.h>

#include <string>

namespace Quenta {

const wchar_t* const kYamlNamespaceUri = L"urn:quenta:yaml-in-xml";

qnYamlToXmlTreeVisitor::qnYamlToXmlTreeVisitor(CXmlManipulator& target, bool bColonAsValue)
    : m_target(target), m_bColonAsValue(bColonAsValue)
{
}

qnYamlToXmlTreeVisitor::~qnYamlToXmlTreeVisitor() {}

bool qnYamlToXmlTreeVisitor::VisitDocument(bool bStart)
{
    if (!bStart)
        return true;
    m_target.CreateNewDocument(L"YAML");
    m_current = m_target.GetRootElement();
    m_namespace = m_current->AddNamespace(L"yaml", kYamlNamespaceUri);
    return true;
}

// A map gets no element of its own; its entries hang directly below the enclosing element. So a:
// {b: 1} gives an element named a that holds an element named b with the text 1.
bool qnYamlToXmlTreeVisitor::VisitMap(const YAML::Node&, bool)
{
    return true;
}

bool qnYamlToXmlTreeVisitor::Enter(const wchar_t* name)
{
    if (!m_current)
        return false;
    boost::shared_ptr<CXmlElement> child =
        m_current->AddChildElement(name, m_namespace, String::CSmartString<wchar_t>());
    if (!child)
        return false;
    m_current = child;
    return true;
}

bool qnYamlToXmlTreeVisitor::Leave()
{
    if (m_current)
        m_current = m_current->GetParentElement();
    return true;
}

bool qnYamlToXmlTreeVisitor::VisitMapEntry(const YAML::Node&, const char* keyText, bool bStart)
{
    if (!bStart)
        return Leave();
    std::wstring name = String::ConvertToWide(keyText, -1, "UTF-8").c_str();
    std::wstring value;
    bool bHasValue = false;
    if (m_bColonAsValue) {
        // Only the first colon splits: the key a:b:c gives the name a and the value b:c.
        const std::wstring::size_type colon = name.find(L':');
        if (colon != std::wstring::npos) {
            value = name.substr(colon + 1);
            name = name.substr(0, colon);
            bHasValue = true;
        }
    }
    if (!Enter(L"element"))
        return false;
    m_current->SetAttribute(L"name", name.c_str());
    if (bHasValue && !value.empty()) {
        m_current->SetAttribute(L"colon-as-value", L"true");
        m_current->SetText(String::CSmartString<wchar_t>(value.c_str()), true);
    }
    return true;
}

bool qnYamlToXmlTreeVisitor::VisitSequence(const YAML::Node&, bool bStart)
{
    return bStart ? Enter(L"sequence") : Leave();
}

bool qnYamlToXmlTreeVisitor::VisitSequenceItem(const YAML::Node&, bool bStart)
{
    return bStart ? Enter(L"item") : Leave();
}

bool qnYamlToXmlTreeVisitor::VisitScalar(const YAML::Node&, const char* value)
{
    if (!m_current)
        return false;
    String::CSmartString<wchar_t> text = String::ConvertToWide(value, -1, "UTF-8");
    // An empty or blank scalar ends up as two quotes, which keeps it apart from the (NULL) of a
    // null.
    text.TrimLeft();
    text.TrimRight();
    if (text == L"~" || text == L"null")
        text = L"(NULL)";
    else if (text.IsEmpty())
        text = L"''";
    m_current->SetText(text, true);
    return true;
}

bool qnYamlToXmlTreeVisitor::VisitNull(const YAML::Node&)
{
    if (!m_current)
        return false;
    // A key a:b with a null value has already given its element the text b, which (NULL) would
    // overwrite.
    if (!m_current->HasAttribute(L"colon-as-value"))
        m_current->SetText(String::CSmartString<wchar_t>(L"(NULL)"), true);
    return true;
}

} // namespace Quenta
