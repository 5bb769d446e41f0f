// The project repository on SQLite: the summary and name list of a project, and the access to
// objects of any model type by their type name.
#include <OrmModel/projectModel/repositoryproject.h>

#include <tests/OrmModel/projectModel/projectfixture.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/queryvaluetext.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositorymodule.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/utility/statictypeof.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using namespace ProjectModelTest;
using OrmModel::TSingle;
// The tags below PM name the model's types. StaticTypeOf turns a tag into the type name by which
// the project repository picks the kind of object to work on.
typedef OrmModel::ProjectModel PM;
using Quenta::Orm::StaticTypeOf;

// The summary is filled through a reference, and the return value tells whether the project
// exists.
TEST(CProjectRepository, SummaryNamesTheProjectItsOrmAndItsCounts)
{
    stProjectFixture f;
    f.SeedProject();
    auto& projects = f.Repository<OrmModel::CProjectRepository>();
    OrmModel::CProjectRepository::stProjectSummary summary;
    ASSERT_TRUE(projects.GetProjectSummary(1, summary));
    EXPECT_EQ("Shop", Text(summary.name));
    EXPECT_EQ("doctrine", Text(summary.orm));
    EXPECT_EQ(2, summary.moduleCount);
    // Only the project's own entities count. The store also holds Invoice, which belongs to
    // project 2.
    EXPECT_EQ(3, summary.entityCount);

    OrmModel::CProjectRepository::stProjectSummary unknown;
    EXPECT_FALSE(projects.GetProjectSummary(77, unknown));
    // After a failed call the counts read kNoId and the name is null. A caller that ignores the
    // return value would take kNoId for a real number of modules.
    EXPECT_EQ(kNoId, unknown.moduleCount);
    EXPECT_TRUE(unknown.name.IsNull());
}

// The separator is put between the names only, not after the last one, and the names are limited
// to the given project.
TEST(CProjectRepository, EntityNamesJoinWithABoundSeparator)
{
    stProjectFixture f;
    f.SeedProject();
    // Adds a project without entities for the last check of this test.
    f.Run("INSERT INTO [Project](id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
          "projectCfg_id) VALUES (3, 'Empty', 1003, 'p-3', 0, 0, 1)");
    auto& projects = f.Repository<OrmModel::CProjectRepository>();
    EXPECT_EQ("Customer, Order9, Product", Text(projects.GetEntityNames(1, L", ")));
    EXPECT_EQ("Invoice", Text(projects.GetEntityNames(2, L", ")));
    // A quote in the separator is data, not SQL.
    EXPECT_EQ("Customer', 'Order9', 'Product", Text(projects.GetEntityNames(1, L"', '")));
    // With no entities the result is a null text and not an empty one, so callers should test it
    // with IsNull.
    EXPECT_TRUE(projects.GetEntityNames(3, L", ").IsNull());
}

// The uids go to the database as one joined list in a single query. An empty set is answered at
// once with an empty collection.
TEST(CProjectRepository, ObjectsByUidsQueryTheSortedSetAndNothingForAnEmptyOne)
{
    stProjectFixture f;
    f.SeedProject();
    auto& projects = f.Repository<OrmModel::CProjectRepository>();
    EXPECT_EQ(0u, projects.GetObjectsByUids(StaticTypeOf<PM::Entity>(), {}).GetCount());
    EXPECT_EQ(0, f.TakeQueries());

    // None of these uids belongs to an entity. The query is sent all the same, and its text is
    // examined below.
    EXPECT_EQ(0u, projects.GetObjectsByUids(StaticTypeOf<PM::Entity>(), {12, 3, 7}).GetCount());
    const std::vector<std::string> sent = f.TakeSelects();
    ASSERT_EQ(1u, sent.size());
    // The set's text is bound raw; the program makes it from integers, in ascending order.
    EXPECT_NE(std::string::npos, sent[0].find("IN")) << sent[0];
    // The ids are given as 12, 3, 7 and come out as 3,7,12. Equal sets therefore always give equal
    // text, whatever order the caller wrote them in.
    EXPECT_EQ("3,7,12", Text(OrmModel::JoinIdSet({12, 3, 7}, L",", L"%d", L"")));

    Quenta::Orm::COrmObjectCollectionContainer found =
        projects.GetObjectsByUids(StaticTypeOf<PM::Entity>(), {1034, 1031, 1099});
    // A set of names makes the comparison independent of the order in which the rows come back.
    std::set<std::string> names;
    for (unsigned int i = 0; i < found.GetCount(); ++i) {
        TSingle<OrmModel::CEntity> entity;
        // The collection holds objects of the general type. Attach puts the object into a typed
        // container, which is right only because the query asked for entities.
        entity.Attach(found.Get(i).Get());
        names.insert(Text(entity->GetName()));
    }
    // Uid 1099 has no entity and is left out without an error. Invoice belongs to project 2, so
    // the search is not limited to one project.
    EXPECT_EQ((std::set<std::string>{"Customer", "Invoice"}), names);
}

// An object that is already loaded comes back as the same instance without a query. Only an
// unknown one costs a lookup.
TEST(CProjectRepository, ObjectByIdAnswersFromTheIdentityMapFirst)
{
    stProjectFixture f;
    f.SeedProject();
    TSingle<OrmModel::CEntity> customer = f.Repository<OrmModel::CEntityRepository>().GetById(1);
    f.TakeQueries();
    auto& projects = f.Repository<OrmModel::CProjectRepository>();
    // The repository returns the general object type, so the typed pointer is cast to that base
    // before the two addresses are compared.
    EXPECT_EQ(static_cast<Quenta::Orm::IOrmObject*>(customer.Get()),
              projects.GetObjectById(StaticTypeOf<PM::Entity>(), 1).Get());
    EXPECT_EQ(0, f.TakeQueries());

    Quenta::Orm::COrmObjectSingleContainer module =
        projects.GetObjectById(StaticTypeOf<PM::Module>(), 2);
    ASSERT_TRUE(module);
    // Module 2 has not been loaded in this test, so it takes exactly one query to fetch it.
    EXPECT_EQ(1, f.TakeQueries());
    EXPECT_FALSE(projects.GetObjectById(StaticTypeOf<PM::Module>(), 77));
}

// The uid is searched within the named type alone, so the type and the uid must belong together.
TEST(CProjectRepository, ObjectByUidUsesTheUidKey)
{
    stProjectFixture f;
    f.SeedProject();
    auto& projects = f.Repository<OrmModel::CProjectRepository>();
    TSingle<OrmModel::CEntity> order;
    order.Attach(projects.GetObjectByUid(StaticTypeOf<PM::Entity>(), 1032).Get());
    ASSERT_TRUE(order);
    EXPECT_EQ(2, order->GetId());
    // Uid 1011 belongs to a module. Asked for as an entity it gives an empty container, and asked
    // for as a module in the next line it is found.
    EXPECT_FALSE(projects.GetObjectByUid(StaticTypeOf<PM::Entity>(), 1011));
    EXPECT_TRUE(projects.GetObjectByUid(StaticTypeOf<PM::Module>(), 1011));
}

// Type names are recognised by their address and not by their characters. Callers must pass the
// pointer from StaticTypeOf and never a name they have built or copied.
TEST(CProjectRepository, TypeNamesAreTheInternedTags)
{
    stProjectFixture f;
    f.SeedProject();
    auto& projects = f.Repository<OrmModel::CProjectRepository>();
    // The string has the same characters as the type name but its own storage. Both calls below
    // therefore throw instead of returning an empty result.
    const std::string copy = StaticTypeOf<PM::Entity>();
    EXPECT_TRUE(
        OrmTestModel::CatchFailure([&] { projects.GetObjectById(copy.c_str(), 1); }).bThrown);
    EXPECT_TRUE(OrmTestModel::CatchFailure([&] {
                    projects.GetObjectsByUids(copy.c_str(), {1031});
                }).bThrown);
}

// Starting from an object, the repository looks for a to-one association that leads to the wanted
// type and returns the object at its end.
TEST(CProjectRepository, AssociatedObjectByTypeFollowsTheFirstToOneLeadingThere)
{
    stProjectFixture f;
    f.SeedProject();
    auto& projects = f.Repository<OrmModel::CProjectRepository>();
    TSingle<OrmModel::CProject> shop = projects.GetById(1);
    TSingle<OrmModel::CModule> module = f.Repository<OrmModel::CModuleRepository>().GetById(2);
    TSingle<OrmModel::CEntity> invoice = f.Repository<OrmModel::CEntityRepository>().GetById(4);
    // The result is the very instance held in shop, so following the association makes no second
    // object for project 1.
    EXPECT_EQ(static_cast<Quenta::Orm::IOrmObject*>(shop.Get()),
              projects.GetAssociatedObjectByType(module, StaticTypeOf<PM::Project>()).Get());
    Quenta::Orm::COrmObjectSingleContainer other =
        projects.GetAssociatedObjectByType(invoice, StaticTypeOf<PM::Project>());
    ASSERT_TRUE(other);
    // Invoice leads to project 2, not to the loaded project 1. The container other keeps that
    // project alive while it is compared.
    EXPECT_EQ(static_cast<Quenta::Orm::IOrmObject*>(projects.GetById(2).Get()), other.Get());
    EXPECT_EQ(static_cast<Quenta::Orm::IOrmObject*>(module.Get()),
              projects
                  .GetAssociatedObjectByType(f.Repository<OrmModel::CEntityRepository>().GetById(3),
                                             StaticTypeOf<PM::Module>())
                  .Get());
    // No to-one association of a module leads to an entity.
    EXPECT_FALSE(projects.GetAssociatedObjectByType(module, StaticTypeOf<PM::Entity>()));
}

// Removal takes a type name and an id, loads the object and queues it. The row itself stays until
// a flush.
TEST(CProjectRepository, RemoveObjectQueuesTheObjectForDeletion)
{
    stProjectFixture f;
    f.SeedProject();
    auto& projects = f.Repository<OrmModel::CProjectRepository>();
    EXPECT_TRUE(projects.RemoveObject(StaticTypeOf<PM::Field>(), 6));
    // The object can still be fetched by its id before the flush, and its state shows that it is
    // queued for deletion.
    TSingle<OrmModel::CField> title = f.Repository<OrmModel::CFieldRepository>().GetById(6);
    EXPECT_EQ(Quenta::Orm::ObjectStateRemoved, f.manager.GetObjectState(title.Get()));
    // An id without an object is not ignored. The empty result of the lookup reaches the unit of
    // work, which refuses it.
    const OrmTestModel::Failure failure =
        OrmTestModel::CatchFailure([&] { projects.RemoveObject(StaticTypeOf<PM::Field>(), 77); });
    // The message may arrive as the title or as the detail of the failure, so whichever is filled
    // is compared.
    EXPECT_EQ("NULL object passed to UOW queue",
              failure.title.empty() ? failure.detail : failure.title);
}

} // namespace
