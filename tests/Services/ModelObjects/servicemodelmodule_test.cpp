/*
 * Exercises CModuleModelService against the fixture's sample database. A typical test generates a
 * datapack from a stored module, overwrites cells of its row, passes the row to validation or
 * commit, and compares the result as plain text: findings, datapack contents or rows read back by
 * SQL. Bad input in a row comes back as findings, whereas an id that matches no module ends in an
 * exception whose message is caught by MessageOf. Changes made directly on the sample objects stay
 * in memory, so tests that need them stored call Attach and then Flush on the manager.
 */
#include "modelservicefixture.h"

#include <Services/ModelObjects/servicemodelmodule.h>

#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

using namespace ModelServiceTest;
using Services::CModuleModelService;

namespace
{

std::string Id(int id)
{
    return std::to_string(id);
}

// The project file in a temporary folder that holds the folder "out" and the file "out.sql".
struct stExportFolder {
    // Moves the sample project's file into the temporary folder, because relative export paths are
    // resolved against the folder of that file. The new file name is flushed, so it is in place
    // before the service runs.
    explicit stExportFolder(stModelServiceDb& db)
    {
        root = folder.GetDirectoryPath();
        // These two entries must exist on disk, since the path check tells a folder from a file by
        // looking at the file system. The text written to the file does not matter.
        Quenta::CDirectoryHelper::CreateDirectories(Quenta::CombinePaths(root, L"out"));
        Quenta::CFileHelper::WriteTextFile(Quenta::CombinePaths(root, L"out.sql"), WString(L"x"));
        db.shop->SetFullFileName(Quenta::CombinePaths(root, L"shop.tbla").GetPath());
        db.Attach(db.shop);
        db.manager.Flush();
    }
    // Gives the absolute path of an entry as narrow text, the form used in the expected strings
    // and the case table. The entry need not exist.
    std::string Path(const wchar_t* name) const
    {
        return N(Quenta::CombinePaths(root, name).GetPath());
    }
    // The default initializer runs before the constructor body, so the directory path can be asked
    // for there. The member also ties the directory object's lifetime to the struct, which tests
    // hold in a local until they end.
    Quenta::CTemporaryDirectory folder{WString(L"modules")};
    Quenta::CFilePath root;
};

} // namespace

TEST_F(CModelServiceTest, ModuleDatapackOfTenColumns)
{
    CModuleModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(true);
    EXPECT_TRUE(service.InitializeModuleDatapack(*datapack));
    // With the last argument false the row shows the module as it is. Description, format and
    // colour have no value and are absent from the row's text, while the two unset paths appear as
    // empty text.
    service.GenerateModuleDatapack(db.manager, *datapack, db.sales->GetId(), false);
    EXPECT_EQ("columns: id projectId name description exportFormat exportFormatId "
              "importExportPath storagePath color-background projectRootPath\n"
              "id=" + Id(db.sales->GetId()) + " projectId=1 name=Sales importExportPath= "
              "storagePath= projectRootPath=/shop\n",
              DatapackText(*datapack));

    // These setters are not followed by Attach or Flush, yet the next generation shows the new
    // values, so the service works on this same object held by the manager.
    db.sales->SetImportExportPath(WString(L"/abs/out"));
    db.sales->SetImportExportFormat(db.Load<OrmModel::CImportExportFormat, OrmModel::ProjectConfiguration::ImportExportFormat>(2));
    db.sales->SetName(WString(L""));
    // With true, missing values get defaults: the empty name becomes "Unnamed Module" and the
    // colour becomes empty text, while the description stays without a value. The datapack is
    // reused, and the result has one row again because generation replaces the earlier one.
    service.GenerateModuleDatapack(db.manager, *datapack, db.sales->GetId(), true);
    EXPECT_EQ("columns: id projectId name description exportFormat exportFormatId "
              "importExportPath storagePath color-background projectRootPath\n"
              "id=" + Id(db.sales->GetId()) + " projectId=1 name=Unnamed Module "
              "exportFormat=YAML folder exportFormatId=2 importExportPath=/abs/out storagePath= "
              "color-background= projectRootPath=/shop\n",
              DatapackText(*datapack));
    // The default name was written to the module object too, not just to the datapack cell.
    EXPECT_EQ("Unnamed Module", N(db.sales->GetName()));
    EXPECT_EQ("Can't find module with ID = 77",
              MessageOf([&] { service.GenerateModuleDatapack(db.manager, *datapack, 77, false); }));
    // The row of the previous call is gone although the lookup failed, so rows are cleared before
    // the module is searched for. A caller that catches the exception is left with an empty
    // datapack.
    EXPECT_EQ(0u, datapack->GetRowsCount());
}

TEST_F(CModelServiceTest, ModuleNameIsPresentAndUniqueInTheProject)
{
    CModuleModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(false);
    service.GenerateModuleDatapack(db.manager, *datapack, db.stock->GetId(), false);
    Quenta::Services::CDatapackRow& row = *datapack->GetRow(0);
    // Puts a name into the one shared row and validates it. The row's id remains that of Stock, so
    // each call asks whether Stock may take that name.
    auto check = [&](const wchar_t* name) {
        row.SetValue(WString(L"name"), WString(name), false);
        return Findings(service.ValidateModuleDatapackRow(db.manager, row));
    };
    // A module keeping its own name is no duplicate, as the search leaves out the module being
    // edited.
    EXPECT_EQ("valid", check(L"Stock"));
    // Misc is the name of a module in project 2, and Stock belongs to project 1, so the same name
    // in another project does not clash.
    EXPECT_EQ("valid", check(L"Misc"));
    EXPECT_EQ("3 name: Model already contains module with name [Sales].", check(L"Sales"));
    // Storing an empty name for Sales makes the empty name a duplicate as well. Both findings are
    // then expected, which shows that the check for a missing name does not stop the check for a
    // clash.
    db.sales->SetName(WString(L""));
    db.Attach(db.sales);
    db.manager.Flush();
    EXPECT_EQ("3 name: Please enter module name\n"
              "3 name: Model already contains module with name [].",
              check(L""));
    // An unknown id is not reported as a finding: validation throws, and the message quotes the id
    // text from the row.
    row.SetValue(WString(L"id"), WString(L"77"), false);
    EXPECT_EQ("Module is NULL. Invalid module ID = [77]",
              MessageOf([&] { service.ValidateModuleDatapackRow(db.manager, row); }));
}

TEST_F(CModelServiceTest, ModuleExportPathIsCheckedAgainstTheFileSystem)
{
    stExportFolder folder(db);
    CModuleModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(false);
    service.GenerateModuleDatapack(db.manager, *datapack, db.sales->GetId(), false);
    Quenta::Services::CDatapackRow& row = *datapack->GetRow(0);
    // Each case pairs a format id with a path. Without a format, given as null or "0", an empty
    // path is fine. For "1" with "out", the path becomes the existing folder below the project and
    // is refused, while "new.sql" does not exist there and passes, so the target need not be
    // present before an export.
    const struct {
        const char* formatId;
        // Held by value because folder.Path returns a temporary string; a plain pointer to its
        // text would dangle once the table is initialized.
        std::string path;
        const char* finding;
    } cases[] = {
        {"(NULL)", "", "valid"},
        {"0", "", "valid"},
        // A selected format needs a path; an unknown one has no kind to check.
        {"77", "", "3 importExportPath: Export format selected but export path is missing."},
        {"1", "", "3 importExportPath: Export format selected but export path is missing."},
        // The file format: a folder is refused, a file or nothing passes; relative paths
        // count from the project's folder.
        {"1", "out", "3 importExportPath: Export format requires complete file path, not "
                     "directory path."},
        {"1", folder.Path(L"out"), "3 importExportPath: Export format requires complete file "
                                   "path, not directory path."},
        {"1", "out.sql", "valid"},
        {"1", "new.sql", "valid"},
        // The folder format: a file is refused.
        {"2", "out.sql", "3 importExportPath: Export format requires directory path, not path "
                         "to specific file."},
        {"2", folder.Path(L"out.sql"), "3 importExportPath: Export format requires directory "
                                       "path, not path to specific file."},
        {"2", "out", "valid"},
        {"2", "/abs/out", "valid"},
    };
    // Both cells are written for each case, so nothing carries over from the case before, although
    // the row is shared.
    for (const auto& c : cases) {
        // The marker "(NULL)" is turned into a real null cell, which is a different input from the
        // text "0".
        row.SetValue(WString(L"exportFormatId"),
                     std::string(c.formatId) == "(NULL)" ? Null() : W(c.formatId), false);
        row.SetValue(WString(L"importExportPath"), W(c.path), false);
        EXPECT_EQ(c.finding, Findings(service.ValidateModuleDatapackRow(db.manager, row)))
            << c.formatId << " " << c.path;
    }
}

TEST_F(CModelServiceTest, ModuleCommitJoinsRelativePathsUnderTheProjectFolder)
{
    stExportFolder folder(db);
    // The update template is applied during the commit. Its {module} placeholder yields "Selling",
    // the name from the row, so the row's values reach the module before the template is expanded.
    db.SetTemplate(L"module", L"update", WString(L"<module description=\"{module} of {project}\"/>"));
    CModuleModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(false);
    service.GenerateModuleDatapack(db.manager, *datapack, db.sales->GetId(), false);
    Quenta::Services::CDatapackRow& row = *datapack->GetRow(0);
    row.SetValue(WString(L"name"), WString(L"Selling"), false);
    // This folder is not created on disk. The commit joins the path to the project folder without
    // looking for it, while the absolute storage path below is stored unchanged.
    row.SetValue(WString(L"importExportPath"), WString(L"rel/out"), false);
    row.SetValue(WString(L"storagePath"), WString(L"/abs/store"), false);
    row.SetValue(WString(L"exportFormatId"), WString(L"2"), false);
    row.SetValue(WString(L"color-background"), WString(L"#123456"), false);
    EXPECT_EQ(db.sales->GetId(), service.CommitModuleDatapackRow(db.manager, row));
    EXPECT_EQ("Selling|Selling of Shop|" + folder.Path(L"rel/out") + "|/abs/store|#123456|2\n",
              db.Rows("SELECT name, description, importExportPath, externalStoragePath, "
                      "visBkColor, importExportFormat_id FROM Module WHERE id = " +
                      Id(db.sales->GetId())));

    // No format for "0", "(NULL)" or an unknown id; empty paths stay as their text.
    for (const WString& formatId : {WString(L"0"), Null(), WString(L"77")}) {
        // Each round first stores format 1, so that there is a reference to clear. Otherwise the
        // second and third rounds would pass on the null left by the first. From the second round
        // on this commit has a format with an empty path, which validation would report, so the
        // commit does not validate by itself.
        row.SetValue(WString(L"exportFormatId"), WString(L"1"), false);
        service.CommitModuleDatapackRow(db.manager, row);
        row.SetValue(WString(L"exportFormatId"), formatId, false);
        row.SetValue(WString(L"importExportPath"), WString(L""), false);
        service.CommitModuleDatapackRow(db.manager, row);
        // Outer text "(NULL)" stands for the cleared reference and the part after the bar is the
        // path. An empty path is not joined with the project folder, which would have turned it
        // into the folder itself.
        EXPECT_EQ("(NULL)|\n", db.Rows("SELECT ifnull(importExportFormat_id, '(NULL)'), "
                                       "importExportPath FROM Module WHERE id = " +
                                       Id(db.sales->GetId())))
            << N(formatId);
    }
    // Clearing the reference leaves the two format records in place, and the unknown id did not
    // add a third.
    EXPECT_EQ(2, db.Count("ImportExportFormat"));
    row.SetValue(WString(L"id"), Null(), false);
    EXPECT_EQ("Module is NULL. Invalid module ID = [(NULL)]",
              MessageOf([&] { service.CommitModuleDatapackRow(db.manager, row); }));
}

TEST_F(CModelServiceTest, ModuleCreationUpdateAndRemoval)
{
    db.SetTemplate(L"module", L"create", WString(L"<module description=\"part of {project}\"/>"));
    CModuleModelService service;
    // The template sets just a description, so the name comes from the service's default. The
    // query below finds the module at once, which means that creation has already stored it.
    CModuleModelService::TModule created = service.CreateNewModuleByTemplate(db.manager, 1);
    ASSERT_TRUE(created);
    EXPECT_EQ("Unnamed Module|part of Shop|1\n",
              db.Rows("SELECT name, description, project_id FROM Module WHERE id = " +
                      Id(created->GetId())));
    EXPECT_EQ("Can't create module without correct project object",
              MessageOf([&] { service.CreateNewModuleByTemplate(db.manager, 77); }));
    db.SetTemplate(L"module", L"update", WString(L"<module/>"));
    // Makes the template loader hand back Stock while Sales is being updated. The service compares
    // the loaded object with the one it passed in and refuses a different one.
    Loads().impostor = COrmObjectSingleContainer(db.stock);
    EXPECT_EQ("Invalid template function loader. Integrity error...",
              MessageOf([&] { service.UpdateModuleByTemplate(db.manager, db.sales); }));
    Loads().impostor = COrmObjectSingleContainer();

    // The catalogue offers a translation for the caption, yet the expected caption is still the
    // plain text.
    Catalogue()["Module Remove"] = "translated";
    Quenta::Services::CDataCommandResultHolder question =
        service.GetRemoveConfirmationParams(db.manager, db.sales->GetId());
    EXPECT_EQ("Module Remove", N(question->GetParam(WString(L"caption"), true)));
    EXPECT_EQ("Do you want to remove module [Sales] from your model?",
              N(question->GetParam(WString(L"message"), true)));

    // Gives Sales a format reference, so that the later count shows removal leaving the shared
    // format record alone.
    db.sales->SetImportExportFormat(db.Load<OrmModel::CImportExportFormat, OrmModel::ProjectConfiguration::ImportExportFormat>(1));
    db.Attach(db.sales);
    db.manager.Flush();
    // Read before the removal, because the uid is needed afterwards to find the matching
    // DeletedObject record.
    const int uid = db.sales->GetUid();
    EXPECT_TRUE(service.RemoveModule(db.manager, db.sales->GetId()));
    EXPECT_EQ(0, db.Count("Module", "name = 'Sales'"));
    EXPECT_EQ(0, db.Count("Region"));
    EXPECT_EQ(0, db.Count("Comment"));
    // Entities outside the module survive. The inner query sorts the names before they are joined,
    // which keeps the expected text stable.
    EXPECT_EQ("Employee,Person\n", db.Rows("SELECT group_concat(name) FROM (SELECT name FROM "
                                           "Entity WHERE ownerProject_id = 1 ORDER BY name)"));
    EXPECT_EQ(2, db.Count("ImportExportFormat"));
    EXPECT_EQ(1, db.Count("Project", "id = 1"));
    EXPECT_EQ(1, db.Count("DeletedObject", "objectUid = " + Id(uid)));
    EXPECT_EQ("Can't find module with ID = 77",
              MessageOf([&] { service.RemoveModule(db.manager, 77); }));
}

TEST_F(CModelServiceTest, ExportSettingsOfTheProjectsModules)
{
    stExportFolder folder(db);
    // Sales is ready for export with both path and format, whereas Stock gets a path alone. The
    // absolute path stored here is shown as "out", relative to the project folder.
    db.sales->SetImportExportPath(W(folder.Path(L"out")));
    db.sales->SetImportExportFormat(db.Load<OrmModel::CImportExportFormat, OrmModel::ProjectConfiguration::ImportExportFormat>(2));
    db.stock->SetImportExportPath(WString(L"/abs/stock.sql"));
    db.Attach(db.sales);
    db.Attach(db.stock);
    db.manager.Flush();
    CModuleModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(true);
    EXPECT_TRUE(service.GenerateExportAsDatapack(db.manager, *datapack, 1));
    // The repeated call must leave the same columns and rows, not a second set.
    EXPECT_TRUE(service.GenerateExportAsDatapack(db.manager, *datapack, 1));
    // Stock's relative path is computed here because it depends on where the temporary folder
    // lies.
    const std::string expected = "columns: id name exportFormat importExportPath exportValid\n"
                                 "id=" + Id(db.sales->GetId()) + " name=Sales exportFormat=YAML "
                                 "folder importExportPath=out exportValid=true\n"
                                 "id=" + Id(db.stock->GetId()) + " name=Stock exportFormat=missing "
                                 "export format importExportPath=" +
                                 N(folder.root.GetRelativePathDirToFile(Quenta::CFilePath(L"/abs/stock.sql")).GetPath()) +
                                 " exportValid=false\n";
    EXPECT_EQ(expected, DatapackText(*datapack));
    const Quenta::Services::CDatapackHeader& header = datapack->GetHeader();
    // Column positions count from 0 with id first, so 1 is the name and 3 is the export path.
    EXPECT_EQ("Module Name|Module name.|90|0",
              N(header.GetColumnDefinition(1).Caption) + "|" + N(header.GetColumnDefinition(1).Note) +
                  "|" + std::to_string(header.GetColumnDefinition(1).Number) + "|" +
                  std::to_string(header.GetColumnDefinition(1).Flag));
    EXPECT_EQ("Export Path|250|1", N(header.GetColumnDefinition(3).Caption) + "|" +
                                       std::to_string(header.GetColumnDefinition(3).Number) + "|" +
                                       std::to_string(header.GetColumnDefinition(3).Flag));
    // Italics mark a placeholder text. Stock's missing format has the mark, while its real path
    // and the format of Sales do not.
    EXPECT_EQ("true", N(datapack->GetRow(1)->GetColumnCustomData(WString(L"exportFormat"),
                                                                 WString(L"FontItalic"))));
    EXPECT_FALSE(datapack->GetRow(1)->HasColumnCustomData(WString(L"importExportPath"),
                                                          WString(L"FontItalic")));
    EXPECT_FALSE(datapack->GetRow(0)->HasColumnCustomData(WString(L"exportFormat"),
                                                          WString(L"FontItalic")));
    // One ready module is enough: Sales is valid, and the invalid Stock does not matter.
    EXPECT_EQ("valid", Findings(service.ValidateExportAsDatapack(db.manager, *datapack)));

    // Modules with neither: both texts in italics, and validation wants one ready module.
    service.GenerateExportAsDatapack(db.manager, *datapack, 2);
    EXPECT_EQ("columns: id name exportFormat importExportPath exportValid\n"
              "id=" + Id(db.misc->GetId()) + " name=Misc exportFormat=missing export format "
              "importExportPath=missing export path exportValid=false\n",
              DatapackText(*datapack));
    EXPECT_TRUE(datapack->GetRow(0)->HasColumnCustomData(WString(L"importExportPath"),
                                                         WString(L"FontItalic")));
    EXPECT_EQ("3 module: You have to configure export settings for at least one module.",
              Findings(service.ValidateExportAsDatapack(db.manager, *datapack)));
    // An unknown project id does not throw here, unlike an unknown module id. It gives an empty
    // datapack, which validation treats like one without a ready module.
    service.GenerateExportAsDatapack(db.manager, *datapack, 77);
    EXPECT_EQ(0u, datapack->GetRowsCount());
    EXPECT_EQ("3 module: You have to configure export settings for at least one module.",
              Findings(service.ValidateExportAsDatapack(db.manager, *datapack)));
}

TEST_F(CModelServiceTest, ExportValidityWords)
{
    CModuleModelService service;
    // Words are matched regardless of case, and numbers count as true when above zero: " 2" passes
    // despite its leading blank, while "-1" and "0" do not.
    const struct {
        const wchar_t* mark;
        bool valid;
    } cases[] = {{L"TRUE", true}, {L"Yes", true}, {L"1", true},     {L" 2", true},
                 {L"0", false},   {L"-1", false}, {L"no", false},   {L"FALSE", false},
                 {L"abc", false}, {L"", false}};
    for (const auto& c : cases) {
        boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
            Quenta::Services::CContainerDatapack::Create(false);
        // The first row is always invalid, so the outcome depends on the second and validation has
        // to look past the first. Rows with this single cell suffice.
        datapack->AddRow()->SetValue(WString(L"exportValid"), WString(L"false"));
        datapack->AddRow()->SetValue(WString(L"exportValid"), WString(c.mark));
        EXPECT_EQ(c.valid, service.ValidateExportAsDatapack(db.manager, *datapack).IsEmpty())
            << N(WString(c.mark));
    }
}
