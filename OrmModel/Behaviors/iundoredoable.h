#pragma once

namespace Logic
{

// A model object whose inserts, updates and deletes the undo/redo journal records.
class IUndoRedoAble
{
public:
    virtual ~IUndoRedoAble() = default;

    // The id of the project that owns the object (its own for a project), 2147483646 for an
    // unset key. Throws "Can't get entity manager from unassigned object" without an owner
    // entity manager.
    long GetOwnerProjectId() const;
    // Journal the object's state when its project has undo/redo on; the owner project is
    // always looked up first, so its errors surface either way.
    void OnInsert();
    void OnUpdate();
    void OnDelete();

private:
    void Journal(int action);
};

} // namespace Logic
