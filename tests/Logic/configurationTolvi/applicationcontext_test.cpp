/*
 * Builds application contexts over an in-memory SQLite database and checks what a finished context
 * offers: its tables, entity manager, repositories, controllers and element loader factory. The
 * record struct supplies the registration callback and keeps what it was handed, while
 * StoredTables and ModelTables give the two sets that are compared to judge the database. The
 * model map, the repository map and the loader factory outlive a single context, so several tests
 * compare addresses rather than contents. Where a test needs two contexts, the first must be gone
 * before the second is made, or the second would not start from a fresh database.
 */
#include <Logic/configurationTolvi/applicationcontext.h>

#include <Logic/configurationTolvi/sqliteproductiondatabaseconfiguration.h>
#include <Logic/elementTemplates/ielementobjectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectloader.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/baseObjects/repositorymapinstance.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/tblaConfiguration/repositoryormframework.h>
#include <OrmModel/schema/projectobjectfactory.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/repository/repositorymap.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/controller/controllerbase.h>
#include <qnCore/qnServices/controller/controllercollection.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{

using Logic::CApplicationContext;

// Controllers are looked up by type, so an empty class of its own is enough to recognise the one
// registered here.
class CRecordedController : public Quenta::Services::CControllerBase
{
};

// Stands in for the product's registration: records what it was handed and registers one
// controller.
struct stRegistrationRecord {
    int calls = 0;
    Quenta::Orm::IOrmEntityManager* pEntityManager = nullptr;

    CApplicationContext::TControllerRegistration Function()
    {
        // The callback captures this, so the record must stay alive and in place until the context
        // has run it.
        return [this](Quenta::Services::CControllerCollection& collection,
                      Quenta::Orm::IOrmEntityManager& entityManager) {
            ++calls;
            pEntityManager = &entityManager;
            // The collection takes over the new controller when it accepts it, which is why
            // nothing here deletes it.
            collection.RegisterController<CRecordedController>(new CRecordedController, true);
        };
    }
};

std::set<std::string> StoredTables(Quenta::Database::CConnection& connection)
{
    std::set<std::string> tables;
    // The filter leaves out SQLite's own tables, such as sqlite_sequence. The underscore in LIKE
    // matches any single character, so a model table named "sqlite" plus at least one more
    // character would be hidden too.
    connection.ExecuteQuery(
        L"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    for (unsigned int row = 0; row < connection.GetRowCount(); ++row)
        tables.insert(String::ConvertToStdString(connection.GetValue(row, 0u)));
    return tables;
}

std::set<std::string> ModelTables()
{
    std::set<std::string> tables;
    for (const Quenta::Orm::ModelMap::CEntityMap* pEntity :
         OrmModel::BuildProjectModelMap().GetEntities())
        tables.insert(String::ConvertToStdString(pEntity->GetName()));
    return tables;
}

// Takes a plain int so that values outside the enum can be tried. A Quenta exception becomes its
// message and success becomes "created"; an exception of another kind passes through and fails the
// test.
std::string CreationFailure(int type, stRegistrationRecord& record)
{
    try {
        CApplicationContext context(static_cast<Logic::TenmApplicationContextType>(type),
                                    record.Function());
    } catch (const Quenta::exception& e) {
        return String::ConvertToStdString(e.GetErrorMessage());
    }
    return "created";
}

} // namespace

TEST(CApplicationContext, ModelContextHasEveryTableAndRegisteredControllers)
{
    stRegistrationRecord record;
    CApplicationContext context(Logic::ApplicationContextInMemoryModel, record.Function());

    const std::set<std::string> tables = ModelTables();
    // Without a fixed count, two empty sets would compare equal below. A table added to the model
    // or taken from it has to be reflected in this number.
    ASSERT_EQ(34u, tables.size());
    EXPECT_EQ(tables, StoredTables(*context.GetEntityManager().GetConnection()));

    EXPECT_EQ(1, record.calls);
    // The callback must be given the very manager that the context exposes, not a second one over
    // the same database.
    EXPECT_EQ(&context.GetEntityManager(), record.pEntityManager);
    EXPECT_NE(nullptr, &context.GetControllerCollection()->GetController<CRecordedController>());
    // The link has to run both ways: the controller found in the collection points back to that
    // collection.
    EXPECT_EQ(
        context.GetControllerCollection(),
        context.GetControllerCollection()->GetController<CRecordedController>().GetCollection());

    const Quenta::Orm::stOrmModelBundle& bundle = context.GetOrmContext();
    // Addresses are compared, so the context must use the shared model map itself and a copy would
    // fail.
    EXPECT_EQ(&OrmModel::BuildProjectModelMap(), bundle.pModelMap);
    EXPECT_NE(nullptr, bundle.pRepositoryMap);
    EXPECT_EQ(OrmModel::RegisterProjectObjectFactory(), bundle.pObjectFactory);
    EXPECT_EQ(&context.GetDatabaseConfiguration(), context.GetEntityManager().GetConfiguration());
    EXPECT_EQ(bundle.pRepositoryMap, context.GetEntityManager().GetRepositoryMap());
}

TEST(CApplicationContext, OnlyTypeOneIsKnown)
{
    // 0 and 2 are the neighbours of the one accepted value. Each round has a new record, so a
    // count of 0 shows that the type is refused before the registration runs.
    for (int type : {0, 2}) {
        stRegistrationRecord record;
        EXPECT_EQ("Unknown APP context type", CreationFailure(type, record)) << type;
        EXPECT_EQ(0, record.calls) << type;
    }
}

TEST(CApplicationContext, NewContextStartsFromAnEmptyDatabaseOverTheSameModel)
{
    const Quenta::Orm::ModelMap::CModelMap* pMap = nullptr;
    Quenta::Orm::IOrmObjectRepositoryMap* pRepositories = nullptr;
    {
        // A null registration is allowed and leaves the context without controllers from a
        // callback.
        CApplicationContext context(Logic::ApplicationContextInMemoryModel, nullptr);
        pMap = context.GetOrmContext().pModelMap;
        pRepositories = context.GetOrmContext().pRepositoryMap;
        Quenta::Database::CConnection& connection = *context.GetEntityManager().GetConnection();
        // These two calls are asserted because the last comparison proves nothing unless the extra
        // table really existed.
        ASSERT_TRUE(connection.ExecuteNonQuery(L"CREATE TABLE Leftover (x integer)"));
        ASSERT_TRUE(connection.ExecuteNonQuery(L"INSERT INTO Leftover VALUES (1)"));
    }
    CApplicationContext context(Logic::ApplicationContextInMemoryModel, nullptr);
    EXPECT_EQ(pMap, context.GetOrmContext().pModelMap);
    EXPECT_EQ(pRepositories, context.GetOrmContext().pRepositoryMap);
    Quenta::Database::CConnection& connection = *context.GetEntityManager().GetConnection();
    // Comparing whole sets catches a missing model table as well as a surviving Leftover.
    EXPECT_EQ(ModelTables(), StoredTables(connection));
}

TEST(CApplicationContext, FailedRegistrationDestroysTheContext)
{
    auto failing = [](Quenta::Services::CControllerCollection& collection,
                      Quenta::Orm::IOrmEntityManager&) {
        collection.RegisterController<CRecordedController>(new CRecordedController, true);
        // A refused controller stays the caller's.
        std::unique_ptr<CRecordedController> second(new CRecordedController);
        // A second controller of the same type is refused with an exception, so release() is not
        // reached and the unique_ptr deletes the object. Had it been accepted, release() would
        // prevent a double delete.
        collection.RegisterController<CRecordedController>(second.get(), true);
        second.release();
    };
    // The exception leaves the constructor, so the context's own destructor does not run; only
    // members and bases already built are destroyed. The context made next shows that this is
    // enough to clean up.
    EXPECT_THROW(CApplicationContext(Logic::ApplicationContextInMemoryModel, failing),
                 Quenta::exception);
    // The in-memory database went with it.
    CApplicationContext context(Logic::ApplicationContextInMemoryModel, nullptr);
    EXPECT_EQ(ModelTables(), StoredTables(*context.GetEntityManager().GetConnection()));
}

TEST(CApplicationContext, EntityManagerHandsOutTheModelsRepositories)
{
    CApplicationContext context(Logic::ApplicationContextInMemoryModel, nullptr);
    const Quenta::Orm::IOrmObjectRepositoryMap* pModelMap = OrmModel::GetRepositoryMapInstance();
    EXPECT_EQ(pModelMap, context.GetOrmContext().pRepositoryMap);
    // Repositories are fetched by type through the manager, and the one returned must refer to
    // that same manager.
    OrmModel::COrmFrameworkRepository& repository =
        OrmModel::FetchRepository<OrmModel::COrmFrameworkRepository>(context.GetEntityManager());
    EXPECT_EQ(&context.GetEntityManager(), &repository.GetEntityManager());
}

TEST(CApplicationContext, HandsTheElementTemplatesTheProjectLoader)
{
    // The factory is global and earlier tests in the process may have set it. Clearing it first
    // shows that constructing a context is what registers it.
    Logic::IElementObjectLoader::SetFactory(nullptr);
    {
        CApplicationContext context(Logic::ApplicationContextInMemoryModel, nullptr);
        const Logic::IElementObjectLoader::TFactory registered =
            Logic::IElementObjectLoader::GetFactory();
        ASSERT_NE(nullptr, registered);
        // The very factory that the project loader registers.
        Logic::IElementObjectLoader::SetFactory(nullptr);
        XmlSerialization::CProjectLoader::RegisterElementObjectLoader();
        EXPECT_EQ(registered, Logic::IElementObjectLoader::GetFactory());
        EXPECT_NE(nullptr,
                  Logic::IElementObjectLoader::Create(context.GetEntityManager(), false).get());
    }
    // Registered for the whole run: the end of a context leaves it.
    EXPECT_NE(nullptr, Logic::IElementObjectLoader::GetFactory());
}
