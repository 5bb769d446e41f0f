#pragma once

#include <OrmModel/projectModel/baseundoredoactionrepository.h>

namespace OrmModel
{

// The repository of CUndoRedoAction, the records of the undo/redo journal.
class CUndoRedoActionRepository : public BaseObjects::CUndoRedoActionBaseRepository
{
public:
    typedef String::CSmartString<wchar_t> WString;

    CUndoRedoActionRepository() = default;
    ~CUndoRedoActionRepository() override = default;

    // The newest record (the highest id), or empty.
    TSingle<CUndoRedoAction> GetLastAction();
    // Whether the newest record has this object name, object id and action; with no record the
    // values compared are those of a record holding none.
    bool IsLastAction(WString objectName, int objectId, WString action);
};

} // namespace OrmModel
