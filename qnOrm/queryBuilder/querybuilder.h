#pragma once

#include <qnOrm/queryBuilder/iquerybuildervariable.h>

#include <qnOrm/qql/constants/qqlDataTypes/qqldatatypes.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/smartstring.h>

#include <memory>

namespace Quenta
{
namespace Orm
{

class IOrmEntityManager;
class CQuery;
class CQueryBuilderGroup;

namespace ModelMap
{
class CAssociationAliasMap;
class CEntityMap;
class IModelStaticMap;
} // namespace ModelMap

namespace Qql
{
class Group;
class SelectCommand;
} // namespace Qql

namespace ResultSetMapping
{
class CResultSetMapping;
} // namespace ResultSetMapping

// A SELECT composed from the model map of an entity manager: entities, fields and associations
// by their tags, tables named by aliases the caller picks; it keeps the QQL tree, the result-set
// mapping and the bound values in step. A value over a shared implementation: copies compose
// the same query.
//
// Aliases, result column names and the texts of SelectExpression, OrderByExpression and
// JoinAssociationByExpression reach the SQL verbatim: they are composed by the program from
// model-map names, aliases and integers only. Every value goes through a condition group or
// AddVariable and is bound.
class CQueryBuilder : public IQueryBuilderVariable
{
public:
    typedef String::CSmartString<wchar_t> WString;
    struct CQueryBuilderImpl;

    explicit CQueryBuilder(IOrmEntityManager& manager);
    CQueryBuilder(const CQueryBuilder& other) = default;
    CQueryBuilder& operator=(const CQueryBuilder& other) = default;
    ~CQueryBuilder() override;

    // The entity put into the FROM source under the alias becomes part of the result. Throws
    // "Query builder error" for an alias already inserted.
    void SelectEntity(WString alias);
    void FromEntity(const char* entityTag, WString alias);
    // LEFT JOIN of the entity the association alias leads to, on its foreign key.
    void JoinAssociation(const char* aliasTag, WString newAlias, WString fromAlias);
    // LEFT JOIN of the one entity both association aliases lead to, on both foreign keys.
    void JoinEntity(const char* firstAliasTag, const char* secondAliasTag, WString newAlias,
                    WString firstFromAlias, WString secondFromAlias);
    void JoinAssociationByExpression(const char* aliasTag, WString newAlias, WString fromAlias,
                                     WString condition);
    // The result mapper resolves that association of the alias's objects without a join.
    void FetchAssociation(const char* aliasTag, WString alias);
    // "(NULL)" as the result column name gives alias + "_" + column.
    void SelectField(const char* fieldTag, WString alias, WString resultName);
    void SelectExpression(WString expression, WString resultName);
    // The root AND group of the WHERE clause, made on first use.
    CQueryBuilderGroup& GetWhereGroup();
    // A query over this builder (include query.h to use it); the builder must outlive it.
    CQuery CreateQuery();
    // Ascending non-zero gives ASC; a cast type other than 0 wraps the column in a cast.
    void OrderByField(const char* fieldTag, WString alias, int ascending,
                      DataTypes::TenmColumnDataType castType);
    void OrderByExpression(WString expression, int ascending);
    void GroupByField(const char* fieldTag, WString alias);
    void SetLimit(int limit);
    void SetOffset(int offset);
    void AddVariable(const Quenta::CVariantValue& value, int flags) override;
    // Throws "Result set mapping integrity error" while a reserved column is unnamed.
    ResultSetMapping::CResultSetMapping& GetResultSetMapping() const;
    Qql::SelectCommand& GetSelectCommand();
    const Qql::SelectCommand& GetSelectCommand() const;
    const TVariableList& GetVariables() const;
    const ModelMap::IModelStaticMap& GetModelStaticMap() const;
    IOrmEntityManager& GetEntityManager() const;
    // Copies share one implementation.
    bool SharesImplementationWith(const CQueryBuilder& other) const
    {
        return m_pImpl == other.m_pImpl;
    }

    template <class Tag> void From(WString alias) { FromEntity(StaticTypeOf<Tag>(), alias); }
    template <class Tag> void Join(WString newAlias, WString fromAlias)
    {
        JoinAssociation(StaticTypeOf<Tag>(), newAlias, fromAlias);
    }
    template <class First, class Second>
    void JoinEntity(WString newAlias, WString firstFromAlias, WString secondFromAlias)
    {
        JoinEntity(StaticTypeOf<First>(), StaticTypeOf<Second>(), newAlias, firstFromAlias,
                   secondFromAlias);
    }
    template <class Tag> void Select(WString alias, WString resultName)
    {
        SelectField(StaticTypeOf<Tag>(), alias, resultName);
    }
    template <class Tag>
    void OrderBy(WString alias, int ascending, DataTypes::TenmColumnDataType castType)
    {
        OrderByField(StaticTypeOf<Tag>(), alias, ascending, castType);
    }
    template <class Tag> void GroupBy(WString alias) { GroupByField(StaticTypeOf<Tag>(), alias); }
    template <class Tag> void FetchAssociation(WString alias)
    {
        FetchAssociation(StaticTypeOf<Tag>(), alias);
    }

private:
    friend class CQueryBuilderGroup;
    // Where groups bind their values: the shared state, so that groups outlive any one copy.
    IQueryBuilderVariable& GetVariableSink() const;

    void SelectEntityColumns(const char* entityTag, const WString& alias);
    void BuildAssociationCondition(Qql::Group& group, const ModelMap::CAssociationAliasMap& alias,
                                   const WString& aliasA, const WString& aliasB) const;
    void AppendJoin(const Qql::Group& condition, const ModelMap::CEntityMap& entity,
                    const ModelMap::CAssociationAliasMap& alias, const WString& newAlias,
                    const WString& fromAlias);

    std::shared_ptr<CQueryBuilderImpl> m_pImpl;
};

} // namespace Orm
} // namespace Quenta
