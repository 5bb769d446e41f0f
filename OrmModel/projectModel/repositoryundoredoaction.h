#pragma once

#include <OrmModel/projectModel/baseundoredoactionrepository.h>

namespace OrmModel
{

// The repository of CUndoRedoAction.
class CUndoRedoActionRepository : public BaseObjects::CUndoRedoActionBaseRepository
{
public:
    CUndoRedoActionRepository() = default;
    ~CUndoRedoActionRepository() override = default;
};

} // namespace OrmModel
