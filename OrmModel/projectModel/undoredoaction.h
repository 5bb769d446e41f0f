#pragma once

#include <OrmModel/projectModel/baseundoredoaction.h>

namespace OrmModel
{

// The model class of entity UndoRedoAction.
class CUndoRedoAction : public BaseObjects::CBaseUndoRedoAction
{
public:
    CUndoRedoAction() = default;
    CUndoRedoAction(const CUndoRedoAction& source) = default;
    ~CUndoRedoAction() override = default;
};

} // namespace OrmModel
