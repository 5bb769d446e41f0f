/*
 * Answers lookups for one entity by turning key parts into an identity map text or into a query of
 * equalities. Both key lookups go the same way: model elements are fetched by tag, the identity
 * map is asked, a table known to be empty ends the search, and what is left becomes a query. The
 * search by parent goes to the query directly. The methods share only the entity manager pointer,
 * through which they reach the maps, the connection and the query builder, so it has to be set
 * before a lookup.
 */
#include <qnOrm/repository/repository.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexmap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/repository/repositoryparamlist.h>
#include <qnOrm/utility/imodelstaticmap.h>
#include <qnOrm/utility/iormobjectfactory.h>
#include <qnOrm/utility/ormexception.h>

#include <qnCore/qnCommon/demangle.h>

#include <typeinfo>

namespace Quenta
{
namespace Orm
{

namespace
{

// Each query here selects a single entity, so one alias is enough; selection, conditions and
// ordering have to name the same one.
const wchar_t* const kAlias = L"e";

const ModelMap::IModelStaticMap& StaticMapOf(IOrmEntityManager& manager)
{
    const ModelMap::IModelStaticMap* pMap = manager.GetModelStaticMap();
    if (pMap == nullptr) {
        QN_THROW(MakeOrmException(L"Static map is NULL",
                                  L"The entity manager has no model static map"));
    }
    return *pMap;
}

// A key list must name every key column: a shorter one would find some other object.
void CheckKeyLength(const CRepositoryParamList& values, size_t columnCount)
{
    // Too long is refused as well as too short, since BuildKeyQuery would silently drop the
    // surplus.
    if (values.size() != columnCount) {
        QN_THROW(MakeOrmException(L"Inconsist list of variants and size of index",
                                  L"Error while checking list of variant-values in index field "
                                  L"list. Different list sizes"));
    }
}

template <class List> CRepository::TFieldList FieldsOf(const List& list)
{
    CRepository::TFieldList fields;
    for (const ModelMap::CFieldMap* pField : list)
        fields.push_back(pField);
    return fields;
}

// A table the connection knows to be empty answers every lookup empty without a query.
bool IsKnownEmpty(IOrmEntityManager& manager, const ModelMap::CEntityMap& entity)
{
    Database::CConnection* pConnection = manager.GetConnection();
    // Without a connection the answer is false, and the lookup goes on to its query.
    return pConnection != nullptr && pConnection->IsTableKnownEmpty(entity.GetName().c_str());
}

} // namespace

CRepository::~CRepository() = default;

void CRepository::SetEntityManager(IOrmEntityManager* pManager)
{
    // Borrowed: the destructor does not delete it, so the manager has to outlive its use here.
    m_pManager = pManager;
}

IOrmEntityManager& CRepository::GetEntityManager() const
{
    if (m_pManager == nullptr) {
        const std::string name = Quenta::DemangleTypeName(typeid(*this));
        QN_THROW(MakeOrmException(L"Entity manager is NULL",
                                  L"Entity manager for repository [%s] is NULL.", name.c_str()));
    }
    return *m_pManager;
}

bool CRepository::HasEntityManager() const
{
    return m_pManager != nullptr;
}

COrmObjectSingleContainer CRepository::GetFromIdentityMap(const char* indexName,
                                                          const CRepositoryParamList& key) const
{
    IOrmEntityManager& manager = GetEntityManager();
    const char* entityType = GetObjectType();
    // Unique keys are filed with their case-insensitive parts folded; the primary key is not.
    const ModelMap::CIndexMap* pIndex = nullptr;
    if (indexName != nullptr)
        pIndex = &StaticMapOf(manager).GetModelElementByType<ModelMap::CIndexMap>(indexName);
    String::CSmartString<wchar_t> keyText;
    // Takes the parts as they came, not expanded: a referenced key without value is written as its
    // "UQID-n", which its plain values could not express.
    key.CreateKeyText(keyText, pIndex);
    COrmObjectSingleContainer result;
    IOrmObject* pObject = manager.GetIdentityMap()->GetObjectByIndex(
        entityType, indexName, keyText, IdentityMapBoth, false);
    if (pObject != nullptr)
        result.Attach(pObject);
    return result;
}

void CRepository::BuildKeyQuery(CQueryBuilder& builder, const char* entityType,
                                const TFieldList& fields, const CRepositoryParamList& values)
{
    builder.SelectEntity(kAlias);
    builder.FromEntity(entityType, kAlias);
    // std::get below needs plain values; a list that is already expanded passes through unchanged.
    CRepositoryParamList expanded;
    values.ExpandToValues(expanded);
    auto value = expanded.begin();
    // Ends at the shorter of both lists. Two fields with the values 5 and 7 give two equalities;
    // two fields with the value 5 alone would give one and match too many rows, so callers compare
    // the lengths first.
    for (auto field = fields.begin(); field != fields.end() && value != expanded.end();
         ++field, ++value) {
        // Bound when the query runs: key values are data, never SQL.
        builder.GetWhereGroup().AddFieldCondition((*field)->GetStaticType(), kAlias,
                                                  std::get<Quenta::CVariantValue>(*value),
                                                  Operators::enmOperatorEqual, 0);
    }
}

COrmObjectSingleContainer CRepository::GetByPrimaryKey(const CRepositoryParamList& key,
                                                       bool bOnlyIdentityMap)
{
    IOrmEntityManager& manager = GetEntityManager();
    const char* entityType = GetObjectType();
    const auto& entity =
        StaticMapOf(manager).GetModelElementByType<ModelMap::CEntityMap>(entityType);
    // The expanded copy serves the length check and the query, where a reference to a two-column
    // key has to count as two values and not as one part.
    CRepositoryParamList expanded;
    key.ExpandToValues(expanded);
    if (expanded.empty())
        return COrmObjectSingleContainer();
    CheckKeyLength(expanded, entity.GetPrimaryKeyCount());

    COrmObjectSingleContainer found = GetFromIdentityMap(nullptr, key);
    if (!found.IsEmpty() || bOnlyIdentityMap)
        return found;
    // Asked after the identity map: an object may be filed there while its table has no row yet.
    if (IsKnownEmpty(manager, entity))
        return found;

    CQueryBuilder builder = manager.CreateQueryBuilder();
    BuildKeyQuery(builder, entityType, FieldsOf(entity.GetPrimaryKeyList()), expanded);
    return builder.CreateQuery().GetSingleResult();
}

COrmObjectSingleContainer CRepository::GetByIndex(const char* indexName,
                                                  const CRepositoryParamList& values)
{
    IOrmEntityManager& manager = GetEntityManager();
    const char* entityType = GetObjectType();
    // An unknown name or another kind of element fails before the identity map is asked.
    const auto& index = StaticMapOf(manager).GetModelElementByType<ModelMap::CIndexMap>(indexName);

    // A hit ends the lookup before the values are checked, so a list of the wrong length is
    // refused further down, when the map has nothing under its text.
    COrmObjectSingleContainer found = GetFromIdentityMap(indexName, values);
    if (!found.IsEmpty())
        return found;

    CRepositoryParamList expanded;
    values.ExpandToValues(expanded);
    // For a unique key over a parent and a name, a null parent reference expands to a value
    // holding nothing; if the parent column does not allow NULL, no row can match and the query is
    // saved.
    if (!expanded.IsParamListQueryable(index))
        return COrmObjectSingleContainer();

    const auto& entity =
        StaticMapOf(manager).GetModelElementByType<ModelMap::CEntityMap>(entityType);
    // A fresh import looks up every name it meets in tables that have no rows yet.
    if (IsKnownEmpty(manager, entity))
        return found;

    CQueryBuilder builder = manager.CreateQueryBuilder();
    BuildKeyQuery(builder, entityType, FieldsOf(index.GetFields()), expanded);
    // Should a duplicate ever exist, the first one written is the one found, every time.
    for (const ModelMap::CFieldMap* pKey : entity.GetPrimaryKeyList())
        builder.OrderByField(pKey->GetStaticType(), kAlias, 1, DataTypes::enmDataTypeNone);
    // One object is taken from the result, so the ordering above decides which of several rows it
    // is.
    return builder.CreateQuery().GetSingleResult();
}

COrmObjectCollectionContainer CRepository::GetByParentId(const char* associationAlias,
                                                         const CRepositoryParamList& parentKey) const
{
    IOrmEntityManager& manager = GetEntityManager();
    const auto& alias =
        StaticMapOf(manager).GetModelElementByType<ModelMap::CAssociationAliasMap>(
            associationAlias);
    if (!alias.IsOwnerDirection()) {
        QN_THROW(MakeOrmException(L"Invalid association alias",
                                  L"can't use GetByParentId without correct owner direction "
                                  L"alias"));
    }
    const char* entityType = GetObjectType();
    TFieldList fields;
    // The owner fields are this entity's foreign-key columns. They keep the order of the
    // association's pairs, and the parent's key values have to come in that order, because only
    // their number is checked.
    for (const ModelMap::CAssociationFieldMap* pPair : alias.GetAssociation().GetFields())
        fields.push_back(&pPair->GetOwnerField());

    CRepositoryParamList expanded;
    parentKey.ExpandToValues(expanded);
    if (expanded.empty()) {
        // Without a key no condition would restrict the children: none are found.
        COrmObjectCollectionContainer none;
        // Without a factory, or when it returns no array, the collection goes back with nothing
        // attached.
        IOrmObjectFactory* pFactory = manager.GetObjectFactory();
        IOrmObjectFactory::TObjectArray* pArray =
            pFactory != nullptr ? pFactory->CreateOrmObjectArray(entityType) : nullptr;
        if (pArray != nullptr) {
            none.Attach(pArray);
            pArray->SetOwner(&none);
        }
        return none;
    }
    CheckKeyLength(expanded, fields.size());

    // Runs on each call with a key: nothing here could tell whether the identity map holds all
    // children of the parent.
    CQueryBuilder builder = manager.CreateQueryBuilder();
    BuildKeyQuery(builder, entityType, fields, expanded);
    return builder.CreateQuery().GetResultCollection();
}

} // namespace Orm
} // namespace Quenta
