// The project model on in-memory SQLite: its tables, a repository over the repository base for
// every entity, and an entity manager whose connection logs what it sends, so that a test can
// put rows in by SQL, load objects through the repositories and count the queries of each step.
#pragma once

#include <tests/OrmModel/modelclassrows.h>
#include <tests/OrmModel/storedrepository.h>
#include <tests/qnOrm/ormtestcommit.h>

#include <OrmModel/baseObjects/modelcontainers.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>

#include <qnOrm/entityManager/entitymanager.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/repository/repository.h>
#include <qnOrm/repository/repositorymap.h>
#include <qnOrm/repository/repositoryparamlist.h>

#include <qnCore/qnString/stringconversions.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace OrmModelTest
{

struct stStoredModel {
    stStoredModel()
    {
        for (const stModelClassRow& row : ModelClassRows())
            repositories.AddRepository(row.tag(), new CStoredRepository(row.tag()));
    }

    // Project 1 with its configuration, module 1 and region 1 in that module.
    void SeedProject()
    {
        Run("INSERT INTO [MvcFramework](id, name) VALUES (1, 'mvc')");
        Run("INSERT INTO [OrmFramework](id, name) VALUES (1, 'orm')");
        Run("INSERT INTO [ProjectCfg](id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
        Run("INSERT INTO [Project](id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
            "projectCfg_id) VALUES (1, 'P', 1, 'p-1', 0, 0, 1)");
        Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id) "
            "VALUES (1, 'M', 2, 'm-1', 0, 1, 1)");
        Run("INSERT INTO [Region](id, uid, uuid, tmpDirtyFlag, ownerProject_id, module_id) "
            "VALUES (1, 3, 'r-1', 0, 1, 1)");
    }

    // On top of SeedProject: entities 1 and 2; fields 1 and 2 of entity 1 (2 with attribute 1)
    // and field 3 of entity 2; index 1 of entity 1 over fields 1 and 2 (index fields 1 and 2);
    // inheritance parent 1 with base entity 1 and its child 1 for entity 2; association 1 from
    // entity 1 to 2 with association field 1 (field 2 to 3); many-to-many association 1 whose
    // link entity is 1, with side 1 (to entity 2, pair 1: field 2 to 3) and side 2 (to entity 1,
    // pair 2: field 1 to 2).
    void SeedRecords()
    {
        SeedProject();
        Run("INSERT INTO [AttributeType](id, section, class, name, ownerProjectCfg_id) "
            "VALUES (1, 'orm', 'Column', 'column', 1)");
        Run("INSERT INTO [Attribute](id, attributeType_id, ownerProject_id) VALUES (1, 1, 1)");
        Run("INSERT INTO [Entity](id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id) "
            "VALUES (1, 'E1', 10, 'e-1', 0, 1, 1), (2, 'E2', 11, 'e-2', 0, 1, 1)");
        Run("INSERT INTO [Field](id, name, sortOrder, uid, uuid, tmpDirtyFlag, entity_id, "
            "ownerProject_id, attribute_id) VALUES (1, 'id', 0, 20, 'f-1', 0, 1, 1, NULL), "
            "(2, 'name', 1, 21, 'f-2', 0, 1, 1, 1), (3, 'ref', 0, 22, 'f-3', 0, 2, 1, NULL)");
        Run("INSERT INTO [Index](id, name, uid, tmpDirtyFlag, entity_id, ownerProject_id) "
            "VALUES (1, 'ix', 30, 0, 1, 1)");
        Run("INSERT INTO [IndexField](id, uid, tmpDirtyFlag, index_id, field_id, ownerProject_id) "
            "VALUES (1, 31, 0, 1, 1, 1), (2, 32, 0, 1, 2, 1)");
        Run("INSERT INTO [InheritanceParent](id, uid, uuid, tmpDirtyFlag, baseEntity_id, "
            "ownerProject_id) VALUES (1, 40, 'ip-1', 0, 1, 1)");
        Run("INSERT INTO [InheritanceChild](id, uid, uuid, tmpDirtyFlag, inheritanceParent_id, "
            "childEntity_id, ownerProject_id) VALUES (1, 41, 'ic-1', 0, 1, 2, 1)");
        Run("INSERT INTO [Association](id, uid, uuid, tmpDirtyFlag, fromEntity_id, toEntity_id, "
            "ownerProject_id) VALUES (1, 50, 'a-1', 0, 1, 2, 1)");
        Run("INSERT INTO [AssociationField](id, uid, tmpDirtyFlag, association_id, fromField_id, "
            "toField_id, ownerProject_id) VALUES (1, 51, 0, 1, 2, 3, 1)");
        Run("INSERT INTO [ManyToManyAssociation](id, uid, uuid, tmpDirtyFlag, "
            "manyToManyEntity_id, ownerProject_id) VALUES (1, 60, 'mm-1', 0, 1, 1)");
        Run("INSERT INTO [ManyToManyAssociationEntity](id, isOwningSide, uid, uuid, tmpDirtyFlag, "
            "manyToManyAssociation_id, destinationEntity_id, ownerProject_id) "
            "VALUES (1, 1, 61, 'ms-1', 0, 1, 2, 1), (2, 0, 62, 'ms-2', 0, 1, 1, 1)");
        Run("INSERT INTO [ManyToManyAssociationField](id, uid, tmpDirtyFlag, fromField_id, "
            "toField_id, ownerProject_id, manyToManyAssociationEntity_id) "
            "VALUES (1, 63, 0, 2, 3, 1, 1), (2, 64, 0, 1, 2, 1, 2)");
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
    int Count(const std::string& table, const std::string& condition = "1 = 1")
    {
        return std::stoi(Value("SELECT count(*) FROM [" + table + "] WHERE " + condition));
    }
    // The SELECTs sent since the last call.
    int TakeQueries()
    {
        const int queries = static_cast<int>(std::count_if(
            configuration.log.begin(), configuration.log.end(),
            [](const std::string& line) { return line.rfind("send SELECT", 0) == 0; }));
        configuration.log.clear();
        return queries;
    }
    // The stored object of class T with that id, through its repository.
    template <class T> OrmModel::TSingle<T> Load(const char* tag, int id)
    {
        Quenta::Orm::IOrmObjectRepository& repository = repositories.GetRepositoryInterface(tag);
        repository.SetEntityManager(&manager);
        Quenta::Orm::CRepositoryParamList key;
        key.AddValue(Quenta::CVariantValue(id));
        OrmModel::TSingle<T> object;
        object.Attach(repository.GetByPrimaryKey(key, false).Get());
        return object;
    }
    template <class Tag, class T> OrmModel::TSingle<T> Load(int id)
    {
        return Load<T>(Quenta::Orm::StaticTypeOf<Tag>(), id);
    }

    Quenta::Orm::CRepositoryMap repositories;
    Quenta::Orm::stOrmModelBundle bundle{
        const_cast<Quenta::Orm::ModelMap::CModelMap*>(&OrmModel::BuildProjectModelMap()),
        OrmModel::RegisterProjectObjectFactory(), &repositories};
    QnOrmTest::CSqliteGenerator sqlite;
    OrmTestCommit::CLoggingConfiguration configuration{sqlite, bundle};
    Quenta::Orm::CEntityManager manager{&configuration, &bundle};
};

// An object's column holder by its tag.
template <class Tag> Quenta::Orm::IOrmObjectProperty& PropertyOf(Quenta::Orm::IOrmObject& object)
{
    for (Quenta::Orm::IOrmObjectProperty* pProperty : object.GetPropertyList()) {
        if (pProperty->GetPropertyTag() == Quenta::Orm::StaticTypeOf<Tag>())
            return *pProperty;
    }
    throw std::runtime_error(std::string("no property ") + Quenta::Orm::StaticTypeOf<Tag>());
}

// An object's association holder by its tag.
template <class Tag> Quenta::Orm::IOrmObjectAssociation& EndOf(Quenta::Orm::IOrmObject& object)
{
    return object.GetAssociationList().GetAssociationHolder(Quenta::Orm::StaticTypeOf<Tag>());
}

// The objects of a collection, in order.
template <class C> std::vector<Quenta::Orm::IOrmObject*> Members(C collection)
{
    std::vector<Quenta::Orm::IOrmObject*> members;
    for (const auto* pElement : collection)
        members.push_back(pElement->m_pElement);
    return members;
}

// The stored id of an object (2147483646 while it has none).
inline int IdOf(const Quenta::Orm::IOrmObject& object)
{
    return std::stoi(
        String::ConvertToStdString(object.GetPrimaryKey().GetKeyProperties()[0]->GetValueAsString(
            Quenta::Orm::enmSerializationModeCurrent)));
}

// The ids of a collection's objects, in order.
template <class C> std::vector<int> Ids(C collection)
{
    std::vector<int> ids;
    for (Quenta::Orm::IOrmObject* pObject : Members(collection))
        ids.push_back(IdOf(*pObject));
    return ids;
}

} // namespace OrmModelTest
