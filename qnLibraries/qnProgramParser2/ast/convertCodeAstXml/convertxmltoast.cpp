/*
 * Rebuilds syntax tree nodes from the XML form that SaveAstToXmlElement writes. A static entry
 * point takes the document's root element and passes it to LoadChilds, which sends each child down
 * the template, annotation or ordinary path; the last two end in LoadNode, which calls LoadChilds
 * again for hierarchy nodes. The walk is depth-first in document order and updates the tree's
 * namespace manager on the way, so a namespace statement has to precede the elements whose names
 * are resolved through it.
 */
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/convertxmltoast.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationableextension.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacealias.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacecurrent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttemplateableextension.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

constexpr wchar_t kAstParam[] = L"ast-param";
// Has to stay equal to the attribute name that visitorAstToXml writes, or the modified flag is
// lost between saving and loading.
constexpr wchar_t kAstModified[] = L"ast-modified";
constexpr wchar_t kMergeWithPrevious[] = L"merge-with-previous";
constexpr wchar_t kMergeWithPreviousSameTypeName[] = L"merge-with-previous-same-type-name";
// A document built in memory has no parser's depth limit; each level is a few frames here.
constexpr int kMaxDepth = 1024;

// Whether a property later in the list has the same name: then the later one takes the
// attribute (a trait's text, not its empty element name).
bool IsShadowed(Quenta::Containers2::PropertyHolder* const* pSlot)
{
    const Text name = (*pSlot)->GetName();
    // The list ends at a null slot. With properties named a, b, a the first a is shadowed and the
    // last one is filled.
    for (auto* const* pLater = pSlot + 1; *pLater != nullptr; ++pLater) {
        if ((*pLater)->GetName() == name)
            return true;
    }
    return false;
}

} // namespace

CConvertXmlToAst::CConvertXmlToAst(Quenta::CXmlManipulator& document, CAst& ast,
                                   CAstElementsFactory& factory)
    : m_document(document), m_ast(ast), m_factory(factory)
{
}

bool CConvertXmlToAst::LoadAstFromXml(CAstElementsFactory& factory,
                                      Quenta::CXmlManipulator& document, CAst& ast)
{
    return LoadAstFromXmlIntoElement(factory, document, ast, ast.GetRoot());
}

bool CConvertXmlToAst::LoadAstFromXmlIntoElement(CAstElementsFactory& factory,
                                                 Quenta::CXmlManipulator& document, CAst& ast,
                                                 CAstHierachyElement& target)
{
    // Only the children of this element become nodes; its own name and attributes are not looked
    // at. A document without a root element gives false and leaves the target as it was.
    boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    if (!root)
        return false;
    CConvertXmlToAst reader(document, ast, factory);
    reader.LoadChilds(target, *root);
    return true;
}

void CConvertXmlToAst::LoadChilds(CAstHierachyElement& parent, const Quenta::CXmlElement& xml)
{
    CAstElement* pPrevious = nullptr;
    // Both merge targets start afresh here, so a merge reaches only siblings read by this same
    // call. Template and annotation children do not change them: in the order A, annotations, B, a
    // merge-with-previous on B goes into A.
    TNamedElements named;
    for (auto child = xml.GetFirstChildElement(); child; child = child->GetNextSiblingElement()) {
        const Text name = child->GetName();
        if (name == AstNames::kUseTemplate)
            LoadAstTemplateFromXmlElement(parent, *child);
        else if (name == AstNames::kAnnotations)
            LoadAnnotations(parent, *child);
        else
            LoadAstElementFromXmlElement(*child, parent, pPrevious, named);
    }
}

void CConvertXmlToAst::LoadAnnotations(CAstHierachyElement& parent, const Quenta::CXmlElement& xml)
{
    try {
        auto& extension = parent.GetAs<CAstAnnotationAbleExtension>();
        CAstAnnotations* pBlock = nullptr;
        // Looks for a block that is already among the children, so that its content is extended
        // instead of a second block being made. When no child fits, the last cast has left pBlock
        // null, which selects the creating branch below.
        for (CAstElement* pChild : parent.GetChilds()) {
            if ((pBlock = dynamic_cast<CAstAnnotations*>(pChild)) != nullptr)
                break;
        }
        if (pBlock != nullptr)
            extension.SetAnnotations(*pBlock);
        else
            pBlock = &extension.GetOrCreateAnnotations();
        LoadNode(*pBlock, xml);
    } catch (Quenta::exception& e) {
        Quenta::AddExceptionTrace(e,
                                  L"Can't load AST annotations, because element [%ts] doesn't "
                                  L"have CAstAnnotationAbleExtension extension.",
                                  parent.ToDebugString(false).c_str());
        throw;
    }
}

bool CConvertXmlToAst::LoadAstElementFromXmlElement(const Quenta::CXmlElement& xml,
                                                    CAstHierachyElement& parent,
                                                    CAstElement*& pPrevious,
                                                    TNamedElements& named)
{
    const Text directive = xml.GetAttribute(kAstParam);
    CAstElement* pTarget = nullptr;
    if (directive == kMergeWithPrevious) {
        pTarget = pPrevious;
    } else if (directive == kMergeWithPreviousSameTypeName) {
        // The key joins kind and name, so a kind k with the name run is looked up as k#run. It
        // must be built the same way as the key stored at the end of this method.
        auto it = named.find(xml.GetName() + L"#" + xml.GetAttribute(AstNames::kPropName));
        if (it != named.end())
            pTarget = it->second;
    } else if (!directive.IsNullOrEmpty()) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Unknown `ast-param` found in XML element [%ts]", directive.c_str()));
    }
    // A merge that finds no target, such as one on the first child of a level, falls back to a new
    // element.
    if (pTarget == nullptr)
        pTarget = &m_factory.CreateAstElement(xml.GetName(), parent);
    // On a merged target this runs a second time: non-empty attributes replace the earlier values,
    // absent ones leave them, and child elements are loaded in addition to the existing children.
    LoadNode(*pTarget, xml);
    pPrevious = pTarget;
    // Stored after loading, because the name is known only once the properties are set. A later
    // element with the same key replaces the earlier one, so a merge takes the nearest.
    named[pTarget->GetElementType() + L"#" + pTarget->GetName()] = pTarget;
    return true;
}

void CConvertXmlToAst::LoadNode(CAstElement& node, const Quenta::CXmlElement& xml)
{
    // Counts nested LoadNode calls: 1024 may be open at once, and the next one raises before it
    // sets any property.
    if (m_nDepth >= kMaxDepth) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"AST XML elements nested deeper than %d levels", kMaxDepth));
    }
    // The destructor lowers the count on every way out, including an exception from a nested
    // element.
    struct stDepth {
        int& depth;
        explicit stDepth(int& d) : depth(d) { ++depth; }
        ~stDepth() { --depth; }
    } depth(m_nDepth);
    const bool bHierarchy = IsHierarchyElement(node);
    for (auto* const* pSlot = node.GetProperties(); *pSlot != nullptr; ++pSlot) {
        if (IsShadowed(pSlot))
            continue;
        const Text name = (*pSlot)->GetName();
        const Text value = xml.GetAttribute(name.c_str());
        // An empty attribute counts as absent, so the property keeps the value it already had.
        if (!value.IsNullOrEmpty()) {
            (*pSlot)->SetValue(value);
        } else if (!bHierarchy && name == AstNames::kPropContent) {
            // Only nodes that cannot have children take their content from the element's text, and
            // only without a content attribute. Text of nothing but white space sets nothing.
            Text text = xml.GetText();
            text.Trim();
            if (!text.IsNullOrEmpty())
                (*pSlot)->SetValue(text);
        }
    }
    if (xml.HasAttribute(kAstModified))
        node.SetModified(xml.GetAttribute(kAstModified).ToBool());

    // Follows the property loop, since the namespace, alias and name are read from the node, and
    // precedes the children, so that they resolve against the updated manager.
    CAstNamespaceManager& manager = m_ast.GetNamespaceManager();
    if (auto* pAlias = dynamic_cast<CAstNamespaceAlias*>(&node)) {
        manager.AddNamespaceAliases(pAlias->GetNamespaceValue(), pAlias->GetAlias(), Text(L","));
    } else if (auto* pCurrent = dynamic_cast<CAstNamespaceCurrent*>(&node)) {
        manager.SetCurrentNamespace(pCurrent->GetNamespaceValue());
    } else if (node.IsElementType(AstNames::kClass) || node.IsElementType(AstNames::kAnnotation)) {
        // A full name given in the XML wins; only a missing one is resolved.
        if (node.GetFullName().IsNullOrEmpty())
            node.SetFullName(manager.ResolveFullName(node.GetName()));
    }

    // The cast is unchecked and relies on IsHierarchyElement having accepted the node.
    if (bHierarchy)
        LoadChilds(static_cast<CAstHierachyElement&>(node), xml);
}

bool CConvertXmlToAst::LoadAstTemplateFromXmlElement(CAstElement& element,
                                                     const Quenta::CXmlElement& xml)
{
    auto* pTemplateable = dynamic_cast<CAstTemplateableExtension*>(&element);
    if (pTemplateable == nullptr) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Can't load template element <%ts> to element without template support "
                     L"[%ts]",
                     xml.GetName().c_str(), element.ToDebugString(false).c_str()));
    }
    // The use is added with an empty text first; its data then comes from the XML element.
    CAstTemplateUse& use = pTemplateable->AddTemplateUse(Text());
    return use.LoadFromXmlElement(xml);
}

} // namespace ProgramParser2
