/*
 * Turns the model's entities into CREATE and DROP statements and runs them on a connection. Passes
 * over the entities go through one visitor that follows the priority level list, so the order has
 * a single source, and dropping reverses it by building its script back to front. The SQL of a
 * table comes from a command made by CQqlDataManipulationCreator and rendered by the generator.
 */
#include <qnOrm/queryCreator/databasecreator.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/qql/createcommand.h>
#include <qnOrm/qql/dropcommand.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>
#include <qnOrm/utility/imodelstaticmap.h>
#include <qnOrm/utility/modelentityprioritylevel.h>

#include <memory>

namespace Quenta
{
namespace Orm
{

typedef String::CSmartString<wchar_t> WString;

template <class Visit> void CDatabaseCreator::ForEachEntityByLevel(Visit&& visit) const
{
    // The entity's tag is the first half of the pair stored in each level entry.
    for (const auto& entry : m_priorityLevels.GetLevelList())
        visit(m_staticMap.GetModelElementByType<ModelMap::CEntityMap>(entry.second.first));
}

WString CDatabaseCreator::GetCreateTableSql(const ModelMap::CEntityMap& entity)
{
    // The creator returns a raw pointer owned by this call; the command is freed even if Generate
    // throws.
    std::unique_ptr<Qql::CreateCommand> command(
        Qql::CQqlDataManipulationCreator::CreateCreateCommand(entity));
    return m_generator.Generate(*command);
}

WString CDatabaseCreator::GetDropTableSql(const ModelMap::CEntityMap& entity)
{
    std::unique_ptr<Qql::DropCommand> command(
        Qql::CQqlDataManipulationCreator::CreateDropCommand(entity));
    return m_generator.Generate(*command);
}

void CDatabaseCreator::CreateTables(Quenta::Database::CConnection& connection, bool bDropFirst)
{
    ForEachEntityByLevel([&](const ModelMap::CEntityMap& entity) {
        if (bDropFirst)
            connection.ExecuteNonQuery(GetDropTableSql(entity).c_str(), nullptr);
        connection.ExecuteNonQuery(GetCreateTableSql(entity).c_str(), nullptr);
    });
}

std::vector<WString> CDatabaseCreator::GetCreateStatements()
{
    std::vector<WString> statements;
    ForEachEntityByLevel([&](const ModelMap::CEntityMap& entity) {
        statements.push_back(GetCreateTableSql(entity));
    });
    return statements;
}

void CDatabaseCreator::DropTables(Quenta::Database::CConnection& connection)
{
    WString script(L"");
    // Each drop goes in front of the text so far: tables visited as A, B, C give the drops of C,
    // B, A.
    ForEachEntityByLevel(
        [&](const ModelMap::CEntityMap& entity) { script = GetDropTableSql(entity) + script; });
    // A model without entities sends nothing.
    if (!script.IsEmpty())
        connection.ExecuteNonQuery(script.c_str(), nullptr);
}

} // namespace Orm
} // namespace Quenta
