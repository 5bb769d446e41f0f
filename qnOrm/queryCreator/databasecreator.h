#pragma once

#include <qnCore/qnString/smartstring.h>

#include <vector>

namespace Quenta
{
namespace Database
{
class CConnection;
} // namespace Database

namespace Orm
{
namespace Qql
{
class IQqlQueryGenerator;
} // namespace Qql

namespace ModelMap
{
class CEntityMap;
class CModelEntityPriorityLevel;
class CModelMap;
class IModelStaticMap;
} // namespace ModelMap

// Creates and drops the tables of the model's entities in ascending priority level, so that
// every table comes after the tables its foreign keys refer to. Holds references only and is
// valid for one call.
class CDatabaseCreator
{
public:
    CDatabaseCreator(Qql::IQqlQueryGenerator& generator, const ModelMap::CModelMap& modelMap,
                     const ModelMap::IModelStaticMap& staticMap,
                     const ModelMap::CModelEntityPriorityLevel& priorityLevels)
        : m_generator(generator), m_modelMap(modelMap), m_staticMap(staticMap),
          m_priorityLevels(priorityLevels)
    {
    }

    // One statement a call; with dropFirst each table's drop goes just before its creation. A
    // failing statement ends the call and leaves the tables created so far.
    void CreateTables(Quenta::Database::CConnection& connection, bool bDropFirst);
    // One script, in descending level order: referring tables go first.
    void DropTables(Quenta::Database::CConnection& connection);

    // The statements CreateTables sends without dropFirst, in its order: one a table.
    std::vector<String::CSmartString<wchar_t>> GetCreateStatements();
    String::CSmartString<wchar_t> GetCreateTableSql(const ModelMap::CEntityMap& entity);
    String::CSmartString<wchar_t> GetDropTableSql(const ModelMap::CEntityMap& entity);

    const ModelMap::CModelMap& GetModelMap() const { return m_modelMap; }

private:
    template <class Visit> void ForEachEntityByLevel(Visit&& visit) const;

    Qql::IQqlQueryGenerator& m_generator;
    const ModelMap::CModelMap& m_modelMap;
    const ModelMap::IModelStaticMap& m_staticMap;
    const ModelMap::CModelEntityPriorityLevel& m_priorityLevels;
};

} // namespace Orm
} // namespace Quenta
