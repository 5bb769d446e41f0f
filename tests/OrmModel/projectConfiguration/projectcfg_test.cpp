/*
 * Checks a project configuration object through its links, partly in memory and partly against
 * rows inserted with plain SQL. The tests set or load links, compare what the Has calls report
 * with what the Get calls return, and look at the other end of the link as well. Where a database
 * is used, Sent() is called before the measured steps and Queries() then tells how many queries
 * they caused, counting from the previous check. The bool passed to the getters asks for a fresh
 * read when true; with false, a collection already read is reused.
 */
#include <OrmModel/projectConfiguration/projectcfg.h>

#include <tests/OrmModel/modeldatabase.h>

#include <OrmModel/projectConfiguration/containertype.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/projectcfgtags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace Orm = Quenta::Orm;
using Orm::StaticTypeOf;
using OrmModel::TSingle;
using OrmTestGraph::Held;
typedef String::CSmartString<wchar_t> WString;
typedef OrmModel::ProjectConfiguration::ProjectCfg CfgTag;

// Setters and Has calls take a TSingle, so tests pass S(x) there and keep x.pObject for identity
// comparisons.
template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// Finds the association end by its tag, so a test can look at IsModified() without calling a
// getter that might load the linked object.
template <class Tag> Orm::IOrmObjectAssociation& EndOf(Orm::IOrmObject& object)
{
    return object.GetAssociationList().GetAssociationHolder(StaticTypeOf<Tag>());
}

// Frameworks 1, a stored configuration 1 of them, and what a test adds to it.
struct stConfigurationDatabase : OrmModelTest::stModelDatabase {
    // The framework rows go in first because configuration 1 refers to both by id.
    stConfigurationDatabase()
    {
        Exec("INSERT INTO OrmFramework (id, name) VALUES (1, 'doctrine')");
        Exec("INSERT INTO MvcFramework (id, name) VALUES (1, 'symfony')");
        Exec("INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
    }
    // The link is stored on the project's side, in projectCfg_id. StoreProject(3, 1) inserts id 3,
    // name 'p3', uid 3 and uuid 'u3', pointing to configuration 1.
    void StoreProject(int id, int cfg)
    {
        Exec("INSERT INTO Project (id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
             "projectCfg_id) VALUES (" +
             std::to_string(id) + ", 'p" + std::to_string(id) + "', " + std::to_string(id) +
             ", 'u" + std::to_string(id) + "', 0, 0, " + std::to_string(cfg) + ")");
    }
    TSingle<OrmModel::CProjectCfg> StoredCfg() { return Load<OrmModel::CProjectCfg, CfgTag>(1); }
};

TEST(ProjectCfg, NewConfigurationIsNullEverywhere)
{
    Held<OrmModel::CProjectCfg> cfg;
    // An unset integer column reads as 2147483646, not 0, so a comparison with zero does not
    // detect a missing value.
    EXPECT_EQ(2147483646, cfg->GetId());
    EXPECT_EQ(2147483646, cfg->GetIsDatatypeContainerSupport());
    for (const WString& text :
         {cfg->GetScriptFunctionImport(), cfg->GetScriptFunctionExport(),
          cfg->GetScriptFunctionFileScanner(), cfg->GetScriptFunctionGetModuleInfo()}) {
        // The text form of a null string is "(NULL)". IsNull() is checked too, since the text
        // alone would not tell a null from a string with those characters.
        EXPECT_EQ("(NULL)", N(text));
        EXPECT_TRUE(text.IsNull());
    }
    EXPECT_FALSE(cfg->HasMvc());
    EXPECT_FALSE(cfg->HasOrm());
    EXPECT_FALSE(cfg->HasOwnerProject());
    EXPECT_FALSE(cfg->HasAnyContainerTypes());
    EXPECT_FALSE(cfg->HasAnyDataTypes());
    EXPECT_FALSE(cfg->HasAnyScriptFiles());
    EXPECT_FALSE(cfg->HasAnyImportExportFormats());
    EXPECT_FALSE(cfg->HasAnyInheritanceTypes());
    EXPECT_FALSE(cfg->HasAnyExternalImporters());
    EXPECT_FALSE(cfg->HasAnyTemplates());
    EXPECT_FALSE(cfg->HasAnyDynamicWords());
    EXPECT_FALSE(cfg->HasAnyCustomSettings());
    Held<OrmModel::CContainerType> type;
    EXPECT_FALSE(cfg->HasContainerTypes(S(type)));
}

TEST(ProjectCfg, CollectionsOfAnUnsavedConfigurationAreReadWithoutAQuery)
{
    OrmModelTest::stModelDatabase db;
    Held<OrmModel::CProjectCfg> cfg;
    // Once attached, the object has a manager to query through, so the zero count at the end says
    // something about the getters and not about a missing connection.
    db.manager.Attach(cfg.pObject);
    db.Sent();
    // Both values of the reload argument are mixed here: without a stored row, even true sends
    // nothing.
    EXPECT_EQ(0u, cfg->GetContainerTypes(false).GetCount());
    EXPECT_EQ(0u, cfg->GetDataTypes(true).GetCount());
    EXPECT_EQ(0u, cfg->GetScriptFiles(false).GetCount());
    EXPECT_EQ(0u, cfg->GetImportExportFormats(false).GetCount());
    EXPECT_EQ(0u, cfg->GetInheritanceTypes(false).GetCount());
    EXPECT_EQ(0u, cfg->GetExternalImporters(false).GetCount());
    EXPECT_EQ(0u, cfg->GetTemplates(false).GetCount());
    EXPECT_EQ(0u, cfg->GetDynamicWords(false).GetCount());
    EXPECT_EQ(0u, cfg->GetCustomSettings(true).GetCount());
    EXPECT_EQ(nullptr, cfg->GetOwnerProject(true).Get());
    EXPECT_EQ(nullptr, cfg->GetMvc(false).Get());

    Held<OrmModel::CContainerType> type;
    cfg->AddContainerType(S(type));
    EXPECT_TRUE(cfg->HasContainerTypes(S(type)));
    // A forced reload keeps the entry that was added but not stored. The assertion stops the test
    // before Get(0) could run on an empty collection.
    ASSERT_EQ(1u, cfg->GetContainerTypes(true).GetCount());
    EXPECT_EQ(type.pObject, cfg->GetContainerTypes(false).Get(0).Get());
    EXPECT_EQ(0, db.Queries());
}

TEST(ProjectCfg, AddedContainerTypeIsHeldAndAReloadReadsWhatIsStored)
{
    stConfigurationDatabase db;
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    mvc->SetName(WString(L"laravel"));
    orm->SetName(WString(L"eloquent"));
    Held<OrmModel::CProjectCfg> cfg;
    cfg->SetOrm(S(orm));
    cfg->SetMvc(S(mvc));
    Held<OrmModel::CContainerType> type;
    type->SetName(WString(L"ArrayCollection"));
    cfg->AddContainerType(S(type));
    EXPECT_TRUE(cfg->HasContainerTypes(S(type)));
    // Adding to the collection also sets the link on the container type, so the two sides agree
    // before anything is written.
    EXPECT_EQ(cfg.pObject, type->GetProjectCfg(false).Get());
    // The list type is spelled out because the four pointers have different classes and no common
    // element type could be deduced from the braces.
    for (Orm::IOrmObject* pObject : std::initializer_list<Orm::IOrmObject*>{
             mvc.pObject, orm.pObject, cfg.pObject, type.pObject})
        db.manager.Attach(pObject);
    db.manager.Flush();
    db.Sent();
    // After the flush the collection counts as read: the entry comes from memory, without a query.
    EXPECT_EQ(1u, cfg->GetContainerTypes(false).GetCount());
    EXPECT_EQ(0, db.Queries());

    // A row stored behind the model's back is seen once the collection is read again.
    db.Exec("INSERT INTO ContainerType (name, projectCfg_id) VALUES ('Set', " +
            std::to_string(cfg->GetId()) + ")");
    // The forced read merges instead of replacing: the object already held stays at index 0 as the
    // same instance, and the new row follows as a second object linked back to cfg.
    OrmModel::TCollection<OrmModel::CContainerType> types = cfg->GetContainerTypes(true);
    EXPECT_EQ(1, db.Queries());
    ASSERT_EQ(2u, types.GetCount());
    EXPECT_EQ(type.pObject, types.Get(0).Get());
    EXPECT_EQ("Set", N(types.Get(1)->GetName()));
    EXPECT_EQ(cfg.pObject, types.Get(1)->GetProjectCfg(false).Get());
}

TEST(ProjectCfg, StoredContainerTypeIsUnseenUntilTheCollectionIsRead)
{
    stConfigurationDatabase db;
    db.Exec("INSERT INTO ContainerType (id, name, projectCfg_id) VALUES (7, 'Set', 1)");
    TSingle<OrmModel::CProjectCfg> cfg = db.StoredCfg();
    TSingle<OrmModel::CContainerType> type =
        db.Load<OrmModel::CContainerType, OrmModel::ProjectConfiguration::ContainerType>(7);
    ASSERT_NE(nullptr, type.Get());
    ASSERT_NE(nullptr, cfg.Get());
    db.Sent();
    // The row already points to configuration 1 and both objects are loaded, yet the Has calls
    // look just at the collection in memory and neither query nor match by key.
    EXPECT_FALSE(cfg->HasContainerTypes(type));
    EXPECT_FALSE(cfg->HasAnyContainerTypes());
    EXPECT_EQ(0, db.Queries());

    // With false the first read still costs one query, because the collection was pending. The
    // second read below costs none.
    EXPECT_EQ(1u, cfg->GetContainerTypes(false).GetCount());
    EXPECT_EQ(1, db.Queries());
    EXPECT_TRUE(cfg->HasContainerTypes(type));
    EXPECT_EQ(1u, cfg->GetContainerTypes(false).GetCount());
    EXPECT_EQ(0, db.Queries());
}

TEST(ProjectCfg, OwnerProjectIsPendingUntilReadAndItsKeyIsAlwaysNull)
{
    stConfigurationDatabase db;
    db.StoreProject(3, 1);
    TSingle<OrmModel::CProjectCfg> cfg = db.StoredCfg();
    db.Sent();
    EXPECT_FALSE(cfg->HasOwnerProject());
    // The owner's key stays null even after the project is loaded, so it cannot be used to find
    // out whether there is an owner.
    EXPECT_TRUE(cfg->GetOwnerProjectKey().IsNull());
    EXPECT_EQ(0, db.Queries());

    // The lookup goes by the project's projectCfg_id and finds project 3 with one query.
    TSingle<OrmModel::CProject> project = cfg->GetOwnerProject(false);
    EXPECT_EQ(1, db.Queries());
    ASSERT_NE(nullptr, project.Get());
    EXPECT_EQ(3, project->GetId());
    EXPECT_TRUE(cfg->HasOwnerProject());
    EXPECT_TRUE(cfg->GetOwnerProjectKey().IsNull());
    EXPECT_EQ(cfg.Get(), project->GetProjectCfg(false).Get());
}

TEST(ProjectCfg, SecondOwnerProjectUnlinksTheFirst)
{
    Held<OrmModel::CProjectCfg> cfg;
    Held<OrmModel::CProject> first, second;
    cfg->SetOwnerProject(S(first));
    EXPECT_EQ(first.pObject, cfg->GetOwnerProject(false).Get());
    EXPECT_EQ(cfg.pObject, first->GetProjectCfg(false).Get());

    // Replacing the owner has to clear the first project's link as well; otherwise two projects
    // would claim one configuration.
    cfg->SetOwnerProject(S(second));
    EXPECT_EQ(second.pObject, cfg->GetOwnerProject(false).Get());
    EXPECT_EQ(cfg.pObject, second->GetProjectCfg(false).Get());
    EXPECT_FALSE(first->HasProjectCfg());

    // An empty container removes the owner and clears the link on the second project too.
    cfg->SetOwnerProject(TSingle<OrmModel::CProject>());
    EXPECT_FALSE(cfg->HasOwnerProject());
    EXPECT_FALSE(second->HasProjectCfg());
}

TEST(ProjectCfg, EmptyFrameworkContainerClearsTheLink)
{
    Held<OrmModel::CProjectCfg> cfg;
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    cfg->SetMvc(S(mvc));
    cfg->SetOrm(S(orm));
    EXPECT_TRUE(cfg->HasMvc());
    EXPECT_EQ(orm.pObject, cfg->GetOrm(false).Get());
    // Clearing one framework link must leave the other alone, hence the HasOrm() check at the end.
    cfg->SetMvc(TSingle<OrmModel::CMvcFramework>());
    EXPECT_FALSE(cfg->HasMvc());
    EXPECT_EQ(nullptr, cfg->GetMvc(false).Get());
    EXPECT_TRUE(cfg->HasOrm());
}

TEST(ProjectCfg, OnDeletedClearsFrameworksAndALinkedOwnerProjectButKeepsTheEntries)
{
    Held<OrmModel::CProjectCfg> cfg;
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CContainerType> type;
    cfg->SetMvc(S(mvc));
    cfg->SetOwnerProject(S(project));
    cfg->AddContainerType(S(type));

    cfg->OnDeleted();
    EXPECT_FALSE(cfg->HasMvc());
    EXPECT_FALSE(cfg->HasOrm());
    // No ORM framework was ever set, but the delete pass marks that end as modified all the same:
    // it clears without first checking for a link.
    EXPECT_TRUE(EndOf<CfgTag::Associations::Orm>(*cfg.pObject).IsModified());
    EXPECT_FALSE(cfg->HasOwnerProject());
    EXPECT_FALSE(project->HasProjectCfg());
    // The entry stays linked in both directions, so after OnDeleted() the container type still
    // leads to this configuration.
    EXPECT_TRUE(cfg->HasContainerTypes(S(type)));
    EXPECT_EQ(cfg.pObject, type->GetProjectCfg(false).Get());
}

TEST(ProjectCfg, OnDeletedOfAStoredConfigurationLoadsNothing)
{
    stConfigurationDatabase db;
    db.StoreProject(3, 1);
    TSingle<OrmModel::CProjectCfg> cfg = db.StoredCfg();
    db.Sent();
    // A framework link is known from the configuration's own row, so HasMvc() is true before the
    // framework is loaded, unlike HasOwnerProject(), which is false until the project is read.
    ASSERT_TRUE(cfg->HasMvc());
    cfg->OnDeleted();
    EXPECT_EQ(0, db.Queries());
    // Never loaded, still cleared and written as changed.
    EXPECT_FALSE(cfg->HasMvc());
    EXPECT_FALSE(cfg->HasOrm());
    EXPECT_TRUE(EndOf<CfgTag::Associations::Mvc>(*cfg.Get()).IsModified());
    EXPECT_TRUE(EndOf<CfgTag::Associations::Orm>(*cfg.Get()).IsModified());
    // The getter must not fall back to the stored id 1 and load the framework again after the link
    // was cleared.
    EXPECT_EQ(nullptr, cfg->GetMvc(false).Get());
    EXPECT_EQ(0, db.Queries());
    // The pending owner project was left as it was: it loads as stored.
    EXPECT_FALSE(cfg->HasOwnerProject());
    ASSERT_NE(nullptr, cfg->GetOwnerProject(false).Get());
    EXPECT_EQ(3, cfg->GetOwnerProject(false)->GetId());
}

TEST(ProjectCfg, TopOfTheDiagramChainWithoutUid)
{
    Held<OrmModel::CProjectCfg> cfg;
    // Read through the interface, as code climbing from parent to parent would do; the empty
    // parent ends such a climb.
    const Logic::IModelDiagramObject& diagramObject = *cfg.pObject;
    EXPECT_TRUE(diagramObject.GetDiagramParent().IsEmpty());
    EXPECT_EQ(2147483646, diagramObject.GetUid());
}

} // namespace
