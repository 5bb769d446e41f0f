// The model database of the configuration loader tests: an application context over the shared
// in-memory database, and its rows as text.
#pragma once

#include "configurationtestsupport.h"

#include <Logic/configurationTolvi/applicationcontext.h>
#include <Logic/xmlSerialization/configurationLocators/configurationdocument.h>
#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <string>
#include <vector>

namespace ConfigurationTest
{

class CModelDatabase
{
public:
    CModelDatabase() : m_context(Logic::ApplicationContextInMemoryModel, nullptr) {}

    Quenta::Orm::IOrmEntityManager& EntityManager() { return m_context.GetEntityManager(); }

    // Every row of the query, its values joined by "|"; SQL NULL reads "(NULL)".
    std::vector<std::string> Rows(const std::string& sql)
    {
        Quenta::Database::CConnection& connection = *EntityManager().GetConnection();
        std::vector<std::string> rows;
        EXPECT_TRUE(connection.ExecuteQuery(Wide(sql).c_str())) << sql;
        for (unsigned int row = 0; row < connection.GetRowCount(); ++row) {
            std::string text;
            for (unsigned int column = 0; column < connection.GetColumnCount(); ++column) {
                if (column > 0)
                    text += "|";
                text += Narrow(connection.GetValue(row, column));
            }
            rows.push_back(text);
        }
        return rows;
    }

private:
    Logic::CApplicationContext m_context;
};

// Loads each file the locator lists and hands the document to the loader, in the locator's
// order, as the configuration service does.
template <class TLoader>
void LoadAll(XmlSerialization::IConfigurationLocator& locator, TLoader& loader)
{
    XmlSerialization::TConfigurationFileList files;
    locator.GetConfigurationFiles(files);
    for (const XmlSerialization::TLocatedFile& file : files) {
        Quenta::CXmlManipulator document;
        XmlSerialization::LoadConfigurationDocument(document, file);
        loader.LoadConfiguration(document);
    }
}

} // namespace ConfigurationTest
