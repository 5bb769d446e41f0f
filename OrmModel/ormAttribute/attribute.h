#pragma once

#include <OrmModel/Behaviors/iundoredoable.h>
#include <OrmModel/ormAttribute/baseattribute.h>

namespace OrmModel
{

// One node of the ORM-attribute tree of a project: a key and a value of an attribute type.
class CAttribute : public BaseObjects::CBaseAttribute, public Logic::IUndoRedoAble
{
public:
    CAttribute() = default;
    CAttribute(const CAttribute& source) = default;
    ~CAttribute() override = default;

    // Hangs this attribute under the parent: owner project and root come from the parent (the
    // parent itself is the root when it has none), then the parent link with the parent's
    // ChildAttributes. An empty container only unlinks the present parent.
    void SetParentAttribute(TSingle<CAttribute> parent);
    // True once the ChildAttributes in memory are current, false while their fetch is pending.
    bool IsChildAttributesLoaded() const;

    // The undo/redo journal records inserts, updates and deletes.
    void OnAfterInsert() override;
    void OnBeforeUpdate() override;
    void OnBeforeDelete() override;
    // A deleted attribute holds neither its project nor its type.
    void OnAfterDelete() override;
    // The attribute leaves its parent's ChildAttributes and its type's Attributes but keeps its
    // own parent link, so that the parent's keys can be renumbered after the delete.
    void OnDeleted() override;
};

} // namespace OrmModel
