/*
 * Checks the project's end of its links: the single configuration and attribute, and the lists of
 * modules, entities and deleted objects. All of it runs in memory, with a fake entity manager
 * whose repositories show whether a call tried to look something up. SetStoredKey puts a link into
 * the state of a loaded row whose target is absent, and KeyText reads such a key back as text.
 * Tests that set the manager on a project also clear it before they end.
 */
#include <OrmModel/projectModel/project.h>

#include <tests/OrmModel/modelrepositories.h>
#include <tests/qnOrm/ormtestgraph.h>
#include <tests/qnOrm/ormtestrepositories.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/deletedobject.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/schema/projectcfgtags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
using Orm::StaticTypeOf;
using OrmModel::TSingle;
using OrmTestGraph::Held;
typedef OrmModel::ProjectModel::Project::Associations ProjectEnds;

template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// Returns the elements in list order as raw pointers, so expectations compare object identity and
// not property values.
template <class T> std::vector<Orm::IOrmObject*> Members(T collection)
{
    std::vector<Orm::IOrmObject*> members;
    for (const auto* pElement : collection)
        members.push_back(pElement->m_pElement);
    return members;
}

// Reads only the first key property, which suits a key of one column: a configuration with id 7
// gives "7". The cast lifts const to reach GetKeyProperties, and nothing is written through it.
std::string KeyText(const Orm::IOrmObjectPrimaryKey& key)
{
    return String::ConvertToStdString(const_cast<Orm::IOrmObjectPrimaryKey&>(key)
                                          .GetKeyProperties()[0]
                                          ->GetValueAsString(Orm::enmSerializationModeCurrent));
}

// A stored foreign key with the target not in memory, as a loaded row leaves it.
void SetStoredKey(Orm::IOrmObject& object, const char* tag, const wchar_t* key)
{
    Orm::IOrmObjectAssociation& end = object.GetAssociationList().GetAssociationHolder(tag);
    end.GetKeyForUpdate().GetKeyProperties()[0]->SetValueFromString(key);
    // Takes the key just set as the link's current state, so it stands for a value read from a row
    // and not for an edit.
    end.AcceptChanges();
}

// Fixes the starting state that the other code relies on: which values a project has before it is
// saved, which read as null, and that reading them costs no lookup.
TEST(Project, NewProjectReadsNullAndAsksNoRepository)
{
    OrmTestGraph::CFakeEntityManager manager;
    int lookups = 0;
    OrmModelTest::AddEmptyRepositories(manager.repositories, lookups);
    OrmModel::BaseObjects::CBaseProject project;
    project.SetOwnerEntityManager(&manager);

    EXPECT_TRUE(project.GetName().IsNull());
    EXPECT_TRUE(project.GetDescription().IsNull());
    EXPECT_TRUE(project.GetFullFileName().IsNull());
    for (int value : {project.GetId(), project.GetInnerEntityCounter(), project.GetVisSizeX(),
                      project.GetVisSizeY(), project.GetVisSizeX2(), project.GetVisSizeY2()})
        EXPECT_EQ(2147483646, value);
    // A new project is given its identity and clean flags, nothing else.
    EXPECT_NE(2147483646, project.GetUid());
    EXPECT_FALSE(project.GetUuid().IsNullOrEmpty());
    // Unlike a module or a region, whose TmpDirtyFlag reads as the unset value 2147483646, a new
    // project starts with real zeros in both flags.
    EXPECT_EQ(0, project.GetTmpDirtyFlag());
    EXPECT_EQ(0, project.GetTmpModifiedFlag());
    EXPECT_FALSE(project.HasProjectCfg());
    EXPECT_FALSE(project.HasOrmAttribute());
    EXPECT_TRUE(project.GetProjectCfg(false).IsEmpty());
    EXPECT_TRUE(project.GetOrmAttribute(false).IsEmpty());
    // The key can be asked for without a configuration being present; it then reads as null.
    EXPECT_TRUE(project.GetProjectCfgKey().IsNull());
    EXPECT_FALSE(project.HasAnyModules());
    EXPECT_FALSE(project.HasAnyEntities());
    EXPECT_FALSE(project.HasAnyDeletedObjects());
    EXPECT_EQ(0u, project.GetModules(false).GetCount());
    EXPECT_EQ(0u, project.GetEntities(false).GetCount());
    EXPECT_EQ(0u, project.GetDeletedObjects(false).GetCount());
    // Unsaved: even a reload has no key to ask for.
    EXPECT_EQ(0u, project.GetModules(true).GetCount());
    EXPECT_EQ(0, lookups);

    // The two temporary flags count as loaded from the start, and only they.
    std::vector<std::string> loaded;
    // Having a value and being loaded are different things: Uid and Uuid are filled in by now, yet
    // they must not appear in this list.
    for (const Orm::IOrmObjectProperty* pProperty : project.GetPropertyList()) {
        if (pProperty->GetLoadedFlag())
            loaded.push_back(pProperty->GetPropertyTag());
    }
    EXPECT_EQ((std::vector<std::string>{
                  StaticTypeOf<OrmModel::ProjectModel::Project::TmpDirtyFlag>(),
                  StaticTypeOf<OrmModel::ProjectModel::Project::TmpModifiedFlag>()}),
              loaded);
    project.SetOwnerEntityManager(nullptr);
}

TEST(Project, ConfigurationLinksBothSidesAndASecondOneTakesThePlaceOfTheFirst)
{
    OrmTestGraph::CFakeEntityManager manager;
    int lookups = 0;
    OrmModelTest::AddEmptyRepositories(manager.repositories, lookups);
    Held<OrmModel::CProject> project;
    Held<OrmModel::CProjectCfg> first, second;
    project->SetOwnerEntityManager(&manager);
    // Distinct ids set by hand, so that the key checks below can tell which configuration the
    // project points to.
    first->SetId(7);
    second->SetId(8);

    project->SetProjectCfg(S(first));
    EXPECT_TRUE(project->HasProjectCfg());
    EXPECT_EQ(first.pObject, project->GetProjectCfg(false).Get());
    EXPECT_EQ(project.pObject, first->GetOwnerProject(false).Get());
    // The project's foreign key follows the linked object at once, without a save: 7 for the first
    // configuration, 8 after the second has taken its place.
    EXPECT_EQ("7", KeyText(project->GetProjectCfgKey()));
    EXPECT_EQ(0, lookups);

    // Only one configuration claims the project: the first loses its side.
    project->SetProjectCfg(S(second));
    EXPECT_EQ(second.pObject, project->GetProjectCfg(false).Get());
    EXPECT_EQ(project.pObject, second->GetOwnerProject(false).Get());
    EXPECT_FALSE(first->HasOwnerProject());
    EXPECT_EQ("8", KeyText(project->GetProjectCfgKey()));
    // Both ends were in memory, so replacing the configuration needs no lookup, even for unlinking
    // the first one.
    EXPECT_EQ(0, lookups);
    project->SetOwnerEntityManager(nullptr);
}

// With only a key on the project's side, clearing the link cannot reach a configuration that is
// not found in memory. The project forgets its key, and the configuration goes on naming the
// project.
TEST(Project, EmptyConfigurationOnAKeyOnlyLinkClearsTheProjectsSideOnly)
{
    OrmTestGraph::CFakeEntityManager manager;
    // The pointer is kept to read afterwards how often the repository was asked, and in which way.
    auto* pConfigurations =
        new OrmTestRepositories::CTestRepository<OrmModel::ProjectConfiguration::ProjectCfg>();
    manager.repositories.AddRepository(StaticTypeOf<OrmModel::ProjectConfiguration::ProjectCfg>(),
                                       pConfigurations);
    Held<OrmModel::CProject> project;
    Held<OrmModel::CProjectCfg> configuration;
    project->SetOwnerEntityManager(&manager);
    SetStoredKey(*project.pObject, StaticTypeOf<ProjectEnds::ProjectCfg>(), L"5");
    // A configuration that names the project, as a loaded one whose side was read.
    configuration->GetAssociationList()
        .GetAssociationHolder(
            StaticTypeOf<OrmModel::ProjectConfiguration::ProjectCfg::Associations::OwnerProject>())
        .AttachAssociatedObject(project.pObject);
    // A key alone counts as having a configuration. Without this precondition the checks after the
    // clearing would also pass on a link that had never been set.
    ASSERT_TRUE(project->HasProjectCfg());

    project->SetProjectCfg(TSingle<OrmModel::CProjectCfg>());
    EXPECT_FALSE(project->HasProjectCfg());
    EXPECT_TRUE(project->GetProjectCfgKey().IsNull());
    // The old configuration is looked for once, among objects already in memory only, so clearing
    // a link does not load what it is about to drop.
    EXPECT_EQ(1, pConfigurations->primaryKeyCalls);
    EXPECT_TRUE(pConfigurations->lastOnlyIdentityMap);
    EXPECT_EQ(project.pObject, configuration->GetOwnerProject(false).Get());
    project->SetOwnerEntityManager(nullptr);
}

// The single links are dropped, the configuration's on both sides. The three lists and the links
// pointing back from their members stay, so a deleted project is still reachable from its modules,
// entities and deleted-object records.
TEST(Project, OnDeletedUnlinksTheConfigurationAndKeepsTheCollections)
{
    Held<OrmModel::CProject> project;
    Held<OrmModel::CProjectCfg> configuration;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CDeletedObject> record;
    project->SetProjectCfg(S(configuration));
    project->SetOrmAttribute(S(attribute));
    project->AddModules(S(module));
    project->AddEntities(S(entity));
    project->AddDeletedObjects(S(record));

    project->OnDeleted();
    EXPECT_FALSE(project->HasProjectCfg());
    EXPECT_FALSE(configuration->HasOwnerProject());
    EXPECT_FALSE(project->HasOrmAttribute());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{module.pObject}, Members(project->GetModules(false)));
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{entity.pObject},
              Members(project->GetEntities(false)));
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{record.pObject},
              Members(project->GetDeletedObjects(false)));
    EXPECT_EQ(project.pObject, module->GetProject(false).Get());
    EXPECT_EQ(project.pObject, entity->GetOwnerProject(false).Get());
    EXPECT_EQ(project.pObject, record->GetOwnerProject(false).Get());
}

// A module has two links to a project, and only Project feeds the list behind GetModules. A module
// that merely has this project as its owner is missing from that list, so the list cannot serve to
// find everything the project owns.
TEST(Project, ModulesListsTheModulesOfTheProjectLinkOnly)
{
    OrmTestGraph::CFakeEntityManager manager;
    int lookups = 0;
    OrmModelTest::AddEmptyRepositories(manager.repositories, lookups);
    Held<OrmModel::CProject> project;
    Held<OrmModel::CModule> owned, listed;
    project->SetOwnerEntityManager(&manager);

    owned->SetOwnerProject(S(project));
    EXPECT_TRUE(owned->HasOwnerProject());
    EXPECT_FALSE(project->HasModules(S(owned)));
    EXPECT_EQ(0u, project->GetModules(false).GetCount());

    listed->SetProject(S(project));
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{listed.pObject},
              Members(project->GetModules(false)));
    // Adding from the project's side sets the module's Project, not its OwnerProject.
    project->AddModules(S(owned));
    EXPECT_EQ(project.pObject, owned->GetProject(false).Get());
    // Undoes just what AddModules did: Project is cleared, while OwnerProject, set at the start of
    // the test, is untouched.
    project->RemoveModules(S(owned));
    EXPECT_FALSE(owned->HasProject());
    EXPECT_TRUE(owned->HasOwnerProject());
    // Linking and unlinking between objects in memory stays free of lookups from either side.
    EXPECT_EQ(0, lookups);
    project->SetOwnerEntityManager(nullptr);
}

} // namespace
