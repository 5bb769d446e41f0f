#include <qnOrm/queryCreator/databasecreator.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/qql/createcommand.h>
#include <qnOrm/qql/dropcommand.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>

#include <memory>

namespace Quenta {
namespace Orm {

String::CSmartString<wchar_t> CDatabaseCreator::GetCreateTableSql(const Qql::stEntityTable& entity)
{
    std::unique_ptr<Qql::CreateCommand> command(
        Qql::CQqlDataManipulationCreator::CreateCreateCommand(entity));
    return m_generator.Generate(*command);
}

String::CSmartString<wchar_t> CDatabaseCreator::GetDropTableSql(const Qql::stEntityTable& entity)
{
    std::unique_ptr<Qql::DropCommand> command(
        Qql::CQqlDataManipulationCreator::CreateDropCommand(entity));
    return m_generator.Generate(*command);
}

void CDatabaseCreator::CreateTables(Quenta::Database::CConnection& connection, bool bDropFirst)
{
    for (const Qql::stEntityTable& entity : m_entities) {
        if (bDropFirst)
            connection.ExecuteNonQuery(GetDropTableSql(entity).c_str(), nullptr);
        connection.ExecuteNonQuery(GetCreateTableSql(entity).c_str(), nullptr);
    }
}

void CDatabaseCreator::DropTables(Quenta::Database::CConnection& connection)
{
    String::CSmartString<wchar_t> script(L"");
    for (const Qql::stEntityTable& entity : m_entities)
        script = GetDropTableSql(entity) + script;
    connection.ExecuteNonQuery(script.c_str(), nullptr);
}

} // namespace Orm
} // namespace Quenta
