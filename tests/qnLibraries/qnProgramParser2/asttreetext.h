// Small trees written as text, for the compare and merge tests.
//
//   tree  := [flags] item*          flags of the root come first
//   item  := "_"                    white space (not hashable)
//          | "%"                    comment (not hashable)
//          | "$" label              an unnamed node whose content is the label
//          | name["." content] [flags] ["(" item* ")"]
//   flags := "{" flag ("," flag)* "}"
//   flag  := "order" (children by position) | "m0" "e0" "d0" (missing, excess, different
//            action 0) | "m2" (an unknown action) | "nc" (not comparable) | "h3" (hash by the
//            node's own key, which is null) | "p" digit (merge policy) | "k=" kind
//            | "ns=" namespace (full-name becomes namespace\name)
//
// Hash texts by method 0: "node#a" for a, so a.1 and a.2 share a hash and differ in content.
// ToText writes a tree back in the same notation, "*" marking modified nodes.
#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>

#include <cwctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace AstTest {

typedef String::CSmartString<wchar_t> Text;

// A node whose kind and interface answers a test chooses.
class CTestNode : public ProgramParser2::CAstHierachyElement
{
public:
    explicit CTestNode(const Text& name, const Text& kind = Text(L"node"))
        : CAstHierachyElement(name), m_kind(kind)
    {
    }
    CTestNode(const CTestNode& other) = default;
    ~CTestNode() override
    {
        if (s_pDeletions != nullptr)
            s_pDeletions->push_back(std::wstring(GetName().c_str()) + L"." + GetContent().c_str());
    }

    Text GetElementType() const override { return m_kind; }
    void SetKind(const Text& kind) { m_kind = kind; }
    CAstElementBase* Clone() const override { return new CTestNode(*this); }

    bool IsComparable() const override { return bComparable; }
    int GetChildsCompareMethod() const override { return nChildsCompareMethod; }
    int GetOnMissingAction() const override { return nMissingAction; }
    int GetOnExcessAction() const override { return nExcessAction; }
    int GetOnDifferentAction() const override { return nDifferentAction; }
    int GetHashCalculateMethod() const override { return nHashMethod; }
    int GetMergePolicy() const override { return nMergePolicy; }

    bool bComparable = true;
    int nChildsCompareMethod = 0;
    int nMissingAction = 1;
    int nExcessAction = 1;
    int nDifferentAction = 1;
    int nHashMethod = 0;
    int nMergePolicy = 1;

    // When set, every destroyed test node appends "name.content".
    static inline std::vector<std::wstring>* s_pDeletions = nullptr;

private:
    Text m_kind;
};

inline void ApplyFlag(CTestNode& node, const std::wstring& flag)
{
    if (flag == L"order")
        node.nChildsCompareMethod = 1;
    else if (flag == L"m0")
        node.nMissingAction = 0;
    else if (flag == L"m2")
        node.nMissingAction = 2;
    else if (flag == L"e0")
        node.nExcessAction = 0;
    else if (flag == L"d0")
        node.nDifferentAction = 0;
    else if (flag == L"nc")
        node.bComparable = false;
    else if (flag == L"h3")
        node.nHashMethod = 3;
    else if (flag.size() == 2 && flag[0] == L'p')
        node.nMergePolicy = flag[1] - L'0';
    else if (flag.rfind(L"k=", 0) == 0)
        node.SetKind(Text(flag.substr(2).c_str()));
    else if (flag.rfind(L"ns=", 0) == 0)
        node.SetFullName(Text((flag.substr(3) + L"\\" + node.GetName().c_str()).c_str()));
    else
        throw std::invalid_argument("unknown tree flag");
}

class CTreeTextReader
{
public:
    explicit CTreeTextReader(const wchar_t* text) : m_p(text) {}

    void ReadRoot(CTestNode& root)
    {
        SkipBlanks();
        if (*m_p == L'{')
            ReadFlags(root);
        ReadItems(root);
        if (*m_p != 0)
            throw std::invalid_argument("unbalanced tree text");
    }

private:
    void SkipBlanks()
    {
        while (*m_p == L' ')
            ++m_p;
    }
    std::wstring ReadWord()
    {
        std::wstring word;
        while (std::iswalnum(*m_p) || *m_p == L'.' || *m_p == L'=' || *m_p == L'\\')
            word += *m_p++;
        return word;
    }
    void ReadFlags(CTestNode& node)
    {
        ++m_p;
        while (*m_p != L'}' && *m_p != 0) {
            ApplyFlag(node, ReadWord());
            if (*m_p == L',')
                ++m_p;
        }
        ++m_p;
    }
    void ReadItems(ProgramParser2::CAstHierachyElement& parent)
    {
        for (SkipBlanks(); *m_p != 0 && *m_p != L')'; SkipBlanks()) {
            if (*m_p == L'_') {
                ++m_p;
                parent.AddNewChild<ProgramParser2::CAstWhitespace>(Text(L" "));
                continue;
            }
            if (*m_p == L'%') {
                ++m_p;
                parent.AddNewChild<ProgramParser2::CAstComment>().SetContent(Text(L"// note"));
                continue;
            }
            const bool bUnnamed = *m_p == L'$';
            if (bUnnamed)
                ++m_p;
            const std::wstring label = ReadWord();
            if (label.empty())
                throw std::invalid_argument("bad tree text");
            const std::size_t dot = label.find(L'.');
            auto& node = parent.AddNewChild<CTestNode>(
                bUnnamed ? Text() : Text(label.substr(0, dot).c_str()));
            if (bUnnamed)
                node.SetContent(Text(label.c_str()));
            else if (dot != std::wstring::npos)
                node.SetContent(Text(label.substr(dot + 1).c_str()));
            if (*m_p == L'{')
                ReadFlags(node);
            if (*m_p == L'(') {
                ++m_p;
                ReadItems(node);
                if (*m_p++ != L')')
                    throw std::invalid_argument("unbalanced tree text");
            }
        }
    }

    const wchar_t* m_p;
};

// The root of a tree (kind "ast") read from its text.
inline void ReadTree(CTestNode& root, const wchar_t* text)
{
    CTreeTextReader(text).ReadRoot(root);
}

// How a node shows in the notation: "_", "%", "$content", "name" or "name.content".
inline std::wstring Label(const ProgramParser2::CAstElement& element)
{
    if (element.IsWhitespaceElement())
        return L"_";
    if (element.IsElementType(L"comment"))
        return L"%";
    const std::wstring name = element.GetName().c_str();
    const std::wstring content = element.GetContent().c_str();
    if (name.empty())
        return L"$" + content;
    return content.empty() ? name : name + L"." + content;
}

inline std::wstring ToText(const ProgramParser2::CAstHierachyElement& parent)
{
    std::wstring text;
    for (const ProgramParser2::CAstElement* pChild : parent.GetChilds()) {
        if (!text.empty())
            text += L" ";
        text += Label(*pChild);
        if (pChild->IsModified())
            text += L"*";
        auto* pHierarchy = dynamic_cast<const ProgramParser2::CAstHierachyElement*>(pChild);
        if (pHierarchy != nullptr && pHierarchy->GetChildCount() > 0)
            text += L"(" + ToText(*pHierarchy) + L")";
    }
    return text;
}

} // namespace AstTest
