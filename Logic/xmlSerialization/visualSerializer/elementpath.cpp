/*
 * Describes where an element sits in its document as readable text for error messages, for example
 * "project/table[name='T']". Each step is the tag name with a condition that tells it from its
 * siblings, and the steps are joined from the element up to the root. Values are inserted without
 * escaping, so the result is meant for reading and not as an XPath query.
 */
#include <Logic/xmlSerialization/visualSerializer/elementpath.h>

#include <qnCore/qnXmlManipulator/xmlattribute.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

namespace XmlSerialization
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

bool IsBlank(const WString& text)
{
    return text.IsNull() || text.GetLength() == 0;
}

} // namespace

// Attributes id="5" and x="" give "id='5',x=''". An empty element pointer or an element without
// attributes gives an empty text, which the caller takes as no condition.
WString GetElementAttributesText(const boost::shared_ptr<Quenta::CXmlElement>& element)
{
    WString text(L"");
    if (!element)
        return text;
    const boost::shared_ptr<Quenta::CXmlElement::AttributeList> attributes =
        element->GetAttributes();
    if (!attributes)
        return text;
    bool bFirst = true;
    for (const boost::shared_ptr<Quenta::CXmlAttribute>& attribute : *attributes) {
        if (!bFirst)
            text += L",";
        bFirst = false;
        const WString value = attribute->GetValue();
        text += attribute->GetName();
        text += L"='";
        // An empty attribute reads as no text; it is shown as empty.
        if (!value.IsNull())
            text += value;
        text += L"'";
    }
    return text;
}

WString GetElementPathStep(const boost::shared_ptr<Quenta::CXmlElement>& element)
{
    if (!element)
        return WString(L"");
    WString step = element->GetName();
    if (step.IsNull())
        return WString(L"");
    WString condition(L"");
    const WString name = element->GetAttribute(L"name");
    // A "name" is enough to identify the element; the full attribute list stands in only when the
    // name is missing or empty.
    if (!IsBlank(name)) {
        condition = L"name='";
        condition += name;
        condition += L"'";
    } else {
        condition = GetElementAttributesText(element);
    }
    // An element without attributes stays a bare tag name, with no empty brackets.
    if (condition.GetLength() > 0) {
        step += L"[";
        step += condition;
        step += L"]";
    }
    return step;
}

WString GetElementPath(const boost::shared_ptr<Quenta::CXmlElement>& element)
{
    // Built from the element up, one step at a time, so a deep document costs no recursion.
    WString path(L"");
    boost::shared_ptr<Quenta::CXmlElement> current = element;
    while (current) {
        const WString step = GetElementPathStep(current);
        // An element without a name ends the climb, and the steps gathered so far are returned.
        if (IsBlank(step))
            break;
        if (path.GetLength() == 0) {
            path = step;
        } else {
            // The parent's step goes in front, since the climb meets the steps in reverse order.
            WString joined = step;
            joined += L"/";
            joined += path;
            path = joined;
        }
        current = current->GetParentElement();
    }
    return path;
}

} // namespace XmlSerialization
