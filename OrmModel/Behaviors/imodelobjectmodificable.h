#pragma once

namespace OrmModel
{
class CProject;
} // namespace OrmModel

namespace Logic
{

// A model object with a dirty flag whose changes mark its project modified.
class IModelObjectModificable
{
public:
    virtual ~IModelObjectModificable() = default;

    virtual void SetTmpDirtyFlag(bool bDirty) = 0;

    // A project whose modified flag is 0 gets 1 and is attached for update; a missing project,
    // one already marked and one queued for removal are left alone. Throws "Object doesn't have
    // EntityManager" for a project to mark that has none.
    static void MarkProjectModified(OrmModel::CProject* pProject);
};

} // namespace Logic
