/*
 * Turns XML trees into "attribute" items and back, walking the trees recursively. Inward, the
 * converters settle an XPath in cfg, ConvertXmlNodeListToOrmAttributes handles the selected nodes,
 * and elements with content lead back to it one level deeper. Outward,
 * ConvertOrmAttributesToXmlNodes unfolds sections and passes items to ConvertOrmAttributeToXml,
 * which recurses when an item has members. The class holds no state: the levels communicate
 * through the caller's cfg, which is modified on the way, so set it up again before reusing it.
 * The two split functions at the end work on value texts and touch no XML.
 */
#include <Logic/ormAttributes/ormattributexmlhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlnamespace.h>

#include <boost/make_shared.hpp>

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace Logic
{

namespace
{

typedef COrmAttributeXmlHelper::Text Text;
typedef COrmAttributeXmlHelper::TNodeList TNodeList;
typedef COrmAttributeXmlHelper::TNamespaces TNamespaces;
typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

// Compared with CXmlNode::GetNodeType(); the values equal libxml2's XML_ELEMENT_NODE and
// XML_ATTRIBUTE_NODE.
const int kNodeElement = 1;
const int kNodeAttribute = 2;

bool EndsWith(const std::wstring& text, const std::wstring& suffix)
{
    // The size test must come first: the unsigned subtraction would wrap round for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TNodeList Select(const Quenta::CXmlNode& node, const std::wstring& expression,
                 TNamespaces namespaces)
{
    TNodeList list;
    // An empty expression is not evaluated. The result is a list object in either case, because
    // ConvertOrmAttributesToXmlNodes dereferences it without a test.
    if (!expression.empty())
        list = node.SelectNodes(expression.c_str(), namespaces);
    if (!list)
        list.reset(new Quenta::CXmlAbstractList<boost::shared_ptr<Quenta::CXmlNode>>());
    return list;
}

std::wstring WithMask(const Text& xpath, const Text& mask)
{
    std::wstring expression = xpath.IsNull() ? std::wstring() : std::wstring(xpath.c_str());
    // The mask becomes a trailing predicate: "*" with mask "@id" gives "*[@id]". It binds to the
    // last step of the expression only.
    if (!mask.IsNullOrEmpty())
        expression += L"[" + std::wstring(mask.c_str()) + L"]";
    return expression;
}

TElement AddChild(Quenta::CXmlElement& parent, const wchar_t* name)
{
    return parent.AddChildElement(name, boost::shared_ptr<Quenta::CXmlNamespace>(), Text());
}

// The "attribute" elements of the element's "orm-attributes" children, in document order.
template <class Visit> bool ForEachOrmAttribute(const Quenta::CXmlElement& element, Visit visit)
{
    // Only direct children count, so items nested inside another item are not visited. The names
    // are libxml2 local names, which means a namespace prefix plays no part in the match.
    for (xmlNode* pSection = element.GetXmlNode() ? element.GetXmlNode()->children : nullptr;
         pSection != nullptr; pSection = pSection->next) {
        if (pSection->type != XML_ELEMENT_NODE ||
            std::string(reinterpret_cast<const char*>(pSection->name)) != "orm-attributes")
            continue;
        for (xmlNode* pItem = pSection->children; pItem != nullptr; pItem = pItem->next) {
            if (pItem->type != XML_ELEMENT_NODE ||
                std::string(reinterpret_cast<const char*>(pItem->name)) != "attribute")
                continue;
            // A visitor that returns true ends the walk across all sections, and that true becomes
            // the result; false means that no visitor stopped it.
            if (visit(Quenta::CXmlElement(element.GetManipulator(), pItem)))
                return true;
        }
    }
    return false;
}

// Splits at separators outside pairs of "'" quotes, as the string tokenizer pairs them.
std::vector<std::wstring> SplitOutsideQuotes(const std::wstring& text, wchar_t separator)
{
    // Empty text gives no items, but an empty piece between or after separators is kept: "a,"
    // gives "a" and an empty item.
    std::vector<std::wstring> items;
    if (text.empty())
        return items;
    // Quotes pair from the left; an unpaired last quote protects nothing.
    std::vector<std::size_t> quotes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\'')
            quotes.push_back(i);
    }
    // After this the count is even, so quotes[nextQuote + 1] below exists whenever
    // quotes[nextQuote] does.
    if (quotes.size() % 2 != 0)
        quotes.pop_back();
    std::size_t start = 0;
    std::size_t nextQuote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Jumps from an opening quote to its closing one; the loop's ++i then steps past it. For
        // "a,'b,c'" the quotes are at 2 and 6: the comma at 1 splits, the one at 4 is skipped, and
        // the items are "a" and "'b,c'", quotes still included.
        if (nextQuote < quotes.size() && i == quotes[nextQuote]) {
            i = quotes[nextQuote + 1];
            nextQuote += 2;
            continue;
        }
        if (text[i] == separator) {
            items.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    items.push_back(text.substr(start));
    return items;
}

std::wstring StripQuotes(std::wstring item)
{
    // Takes at most one quote from each end, independently of the other. The second emptiness test
    // is needed because a lone quote is already gone after the first step.
    if (!item.empty() && item.front() == L'\'')
        item.erase(0, 1);
    if (!item.empty() && item.back() == L'\'')
        item.pop_back();
    return item;
}

Text ToText(const std::wstring& text)
{
    return Text(text.c_str(), static_cast<int>(text.size()));
}

} // namespace

bool COrmAttributeXmlHelper::ConvertXmlNodeListToOrmAttributes(TNodeList nodes,
                                                               Quenta::CXmlElement& target,
                                                               stConvertToOrmAttributesCfg& cfg,
                                                               TNamespaces namespaces)
{
    TElement wrapper;
    Quenta::CXmlElement* pTarget = &target;
    // The wrapper is created before the nodes are looked at, so a null or empty list still leaves
    // an empty section in the target. The shared pointer keeps the wrapper object alive while
    // pTarget refers to it.
    if (cfg.bEncapsule) {
        wrapper = AddChild(target, L"orm-attributes");
        pTarget = wrapper.get();
        // Nested levels of the same conversion never wrap again.
        cfg.bEncapsule = false;
    }
    if (!nodes)
        return true;
    for (const boost::shared_ptr<Quenta::CXmlNode>& node : *nodes) {
        const int type = node->GetNodeType();
        if (type == kNodeAttribute) {
            AddOrmAttribute(*pTarget, *node);
        } else if (type == kNodeElement) {
            ConvertXmlElementToOrmAttribute(*pTarget, *node, cfg, namespaces);
        } else {
            // Other node types, such as text or comments picked by a caller's XPath, end the
            // conversion. Items added for earlier nodes remain in the target.
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage(L"Unknown node type for conversion [%d]", type));
        }
    }
    return true;
}

// An element with children or attributes becomes an item holding nested items, and a bare element
// becomes an item holding its text. For example, "a" with a child "b" of text 1 gives item "a"
// containing item "b" with value 1. The recursion ends at the bare elements.
void COrmAttributeXmlHelper::ConvertXmlElementToOrmAttribute(Quenta::CXmlElement& target,
                                                             const Quenta::CXmlNode& node,
                                                             stConvertToOrmAttributesCfg& cfg,
                                                             TNamespaces namespaces)
{
    const Quenta::CXmlElement element(node);
    const bool bChildren = element.HasChildElements();
    if (bChildren || element.HasAttributes()) {
        TElement item = AddChild(target, L"attribute");
        item->SetAttribute(L"name", element.GetName().c_str());
        // Children take precedence: attributes are selected only when there are no child elements.
        // Overwriting the XPath does not disturb the loop of the level above, whose node list is
        // already selected. The mask stays in cfg and so filters the nested nodes as well.
        cfg.strXpath = Text(bChildren ? L"*" : L"@*");
        ConvertXmlElementContentToOrmAttributes(*item, element, cfg, namespaces);
        return;
    }
    AddOrmAttribute(target, element.GetName(), element.GetText());
}

bool COrmAttributeXmlHelper::ConvertXmlElementContentToOrmAttributes(
    Quenta::CXmlElement& target, const Quenta::CXmlElement& source,
    stConvertToOrmAttributesCfg& cfg, TNamespaces namespaces)
{
    // Evaluated relative to the source element, so "*" and "@*" mean its own children and
    // attributes.
    TNodeList nodes = Select(source, WithMask(cfg.strXpath, cfg.strMask), namespaces);
    return ConvertXmlNodeListToOrmAttributes(nodes, target, cfg, namespaces);
}

bool COrmAttributeXmlHelper::ConvertXmlElementAttributesToOrmAttributes(
    Quenta::CXmlElement& target, const Quenta::CXmlElement& source,
    stConvertToOrmAttributesCfg& cfg, TNamespaces namespaces)
{
    // Replaces whatever XPath the caller had set; the mask still applies, so "@*" with mask
    // "name()='x'" selects only the attribute x.
    cfg.strXpath = Text(L"@*");
    return ConvertXmlElementContentToOrmAttributes(target, source, cfg, namespaces);
}

bool COrmAttributeXmlHelper::ConvertXmlElementChildrenToOrmAttributes(
    Quenta::CXmlElement& target, const Quenta::CXmlElement& source,
    stConvertToOrmAttributesCfg& cfg, TNamespaces namespaces)
{
    cfg.strXpath = Text(L"*");
    return ConvertXmlElementContentToOrmAttributes(target, source, cfg, namespaces);
}

void COrmAttributeXmlHelper::AddOrmAttribute(Quenta::CXmlElement& parent, const Text& name,
                                             const Text& value)
{
    // Leaf values of the inward conversion all pass through here, so this one test keeps empty
    // elements and empty XML attributes from producing items.
    if (value.IsNullOrEmpty())
        return;
    TElement item = AddChild(parent, L"attribute");
    item->SetAttribute(L"name", name.c_str());
    item->SetText(value, true);
}

void COrmAttributeXmlHelper::AddOrmAttribute(Quenta::CXmlElement& parent,
                                             const Quenta::CXmlNode& node)
{
    AddOrmAttribute(parent, node.GetName(), node.GetText());
}

void COrmAttributeXmlHelper::AddOrmAttribute(Quenta::CXmlElement& parent, const char* name,
                                             const char* value)
{
    AddOrmAttribute(parent, String::ConvertToWide(name, -1, "UTF-8"),
                    String::ConvertToWide(value, -1, "UTF-8"));
}

void COrmAttributeXmlHelper::AddOrmAttributeFromXPath(Quenta::CXmlElement& parent, const Text& name,
                                                      const Quenta::CXmlElement& source,
                                                      const Text& xpath, TNamespaces namespaces)
{
    if (xpath.IsNullOrEmpty())
        return;
    // Without a matching node no item is added. A match with empty text ends the same way, through
    // the test in AddOrmAttribute; later matches are not tried.
    boost::shared_ptr<Quenta::CXmlNode> first = source.SelectSingleNode(xpath.c_str(), namespaces);
    if (first)
        AddOrmAttribute(parent, name, first->GetText());
}

void COrmAttributeXmlHelper::AddOrmAttributeFromXPath(Quenta::CXmlElement& parent, const char* name,
                                                      const Quenta::CXmlElement& source,
                                                      const char* xpath, TNamespaces namespaces)
{
    AddOrmAttributeFromXPath(parent, String::ConvertToWide(name, -1, "UTF-8"), source,
                             String::ConvertToWide(xpath, -1, "UTF-8"), namespaces);
}

bool COrmAttributeXmlHelper::ConvertOrmAttributesToXmlNodes(const Quenta::CXmlElement& source,
                                                            Quenta::CXmlElement& target,
                                                            stConvertFromOrmAttributesCfg& cfg,
                                                            TNamespaces namespaces)
{
    std::wstring expression = cfg.strXpath.IsNull() ? std::wstring() : cfg.strXpath.c_str();
    // A mask is meant for items, not for the section around them. With XPath "orm-attributes" and
    // mask "@name='x'", the section is selected unmasked, and the recursive call then selects
    // "attribute[@name='x']".
    if (!cfg.strMask.IsNullOrEmpty() && !EndsWith(expression, L"orm-attributes"))
        expression += L"[" + std::wstring(cfg.strMask.c_str()) + L"]";
    TNodeList nodes = Select(source, expression, namespaces);
    for (const boost::shared_ptr<Quenta::CXmlNode>& node : *nodes) {
        const Quenta::CXmlElement element(*node);
        // Nodes that are not elements get an empty name and therefore reach the throw below.
        const Text name = node->GetNodeType() == kNodeElement ? element.GetName() : Text(L"");
        if (name == L"orm-attributes") {
            // The section adds no level of its own.
            cfg.strXpath = Text(L"attribute");
            // The remaining sections are unaffected by the changed XPath, since this level's node
            // list is complete. The change does outlast the call, in the caller's cfg.
            ConvertOrmAttributesToXmlNodes(element, target, cfg, namespaces);
        } else if (name == L"attribute") {
            ConvertOrmAttributeToXml(element, target, cfg, namespaces);
        } else {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Can't convert OrmAttributes to * from unknown element [%ts]",
                         node->GetName().c_str()));
        }
    }
    return true;
}

bool COrmAttributeXmlHelper::ConvertOrmAttributeToXml(const Quenta::CXmlElement& item,
                                                      Quenta::CXmlElement& target,
                                                      const stConvertFromOrmAttributesCfg& cfg,
                                                      TNamespaces namespaces)
{
    const Text name = item.GetAttribute(L"name");
    Text classKind = item.GetAttribute(L"class-kind");
    // An item without a class kind is a scalar.
    if (classKind.IsNull())
        classKind = Text(L"scalar");
    // An item that the filter leaves out counts as handled, not as a failure. Because of the
    // default above, a "scalar" filter also accepts items that carry no class kind.
    if (!cfg.strClassKindFilter.IsNullOrEmpty() && cfg.strClassKindFilter != classKind)
        return true;
    if (cfg.enmConvertType == stConvertFromOrmAttributesCfg::enmConvertToAttributes) {
        const Text value = ConvertOrmAttributeToString(item, cfg, namespaces);
        // A struct yields null text here and so sets no XML attribute, just like a scalar with an
        // empty value.
        if (!value.IsNullOrEmpty())
            target.SetAttribute(name.c_str(), value.c_str());
        return true;
    }
    if (cfg.enmConvertType == stConvertFromOrmAttributesCfg::enmConvertToChildElements) {
        TElement child = AddChild(target, name.c_str());
        // Child elements are tested before the class kind, so an item with members is expanded
        // whatever its kind; only items without members go to ConvertOrmAttributeToString, which
        // rejects unknown kinds.
        if (item.HasChildElements()) {
            // Works on a copy because cfg still serves the sibling items. The filter is cleared so
            // that members of a chosen struct are converted whatever their own kind; the mask is
            // copied along and applies to the members too.
            stConvertFromOrmAttributesCfg members(cfg);
            members.strXpath = Text(L"attribute");
            members.strClassKindFilter = Text(L"");
            ConvertOrmAttributesToXmlNodes(item, *child, members, namespaces);
        } else {
            const Text value = ConvertOrmAttributeToString(item, cfg, namespaces);
            // A struct without members gives null text and leaves the new element empty.
            if (!value.IsNull())
                child->SetText(value, true);
        }
        return true;
    }
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Unkown enmConvertType"));
}

Text COrmAttributeXmlHelper::ConvertOrmAttributeToString(const Quenta::CXmlElement& item,
                                                         const stConvertFromOrmAttributesCfg&,
                                                         TNamespaces)
{
    const Text classKind = item.GetAttribute(L"class-kind");
    if (classKind.IsNull() || classKind == L"scalar")
        return item.GetText();
    // Both callers treat null as "no text to write", so a struct passes without an error.
    if (classKind == L"struct")
        return Text(static_cast<const wchar_t*>(nullptr));
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"Unknown attribute type to convert it to string [%ts] in element [%ts]",
                 classKind.c_str(), item.GetElementPath().c_str()));
}

bool COrmAttributeXmlHelper::ConvertOrmAttributesToXmlAttributes(const Quenta::CXmlElement& source,
                                                                 Quenta::CXmlElement& target,
                                                                 stConvertFromOrmAttributesCfg& cfg,
                                                                 TNamespaces namespaces)
{
    // The type is stored in the caller's cfg and carries through the nested levels, overriding any
    // earlier choice.
    cfg.enmConvertType = stConvertFromOrmAttributesCfg::enmConvertToAttributes;
    return ConvertOrmAttributesToXmlNodes(source, target, cfg, namespaces);
}

bool COrmAttributeXmlHelper::ConvertOrmAttributesToXmlChildElements(
    const Quenta::CXmlElement& source, Quenta::CXmlElement& target,
    stConvertFromOrmAttributesCfg& cfg, TNamespaces namespaces)
{
    cfg.enmConvertType = stConvertFromOrmAttributesCfg::enmConvertToChildElements;
    return ConvertOrmAttributesToXmlNodes(source, target, cfg, namespaces);
}

bool COrmAttributeXmlHelper::ExistsOrmAttributeByFullName(const Quenta::CXmlElement& element,
                                                          const Text& name, TNamespaces)
{
    // Walked rather than selected: a name may hold quotes that no XPath literal can.
    return ForEachOrmAttribute(element, [&](const Quenta::CXmlElement& item) {
        // An item without a "name" attribute matches no name at all, whatever is asked for.
        return item.HasAttribute(L"name") && item.GetAttribute(L"name") == name;
    });
}

void COrmAttributeXmlHelper::CreateAttributeFromOrmAttribute(const Quenta::CXmlElement& source,
                                                             Quenta::CXmlElement& target,
                                                             const Text& ormAttributeName,
                                                             const Text& attributeName, TNamespaces)
{
    Text value;
    // The first item of that name decides. If its value is empty the search has still ended, and
    // the target is left unchanged even when a later item of the same name has a value.
    const bool bFound = ForEachOrmAttribute(source, [&](const Quenta::CXmlElement& item) {
        if (!item.HasAttribute(L"name") || item.GetAttribute(L"name") != ormAttributeName)
            return false;
        value = item.GetText();
        return true;
    });
    if (bFound && !value.IsNullOrEmpty())
        target.SetAttribute(attributeName.c_str(), value.c_str());
}

bool SplitOrmAttributeListText(const String::CSmartString<wchar_t>& text,
                               std::list<String::CSmartString<wchar_t>>& items)
{
    // Null or empty text is an empty container. Items are appended, so whatever the caller's list
    // already holds stays in front.
    if (text.IsNullOrEmpty())
        return true;
    std::wstring body = text.c_str();
    // The brackets go only as a pair, and the size test keeps a lone "[" from being taken for
    // both. "[]" leaves an empty body and adds no items.
    if (body.size() >= 2 && body.front() == L'[' && body.back() == L']')
        body = body.substr(1, body.size() - 2);
    // Quotes are removed after splitting, since the split needs them to recognise protected
    // commas. Spaces are kept: "a, b" gives "a" and " b".
    for (const std::wstring& item : SplitOutsideQuotes(body, L','))
        items.push_back(ToText(StripQuotes(item)));
    return true;
}

bool SplitOrmAttributePairListText(
    const String::CSmartString<wchar_t>& text,
    std::list<std::pair<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>>>& items)
{
    if (text.IsNullOrEmpty())
        return true;
    // Brackets do not protect a comma, only quotes do, so a comma inside a key or value must be
    // quoted.
    for (std::wstring item : SplitOutsideQuotes(text.c_str(), L',')) {
        if (item.size() >= 2 && item.front() == L'[' && item.back() == L']')
            item = item.substr(1, item.size() - 2);
        // The key ends at the first ":" outside quotes; each side may be quoted on its own.
        const std::vector<std::wstring> parts = SplitOutsideQuotes(item, L':');
        // An empty item, as between the commas of "a,,b", splits into no parts at all and is
        // caught here as well, so parts.front() below has an element to return.
        if (parts.size() < 2) {
            const Text whole = ToText(StripQuotes(item));
            items.emplace_back(whole, whole);
            continue;
        }
        const std::wstring key = parts.front();
        // The offset counts the key with its quotes, which is why they are stripped only
        // afterwards. In "'a:b':c:d" the raw key has 5 characters, so the value starts at 6 and
        // keeps its own colon: "c:d".
        const std::wstring value = item.substr(key.size() + 1);
        items.emplace_back(ToText(StripQuotes(key)), ToText(StripQuotes(value)));
    }
    return true;
}

} // namespace Logic
