/*
 * Builds a SELECT step by step from model-map tags and caller-chosen aliases. Each call looks up
 * its model element, then extends the QQL tree and, for selected entities, the result-set mapping,
 * so that the column names in both agree. SelectEntity only announces an alias; its columns are
 * added when FromEntity or a join brings that alias in, so it has to be called first. All state
 * sits in one shared implementation, which CQuery later reads through the getters.
 */
#include <qnOrm/queryBuilder/querybuilder.h>

#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/queryBuilder/query.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/qql/cast.h>
#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/fromsource.h>
#include <qnOrm/qql/group.h>
#include <qnOrm/qql/groupbylist.h>
#include <qnOrm/qql/jointablebyexpr.h>
#include <qnOrm/qql/jointables.h>
#include <qnOrm/qql/objectname.h>
#include <qnOrm/qql/orderbylist.h>
#include <qnOrm/qql/resultmodificators.h>
#include <qnOrm/qql/selectcolumn.h>
#include <qnOrm/qql/selectcolumnlist.h>
#include <qnOrm/qql/selectcommand.h>
#include <qnOrm/qql/selectoffsetlimit.h>
#include <qnOrm/qql/tabledefbyname.h>
#include <qnOrm/qql/whereconditions.h>
#include <qnOrm/resultSetMapping/mappingObjects/resultsetmapping.h>
#include <qnOrm/utility/imodelstaticmap.h>
#include <qnOrm/utility/ormexception.h>

#include <map>
#include <set>

namespace Quenta
{
namespace Orm
{

typedef String::CSmartString<wchar_t> WString;

// Held by shared pointer, so a change made through one builder copy shows in all of them. It is
// itself a variable sink, which lets condition groups bind values without going through a
// particular builder copy.
struct CQueryBuilder::CQueryBuilderImpl : public IQueryBuilderVariable {
    explicit CQueryBuilderImpl(IOrmEntityManager& manager)
        : pManager(&manager), pStaticMap(manager.GetModelStaticMap())
    {
        // Rejected at construction because the other methods dereference pStaticMap without a
        // check.
        if (pStaticMap == nullptr) {
            QN_THROW(MakeOrmException(L"Query builder error",
                                      L"The entity manager has no model static map"));
        }
    }

    void AddVariable(const Quenta::CVariantValue& value, int flags) override
    {
        variables.Insert(stVariable(value, flags));
    }

    // Not owned; the manager must outlive every copy of the builder.
    IOrmEntityManager* pManager;
    const ModelMap::IModelStaticMap* pStaticMap;
    // Alias to entity tag, filled by FromEntity and AppendJoin. The tag is kept as a bare pointer,
    // so its text must live as long as this state. SelectEntity consults the map to detect a call
    // that comes too late.
    std::map<WString, const char*> aliases;
    // Aliases announced by SelectEntity and not yet brought in. Erasing one both tests for it and
    // uses it up, so its columns are added once.
    std::set<WString> pendingSelections;
    // Values are matched to the marks by position, so they must be added in the order in which
    // their marks appear in the SQL.
    TVariableList variables;
    std::unique_ptr<CQueryBuilderGroup> pRootGroup;
    Qql::SelectCommand select;
    ResultSetMapping::CResultSetMapping mapping;
};

namespace
{

// Alias "c" and column "Id" give "c.Id", the form used in join conditions.
WString Qualified(const WString& alias, const WString& column)
{
    WString text;
    text.Format(L"%ts.%ts", alias.c_str(), column.c_str());
    return text;
}

// Alias "c" and column "Id" give "c_Id". The alias prefix keeps equal column names of two joined
// tables apart in the result.
WString ResultName(const WString& alias, const WString& column)
{
    WString text;
    text.Format(L"%ts_%ts", alias.c_str(), column.c_str());
    return text;
}

} // namespace

CQueryBuilder::CQueryBuilder(IOrmEntityManager& manager)
    : m_pImpl(std::make_shared<CQueryBuilderImpl>(manager))
{
}

CQueryBuilder::~CQueryBuilder() = default;

void CQueryBuilder::SelectEntity(WString alias)
{
    // Once the alias is in the tree, the moment at which its columns would have been added has
    // passed, so a late call throws instead of being silently ignored.
    if (m_pImpl->aliases.count(alias) != 0) {
        QN_THROW(MakeOrmException(L"Query builder error",
                                  L"Can't set select entity after entity is already inserterd to "
                                  L"builder!"));
    }
    m_pImpl->pendingSelections.insert(alias);
}

void CQueryBuilder::FromEntity(const char* entityTag, WString alias)
{
    const auto& entity =
        m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CEntityMap>(entityTag);
    m_pImpl->select.GetFromSource().SetTable(Qql::TableDefByName(entity.GetName(), alias.c_str()));
    m_pImpl->aliases[alias] = entityTag;
    // Without a prior SelectEntity the table is still in the FROM source and can be joined or
    // filtered on, but it adds no columns and no mapping.
    if (m_pImpl->pendingSelections.erase(alias) != 0) {
        // The alias is entered in the mapping before its fields are added; AppendJoin keeps the
        // same order.
        m_pImpl->mapping.SetRootEntity(entity, alias);
        SelectEntityColumns(entityTag, alias);
    }
}

void CQueryBuilder::SelectEntityColumns(const char* entityTag, const WString& alias)
{
    const auto& entity =
        m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CEntityMap>(entityTag);
    Qql::SelectColumnList& columns = m_pImpl->select.GetColumnList();
    // One result name goes to both the SELECT list and the mapping, which is how a result column
    // finds its field. For alias "c" and field "Name" both receive "c_Name"; changing only one
    // side would break that link.
    for (const ModelMap::CFieldMap* pField : entity.GetFieldList()) {
        const WString name = ResultName(alias, pField->GetName());
        columns.Insert(Qql::SelectColumn(Qql::ObjectName(alias, pField->GetName()), name));
        m_pImpl->mapping.AddField(alias, name, *pField);
    }
}

void CQueryBuilder::BuildAssociationCondition(Qql::Group& group,
                                              const ModelMap::CAssociationAliasMap& alias,
                                              const WString& aliasA, const WString& aliasB) const
{
    // The foreign key is always qualified by the alias of the table that holds it.
    const bool bInverse = alias.IsOwnerDirection();
    // With the new alias "o" as aliasA and "c" as aliasB, the owner direction gives o.CustomerId =
    // c.Id; in the other direction the key is read from c and the referenced column from o.
    const WString& ownerAlias = bInverse ? aliasA : aliasB;
    const WString& referencedAlias = bInverse ? aliasB : aliasA;
    // A key of several columns adds one comparison per pair. The callers pass an AND group, so all
    // pairs must match.
    for (const ModelMap::CAssociationFieldMap* pPair : alias.GetAssociation().GetFields()) {
        // The qualified names are put in as ready text, so they take no mark and add nothing to
        // the bound values.
        group.Insert(Qql::Equal(
            Qql::Constant(Qualified(ownerAlias, pPair->GetOwnerField().GetName())),
            Qql::Constant(Qualified(referencedAlias, pPair->GetInverseField().GetName()))));
    }
}

void CQueryBuilder::AppendJoin(const Qql::Group& condition, const ModelMap::CEntityMap& entity,
                               const ModelMap::CAssociationAliasMap& alias, const WString& newAlias,
                               const WString& fromAlias)
{
    // Every join is a LEFT JOIN, so rows of the from table without a match stay in the result,
    // with NULL in the joined columns.
    m_pImpl->select.GetFromSource().GetJoinTables().Insert(Qql::JoinTableByExpr(
        Qql::TableDefByName(entity.GetName(), newAlias.c_str()), condition, WString(L"LEFT JOIN")));
    m_pImpl->aliases[newAlias] = entity.GetStaticType();
    // An alias that was not announced is joined for conditions and ordering only and stays out of
    // the mapping.
    if (m_pImpl->pendingSelections.erase(newAlias) == 0)
        return;
    // The first selected entity becomes the root and later ones are attached to it by association
    // and from alias. If the FROM entity was not selected, the first selected join therefore
    // becomes the root.
    if (m_pImpl->mapping.HasRootEntity())
        m_pImpl->mapping.AddJoinedEntity(alias, newAlias, fromAlias);
    else
        m_pImpl->mapping.SetRootEntity(entity, newAlias);
    SelectEntityColumns(entity.GetStaticType(), newAlias);
}

void CQueryBuilder::JoinAssociation(const char* aliasTag, WString newAlias, WString fromAlias)
{
    const auto& alias =
        m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CAssociationAliasMap>(aliasTag);
    Qql::Group condition(enmGroupOperatorAnd);
    BuildAssociationCondition(condition, alias, newAlias, fromAlias);
    AppendJoin(condition, alias.GetEntity(), alias, newAlias, fromAlias);
}

void CQueryBuilder::JoinEntity(const char* firstAliasTag, const char* secondAliasTag,
                               WString newAlias, WString firstFromAlias, WString secondFromAlias)
{
    const auto& first =
        m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CAssociationAliasMap>(firstAliasTag);
    const auto& second =
        m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CAssociationAliasMap>(secondAliasTag);
    // Compared by address, so both association aliases must lead to the same entity object of the
    // model map. The check runs before the tree or the mapping is touched, so a failure leaves the
    // builder unchanged.
    if (&first.GetEntity() != &second.GetEntity()) {
        QN_THROW(MakeOrmException(nullptr,
                                  L"Invalid association MultiJoin. Different direction entity!"));
    }
    Qql::Group condition(enmGroupOperatorAnd);
    // Both calls fill the same AND group, so a joined row has to match the keys of both from
    // aliases.
    BuildAssociationCondition(condition, first, newAlias, firstFromAlias);
    BuildAssociationCondition(condition, second, newAlias, secondFromAlias);
    // Only the first association reaches the mapping: the joined objects are attached under
    // firstFromAlias, while the second association merely narrows the join.
    AppendJoin(condition, first.GetEntity(), first, newAlias, firstFromAlias);
}

void CQueryBuilder::JoinAssociationByExpression(const char* aliasTag, WString newAlias,
                                                WString fromAlias, WString conditionText)
{
    const auto& alias =
        m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CAssociationAliasMap>(aliasTag);
    Qql::Group condition(enmGroupOperatorAnd);
    // The given text is the whole join condition; the association's key columns are not added to
    // it. The association still decides which entity is joined and how its objects are attached.
    condition.Insert(Qql::Constant(conditionText));
    AppendJoin(condition, alias.GetEntity(), alias, newAlias, fromAlias);
}

void CQueryBuilder::FetchAssociation(const char* aliasTag, WString alias)
{
    const auto& aliasMap =
        m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CAssociationAliasMap>(aliasTag);
    // Touches the mapping alone; the SELECT gets no join and no columns from this.
    m_pImpl->mapping.AddDeepEntity(alias, aliasMap.GetAssociation());
}

void CQueryBuilder::SelectField(const char* fieldTag, WString alias, WString resultName)
{
    const auto& field = m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CFieldMap>(fieldTag);
    // Tests for the null text, so a name passed by the caller is kept as it is.
    if (resultName.IsNull())
        resultName = ResultName(alias, field.GetName());
    // Unlike SelectEntityColumns this adds no field to the mapping, so the value is meant to be
    // read from the result table, for example through CQuery::ExecuteQuery.
    m_pImpl->select.GetColumnList().Insert(
        Qql::SelectColumn(Qql::ObjectName(alias, field.GetName()), resultName));
}

void CQueryBuilder::SelectExpression(WString expression, WString resultName)
{
    m_pImpl->select.GetColumnList().Insert(
        Qql::SelectColumn(Qql::Constant(expression), resultName));
}

CQueryBuilderGroup& CQueryBuilder::GetWhereGroup()
{
    // Later calls return the same group, so conditions added in several places end up under one
    // AND.
    if (m_pImpl->pRootGroup)
        return *m_pImpl->pRootGroup;
    Qql::WhereConditions& where = m_pImpl->select.GetWhereConditions();
    where.SetCondition(Qql::Group(enmGroupOperatorAnd));
    // SetCondition stored a copy of the temporary group, so the node is fetched back from the
    // tree. Conditions added to the temporary itself would never reach the SQL.
    auto& node = dynamic_cast<Qql::Group&>(where.GetCondition());
    m_pImpl->pRootGroup.reset(new CQueryBuilderGroup(*this, node));
    return *m_pImpl->pRootGroup;
}

void CQueryBuilder::OrderByField(const char* fieldTag, WString alias, int ascending,
                                 DataTypes::TenmColumnDataType castType)
{
    const auto& field = m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CFieldMap>(fieldTag);
    const Qql::ObjectName column(alias, field.GetName());
    Qql::OrderByList& orders = m_pImpl->select.GetResultModificators().GetOrderByList();
    // A cast changes the sort order: as text "10" comes before "9", as a number after it.
    if (castType != DataTypes::enmDataTypeNone)
        orders.AddOrderBy(Qql::Cast(column, castType), ascending != 0);
    else
        orders.AddOrderBy(column, ascending != 0);
}

void CQueryBuilder::OrderByExpression(WString expression, int ascending)
{
    m_pImpl->select.GetResultModificators().GetOrderByList().AddOrderBy(Qql::Constant(expression),
                                                                        ascending != 0);
}

void CQueryBuilder::GroupByField(const char* fieldTag, WString alias)
{
    const auto& field = m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CFieldMap>(fieldTag);
    m_pImpl->select.GetResultModificators().GetGroupByList().AddGroupBy(
        Qql::ObjectName(alias, field.GetName()));
}

// The query keeps the address of this very object, so this copy must stay alive even when other
// copies share its state.
CQuery CQueryBuilder::CreateQuery() { return CQuery(*this); }

// Writes the same place as the limits applied by CQuery, so whichever is set last counts.
void CQueryBuilder::SetLimit(int limit)
{
    m_pImpl->select.GetResultModificators().GetOffsetLimit().SetLimit(limit);
}

void CQueryBuilder::SetOffset(int offset)
{
    m_pImpl->select.GetResultModificators().GetOffsetLimit().SetOffset(offset);
}

void CQueryBuilder::AddVariable(const Quenta::CVariantValue& value, int flags)
{
    m_pImpl->AddVariable(value, flags);
}

IQueryBuilderVariable& CQueryBuilder::GetVariableSink() const
{
    return *m_pImpl;
}

ResultSetMapping::CResultSetMapping& CQueryBuilder::GetResultSetMapping() const
{
    // Checked on every access, so a query cannot be created while the mapping is incomplete.
    if (!m_pImpl->mapping.CheckReservationIntegrity()) {
        QN_THROW(MakeOrmException(
            L"Result set mapping integrity error",
            L"Can't get result set mapping from QueryBuilder. ReservationVector integrity failed"));
    }
    return m_pImpl->mapping;
}

// Gives the live tree and not a copy; CQuery sets its limits through it.
Qql::SelectCommand& CQueryBuilder::GetSelectCommand()
{
    return m_pImpl->select;
}

const Qql::SelectCommand& CQueryBuilder::GetSelectCommand() const
{
    return m_pImpl->select;
}

// Refers to the live list, so values added after a query was created are bound at its next
// execution.
const TVariableList& CQueryBuilder::GetVariables() const
{
    return m_pImpl->variables;
}

const ModelMap::IModelStaticMap& CQueryBuilder::GetModelStaticMap() const
{
    return *m_pImpl->pStaticMap;
}

IOrmEntityManager& CQueryBuilder::GetEntityManager() const
{
    return *m_pImpl->pManager;
}

} // namespace Orm
} // namespace Quenta
