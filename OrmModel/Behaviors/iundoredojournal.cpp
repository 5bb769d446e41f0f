/*
 * Keeps one process-wide pointer to the installed journal and a do-nothing journal that is handed
 * out while the pointer is null, so callers of GetInstance need no null check.
 */
#include <OrmModel/Behaviors/iundoredojournal.h>

#include <atomic>

namespace Logic
{

namespace
{

class COffJournal : public IUndoRedoJournal
{
public:
    bool IsReplaying() const override { return false; }
    bool IsUndoRedoEnabled(long) const override { return false; }
    bool IsOff() const override { return true; }
    void SaveObjectState(Quenta::Orm::IOrmObject&, long, int) override {}
};

COffJournal& OffJournal()
{
    static COffJournal journal;
    return journal;
}

std::atomic<IUndoRedoJournal*>& Installed()
{
    static std::atomic<IUndoRedoJournal*> pJournal{nullptr};
    return pJournal;
}

} // namespace

IUndoRedoJournal& IUndoRedoJournal::GetInstance()
{
    // Loaded once into a local, so a SetInstance between the test and the use can't make the
    // result null.
    IUndoRedoJournal* pJournal = Installed().load();
    return pJournal != nullptr ? *pJournal : OffJournal();
}

void IUndoRedoJournal::SetInstance(IUndoRedoJournal* pJournal)
{
    Installed().store(pJournal);
}

} // namespace Logic
