// The project model stored in in-memory SQLite: every entity found through the plain repository
// base, the statements sent logged, and a small project graph to hang objects on.
#pragma once

#include <tests/OrmModel/modelclassrows.h>
#include <tests/OrmModel/storedrepository.h>
#include <tests/qnOrm/ormtestcommit.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/repository/repository.h>
#include <qnOrm/repository/repositorymap.h>
#include <qnOrm/repository/repositoryparamlist.h>

#include <qnCore/qnString/stringconversions.h>

#include <string>
#include <vector>

namespace OrmModelTest
{

struct stModelStore {
    // Plain repositories of the base, or the model's own map when one is given.
    explicit stModelStore(Quenta::Orm::IOrmObjectRepositoryMap* pMap = nullptr)
        : pRepositories(pMap != nullptr ? pMap : &repositories)
    {
        if (pMap == nullptr) {
            for (const stModelClassRow& row : ModelClassRows())
                repositories.AddRepository(row.tag(), new CStoredRepository(row.tag()));
        }
    }

    template <class Tag> Quenta::Orm::IOrmObjectRepository& Repository()
    {
        Quenta::Orm::IOrmObjectRepository& repository =
            pRepositories->GetRepositoryInterface(Quenta::Orm::StaticTypeOf<Tag>());
        repository.SetEntityManager(&manager);
        return repository;
    }

    // The object of the key, through the identity map first and the database second.
    template <class Tag> Quenta::Orm::COrmObjectSingleContainer Load(int id)
    {
        return Repository<Tag>().GetByPrimaryKey(
            Quenta::Orm::CRepositoryParamList(Quenta::CVariantValue(id)), false);
    }

    // The statements sent since the last call, transaction statements left out.
    int TakeQueries()
    {
        int count = 0;
        for (const std::string& line : configuration.log)
            count += line.rfind("send ", 0) == 0 && line.find("SAVEPOINT") == std::string::npos &&
                     line.find("BEGIN") == std::string::npos &&
                     line.find("COMMIT") == std::string::npos &&
                     line.find("RELEASE") == std::string::npos;
        configuration.log.clear();
        return count;
    }

    // Runs a statement of the test's own (no values from outside).
    void Execute(const std::string& sql)
    {
        manager.GetConnection()->ExecuteQuery(
            String::ConvertToWide(sql.c_str(), -1, "UTF-8").c_str());
        configuration.log.clear();
    }

    // The first cell of a query's answer.
    std::string Value(const std::string& sql)
    {
        Quenta::Database::CConnection& connection = *manager.GetConnection();
        connection.ExecuteQuery(String::ConvertToWide(sql.c_str(), -1, "UTF-8").c_str());
        const std::string value = connection.GetRowCount() == 0
                                      ? std::string("<no row>")
                                      : String::ConvertToStdString(connection.GetValue(0u, 0u));
        configuration.log.clear();
        return value;
    }

    Quenta::Orm::CRepositoryMap repositories;
    Quenta::Orm::IOrmObjectRepositoryMap* pRepositories;
    Quenta::Orm::stOrmModelBundle bundle{
        const_cast<Quenta::Orm::ModelMap::CModelMap*>(&OrmModel::BuildProjectModelMap()),
        OrmModel::RegisterProjectObjectFactory(), pRepositories};
    QnOrmTest::CSqliteGenerator sqlite;
    OrmTestCommit::CLoggingConfiguration configuration{sqlite, bundle};
    Quenta::Orm::CEntityManager manager{&configuration, &bundle};
};

// Every column a value of its own, so that NOT NULL and unique columns take the rows.
inline void FillColumns(Quenta::Orm::IOrmObject& object)
{
    static int next = 5000;
    for (Quenta::Orm::IOrmObjectProperty* pProperty : object.GetPropertyList())
        pProperty->SetValueFromString(
            String::CSmartString<wchar_t>(std::to_wstring(++next).c_str()));
}

// The primary key's first column as a number.
inline int KeyOf(const Quenta::Orm::IOrmObject& object)
{
    return std::stoi(String::ConvertToStdString(
        const_cast<Quenta::Orm::IOrmObject&>(object)
            .GetPrimaryKey()
            .GetKeyProperties()[0]
            ->GetValueAsString(Quenta::Orm::enmSerializationModeCurrent)));
}

// A project with its configuration and one module, every column filled, attached to the
// manager (not flushed).
struct stStoredProject {
    explicit stStoredProject(Quenta::Orm::IOrmEntityManager& manager)
    {
        cfg->SetMvc(mvc.holder);
        cfg->SetOrm(orm.holder);
        project->SetProjectCfg(cfg.holder);
        module->SetProject(project.holder);
        module->SetOwnerProject(project.holder);
        const std::vector<Quenta::Orm::IOrmObject*> objects{mvc.pObject, orm.pObject, cfg.pObject,
                                                            project.pObject, module.pObject};
        for (Quenta::Orm::IOrmObject* pObject : objects) {
            FillColumns(*pObject);
            manager.Attach(pObject);
        }
    }

    OrmTestGraph::Held<OrmModel::CMvcFramework> mvc;
    OrmTestGraph::Held<OrmModel::COrmFramework> orm;
    OrmTestGraph::Held<OrmModel::CProjectCfg> cfg;
    OrmTestGraph::Held<OrmModel::CProject> project;
    OrmTestGraph::Held<OrmModel::CModule> module;
};

} // namespace OrmModelTest
