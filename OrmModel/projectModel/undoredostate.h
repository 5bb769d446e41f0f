#pragma once

#include <OrmModel/projectModel/baseundoredostate.h>

namespace OrmModel
{

// The model class of entity UndoRedoState.
class CUndoRedoState : public BaseObjects::CBaseUndoRedoState
{
public:
    CUndoRedoState() = default;
    CUndoRedoState(const CUndoRedoState& source) = default;
    ~CUndoRedoState() override = default;
};

} // namespace OrmModel
