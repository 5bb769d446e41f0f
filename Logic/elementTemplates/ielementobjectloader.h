#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace Quenta
{
class CXmlElement;
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace Logic
{

// What the element templates need of the project loader: one element read under a parent as if
// it stood in a project file. The loader sits above the templates that it also uses, so it hands
// the templates a factory of itself instead of the templates naming it.
class IElementObjectLoader
{
public:
    typedef std::unique_ptr<IElementObjectLoader> (*TFactory)(
        Quenta::Orm::IOrmEntityManager& manager, bool bCreateNewObjects);

    virtual ~IElementObjectLoader() = default;

    virtual Quenta::Orm::COrmObjectSingleContainer
    LoadObjectByType(boost::shared_ptr<Quenta::CXmlElement> element,
                     Quenta::Orm::COrmObjectSingleContainer parent, bool bFlush) = 0;

    // The process-wide factory; set once at start-up, null until then.
    static void SetFactory(TFactory factory);
    static TFactory GetFactory();
    // A new loader from the factory; throws when none is set.
    static std::unique_ptr<IElementObjectLoader> Create(Quenta::Orm::IOrmEntityManager& manager,
                                                        bool bCreateNewObjects);
};

} // namespace Logic
