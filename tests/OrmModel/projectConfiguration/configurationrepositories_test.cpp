// The configuration repositories on in-memory SQLite: find-or-create by name, templates,
// custom settings, the configuration of a project or entity and the script-file names.
#include <tests/OrmModel/modeldatabase.h>

#include <OrmModel/projectConfiguration/containertype.h>
#include <OrmModel/projectConfiguration/customsetting.h>
#include <OrmModel/projectConfiguration/datatype.h>
#include <OrmModel/projectConfiguration/dynamicword.h>
#include <OrmModel/projectConfiguration/externalimporter.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/repositorycontainertype.h>
#include <OrmModel/projectConfiguration/repositorycustomsetting.h>
#include <OrmModel/projectConfiguration/repositorydatatype.h>
#include <OrmModel/projectConfiguration/repositorydynamicword.h>
#include <OrmModel/projectConfiguration/repositoryexternalimporter.h>
#include <OrmModel/projectConfiguration/repositoryimportexportformat.h>
#include <OrmModel/projectConfiguration/repositoryinheritancetype.h>
#include <OrmModel/projectConfiguration/repositoryprojectcfg.h>
#include <OrmModel/projectConfiguration/repositoryscriptfile.h>
#include <OrmModel/projectConfiguration/repositorytemplate.h>
#include <OrmModel/projectConfiguration/scriptfile.h>
#include <OrmModel/projectConfiguration/template.h>
#include <OrmModel/schema/projectcfgtags.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
typedef OrmModel::ProjectConfiguration PC;
using OrmModel::TSingle;
typedef String::CSmartString<wchar_t> WString;
typedef TSingle<OrmModel::CProjectCfg> Cfg;

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// Configurations 1 and 2 of one framework pair; project 1 of configuration 1 with entity 5.
struct stCfgDatabase : OrmModelTest::stModelDatabase {
    // Two configurations on the same frameworks let a test show that one name may exist once in
    // each. The module is there for the entity that a later test adds.
    stCfgDatabase()
    {
        Exec("INSERT INTO OrmFramework (id, name) VALUES (1, 'doctrine')");
        Exec("INSERT INTO MvcFramework (id, name) VALUES (1, 'symfony')");
        Exec("INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1), "
             "(2, 1, 1)");
        Exec("INSERT INTO Project (id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
             "projectCfg_id) VALUES (1, 'p', 1, 'u', 0, 0, 1)");
        Exec("INSERT INTO Module (id, name, project_id, ownerProject_id, uid, uuid, tmpDirtyFlag) "
             "VALUES (1, 'm', 1, 1, 2, 'um', 0)");
        first = Load<OrmModel::CProjectCfg, PC::ProjectCfg>(1);
        second = Load<OrmModel::CProjectCfg, PC::ProjectCfg>(2);
        // Empties the record, so that the statements of the setup are not counted as those of a
        // test.
        Sent();
    }
    Cfg first;
    Cfg second;
};

// One row per class of the find-or-create by name.
struct stEntryRow {
    const char* table;
    const char* foreignKey;
    // A column the loader sets, with the value a stored row holds, or null.
    const char* otherColumn;
    // Both functions return the untyped container, so one loop can treat all the entry classes
    // alike. They take the database as a parameter because the loop uses two of them per row.
    std::function<Orm::COrmObjectSingleContainer(stCfgDatabase&, Cfg, const wchar_t*)> getOrCreate;
    std::function<Orm::COrmObjectSingleContainer(stCfgDatabase&, Cfg, const wchar_t*)>
        getOrCreateByName;
};

template <class TRepository>
stEntryRow Entry(const char* table, const char* foreignKey, const char* otherColumn)
{
    stEntryRow row;
    row.table = table;
    row.foreignKey = foreignKey;
    row.otherColumn = otherColumn;
    // Captures nothing and asks the given database for the repository at each call, so a row keeps
    // no pointer into a database that has since been destroyed.
    row.getOrCreate = [](stCfgDatabase& db, Cfg cfg,
                         const wchar_t* name) -> Orm::COrmObjectSingleContainer {
        return db.Repository<TRepository>().GetOrCreate(cfg, WString(name));
    };
    // The static variant takes the manager, then the name, then the configuration, the last two in
    // reverse order to GetOrCreate. The lambda hides that difference from the test.
    row.getOrCreateByName = [](stCfgDatabase& db, Cfg cfg,
                               const wchar_t* name) -> Orm::COrmObjectSingleContainer {
        return TRepository::GetOrCreateByName(&db.manager, WString(name), cfg);
    };
    return row;
}

// Templates are left out, because they are found by four parts and not by name and configuration;
// they have a test of their own.
std::vector<stEntryRow> EntryRows()
{
    return {
        Entry<OrmModel::CContainerTypeRepository>("ContainerType", "projectCfg_id", nullptr),
        Entry<OrmModel::CCustomSettingRepository>("CustomSetting", "projectCfg_id", "value"),
        Entry<OrmModel::CDataTypeRepository>("DataType", "projectCfg_id", nullptr),
        Entry<OrmModel::CDynamicWordRepository>("DynamicWord", "project_cfg_id", "value"),
        Entry<OrmModel::CExternalImporterRepository>("ExternalImporter", "projectCfg_id",
                                                     "scriptFunctionImport"),
        Entry<OrmModel::CImportExportFormatRepository>("ImportExportFormat", "projectCfg_id",
                                                       "caption"),
        Entry<OrmModel::CInheritanceTypeRepository>("InheritanceType", "projectCfg_id", "caption"),
        Entry<OrmModel::CScriptFileRepository>("ScriptFile", "projectCfg_id", "storageFile"),
    };
}

// Finds a property by the end of its tag: "caption" becomes "Caption" and is compared with the
// last seven characters. The first match wins, so a column whose name is also the end of another's
// could return the wrong one. The column name must not be empty.
std::string PropertyText(Orm::IOrmObject& object, const char* column)
{
    for (Orm::IOrmObjectProperty* pProperty : object.GetPropertyList()) {
        const std::string tag = pProperty->GetPropertyTag();
        std::string wanted = column;
        wanted[0] = static_cast<char>(std::toupper(wanted[0]));
        // The length is checked first: the sizes are unsigned, and the subtraction would wrap
        // around for a tag shorter than the name.
        if (tag.size() >= wanted.size() &&
            tag.compare(tag.size() - wanted.size(), wanted.size(), wanted) == 0)
            return N(pProperty->GetValueAsString(Orm::enmSerializationModeCurrent));
    }
    return "no column";
}

TEST(ConfigurationRepositories, GetOrCreateFindsOrMakesOneEntryPerNameAndConfiguration)
{
    for (const stEntryRow& row : EntryRows()) {
        SCOPED_TRACE(row.table);
        stCfgDatabase db;
        Orm::COrmObjectSingleContainer first = row.getOrCreate(db, db.first, L"int");
        Orm::IOrmObject* pFirst = first.Get();
        ASSERT_NE(nullptr, pFirst);
        // Nothing has been flushed, so the second call has to find the entry among the pending
        // objects. A search in the database alone would make a duplicate.
        EXPECT_EQ(pFirst, row.getOrCreate(db, db.first, L"int").Get());
        // "Int" finds the entry created as "int": the name is matched without regard to case.
        EXPECT_EQ(pFirst, row.getOrCreateByName(db, db.first, L"Int").Get());
        Orm::COrmObjectSingleContainer other = row.getOrCreate(db, db.second, L"int");
        Orm::IOrmObject* pOther = other.Get();
        EXPECT_NE(pFirst, pOther);
        if (row.otherColumn != nullptr) {
            // The loader sets the other columns; NOT NULL ones must hold a value to be stored.
            for (Orm::IOrmObject* pObject : {pFirst, pOther}) {
                for (Orm::IOrmObjectProperty* pProperty : pObject->GetPropertyList()) {
                    if (pProperty->IsNull())
                        pProperty->SetValueFromString(WString(L"set"));
                }
            }
        }
        // Four requests were made but two objects are written, one per configuration. The name
        // keeps the spelling of the first request, "int".
        db.manager.Flush();
        EXPECT_EQ("int|1\nint|2\n", db.Rows(std::string("SELECT name, ") + row.foreignKey +
                                            " FROM " + row.table + " ORDER BY " + row.foreignKey));

        // A stored row comes back as it is, its other columns untouched.
        stCfgDatabase fresh;
        // For CustomSetting this gives "INSERT INTO CustomSetting (name, projectCfg_id, value)
        // VALUES ('text', 1, 'kept')"; without another column both optional pieces are empty. No
        // id is given, so SQLite assigns 1 to the first row, which the check of the primary key
        // relies on.
        std::string insert = std::string("INSERT INTO ") + row.table + " (name, " + row.foreignKey +
                             (row.otherColumn ? std::string(", ") + row.otherColumn : "") +
                             ") VALUES ('text', 1" + (row.otherColumn ? ", 'kept'" : "") + ")";
        fresh.Exec(insert);
        Orm::COrmObjectSingleContainer stored = row.getOrCreate(fresh, fresh.first, L"text");
        Orm::IOrmObject* pStored = stored.Get();
        ASSERT_NE(nullptr, pStored);
        EXPECT_EQ("1", N(pStored->GetPrimaryKey().GetKeyProperties()[0]->GetValueAsString(
                           Orm::enmSerializationModeCurrent)));
        if (row.otherColumn != nullptr) {
            // "kept" was written by the INSERT, so reading it back shows that GetOrCreate filled
            // the object from its row and did not reset the column.
            EXPECT_EQ("kept", PropertyText(*pStored, row.otherColumn));
        }
        // Not attached again: nothing of it is queued.
        EXPECT_EQ(Orm::ObjectStateManaged, fresh.manager.GetObjectState(pStored));

        // A new row carries only its name and its link.
        Orm::COrmObjectSingleContainer created = row.getOrCreate(fresh, fresh.first, L"other");
        Orm::IOrmObject* pNew = created.Get();
        for (Orm::IOrmObjectProperty* pProperty : pNew->GetPropertyList()) {
            const std::string tag = pProperty->GetPropertyTag();
            // Skips the one property that may hold a value, the one whose tag ends in "Name". The
            // size test comes first because size() - 4 would wrap around for a shorter tag.
            if (tag.size() < 4 || tag.compare(tag.size() - 4, 4, "Name") != 0) {
                EXPECT_TRUE(pProperty->IsNull()) << tag;
            }
        }
        // The created entry is queued but not stored: GetOrCreate leaves the Flush to its caller.
        EXPECT_EQ(Orm::ObjectStateNew, fresh.manager.GetObjectState(pNew));
    }
}

TEST(ConfigurationRepositories, TemplatesAreFoundByTheirFourPartKey)
{
    stCfgDatabase db;
    db.Exec("INSERT INTO Template (id, element, useCase, selector, content, projectCfg_id) "
            "VALUES (4, 'entity', 'new', 'default', '<entity/>', 1)");
    auto& templates = db.Repository<OrmModel::CTemplateRepository>();
    TSingle<OrmModel::CTemplate> stored =
        templates.GetOrCreate(db.first, WString(L"entity"), WString(L"new"), WString(L"default"));
    EXPECT_EQ(4, stored->GetId());
    EXPECT_EQ("<entity/>", N(stored->GetContent()));
    EXPECT_EQ("<entity/>", N(templates.GetContent(db.first, WString(L"entity"), WString(L"new"),
                                                  WString(L"default"))));

    // Created with the selector "Key" and asked for again as "key": the pending template is found
    // without regard to case, as the entries by name are.
    TSingle<OrmModel::CTemplate> created =
        templates.GetOrCreate(db.first, WString(L"field"), WString(L"new"), WString(L"Key"));
    EXPECT_EQ(
        created.Get(),
        templates.GetOrCreate(db.first, WString(L"field"), WString(L"new"), WString(L"key")).Get());
    EXPECT_TRUE(created->GetContent().IsNull());
    EXPECT_EQ(db.first.Get(), created->GetProjectCfg(false).Get());
    // Another configuration is another key.
    EXPECT_NE(created.Get(),
              templates.GetOrCreate(db.second, WString(L"field"), WString(L"new"), WString(L"Key"))
                  .Get());
    // Drops the two templates created above, one per configuration. Otherwise the Flush at the end
    // would store them too and the count would not be 1.
    db.manager.ClearQueue();
    db.Sent();

    // GetContent for an unknown key returns a null text and, unlike GetOrCreate, makes no
    // template.
    const WString missing =
        templates.GetContent(db.first, WString(L"index"), WString(L"new"), WString(L"default"));
    EXPECT_EQ("(NULL)", N(missing));
    EXPECT_TRUE(missing.IsNull());
    // Writes whatever is still queued. The count stays at the one inserted row, so the failed
    // lookup queued nothing.
    db.manager.Flush();
    EXPECT_EQ("1\n", db.Rows("SELECT count(*) FROM Template"));
}

TEST(ConfigurationRepositories, CustomSettingsAreOneRowPerSlashedName)
{
    stCfgDatabase db;
    auto& settings = db.Repository<OrmModel::CCustomSettingRepository>();
    // The last argument asks for a Flush. With false the setting is merely queued, so the table is
    // still empty when it is read.
    settings.SetCustomSetting(db.first, WString(L"/export/path"), WString(L"a"), false);
    EXPECT_EQ("0\n", db.Rows("SELECT count(*) FROM CustomSetting"));
    // The name lacks its leading slash but means the same setting: one row results, stored with
    // the slash and with the later value "b".
    settings.SetCustomSetting(db.first, WString(L"export/path"), WString(L"b"), true);
    EXPECT_EQ("/export/path|b|1\n",
              db.Rows("SELECT name, value, projectCfg_id FROM CustomSetting"));

    // A stored setting is attached again, so that its new value is written.
    stCfgDatabase fresh;
    fresh.Exec("INSERT INTO CustomSetting (id, name, value, projectCfg_id) VALUES "
               "(3, '/ui/colour', 'red', 1), (4, '/ui/font', 'mono', 1)");
    auto& freshSettings = fresh.Repository<OrmModel::CCustomSettingRepository>();
    // The name can be passed in parts, which are joined with slashes: "ui" and "colour" make
    // "/ui/colour". The row exists already, so its value changes and no row is added.
    freshSettings.SetCustomSetting(fresh.first, WString(L"ui"), WString(L"colour"),
                                   WString(L"blue"), true);
    // Three parts make "/ui/grid/size", a new row.
    freshSettings.SetCustomSetting(fresh.first, WString(L"ui"), WString(L"grid"), WString(L"size"),
                                   WString(L"8"), true);
    EXPECT_EQ("/ui/colour|blue\n/ui/font|mono\n/ui/grid/size|8\n",
              fresh.Rows("SELECT name, value FROM CustomSetting ORDER BY name"));

    // Removes by row id, here "/ui/font". The table is read straight afterwards, so the deletion
    // has already been written.
    freshSettings.RemoveCustomSettings(4);
    EXPECT_EQ("/ui/colour\n/ui/grid/size\n",
              fresh.Rows("SELECT name FROM CustomSetting ORDER BY name"));
    // Nothing of that id: still a flush, nothing removed.
    freshSettings.SetCustomSetting(fresh.first, WString(L"/late"), WString(L"x"), false);
    freshSettings.RemoveCustomSettings(99);
    // "/ui/colour", "/ui/grid/size" and the queued "/late" make three.
    EXPECT_EQ("3\n", fresh.Rows("SELECT count(*) FROM CustomSetting"));
}

TEST(ConfigurationRepositories, ConfigurationOfAProjectOrAnEntity)
{
    stCfgDatabase db;
    // Entity 5 is added here and not by the fixture. Its module and its ownerProject_id both lead
    // to project 1, whose configuration is 1.
    db.Exec("INSERT INTO Entity (id, name, module_id, ownerProject_id, uid, uuid, tmpDirtyFlag) "
            "VALUES (5, 'User', 1, 1, 3, 'ue', 0)");
    auto& configurations = db.Repository<OrmModel::CProjectCfgRepository>();
    EXPECT_EQ(1, configurations.GetProjectCfgId(1));
    // An unknown project gives 2147483646, the value an unset id has, and no exception. Callers
    // have to compare with it before they use the result.
    EXPECT_EQ(2147483646, configurations.GetProjectCfgId(77));
    EXPECT_EQ(1, configurations.GetProjectCfgIdByEntityId(5));
    EXPECT_EQ(2147483646, configurations.GetProjectCfgIdByEntityId(6));
    // The same object that the fixture loaded comes back, not a second one for the same row.
    EXPECT_EQ(db.first.Get(), configurations.GetProjectCfgByEntityId(5).Get());
    // The variant that returns an object reports an unknown entity by an empty handle.
    EXPECT_FALSE(configurations.GetProjectCfgByEntityId(6));
}

TEST(ConfigurationRepositories, ScriptFileNamesInTheCollectionsOrder)
{
    stCfgDatabase db;
    // The names are inserted against the alphabet, so the expected list shows that the order
    // follows the ids and is not sorted by name.
    db.Exec("INSERT INTO ScriptFile (id, name, storageFile, projectCfg_id) VALUES "
            "(1, '/cfg/b.js', 'b', 1), (2, '/cfg/a.js', 'a', 1)");
    auto& scripts = db.Repository<OrmModel::CScriptFileRepository>();
    std::vector<std::string> names;
    for (const WString& name : scripts.GetListOfScriptFiles(1))
        names.push_back(N(name));
    EXPECT_EQ((std::vector<std::string>{"/cfg/b.js", "/cfg/a.js"}), names);
    // Configuration 2 exists without scripts, which is a valid case and gives an empty list.
    EXPECT_TRUE(scripts.GetListOfScriptFiles(2).empty());
    // An empty handle also gives an empty list, whereas an id without a configuration raises an
    // exception below.
    EXPECT_TRUE(scripts.GetScriptFileNames(Cfg()).empty());
    try {
        scripts.GetListOfScriptFiles(9);
        // Reached only if the call above did not throw. Without it the test would pass silently
        // when an unknown id is accepted.
        FAIL() << "an unknown configuration has no scripts";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Invalid ProjectCfgId [9]", N(e.GetErrorMessage()));
    }
}

} // namespace
