#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelementbase.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/icalculateelementhash.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/icodereformatter.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/icompareelement.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/iconverttocode.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/imergeelement.h>

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/propertyholder.h>

namespace ProgramParser2 {

// A leaf node of a syntax tree: its own text, the text written after it, its names, and the
// default answers of the five node interfaces. Every node kind derives from it.
class CAstElement : public CAstElementBase,
                    public IConvertToCode,
                    public ICalculateElementHash,
                    public ICompareElement,
                    public ICodeReformatter,
                    public IMergeElement
{
public:
    explicit CAstElement(const String::CSmartString<wchar_t>& name);
    CAstElement(const CAstElement& other) = default;
    CAstElement& operator=(const CAstElement& other) = default;
    ~CAstElement() override = default;

    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    // Marks the node as created or changed by a transformation.
    virtual void SetModified(bool bModified);
    bool IsModified() const { return m_bModified; }

    String::CSmartString<wchar_t> GetContent() const { return m_content.Get(); }
    void SetContent(const String::CSmartString<wchar_t>& text) { m_content.Set(text); }
    String::CSmartString<wchar_t> GetContentAfter() const { return m_contentAfter.Get(); }
    void SetContentAfter(const String::CSmartString<wchar_t>& text) { m_contentAfter.Set(text); }
    String::CSmartString<wchar_t> GetName() const { return m_name.Get(); }
    void SetName(const String::CSmartString<wchar_t>& text) { m_name.Set(text); }
    String::CSmartString<wchar_t> GetFullName() const { return m_fullName.Get(); }
    void SetFullName(const String::CSmartString<wchar_t>& text) { m_fullName.Set(text); }
    String::CSmartString<wchar_t> GetMemberAccessModifier() const
    {
        return m_memberAccessModifier.Get();
    }
    void SetMemberAccessModifier(const String::CSmartString<wchar_t>& text)
    {
        m_memberAccessModifier.Set(text);
    }

    void PrependContent(const String::CSmartString<wchar_t>& text);
    void AppendContent(const String::CSmartString<wchar_t>& text);
    // The part of full-name before its last backslash; empty when there is none.
    String::CSmartString<wchar_t> GetNamespace() const;

    // Set by the reformatter when the node does not fit on one row; never written to XML.
    bool IsElementInLongLineMode() const { return m_bLongLineMode; }
    void SetElementInLongLineMode(bool bLongLine) { m_bLongLineMode = bLongLine; }

    // IConvertToCode
    String::CSmartString<wchar_t> GetCodeBeforeChilds() const override;
    String::CSmartString<wchar_t> GetCodeAfterChilds() const override;
    String::CSmartString<wchar_t> GetChildsSeparator() const override;
    bool HasChilds() const override;

    // ICalculateElementHash
    int GetHashCalculateMethod() const override;
    String::CSmartString<wchar_t> GetHashKey() const override;
    bool IsHashable() const override;

    // ICompareElement
    bool IsComparable() const override;
    int GetChildsCompareMethod() const override;
    int GetDefaultOnDifferentAction() const override;
    int GetOnMissingAction() const override;
    int GetOnExcessAction() const override;
    int GetOnDifferentAction() const override;

    // ICodeReformatter
    int GetSeparatorAfterPolicy(bool bFitsOnRow) const override;
    int GetSeparatorAfterPriority() const override;
    int GetSeparatorBeforePolicy(bool bFitsOnRow) const override;
    int GetSeparatorBeforePriority() const override;
    int GetSeparatorMode() const override;
    int GetOwnSeparatorPolicy(bool bFitsOnRow) const override;
    int GetGroupBeginSeparatorPolicy(bool bFitsOnRow) const override;
    int GetGroupEndSeparatorPolicy(bool bFitsOnRow) const override;
    int GetFirstInGroupSeparatorPolicy(bool bFitsOnRow) const override;
    bool IsWhitespaceElement() const override;
    String::CSmartString<wchar_t> GetLinePrefix() const override;
    void AdjustIndent(String::CSmartString<wchar_t>& groupBegin,
                      String::CSmartString<wchar_t>& groupEnd) const override;

    // IMergeElement
    int GetMergePolicy() const override;

private:
    Quenta::Containers2::XStringProperty m_content;
    Quenta::Containers2::XStringProperty m_contentAfter;
    Quenta::Containers2::XStringProperty m_name;
    Quenta::Containers2::XStringProperty m_fullName;
    Quenta::Containers2::XStringProperty m_memberAccessModifier;
    // A plain flag, not a property: a tree holds a node for every blank and line break.
    bool m_bLongLineMode = false;
    bool m_bModified = false;
};

} // namespace ProgramParser2
