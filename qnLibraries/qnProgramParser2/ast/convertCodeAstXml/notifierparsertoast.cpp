/*
 * Turns a stream of parser fragments into tree nodes, one node for each fragment that passes the
 * layout filter and the limits. Notify wraps ProceedFragment, which creates the node under
 * m_pCurrentParent and then opens or closes a level; Finish ends the scan and checks that the
 * levels balance. Between calls m_pCurrentParent is the top of m_stack, or null once the stack is
 * empty, and a null parent makes further fragments raise.
 */
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/notifierparsertoast.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astelementsfactory.h>
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/parserfragmentnames.h>

#include <qnCore/qnCommon/exception.h>

#include <libxml/parserInternals.h>

namespace ProgramParser2 {

namespace Names = ParserFragmentNames;

namespace {

// Below the depth that the XML reader accepts (256), so that every tree built here can go
// through its XML form and back.
const std::size_t kMaxOpenElements = 200;

// The longest text that the XML reader takes in one attribute or text node, for the same reason.
const int kMaxTextLength = XML_MAX_TEXT_LENGTH;

// The length of the fragment's longest text, its values and its params.
int LongestText(const stParserFragmentInfo& fragment)
{
    // Lengths come from the narrow form and so count bytes, the unit of the error message. Texts
    // without that form are passed over, and a fragment with none gives 0.
    int longest = 0;
    auto measure = [&longest](const String::CDualEncodingString& text) {
        if (text.HasNarrow() && text.GetNarrow().GetLength() > longest)
            longest = text.GetNarrow().GetLength();
    };
    measure(fragment.strWholeText);
    measure(fragment.strContent);
    measure(fragment.strBeginText);
    measure(fragment.strEndText);
    if (fragment.pParams != nullptr) {
        for (const auto& param : *fragment.pParams)
            measure(param.second);
    }
    return longest;
}

} // namespace

CNotifierParserToAst::CNotifierParserToAst(CAstElementsFactory& factory, CAst& ast)
    : m_factory(factory), m_ast(ast), m_pCurrentParent(&ast.GetRoot())
{
    // The root stays at the bottom of the stack, so GetOpenCount is 1 before anything is opened.
    m_stack.push_back(&ast.GetRoot());
}

CNotifierParserToAst::~CNotifierParserToAst() = default;

void CNotifierParserToAst::Notify(const stParserFragmentInfo& fragment)
{
    try {
        ProceedFragment(fragment);
    } catch (...) {
        // The stack holds plain pointers, so popping destroys no node. After a failure inside
        // nested elements, the next fragment is attached directly to the root.
        while (m_stack.size() > 1)
            m_stack.pop_back();
        m_pCurrentParent = m_stack.empty() ? nullptr : m_stack.back();
        throw;
    }
}

void CNotifierParserToAst::ProceedFragment(const stParserFragmentInfo& fragment)
{
    const String::CSmartString<char>& kind = fragment.strKind;
    if (!m_bKeepLayoutFragments &&
        (kind == Names::kWhitespace || kind == Names::kNewLine || kind == Names::kIndent))
        return;

    CAstNamespaceManager& manager = m_ast.GetNamespaceManager();
    // Registered first, so that the factory already resolves against it.
    if (kind == Names::kNamespaceAlias) {
        const String::CSmartString<wchar_t> ns = fragment.GetParam(1, true);
        const String::CSmartString<wchar_t> aliases = fragment.GetParam(2, true);
        manager.AddNamespaceAliases(ns, aliases, String::CSmartString<wchar_t>(L","));
    } else if (kind == Names::kNamespaceCurrent) {
        manager.SetCurrentNamespace(fragment.GetParam(1, true));
    }

    if (m_pCurrentParent == nullptr) {
        QN_THROW(Quenta::exception()
                 << Quenta::MakeErrorMessage(L"Fragment notified after the end of parse"));
    }
    // The root takes one of the 200 entries, which leaves 199 levels for opened elements. Both
    // limits are tested before the factory runs, so a refused fragment adds no node.
    if (fragment.nHierarchyAction == stParserFragmentInfo::HierarchyOpen &&
        m_stack.size() >= kMaxOpenElements) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Program parser error, elements nested deeper than %d levels",
                     static_cast<int>(kMaxOpenElements)));
    }
    const int nLongest = LongestText(fragment);
    if (nLongest > kMaxTextLength) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Program parser error, a text of %d bytes is longer than the %d that the XML "
                     L"reader takes",
                     nLongest, kMaxTextLength));
    }
    // The parent is still the old one here: an opening fragment's node goes beside its siblings,
    // and a closing fragment's node goes inside the element that it closes.
    CAstElement& element = m_factory.CreateAstElement(fragment, *m_pCurrentParent, manager);
    element.SetModified(m_bMarkCreatedElements);

    switch (fragment.nHierarchyAction) {
    case stParserFragmentInfo::HierarchyOpen: {
        // An opening fragment needs a factory result that is a hierarchy element, because it
        // becomes the parent of what follows.
        auto& opened = element.GetAs<CAstHierachyElement>();
        m_stack.push_back(&opened);
        m_pCurrentParent = &opened;
        break;
    }
    case stParserFragmentInfo::HierarchyClose:
        // The stack cannot be empty here, since a null parent has already raised above. Closing
        // the root itself leaves it empty and ends the parse.
        m_stack.pop_back();
        m_pCurrentParent = m_stack.empty() ? nullptr : m_stack.back();
        break;
    default:
        break;
    }
}

void CNotifierParserToAst::Finish()
{
    // Takes off the root's own entry. After a balanced scan nothing remains; with one element
    // still open, two entries become one and the error is raised. The test guards against pop_back
    // on an empty deque, which is undefined.
    if (!m_stack.empty())
        m_stack.pop_back();
    m_pCurrentParent = nullptr;
    if (!m_stack.empty()) {
        // Cleared before raising, so the notifier keeps no pointers into the tree.
        m_stack.clear();
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Inconsistency in Hierarchy elements. Stack isn't empty!"));
    }
}

} // namespace ProgramParser2
