#include <qnOrm/queryBuilder/query.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>
#include <qnOrm/qql/resultmodificators.h>
#include <qnOrm/qql/selectcommand.h>
#include <qnOrm/qql/selectoffsetlimit.h>
#include <qnOrm/queryBuilder/querybuilder.h>

namespace Quenta
{
namespace Orm
{

class CQuery::CQueryImpl
{
public:
    explicit CQueryImpl(CQueryBuilder& builder)
        : m_pManager(&builder.GetEntityManager()), m_pBuilder(&builder)
    {
    }

    // The builder's SELECT with its values bound; the result becomes the connection's current one.
    void Execute(Database::CConnection& connection)
    {
        Qql::IQqlQueryGenerator& generator = *m_pManager->GetQueryGenerator();
        const WString sql = generator.Generate(m_pBuilder->GetSelectCommand());
        // Fails on a count mismatch before the connection is asked for anything.
        generator.ReplaceVariableMarksByValues(sql, m_pBuilder->GetVariables(), false, false);
        connection.ExecuteQuery(sql.c_str(), m_pBuilder->GetVariables());
    }

    void ApplyLimit(int limit)
    {
        m_pBuilder->GetSelectCommand().GetResultModificators().GetOffsetLimit().SetLimit(limit);
    }

    Database::CConnection& Connection() { return *m_pManager->GetConnection(); }

private:
    IOrmEntityManager* m_pManager;
    CQueryBuilder* m_pBuilder;
};

CQuery::CQuery(CQueryBuilder& builder) : m_pImpl(new CQueryImpl(builder)) {}

boost::shared_ptr<Database::CDataResult> CQuery::ExecuteQuery(int limit)
{
    if (limit != kNoLimit)
        m_pImpl->ApplyLimit(limit);
    Database::CConnection& connection = m_pImpl->Connection();
    m_pImpl->Execute(connection);
    return boost::shared_ptr<Database::CDataResult>(connection.DetachDataResult());
}

CQuery::WString CQuery::GetScalarValue()
{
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
