#pragma once

#include <OrmModel/projectModel/baseundoredostaterepository.h>

namespace OrmModel
{

// The repository of CUndoRedoState.
class CUndoRedoStateRepository : public BaseObjects::CUndoRedoStateBaseRepository
{
public:
    CUndoRedoStateRepository() = default;
    ~CUndoRedoStateRepository() override = default;
};

} // namespace OrmModel
