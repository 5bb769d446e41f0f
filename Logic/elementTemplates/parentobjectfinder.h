#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>

namespace Logic
{

// Walks from a model object up its diagram parents to the nearest object of one model class.
class CParentObjectFinder
{
public:
    // The static type name of the wanted model class (interned, not owned).
    explicit CParentObjectFinder(const char* wantedType) : m_wantedType(wantedType) {}

    // The start object itself when it is of the wanted class; empty when the walk ends without
    // one (no parent, or an object that is not on the diagram).
    Quenta::Orm::COrmObjectSingleContainer Find(Quenta::Orm::COrmObjectSingleContainer start) const;

private:
    const char* m_wantedType;
};

} // namespace Logic
