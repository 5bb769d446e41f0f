// The module and region repositories on SQLite: unique names, get-or-create, the scratch module
// and the module queries.
#include <OrmModel/projectModel/repositorymodule.h>

#include <tests/OrmModel/projectModel/projectfixture.h>

#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/projectModel/repositoryregion.h>

#include <qnOrm/interfaces/iunitofwork.h>

#include <gtest/gtest.h>

namespace
{

using namespace ProjectModelTest;
using OrmModel::TSingle;

// A name that is free in the project is used as it is. A taken one gets a number, starting at 2
// and rising until the project holds no module of that name.
TEST(CModuleRepository, CreatesUnderTheFirstNameTheProjectDoesNotHold)
{
    struct stCase {
        const wchar_t* name;
        std::string created;
    };
    // Module and Module2 are taken in the project; Archive only in the other project.
    const stCase cases[] = {
        {L"Module", "Module3"}, {L"Archive", "Archive"}, {L"Catalog", "Catalog"}};
    // Each case has its own fixture, so a module created for one case cannot take a name from the
    // next.
    for (const stCase& c : cases) {
        stProjectFixture f;
        f.SeedProject();
        TSingle<OrmModel::CProject> project =
            f.Repository<OrmModel::CProjectRepository>().GetById(1);
        TSingle<OrmModel::CModule> module =
            f.Repository<OrmModel::CModuleRepository>().CreateWithUniqueName(project, c.name);
        // For Module, both the plain name and Module2 are taken, so Module3 is the first free one.
        // Archive stays unchanged because names in another project do not count.
        EXPECT_EQ(c.created, Text(module->GetName()));
        EXPECT_EQ(project.Get(), module->GetProject(false).Get());
        // The module is registered as new but not yet written. The caller still has to flush it.
        EXPECT_EQ(Quenta::Orm::ObjectStateNew, f.manager.GetObjectState(module.Get()));
    }
}

// The search by name must also cover modules that are queued but not stored. Otherwise two calls
// before a flush would produce two modules with the same name.
TEST(CModuleRepository, GetOrCreateFindsTheModuleItMadeAndQueuesItOnce)
{
    stProjectFixture f;
    f.SeedProject();
    TSingle<OrmModel::CProject> project = f.Repository<OrmModel::CProjectRepository>().GetById(1);
    auto& modules = f.Repository<OrmModel::CModuleRepository>();
    TSingle<OrmModel::CModule> first = modules.GetOrCreate(project, L"Catalog");
    // The first call may have queried the database for the name. Those queries are dropped so that
    // the check below sees the second call alone.
    f.TakeQueries();
    TSingle<OrmModel::CModule> second = modules.GetOrCreate(project, L"Catalog");
    EXPECT_EQ(first.Get(), second.Get());
    // The module has no row yet, so it is found among the objects in memory, without a query.
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_EQ(1u, f.manager.GetUnitOfWork()->GetCount());

    // A stored module comes back as it is, not queued.
    TSingle<OrmModel::CModule> stored = modules.GetOrCreate(project, L"Module2");
    EXPECT_EQ(2, stored->GetId());
    EXPECT_EQ(Quenta::Orm::ObjectStateManaged, f.manager.GetObjectState(stored.Get()));
}

// A module counts only if it has both a format and a path. Each half is taken away or added in
// turn, to show that neither is enough alone.
TEST(CModuleRepository, CountsTheProjectsModulesWithBothFormatAndPath)
{
    stProjectFixture f;
    f.SeedProject();
    // The modules below refer to this row through importExportFormat_id, so it has to be there
    // first.
    f.Run("INSERT INTO [ImportExportFormat](id, name, caption, projectCfg_id) "
          "VALUES (1, 'xml', 'XML', 1)");
    f.Run("UPDATE [Module] SET importExportFormat_id = 1, importExportPath = '/out' WHERE id = 1");
    f.Run("UPDATE [Module] SET importExportFormat_id = 1 WHERE id = 2");
    // Module 3 has both values but lies in project 2, so it must not raise the count for project
    // 1.
    f.Run("UPDATE [Module] SET importExportFormat_id = 1, importExportPath = '/a' WHERE id = 3");
    auto& modules = f.Repository<OrmModel::CModuleRepository>();
    EXPECT_EQ(1, modules.GetCountOfImportExportModules(1));
    f.Run("UPDATE [Module] SET importExportFormat_id = NULL WHERE id = 1");
    f.Run("UPDATE [Module] SET importExportPath = '/b' WHERE id = 2");
    // The count is 1 as before, but for another module: module 1 has lost its format and keeps
    // only the path, while module 2 now has both.
    EXPECT_EQ(1, modules.GetCountOfImportExportModules(1));
    EXPECT_EQ(1, modules.GetCountOfImportExportModules(2));
    EXPECT_EQ(0, modules.GetCountOfImportExportModules(77));
}

TEST(CModuleRepository, GetProjectIdReadsTheModulesProject)
{
    stProjectFixture f;
    f.SeedProject();
    auto& modules = f.Repository<OrmModel::CModuleRepository>();
    EXPECT_EQ(1, modules.GetProjectId(2));
    EXPECT_EQ(2, modules.GetProjectId(3));
    EXPECT_EQ(kNoId, modules.GetProjectId(77));
}

// Create makes no search for an existing region. Captions need not be unique, so two calls with
// the same arguments give two regions.
TEST(CRegionRepository, CreateMakesANewRegionInTheModuleAndOwnerRegionEveryTime)
{
    stProjectFixture f;
    f.SeedProject();
    auto& regions = f.Repository<OrmModel::CRegionRepository>();
    TSingle<OrmModel::CModule> module = f.Repository<OrmModel::CModuleRepository>().GetById(1);
    TSingle<OrmModel::CRegion> inner = regions.GetById(2);
    TSingle<OrmModel::CRegion> first = regions.Create(module, inner, L"Payments");
    TSingle<OrmModel::CRegion> second = regions.Create(module, inner, L"Payments");
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ("Payments", Text(first->GetCaption()));
    EXPECT_EQ(inner.Get(), first->GetOwnerRegion(false).Get());
    EXPECT_EQ(module.Get(), first->GetModule(false).Get());
    // The project is not an argument of Create, yet it is set on the new region. Here it is 1, the
    // project of module 1.
    EXPECT_EQ(1, first->GetOwnerProject(false)->GetId());
    EXPECT_EQ(Quenta::Orm::ObjectStateNew, f.manager.GetObjectState(second.Get()));

    // Without an owner region the region lies in the module itself.
    TSingle<OrmModel::CRegion> top = regions.Create(module, TSingle<OrmModel::CRegion>(), L"Top");
    // An empty owner region is a valid argument and leaves the association empty. It is not
    // refused in the way an empty entity is refused by the inheritance repositories.
    EXPECT_FALSE(top->GetOwnerRegion(false));
}

} // namespace

namespace
{

// The arguments are the project, a module to leave out of the test, and the name. Leaving out a
// module lets it keep its own name when it is edited.
TEST(CModuleRepository, NameTestWithinTheProject)
{
    ProjectModelTest::stProjectFixture f;
    f.SeedProject();
    auto& modules = f.Repository<OrmModel::CModuleRepository>();
    ProjectModelTest::WString name(L"Module2");
    EXPECT_TRUE(
        modules.IsNameUniqueInProject(ProjectModelTest::kNoId, ProjectModelTest::kNoId, name));
    // Without a project there is nothing to compare with, so any name passes and no query is sent.
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_FALSE(modules.IsNameUniqueInProject(1, ProjectModelTest::kNoId, name));
    EXPECT_TRUE(modules.IsNameUniqueInProject(2, ProjectModelTest::kNoId, name));
    // Module 2 is the one that holds the name, so with it left out the name is free. Leaving out
    // module 1 in the next line changes nothing, as module 2 still holds it.
    EXPECT_TRUE(modules.IsNameUniqueInProject(1, 2, name));
    EXPECT_FALSE(modules.IsNameUniqueInProject(1, 1, name));
    ProjectModelTest::WString archive(L"Archive");
    // The static form takes the object manager as its first argument, so a caller needs no
    // repository instance. It applies the same rule: project 2 already holds Archive.
    EXPECT_FALSE(OrmModel::CModuleRepository::IsNameUniqueInProject(
        &f.manager, 2, ProjectModelTest::kNoId, archive));
}

} // namespace
