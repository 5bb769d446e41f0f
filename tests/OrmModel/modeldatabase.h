// The project model on in-memory SQLite: the real map, object factory, repositories and entity
// manager, and connections that log what they send, so that a test counts the queries its model
// objects cause.
#pragma once

#include <tests/OrmModel/modelclassrows.h>
#include <tests/qnOrm/ormtestcommit.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/baseObjects/repositorymapinstance.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>

#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/repository/repositorymap.h>
#include <qnOrm/repository/repositoryparamlist.h>

#include <qnCore/qnString/stringconversions.h>

#include <string>
#include <vector>

namespace OrmModelTest
{

struct stModelDatabase {
    // The statements sent since the last call that read or write rows.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> sent;
        for (const std::string& entry : configuration.log) {
            for (const char* verb : {"SELECT", "INSERT", "UPDATE", "DELETE"}) {
                if (entry.find(verb) != std::string::npos) {
                    sent.push_back(entry);
                    break;
                }
            }
        }
        configuration.log.clear();
        return sent;
    }
    // How many SELECTs were sent since the last call (or the last Sent).
    int Queries()
    {
        int count = 0;
        for (const std::string& entry : Sent())
            count += entry.find("SELECT") != std::string::npos ? 1 : 0;
        return count;
    }
    // Runs a statement of the test's own; what it sends is not counted.
    void Exec(const std::string& sql)
    {
        Quenta::Database::CConnection& connection = *manager.GetConnection();
        connection.ExecuteNonQuery(String::ConvertToWide(sql.c_str(), -1, "UTF-8").c_str(),
                                   nullptr);
        configuration.log.clear();
    }
    // The rows of a query, one line a row, cells joined by "|"; not counted either.
    std::string Rows(const std::string& sql)
    {
        Quenta::Database::CConnection& connection = *manager.GetConnection();
        connection.ExecuteQuery(String::ConvertToWide(sql.c_str(), -1, "UTF-8").c_str());
        std::string text;
        for (unsigned int row = 0; row < connection.GetRowCount(); ++row) {
            for (unsigned int column = 0; column < connection.GetColumnCount(); ++column)
                text += (column ? "|" : "") +
                        String::ConvertToStdString(connection.GetValue(row, column));
            text += "\n";
        }
        configuration.log.clear();
        return text;
    }
    // A model repository bound to this entity manager.
    template <class T> T& Repository() { return OrmModel::FetchRepository<T>(manager); }
    // The repository of an entity, given this entity manager.
    Quenta::Orm::IOrmObjectRepository& RepositoryOf(const char* tag)
    {
        Quenta::Orm::IOrmObjectRepository& repository =
            OrmModel::GetRepositoryMapInstance()->GetRepositoryInterface(tag);
        repository.SetEntityManager(&manager);
        return repository;
    }
    // The object of an entity with the given id, loaded through its repository.
    template <class T, class Tag> OrmModel::TSingle<T> Load(int id)
    {
        Quenta::Orm::COrmObjectSingleContainer found =
            RepositoryOf(Quenta::Orm::StaticTypeOf<Tag>())
                .GetByPrimaryKey(Quenta::Orm::CRepositoryParamList(Quenta::CVariantValue(id)),
                                 false);
        OrmModel::TSingle<T> typed;
        if (found.Get() != nullptr)
            typed.Attach(dynamic_cast<T*>(found.Get()));
        return typed;
    }

    Quenta::Orm::stOrmModelBundle bundle{
        const_cast<Quenta::Orm::ModelMap::CModelMap*>(&OrmModel::BuildProjectModelMap()),
        OrmModel::RegisterProjectObjectFactory(), OrmModel::GetRepositoryMapInstance()};
    QnOrmTest::CSqliteGenerator sqlite;
    OrmTestCommit::CLoggingConfiguration configuration{sqlite, bundle};
    Quenta::Orm::CEntityManager manager{&configuration, &bundle};
};

} // namespace OrmModelTest
