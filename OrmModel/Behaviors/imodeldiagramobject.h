#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>

namespace Logic
{

// A model object placed on the diagram under a parent and known there by its uid.
class IModelDiagramObject
{
public:
    virtual ~IModelDiagramObject() = default;

    // Empty when the parent association is empty.
    virtual Quenta::Orm::COrmObjectSingleContainer GetDiagramParent() const = 0;
    virtual int GetUid() const = 0;
};

} // namespace Logic
