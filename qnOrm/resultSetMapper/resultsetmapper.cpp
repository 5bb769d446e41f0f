/*
 * Turns the rows of a query result into linked entity objects. A run matches the mapping's slots
 * to input columns by name, then reads each row in that order as consecutive blocks, the root's
 * first and then one per joined entity. A block's key text decides between an object already in
 * the identity map and a new one to fill and file. Joined objects are linked to their parent at
 * once, deep entities after the rows are read. The steps share the order, the pending deep links
 * and the new objects as members; EndRun clears up after success and failure of the reading alike.
 */
#include <qnOrm/resultSetMapper/resultsetmapper.h>

#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/object/propertylist.h>
#include <qnOrm/resultSetMapping/mappingObjects/deepentitymapping.h>
#include <qnOrm/resultSetMapping/mappingObjects/entitymapping.h>
#include <qnOrm/resultSetMapping/mappingObjects/joinedentitymapping.h>
#include <qnOrm/resultSetMapping/mappingObjects/resultsetmapping.h>
#include <qnOrm/utility/hashHelper/keyhashcreator.h>
#include <qnOrm/utility/iormobjectfactory.h>
#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/ormvaluelists.h>

#include <qnCore/qnDataStructures/templateContainers/algorithms/algorithmordertransform.h>
#include <qnCore/qnString/stringconversions.h>

#include <set>

namespace Quenta
{
namespace Orm
{
namespace ResultSetMapper
{

namespace RSM = ResultSetMapping;
typedef Quenta::Containers::AlgorithmOrderTransform<const wchar_t*> TOrderTransform;
typedef CResultSetMapper::WString WString;

namespace
{

// An iterator already placed in a row, seen as a list that starts there: the value converter
// walks a copy, the original stays where it was.
class CIteratorAsIterable : public Quenta::Containers::IIterable<const wchar_t*>
{
public:
    explicit CIteratorAsIterable(CResultSetMapper::TCellIterator& cells) : m_cells(cells) {}

    CResultSetMapper::TCellIterator* CreateIterator() const override
    {
        return m_cells.NewIterator();
    }
    bool IsEnd(const CResultSetMapper::TCellIterator* pIterator) const override
    {
        return pIterator->IsEnd();
    }
    const wchar_t** Next(CResultSetMapper::TCellIterator* pIterator) const override
    {
        return pIterator->Next();
    }
    void Skip(CResultSetMapper::TCellIterator* pIterator, int n) const override
    {
        pIterator->Skip(n);
    }

private:
    // Borrowed: the block must not outlive the iterator it starts from.
    CResultSetMapper::TCellIterator& m_cells;
};

// Releases an iterator when the scope ends, also on a failure.
template <class I> struct stReleaser {
    explicit stReleaser(I* pIterator) : p(pIterator) {}
    ~stReleaser()
    {
        if (p != nullptr)
            p->Release();
    }
    stReleaser(const stReleaser&) = delete;
    stReleaser& operator=(const stReleaser&) = delete;
    I* p;
};

WString EntityName(const ModelMap::CEntityMap& entity)
{
    return entity.GetName();
}

} // namespace

CResultSetMapper::CResultSetMapper(IOrmIdentityMap* pIdentityMap, IOrmObjectFactory* pFactory,
                                   IOrmEntityManager* pManager)
    : m_pOrder(new TOrderTransform()), m_pIdentityMap(pIdentityMap), m_pFactory(pFactory),
      m_pManager(pManager)
{
}

CResultSetMapper::~CResultSetMapper() = default;

const std::vector<unsigned int>& CResultSetMapper::GetColumnOrder() const
{
    return m_pOrder->GetOrder();
}

COrmObjectCollectionContainer
CResultSetMapper::MapResultCollection(THeader& header, TRows& rows,
                                      const RSM::CResultSetMapping& mapping)
{
    // Stands before the try: no object has been made yet, and a half-built order is dropped by the
    // ClearOrder of the next run.
    BuildColumnOrder(header, mapping);
    COrmObjectCollectionContainer result = InitializeObjectArrayStorage(mapping);
    try {
        // One object per key in the identity map: the object stands for its key text.
        std::set<IOrmObject*> seen;
        TRowIterator* pRows = rows.CreateRowIterator();
        stReleaser<TRowIterator> releaseRows(pRows);
        while (!pRows->IsEnd()) {
            IOrmObject* pRoot = MapCurrentRow(*pRows, mapping);
            // MapCurrentRow has already moved on to the next row, so continue cannot repeat this
            // one.
            if (pRoot == nullptr)
                continue;
            // A join repeats its root: one root with three joined rows comes three times as the
            // same pointer and is added once, at its first row. New objects are held until EndRun,
            // so their addresses cannot be reused while the set is in use.
            if (seen.insert(pRoot).second)
                result.Add(pRoot);
        }
        AttachDeepObjects();
    } catch (...) {
        EndRun();
        throw;
    }
    // Comes after the objects were added to the result, since the run gives up its own hold on
    // them here.
    EndRun();
    return result;
}

COrmObjectSingleContainer CResultSetMapper::MapSingleResult(THeader& header, TRows& rows,
                                                            const RSM::CResultSetMapping& mapping)
{
    BuildColumnOrder(header, mapping);
    COrmObjectSingleContainer result;
    try {
        TRowIterator* pRows = rows.CreateRowIterator();
        stReleaser<TRowIterator> releaseRows(pRows);
        // Only the first row is read: further rows neither change the object nor add joined
        // objects to it.
        IOrmObject* pRoot = pRows->IsEnd() ? nullptr : MapCurrentRow(*pRows, mapping);
        AttachDeepObjects();
        if (pRoot != nullptr)
            result.Attach(pRoot);
    } catch (...) {
        EndRun();
        throw;
    }
    EndRun();
    return result;
}

COrmObjectCollectionContainer
CResultSetMapper::InitializeObjectArrayStorage(const RSM::CResultSetMapping& mapping) const
{
    const ModelMap::CEntityMap& root = mapping.GetRootEntity().GetEntityMap();
    IOrmObjectFactory::TObjectArray* pArray = m_pFactory->CreateOrmObjectArray(root.GetStaticType());
    if (pArray == nullptr) {
        QN_THROW(MakeOrmException(L"Invalid XOrmBaseArray container creation",
                                  L"Dynamic factory returns invalid inner Array object for entity "
                                  L"[%ts]",
                                  EntityName(root).c_str()));
    }
    COrmObjectCollectionContainer result;
    result.Attach(pArray);
    pArray->SetOwner(&result);
    return result;
}

unsigned int CResultSetMapper::FindInputColumn(THeader& header, WString name, unsigned int start)
{
    const unsigned int count = header.GetCount();
    const unsigned int first = start < count ? start : 0u;
    for (unsigned int step = 0; step < count; ++step) {
        // Goes round the header once: with 5 columns and first 3 the positions are 3, 4, 0, 1, 2.
        // With no columns the loop does not run and the name counts as not found.
        const unsigned int position = (first + step) % count;
        const WString& column = header.GetByPosition(position);
        // Exact, code unit by code unit.
        if (!column.IsNull() && column == name)
            return position;
    }
    QN_THROW(MakeOrmException(L"Can't find specified column",
                              L"Required column [%ts] wasn't found in the input data",
                              name.c_str()));
}

// Each search starts behind the last match, so that columns of equal name go to their own slots in
// turn. For the header id, name, id and the slots id, name, id the matches are 0, 1 and 2;
// starting at 0 each time would give the second entity the id of the first.
void CResultSetMapper::BuildColumnOrder(THeader& header, const RSM::CResultSetMapping& mapping)
{
    m_pOrder->ClearOrder();
    const RSM::CResultSetMapping::TReservationVector slots = mapping.GetReservationVector();
    unsigned int start = 0;
    for (const WString& name : slots) {
        unsigned int input = TOrderTransform::kNoInput;
        if (!(name == WString(RSM::CJoinedEntityMapping::kJoinedMark)))
            input = FindInputColumn(header, name, start);
        m_pOrder->AppendOrder(input);
        // After a joined slot the search starts over at 0 (all bits set + 1).
        start = input + 1u;
    }
}

IOrmObject* CResultSetMapper::MapCurrentRow(TRowIterator& rows,
                                            const RSM::CResultSetMapping& mapping)
{
    auto* pRow = dynamic_cast<Quenta::Containers::IColumnableContainer<const wchar_t*>*>(&rows);
    if (pRow == nullptr) {
        QN_THROW(MakeOrmException(L"Invalid input data",
                                  L"The rows of the result can't be read by column"));
    }
    m_pOrder->SetInput(pRow);
    IOrmObject* pRoot = nullptr;
    try {
        // The cell iterator lives in this block so that it is released before the input is taken
        // away, also when an exception leaves the block.
        TCellIterator* pCells = m_pOrder->CreateIterator();
        stReleaser<TCellIterator> releaseCells(pCells);
        pRoot = MapRowObjects(*pCells, mapping);
    } catch (...) {
        // The transform must not keep pointing at a row iterator that the caller is about to
        // release.
        m_pOrder->SetInput(nullptr);
        throw;
    }
    m_pOrder->SetInput(nullptr);
    // Only now the rows advance: the current row had to stay in place while its cells were read.
    // The returned cell iterator is not needed, but has to be released.
    TCellIterator* pRowCells = rows.Next();
    if (pRowCells != nullptr)
        pRowCells->Release();
    return pRoot;
}

IOrmObject* CResultSetMapper::MapRowObjects(TCellIterator& cells,
                                            const RSM::CResultSetMapping& mapping)
{
    const RSM::CResultSetMapping::TJoinedList& joinedList = mapping.GetJoinedEntities();
    // Slot 0 the root, slot k the joined mapping with index k.
    std::vector<IOrmObject*> objects(joinedList.GetCount() + 1u, nullptr);
    // The blocks must be read in the order of the slots, root first; MapEntity leaves cells at the
    // start of the next block, also when it returns null.
    IOrmObject* pRoot = MapEntity(mapping.GetRootEntity(), cells);
    objects[mapping.GetRootEntity().GetMappingIndex()] = pRoot;
    for (const RSM::CJoinedEntityMapping* pJoined : joinedList) {
        IOrmObject* pObject = MapEntity(*pJoined, cells);
        const uint32_t index = pJoined->GetMappingIndex();
        if (index >= objects.size())
            objects.resize(index + 1u, nullptr);
        objects[index] = pObject;
        if (pObject == nullptr)
            continue;
        // A parent has to come earlier in the list than the entities joined to it. If it is null
        // in this row, the child is still created and filed, just not linked.
        const uint32_t parentIndex = pJoined->GetParentMapping().GetMappingIndex();
        IOrmObject* pParent = parentIndex < objects.size() ? objects[parentIndex] : nullptr;
        if (pParent != nullptr)
            AttachJoinedObject(pObject, pParent, *pJoined);
    }
    return pRoot;
}

WString CResultSetMapper::BuildPrimaryKeyText(const RSM::CEntityMapping& entityMapping,
                                              TCellIterator& cells)
{
    const unsigned int keyCount = entityMapping.GetEntityMap().GetPrimaryKeyCount();
    Utility::KeyHashCreator hash(enmSerializationModeCurrent,
                                 Utility::KeyHashCreator::NullModeWholeKey);
    for (unsigned int i = 0; i < keyCount; ++i)
        hash.HashItem(*cells.Next());
    // Steps back over the key, because FillObject reads the same cells again. With two key columns
    // the loop takes cells 0 and 1, and the skip of -2 returns to cell 0.
    cells.Skip(-static_cast<int>(keyCount));
    return hash.GetKey();
}

IOrmObject* CResultSetMapper::MapEntity(const RSM::CEntityMapping& entityMapping,
                                        TCellIterator& cells)
{
    const int blockSize = static_cast<int>(entityMapping.GetColumnCount());
    const WString key = BuildPrimaryKeyText(entityMapping, cells);
    if (key.IsNull()) {
        // No object for this mapping in this row (an unmatched LEFT JOIN).
        cells.Skip(blockSize);
        return nullptr;
    }
    const char* type = entityMapping.GetEntityMap().GetStaticType();
    IOrmObject* pObject = nullptr;
    if (m_pIdentityMap->HasObject(type, key, IdentityMapBoth)) {
        // A known object keeps its values; this row only links it.
        // Held by whoever filed it, so the run does not hold it.
        pObject = m_pIdentityMap->GetObject(type, key, IdentityMapBoth, true);
    } else {
        pObject = m_pFactory->CreateOrmObject(type);
        if (pObject == nullptr) {
            QN_THROW(MakeOrmException(L"Invalid factory object creation",
                                      L"Dynamic factory can't create object of type [%ts]",
                                      String::ConvertToWide(type, -1, "UTF-8").c_str()));
        }
        // Held by the run from here on, so an exception while filling does not leave the object
        // without a holder.
        m_runObjects.emplace_back();
        m_runObjects.back().Attach(pObject);
        pObject->SetOwnerEntityManager(m_pManager);
        FillObject(*pObject, cells);
        // Accepted after filling, so the loaded values do not count as changes; filed last, when
        // the object has its key.
        pObject->AcceptChanges(3);
        m_pIdentityMap->AddObject(pObject, IdentityMapOriginal);
    }
    // The block is left behind whatever the holders took, so the next mapping reads its own.
    cells.Skip(blockSize);
    // Known objects are queued as well, once for each row: a root on three rows is queued three
    // times. The mapping is only pointed to, and the entries are gone by the end of the run.
    if (entityMapping.HasDeepEntities())
        m_pendingDeep.emplace_back(&entityMapping, pObject);
    return pObject;
}

void CResultSetMapper::FillObject(IOrmObject& object, TCellIterator& cells)
{
    CIteratorAsIterable block(cells);
    TTextCellToVariableConvert values(block);
    IVariableIterator* pValues = values.CreateIterator();
    stReleaser<IVariableIterator> releaseValues(pValues);
    // One iterator runs through all three groups, so the block's columns must come as key,
    // properties, association keys. An entity with one key column, two properties and one
    // single-column association takes cell 0, then 1 and 2, then 3.
    Utility::LoadPropertiesFromValueList(object.GetPrimaryKey().GetKeyProperties(), *pValues,
                                         false);
    Utility::LoadPropertiesFromValueList(object.GetPropertyList().GetHolders(), *pValues, false);
    for (IOrmObjectAssociation* pAssociation : object.GetAssociationList()) {
        // Also marks an owner side as holding a key only, to be resolved later.
        IOrmObjectPrimaryKey& key = pAssociation->GetKeyForUpdate();
        Utility::LoadPropertiesFromValueList(key.GetKeyProperties(), *pValues, false);
    }
}

void CResultSetMapper::AttachJoinedObject(IOrmObject* pJoined, IOrmObject* pParent,
                                          const RSM::CJoinedEntityMapping& joined)
{
    const ModelMap::CAssociationAliasMap& alias = joined.GetAssociationAlias();
    const ModelMap::CAssociationMap& association = alias.GetAssociation();
    // True when the join was followed from the referenced side. If an order holds the key of its
    // customer, a join from customer to orders has the customer as parent and the order as owner;
    // from order to customer the parent is the owner.
    const bool bInverse = association.HasInverseAlias() && &association.GetInverseAlias() == &alias;
    IOrmObject* pOwner = bInverse ? pJoined : pParent;
    IOrmObject* pTarget = bInverse ? pParent : pJoined;
    IOrmObjectAssociation* pOwnerHolder = nullptr;
    IOrmObjectAssociation* pTargetHolder = nullptr;
    if (association.HasOwnerAlias()) {
        pOwnerHolder = &pOwner->GetAssociationList().GetAssociationHolder(
            association.GetOwnerAlias().GetStaticType());
    }
    if (association.HasInverseAlias()) {
        pTargetHolder = &pTarget->GetAssociationList().GetAssociationHolder(
            association.GetInverseAlias().GetStaticType());
    }
    // The owner's to-one holder accepts the link: a loaded object does not look modified.
    if (bInverse) {
        // bInverse implies an inverse alias, so the target's holder is set here; the owner's
        // exists only if the association names that side too.
        pTargetHolder->AttachAssociatedObject(pOwner);
        if (pOwnerHolder != nullptr) {
            pOwnerHolder->AttachAssociatedObject(pTarget);
            pOwnerHolder->AcceptChanges();
        }
    } else {
        pOwnerHolder->AttachAssociatedObject(pTarget);
        pOwnerHolder->AcceptChanges();
        if (pTargetHolder != nullptr)
            pTargetHolder->AttachAssociatedObject(pOwner);
    }
}

// Called once the rows are read, so the objects of all rows read are filed when an owner looks for
// its target. Only the target's inverse side is attached here, and an owner without a target is
// passed over.
void CResultSetMapper::AttachDeepObjects()
{
    std::vector<std::pair<const RSM::CEntityMapping*, IOrmObject*>> pending;
    // Taken over into a local list, so that entries added to the member during these calls could
    // not disturb the loop.
    pending.swap(m_pendingDeep);
    for (const auto& entry : pending) {
        for (const RSM::CDeepEntityMapping* pDeep : entry.first->GetDeepEntities()) {
            const ModelMap::CAssociationMap& association = pDeep->GetAssociation();
            IOrmObjectAssociation& ownerHolder =
                entry.second->GetAssociationList().GetAssociationHolder(
                    association.GetOwnerAlias().GetStaticType());
            COrmObjectSingleContainer target = ownerHolder.GetAssociatedBaseObject(true, false);
            if (target.IsEmpty())
                continue;
            target.Get()
                ->GetAssociationList()
                .GetAssociationHolder(association.GetInverseAlias().GetStaticType())
                .AttachAssociatedObject(entry.second);
        }
    }
}

void CResultSetMapper::EndRun()
{
    m_pendingDeep.clear();
    m_pOrder->SetInput(nullptr);
    std::vector<COrmObjectSingleContainer> objects;
    // The containers let go when the local list leaves the scope, at which point the member is
    // already empty.
    objects.swap(m_runObjects);
}

} // namespace ResultSetMapper
} // namespace Orm
} // namespace Quenta
