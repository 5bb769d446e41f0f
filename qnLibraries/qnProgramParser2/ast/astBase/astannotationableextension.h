#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/weakallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/hierarchycontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/objectchildholder.h>

namespace ProgramParser2 {

// Lets a class, function or variable node own one annotation block among its own children;
// the block is found, cached, created and released through the extension.
class CAstAnnotationAbleExtension : public Quenta::Containers2::CHierarchyContainerExtension
{
public:
    CAstAnnotationAbleExtension() = default;
    // The copy looks for its own block among its own (cloned) children on first use.
    CAstAnnotationAbleExtension(const CAstAnnotationAbleExtension& other);
    CAstAnnotationAbleExtension& operator=(const CAstAnnotationAbleExtension& other);
    ~CAstAnnotationAbleExtension() override = default;

    // Kind 1 (an element added to the carrier) caches an added annotation block.
    void OnContainerEvent(Quenta::Containers2::stContainerEvent& event) override;
    void OnElementAdded(Quenta::Containers2::CHierarchyContainer& container);

    CAstHierachyElement::TChildList& GetElementsList();
    bool HasAnnotations();
    // The cached block's place in the carrier's list; the end when there is none.
    CAstHierachyElement::TPosition GetAnnotationsPosition();
    // The cached block, or none.
    CAstAnnotations* GetAnnotations();
    // The cached block, or a new attached one appended to the carrier's list.
    CAstAnnotations& GetOrCreateAnnotations();
    // Caches a block the caller already put into the carrier's list; answers its index (0).
    int SetAnnotations(CAstAnnotations& annotations);
    // Forgets the block; the caller moves or deletes it.
    void ClearAnnotations();
    static bool IsAnnotationsElement(const Quenta::Containers2::CHierarchyContainer& container);

private:
    void RefreshAnnotations();

    bool m_bSearchPending = false;
    Quenta::Containers2::ObjectChildHolder<CAstAnnotations, Quenta::Containers::WeakAllocator>
        m_annotations;
};

} // namespace ProgramParser2
