#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

namespace ProgramParser2 {

// A doc-block annotation block. Its type lives only in its kind name: 0 as scanned
// ("annotations-raw"), 1 attached to its owner ("annotations"), 2 without owner
// ("annotations-standalone").
class CAstAnnotations : public CAstHierachyElement
{
public:
    enum TenmAnnotationsType
    {
        AnnotationsRaw = 0,
        AnnotationsAttached = 1,
        AnnotationsStandalone = 2
    };

    explicit CAstAnnotations(int nType);
    CAstAnnotations(const CAstAnnotations& other) = default;
    CAstAnnotations& operator=(const CAstAnnotations& other) = default;
    ~CAstAnnotations() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    int GetAnnotationsType() const { return m_nType; }
    void SetAnnotationsType(int nType) { m_nType = nType; }
    int GetAnnotationsIndex() const { return m_annotationsIndex.Get(); }
    void SetAnnotationsIndex(int nIndex) { m_annotationsIndex.Set(nIndex); }

    int GetHashCalculateMethod() const override;
    int GetSeparatorAfterPolicy(bool bFitsOnRow) const override;
    int GetSeparatorAfterPriority() const override;
    int GetSeparatorBeforePolicy(bool bFitsOnRow) const override;
    String::CSmartString<wchar_t> GetLinePrefix() const override;
    void AdjustIndent(String::CSmartString<wchar_t>& groupBegin,
                      String::CSmartString<wchar_t>& groupEnd) const override;
    int GetMergePolicy() const override;

private:
    int m_nType;
    Quenta::Containers2::LongProperty m_annotationsIndex;
};

} // namespace ProgramParser2
