#pragma once

#include <qnOrm/queryCreator/stentitytable.h>

#include <vector>

namespace Quenta {
namespace Database {
class CConnection;
} // namespace Database

namespace Orm {
namespace Qql {
class IQqlQueryGenerator;
} // namespace Qql

// Creates and drops the tables of the model's entities, given in ascending priority level so that
// every table comes after the tables its foreign keys refer to. Valid for one call.
class CDatabaseCreator
{
public:
    CDatabaseCreator(Qql::IQqlQueryGenerator& generator,
                     const std::vector<Qql::stEntityTable>& entitiesByLevel)
        : m_generator(generator), m_entities(entitiesByLevel)
    {
    }

    // One statement a call; with dropFirst each table's drop goes just before its creation.
    void CreateTables(Quenta::Database::CConnection& connection, bool bDropFirst);
    // One script, in descending level order.
    void DropTables(Quenta::Database::CConnection& connection);

    String::CSmartString<wchar_t> GetCreateTableSql(const Qql::stEntityTable& entity);
    String::CSmartString<wchar_t> GetDropTableSql(const Qql::stEntityTable& entity);

private:
    Qql::IQqlQueryGenerator& m_generator;
    const std::vector<Qql::stEntityTable>& m_entities;
};

} // namespace Orm
} // namespace Quenta
