// The project model on in-memory SQLite with the model's own repositories, a connection that
// logs what it sends and a small project: the tests of the hand-written repositories put rows
// in by SQL, call the repositories and count the queries each call runs.
#pragma once

#include <tests/qnOrm/ormtestcommit.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/baseObjects/repositorymapinstance.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>

#include <qnOrm/entityManager/entitymanager.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>

#include <qnCore/qnString/stringconversions.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ProjectModelTest
{

typedef String::CSmartString<wchar_t> WString;

const int kNoId = 2147483646;

inline WString NullText()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}

inline std::string Text(const WString& text)
{
    return text.IsNull() ? std::string("(null)") : String::ConvertToStdString(text);
}

struct stProjectFixture {
    // Project 1 "Shop" (configuration 1, ORM framework "doctrine") with module 1 "Module" and
    // module 2 "Module2"; region 1 in module 1 holding region 2; entities 1 "Customer" and 2
    // "Order9" in module 1 (load orders 2 and 1) and 3 "Product" in module 2, with fields
    // Customer.id (key), Customer.name, Order9.id (key), Order9.customer_id, Product.id (key),
    // Product.title; association 1 from Order9 to Customer. Project 2 "Other" holds module 3
    // "Archive" with entity 4 "Invoice".
    void SeedProject()
    {
        Run("INSERT INTO [MvcFramework](id, name) VALUES (1, 'symfony')");
        Run("INSERT INTO [OrmFramework](id, name) VALUES (1, 'doctrine')");
        Run("INSERT INTO [ProjectCfg](id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
        Run("INSERT INTO [Project](id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
            "projectCfg_id) VALUES (1, 'Shop', 1001, 'p-1', 0, 0, 1), "
            "(2, 'Other', 1002, 'p-2', 0, 0, 1)");
        Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id) "
            "VALUES (1, 'Module', 1011, 'm-1', 0, 1, 1), (2, 'Module2', 1012, 'm-2', 0, 1, 1), "
            "(3, 'Archive', 1013, 'm-3', 0, 2, 2)");
        Run("INSERT INTO [Region](id, caption, uid, uuid, tmpDirtyFlag, ownerProject_id, "
            "module_id, region_id) VALUES (1, 'Sales', 1021, 'r-1', 0, 1, 1, NULL), "
            "(2, 'Orders', 1022, 'r-2', 0, 1, 1, 1)");
        Run("INSERT INTO [Entity](id, name, innerLoadOrder, uid, uuid, tmpDirtyFlag, module_id, "
            "ownerProject_id) VALUES (1, 'Customer', 2, 1031, 'e-1', 0, 1, 1), "
            "(2, 'Order9', 1, 1032, 'e-2', 0, 1, 1), (3, 'Product', NULL, 1033, 'e-3', 0, 2, 1), "
            "(4, 'Invoice', NULL, 1034, 'e-4', 0, 3, 2)");
        Run("INSERT INTO [Field](id, name, primaryKey, sortOrder, uid, uuid, tmpDirtyFlag, "
            "entity_id, ownerProject_id) VALUES "
            "(1, 'id', 1, 1, 1041, 'f-1', 0, 1, 1), (2, 'name', 0, 0, 1042, 'f-2', 0, 1, 1), "
            "(3, 'id', 1, 0, 1043, 'f-3', 0, 2, 1), (4, 'customer_id', 0, 1, 1044, 'f-4', 0, 2, "
            "1), "
            "(5, 'id', 1, 0, 1045, 'f-5', 0, 3, 1), (6, 'title', NULL, 1, 1046, 'f-6', 0, 3, 1)");
        Run("INSERT INTO [Association](id, uid, uuid, tmpDirtyFlag, fromEntity_id, toEntity_id, "
            "ownerProject_id, ownerAlias, inverseAlias) VALUES "
            "(1, 1051, 'a-1', 0, 2, 1, 1, 'customer', 'orders')");
        Run("INSERT INTO [AssociationField](id, uid, tmpDirtyFlag, association_id, fromField_id, "
            "toField_id, ownerProject_id) VALUES (1, 1052, 0, 1, 4, 1, 1)");
    }

    // Runs statements on the manager's database; what they send is not counted.
    void Run(const std::string& sql)
    {
        manager.GetConnection()->ExecuteQuery(
            String::ConvertToWide(sql.c_str(), -1, "UTF-8").c_str());
        configuration.log.clear();
    }
    // The first cell of a query's first row.
    std::string Value(const std::string& sql)
    {
        Quenta::Database::CConnection& connection = *manager.GetConnection();
        connection.ExecuteQuery(String::ConvertToWide(sql.c_str(), -1, "UTF-8").c_str());
        std::string value = String::ConvertToStdString(connection.GetValue(0u, 0u));
        configuration.log.clear();
        return value;
    }
    // The SELECTs sent since the last call.
    std::vector<std::string> TakeSelects()
    {
        std::vector<std::string> selects;
        for (const std::string& line : configuration.log) {
            if (line.rfind("send SELECT", 0) == 0 || line.find("SELECT") != std::string::npos)
                selects.push_back(line);
        }
        configuration.log.clear();
        return selects;
    }
    int TakeQueries() { return static_cast<int>(TakeSelects().size()); }

    template <class R> R& Repository() { return OrmModel::FetchRepository<R>(manager); }

    Quenta::Orm::stOrmModelBundle bundle{
        const_cast<Quenta::Orm::ModelMap::CModelMap*>(&OrmModel::BuildProjectModelMap()),
        OrmModel::RegisterProjectObjectFactory(), OrmModel::GetRepositoryMapInstance()};
    QnOrmTest::CSqliteGenerator sqlite;
    OrmTestCommit::CLoggingConfiguration configuration{sqlite, bundle};
    Quenta::Orm::CEntityManager manager{&configuration, &bundle};
};

} // namespace ProjectModelTest
