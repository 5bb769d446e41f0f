#pragma once

namespace Quenta
{
namespace Orm
{
class IOrmObject;
} // namespace Orm
} // namespace Quenta

namespace Logic
{

// What the model's hooks need of the undo/redo journal, which the model logic installs. Until
// one is installed the journal is off for every project and never replaying.
class IUndoRedoJournal
{
public:
    // The actions a saved state records.
    static constexpr int kActionInsert = 0;
    static constexpr int kActionUpdate = 1;
    static constexpr int kActionDelete = 2;

    virtual ~IUndoRedoJournal() = default;

    // True while the journal applies an undo or redo to the model.
    virtual bool IsReplaying() const = 0;
    virtual bool IsUndoRedoEnabled(long projectId) const = 0;
    // True only for the journal that is off: undo/redo is off for every project.
    virtual bool IsOff() const { return false; }
    virtual void SaveObjectState(Quenta::Orm::IOrmObject& object, long projectId, int action) = 0;

    // The installed journal, or the one that is off.
    static IUndoRedoJournal& GetInstance();
    // Not owned; null restores the journal that is off.
    static void SetInstance(IUndoRedoJournal* pJournal);
};

} // namespace Logic
