/*
 * Runs the SELECT held by a query builder and turns the result into mapped objects, a raw result
 * table or a single text. Each request goes through Execute, which generates the SQL from the
 * builder's current tree, checks the bound values against it and leaves the result on the entity
 * manager's connection. The object requests then map that result, while the table and text
 * requests detach it. Limits are written into the builder's own tree, so one request can affect
 * the next.
 */
#include <qnOrm/queryBuilder/query.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>
#include <qnOrm/qql/resultmodificators.h>
#include <qnOrm/qql/selectcommand.h>
#include <qnOrm/qql/selectoffsetlimit.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/resultSetMapper/resultsetmapper.h>

namespace Quenta
{
namespace Orm
{

class CQuery::CQueryImpl
{
public:
    // Can throw: GetResultSetMapping refuses a mapping with an unnamed reserved column. The
    // mapping is kept by address, so columns selected on the builder later are still seen.
    explicit CQueryImpl(CQueryBuilder& builder)
        : m_pManager(&builder.GetEntityManager()), m_pBuilder(&builder),
          m_pIdentityMap(m_pManager->GetIdentityMap()),
          m_mapper(m_pIdentityMap, m_pManager->GetObjectFactory(), m_pManager),
          m_pMapping(&builder.GetResultSetMapping())
    {
    }

    // The builder's SELECT with its values bound; the result becomes the connection's current one.
    void Execute(Database::CConnection& connection)
    {
        Qql::IQqlQueryGenerator& generator = *m_pManager->GetQueryGenerator();
        const WString sql = generator.Generate(m_pBuilder->GetSelectCommand());
        // Fails on a count mismatch before the connection is asked for anything.
        generator.ReplaceVariableMarksByValues(sql, m_pBuilder->GetVariables(), false, false);
        // Sends the SQL with its marks still in place and the values beside it; the text returned
        // by the replacement above is dropped, as that call serves only as a check.
        connection.ExecuteQuery(sql.c_str(), m_pBuilder->GetVariables());
    }

    void ApplyLimit(int limit)
    {
        m_pBuilder->GetSelectCommand().GetResultModificators().GetOffsetLimit().SetLimit(limit);
    }

    bool HasLimit() const
    {
        return m_pBuilder->GetSelectCommand().GetResultModificators().GetOffsetLimit().HasLimit();
    }

    Database::CConnection& Connection() { return *m_pManager->GetConnection(); }
    ResultSetMapper::CResultSetMapper& Mapper() { return m_mapper; }
    const ResultSetMapping::CResultSetMapping& Mapping() const { return *m_pMapping; }

private:
    // Members are initialised in this order, and m_pIdentityMap and m_mapper both read m_pManager,
    // so it must stay ahead of them.
    IOrmEntityManager* m_pManager;
    CQueryBuilder* m_pBuilder;
    IOrmIdentityMap* m_pIdentityMap;
    ResultSetMapper::CResultSetMapper m_mapper;
    const ResultSetMapping::CResultSetMapping* m_pMapping;
};

CQuery::CQuery(CQueryBuilder& builder) : m_pImpl(new CQueryImpl(builder)) {}

COrmObjectCollectionContainer CQuery::GetResultCollection()
{
    Database::CConnection& connection = m_pImpl->Connection();
    m_pImpl->Execute(connection);
    // Borrowed from the connection, so it is mapped here before another query can replace it.
    Database::CDataResult& result = connection.GetDataResult();
    return m_pImpl->Mapper().MapResultCollection(*result.GetDataHeader(),
                                                 result.GetDataRowsIterator(), m_pImpl->Mapping());
}

COrmObjectSingleContainer CQuery::GetSingleResult()
{
    // A limit already set is kept: with SetLimit(10) the statement still asks for up to ten rows.
    if (!m_pImpl->HasLimit())
        m_pImpl->ApplyLimit(1);
    Database::CConnection& connection = m_pImpl->Connection();
    m_pImpl->Execute(connection);
    Database::CDataResult& result = connection.GetDataResult();
    if (result.GetRowCount() == 0)
        return COrmObjectSingleContainer();
    return m_pImpl->Mapper().MapSingleResult(*result.GetDataHeader(), result.GetDataRowsIterator(),
                                             m_pImpl->Mapping());
}

boost::shared_ptr<Database::CDataResult> CQuery::ExecuteQuery(int limit)
{
    if (limit != kNoLimit)
        m_pImpl->ApplyLimit(limit);
    Database::CConnection& connection = m_pImpl->Connection();
    m_pImpl->Execute(connection);
    // Detaching passes ownership to the shared pointer, so the table no longer belongs to the
    // connection.
    return boost::shared_ptr<Database::CDataResult>(connection.DetachDataResult());
}

CQuery::WString CQuery::GetScalarValue()
{
    // Overwrites the builder's limit: after SetLimit(50) this call leaves 1 there, and a later
    // GetResultCollection also asks for one row.
    const boost::shared_ptr<Database::CDataResult> result = ExecuteQuery(1);
    if (!result || result->GetRowCount() == 0)
        return WString(static_cast<const wchar_t*>(nullptr));
    return result->GetValue(0u, 0u);
}

CQuery::WString CQuery::GetFirstRowValue(WString columnName)
{
    const boost::shared_ptr<Database::CDataResult> result = ExecuteQuery(1);
    if (!result || result->GetRowCount() == 0)
        return WString(static_cast<const wchar_t*>(nullptr));
    return result->GetFirstRowValue(columnName.c_str());
}

} // namespace Orm
} // namespace Quenta
