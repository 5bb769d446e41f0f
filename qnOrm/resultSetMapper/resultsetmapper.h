#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnDataStructures/templateContainers/interfaces/icolumnablecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterator.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/irowablecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/irowiterator.h>
#include <qnCore/qnString/smartstring.h>

#include <memory>
#include <utility>
#include <vector>

namespace Quenta
{
namespace Containers
{
template <class T> class AlgorithmOrderTransform;
} // namespace Containers

namespace Orm
{

class IOrmEntityManager;
class IOrmIdentityMap;
class IOrmObject;
class IOrmObjectFactory;

namespace ResultSetMapping
{
class CEntityMapping;
class CJoinedEntityMapping;
class CResultSetMapping;
} // namespace ResultSetMapping

namespace ResultSetMapper
{

// Turns the rows of a query result into persistent objects through a result-set mapping: one
// object per entity mapping and row, taken from the identity map or made by the factory and
// filled from the row, joined objects linked on both sides, roots collected once each in
// first-seen order. Column names are resolved once per run.
class CResultSetMapper
{
public:
    typedef String::CSmartString<wchar_t> WString;
    typedef Quenta::Containers::IColumnableContainer<WString> THeader;
    typedef Quenta::Containers::IRowableContainer<const wchar_t*> TRows;
    typedef Quenta::Containers::IRowIterator<const wchar_t*> TRowIterator;
    typedef Quenta::Containers::IIterator<const wchar_t*> TCellIterator;

    // None of the three is owned; the entity manager is given to every object made here.
    CResultSetMapper(IOrmIdentityMap* pIdentityMap, IOrmObjectFactory* pFactory,
                     IOrmEntityManager* pManager);
    ~CResultSetMapper();
    CResultSetMapper(const CResultSetMapper&) = delete;
    CResultSetMapper& operator=(const CResultSetMapper&) = delete;

    // The root objects of all rows, each once, in the order of the first row that gave it.
    COrmObjectCollectionContainer
    MapResultCollection(THeader& header, TRows& rows,
                        const ResultSetMapping::CResultSetMapping& mapping);
    // The root object of the first row; empty when that row has none.
    COrmObjectSingleContainer MapSingleResult(THeader& header, TRows& rows,
                                              const ResultSetMapping::CResultSetMapping& mapping);

    // The position of the name, searched exactly from start with wrap-around (a start past the
    // end counts as 0); throws "Can't find specified column".
    static unsigned int FindInputColumn(THeader& header, WString name, unsigned int start);
    // The factory's empty array for the root entity, in a collection.
    COrmObjectCollectionContainer
    InitializeObjectArrayStorage(const ResultSetMapping::CResultSetMapping& mapping) const;

    // The input column of each reserved slot, as the last run resolved them.
    const std::vector<unsigned int>& GetColumnOrder() const;

private:
    void BuildColumnOrder(THeader& header, const ResultSetMapping::CResultSetMapping& mapping);
    IOrmObject* MapCurrentRow(TRowIterator& rows,
                              const ResultSetMapping::CResultSetMapping& mapping);
    IOrmObject* MapRowObjects(TCellIterator& cells,
                              const ResultSetMapping::CResultSetMapping& mapping);
    IOrmObject* MapEntity(const ResultSetMapping::CEntityMapping& entityMapping,
                          TCellIterator& cells);
    WString BuildPrimaryKeyText(const ResultSetMapping::CEntityMapping& entityMapping,
                                TCellIterator& cells);
    void FillObject(IOrmObject& object, TCellIterator& cells);
    void AttachJoinedObject(IOrmObject* pJoined, IOrmObject* pParent,
                            const ResultSetMapping::CJoinedEntityMapping& joined);
    void AttachDeepObjects();
    // Ends a run: no row, no pending objects, nothing kept alive.
    void EndRun();

    std::unique_ptr<Quenta::Containers::AlgorithmOrderTransform<const wchar_t*>> m_pOrder;
    IOrmIdentityMap* m_pIdentityMap;
    IOrmObjectFactory* m_pFactory;
    IOrmEntityManager* m_pManager;
    std::vector<std::pair<const ResultSetMapping::CEntityMapping*, IOrmObject*>> m_pendingDeep;
    // The objects this run made, held so that none is lost before it is linked or handed out;
    // let go when the run ends, which collects those that nothing reaches.
    std::vector<COrmObjectSingleContainer> m_runObjects;
};

} // namespace ResultSetMapper
} // namespace Orm
} // namespace Quenta
