#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/treehierarchyvisitor.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Metadata {

// Builds the compact one-line form of a tree: "A [B x; C -]". Structural characters inside
// values are escaped with "\" so that different trees never give the same text.
class HierarchyVisitorQqlAsStringPrefix : public Quenta::Containers::TreeHierarchyVisitor
{
public:
    bool Enter(const Quenta::Containers::ITreeObject* pNode) override;
    bool BeforeChildren(const Quenta::Containers::ITreeObject* pNode) override;
    bool BetweenChildren(const Quenta::Containers::ITreeObject* pNode) override;
    bool AfterChildren(const Quenta::Containers::ITreeObject* pNode) override;

    void SetWithValues(bool bWithValues) { m_bWithValues = bWithValues; }
    const String::CSmartString<wchar_t>& GetText() const { return m_text; }

private:
    String::CSmartString<wchar_t> m_text;
    bool m_bWithValues = true;
};

} // namespace Metadata
} // namespace Quenta
