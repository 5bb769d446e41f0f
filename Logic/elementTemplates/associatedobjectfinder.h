#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnString/smartstring.h>

#include <set>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
namespace ModelMap
{
class CEntityMap;
} // namespace ModelMap
} // namespace Orm
} // namespace Quenta

namespace Logic
{

// Finds the object of one model class reached from a model object through to-one associations,
// depth first in the associations' registration order, each entity visited once.
class CAssociatedObjectFinder
{
public:
    CAssociatedObjectFinder(const char* wantedType, Quenta::Orm::IOrmEntityManager& manager);

    // Only entities of that model-map module are walked; empty: all.
    void SetModuleName(String::CSmartString<wchar_t> moduleName) { m_moduleName = moduleName; }

    Quenta::Orm::COrmObjectSingleContainer Find(Quenta::Orm::COrmObjectSingleContainer start,
                                                const char* startType);

private:
    typedef Quenta::Orm::ModelMap::CEntityMap TEntityMap;

    Quenta::Orm::COrmObjectSingleContainer Search(Quenta::Orm::COrmObjectSingleContainer current,
                                                  const TEntityMap& entity,
                                                  const TEntityMap& wanted);

    Quenta::Orm::IOrmEntityManager* m_pManager;
    String::CSmartString<wchar_t> m_moduleName;
    const char* m_wantedType;
    std::set<const TEntityMap*> m_visited;
};

} // namespace Logic
