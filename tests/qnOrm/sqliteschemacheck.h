// Describes a table twice, as an entity map registers it and as SQLite stores it, in one text
// form, so a test compares the two and a failure shows the whole difference.
#pragma once

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>

#include <qnCore/qnString/stringconversions.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace QnOrmTest
{

// One line a column, "name notnull=N pk=N nocase=N", in column order; then one line a foreign
// key, "fk (from,...) -> table(to,...) deferred=N", sorted.
inline std::string DescribeRegisteredTable(const Quenta::Orm::ModelMap::CEntityMap& entity)
{
    namespace MM = Quenta::Orm::ModelMap;
    std::ostringstream text;
    for (const MM::CFieldMap* pField : entity.GetFieldList()) {
        int keyPosition = 0;
        int position = 1;
        for (const MM::CFieldMap* pKey : entity.GetPrimaryKeyList()) {
            if (pKey == pField)
                keyPosition = position;
            ++position;
        }
        text << String::ConvertToStdString(pField->GetName())
             << " notnull=" << !pField->AllowsNull() << " pk=" << keyPosition
             << " nocase=" << !pField->IsCaseSensitive() << "\n";
    }
    std::vector<std::string> keys;
    for (const MM::CAssociationMap* pAssociation : entity.GetOwnerAssociationList()) {
        std::string from;
        std::string to;
        for (const MM::CAssociationFieldMap* pPair : pAssociation->GetFields()) {
            from += (from.empty() ? "" : ",") +
                    String::ConvertToStdString(pPair->GetOwnerField().GetName());
            to += (to.empty() ? "" : ",") +
                  String::ConvertToStdString(pPair->GetInverseField().GetName());
        }
        keys.push_back("fk (" + from + ") -> " +
                       String::ConvertToStdString(pAssociation->GetInverseEntity().GetName()) +
                       "(" + to + ") deferred=" + (pAssociation->bDeferred ? "1" : "0") + "\n");
    }
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys)
        text << key;
    return text.str();
}

// The same description read back from SQLite: table_info and foreign_key_list, and the stored
// CREATE text for what no pragma tells (collation, deferral).
inline std::string DescribeStoredTable(Quenta::Database::CConnection& connection,
                                       const std::string& table)
{
    auto value = [&](unsigned int row, const wchar_t* column) {
        return String::ConvertToStdString(connection.GetValue(row, column));
    };
    const String::CSmartString<wchar_t> name = String::ConvertToWide(table.c_str());
    if (!connection.ExecuteQueryFormat(
            L"SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%ts'", name.c_str()) ||
        connection.GetRowCount() != 1)
        return "no table " + table;
    const std::string sql = value(0, L"sql");
    // The stylesheet writes one column or constraint a line.
    auto lineOf = [&](const std::string& start) {
        const size_t begin = sql.find("\n  " + start);
        if (begin == std::string::npos)
            return std::string();
        return sql.substr(begin + 1, sql.find('\n', begin + 1) - begin - 1);
    };

    std::ostringstream text;
    connection.ExecuteQueryFormat(
        L"SELECT name, [notnull], pk FROM pragma_table_info('%ts') ORDER BY cid", name.c_str());
    for (unsigned int row = 0; row < connection.GetRowCount(); ++row) {
        const std::string column = value(row, L"name");
        const bool bNoCase =
            lineOf("[" + column + "] ").find("COLLATE NOCASE") != std::string::npos;
        text << column << " notnull=" << value(row, L"notnull") << " pk=" << value(row, L"pk")
             << " nocase=" << bNoCase << "\n";
    }

    struct stKey {
        std::string table, from, to;
    };
    std::map<std::string, stKey> byId;
    connection.ExecuteQueryFormat(L"SELECT id, [table], [from], [to] FROM "
                                  L"pragma_foreign_key_list('%ts') ORDER BY id, seq",
                                  name.c_str());
    for (unsigned int row = 0; row < connection.GetRowCount(); ++row) {
        stKey& key = byId[value(row, L"id")];
        key.table = value(row, L"table");
        key.from += (key.from.empty() ? "" : ",") + value(row, L"from");
        key.to += (key.to.empty() ? "" : ",") + value(row, L"to");
    }
    std::vector<std::string> keys;
    for (const auto& entry : byId) {
        const stKey& key = entry.second;
        std::string quoted;
        for (size_t begin = 0; begin <= key.from.size();) {
            size_t end = key.from.find(',', begin);
            if (end == std::string::npos)
                end = key.from.size();
            quoted += (quoted.empty() ? "[" : ",[") + key.from.substr(begin, end - begin) + "]";
            begin = end + 1;
        }
        const size_t constraint = sql.find("FOREIGN KEY (" + quoted + ") REFERENCES [" + key.table);
        const bool bDeferred =
            constraint != std::string::npos &&
            sql.substr(constraint, sql.find('\n', constraint) - constraint).find("DEFERRABLE") !=
                std::string::npos;
        keys.push_back("fk (" + key.from + ") -> " + key.table + "(" + key.to +
                       ") deferred=" + (bDeferred ? "1" : "0") + "\n");
    }
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys)
        text << key;
    return text.str();
}

} // namespace QnOrmTest
