// The rows of an SQL query as text, for tests that check what landed in a database.
#pragma once

#include <qnOrm/dbConnection/connection/connection.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TolviTest {

// Every row of the query, its values joined by "|"; SQL NULL reads "(NULL)". A query that fails
// or throws is a test failure and reads as no rows.
inline std::vector<std::string> QueryRows(Quenta::Database::CConnection& connection,
                                          const std::string& sql)
{
    std::vector<std::string> rows;
    try {
        EXPECT_TRUE(connection.ExecuteQuery(String::ConvertToWide(sql.c_str()).c_str())) << sql;
    } catch (const Quenta::exception& e) {
        ADD_FAILURE() << sql << ": " << String::ConvertToStdString(e.GetErrorMessage());
        return rows;
    }
    for (unsigned int row = 0; row < connection.GetRowCount(); ++row) {
        std::string text;
        for (unsigned int column = 0; column < connection.GetColumnCount(); ++column) {
            if (column > 0)
                text += "|";
            text += String::ConvertToStdString(connection.GetValue(row, column));
        }
        rows.push_back(text);
    }
    return rows;
}

} // namespace TolviTest
