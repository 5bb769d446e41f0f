/*
 * Runs the project model service against a small seeded database and compares datapack rows,
 * validation findings, exception texts and table contents with exact strings. The tests that need
 * the database build their own stServicesDb, so project ids 1 and 2 mean the same thing at the
 * start of each and changes do not carry over. RowsOf and Messages flatten a result into one line,
 * which lets a single comparison check content, order and number at once. Loads() records what the
 * template loader was given, and its last entry is read right after the call that produced it.
 */
#include <Services/ModelObjects/projectmodelservice.h>

#include "modelobjectservicesdb.h"
#include "testsupport.h"

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ModelObjectsTest;
using Quenta::Services::CContainerDatapack;
using Quenta::Services::CDatapackRow;
using Services::CProjectModelService;

namespace
{

// Built from a null wide pointer, not from an empty literal. It fills the last two arguments of a
// call that is expected to throw, so its value never reaches a row that is checked.
const WString kNull(static_cast<const wchar_t*>(nullptr));

// The rows' current values of the columns, "|" between cells, ";" after each row.
std::string RowsOf(Quenta::Services::CDatapack& datapack,
                   std::initializer_list<const wchar_t*> columns)
{
    std::string text;
    // A null cell is printed as "(NULL)" and an empty one as nothing, so the expected strings can
    // tell the two apart.
    for (unsigned long i = 0; i < datapack.GetRowsCount(); ++i) {
        std::string row;
        for (const wchar_t* column : columns)
            row +=
                (row.empty() ? "" : "|") + N(datapack.GetRow(i)->GetValue(WString(column), false));
        text += row + ";";
    }
    return text;
}

// An empty holder gives "", so a valid result is simply compared with the empty string. Otherwise
// the findings come out as "field:text;" in the order the validator added them, which makes order
// and duplicates part of the comparison.
std::string Messages(const Quenta::Services::CValidatorResultHolder& result)
{
    if (result.IsEmpty())
        return "";
    std::string text;
    for (const auto& message : result->GetMessages())
        text += N(message.field) + ":" + N(message.message) + ";";
    return text;
}

// A change request: "name" and "value" on the root row.
boost::shared_ptr<CContainerDatapack> ChangeRequest(const wchar_t* name, const wchar_t* value)
{
    boost::shared_ptr<CContainerDatapack> request = CContainerDatapack::Create(false);
    // The values go on the root row, which is separate from the rows made by AddRow: the request
    // has a name and a value but adds no ordinary row.
    request->GetRootRow()->SetValue(WString(L"name"), WString(name), false);
    request->GetRootRow()->SetValue(WString(L"value"), WString(value), false);
    return request;
}

} // namespace

TEST(CProjectModelService, ProjectDatapacksNewAndExisting)
{
    stServicesDb db;
    CProjectModelService service;
    // With Create(true) the columns are declared before a row is generated. The tests that pass
    // false set cells by name without that step.
    boost::shared_ptr<CContainerDatapack> datapack = CContainerDatapack::Create(true);
    service.DefineProjectDatapackColumns(*datapack);
    service.GenerateProjectDatapack_New(db.manager, *datapack);
    EXPECT_EQ("(NULL)|Unnamed Project|(NULL);",
              RowsOf(*datapack, {L"id", L"name", L"projectFileName"}));
    // The default name was filled in by the service, not by a user, so the row must still count as
    // unmodified.
    EXPECT_FALSE(datapack->IsModified());
    // The same datapack is used again on purpose: the result is one row for project 1, so the
    // unsaved row was replaced and not kept beside it.
    service.GenerateProjectDatapack_Exist(db.manager, *datapack, 1);
    EXPECT_EQ(
        "1|P|d|/p/p.tbla|symfony|doctrine;",
        RowsOf(*datapack, {L"id", L"name", L"description", L"projectFileName", L"mvc", L"orm"}));
    EXPECT_FALSE(datapack->IsModified());
    EXPECT_EQ("Can't find Project with ID = 9",
              MessageOf([&] { service.GenerateProjectDatapack_Exist(db.manager, *datapack, 9); }));
    // Project 2 belongs to configuration 1, so the 1 returned here is the configuration's id and
    // cannot be confused with the project's own.
    EXPECT_EQ(1, service.GetProjectCfgIdOfProject(db.manager, 2));
}

TEST(CProjectModelService, ValidationMessagesAllNameTheNameField)
{
    stServicesDb db;
    CProjectModelService service;
    // The folder and the file have to exist on disk. One case passes the folder without a trailing
    // separator, and nothing in that text alone shows that it is a directory.
    const std::string folder = TolviTest::TempHome() + "/projects";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/existing.tbla") << "<tabula/>";
    const std::string directoryOnly =
        "name:Please enter full project file name, not directory only.;";
    // Findings about the file name are also reported under "name", after those about the project
    // name. The text "(NULL)" counts as blank in both columns. Spaces are treated differently: two
    // spaces pass as a project name, while three spaces fail as a file name, and the spaces around
    // the path of existing.tbla do no harm. A trailing slash or backslash marks a directory.
    const struct {
        const wchar_t* name;
        std::string file;
        std::string messages;
    } cases[] = {
        {L"", "/x/p.tbla", "name:Please enter project name;"},
        {L"(NULL)", "(NULL)",
         "name:Please enter project name;name:Please enter project file name.;"},
        {L"  ", "   ", "name:Please enter project file name.;"},
        {L"P", "/x/", directoryOnly},
        {L"P", "C:\\x\\", directoryOnly},
        {L"P", folder, directoryOnly},
        {L"P", " " + folder + "/existing.tbla ", ""},
        {L"P", folder + "/new.tbla", ""},
    };
    for (const auto& c : cases) {
        // A new datapack for each case keeps the cells of one case out of the next.
        boost::shared_ptr<CContainerDatapack> datapack = CContainerDatapack::Create(false);
        boost::shared_ptr<CDatapackRow> row = datapack->AddRow();
        row->SetValue(WString(L"name"), WString(c.name), false);
        row->SetValue(WString(L"projectFileName"), String::ConvertToWide(c.file.c_str()), false);
        EXPECT_EQ(c.messages, Messages(service.ValidateProjectDatapackRow(db.manager, *row)))
            << N(WString(c.name)) << " / " << c.file;
    }
}

// Follows one edited row through the commit: the row's cells are stored first, then the update
// template runs on the stored project and may overwrite them. The description shows the order,
// since the row still holds "d" while the table ends up with "about Shop".
TEST(CProjectModelService, CommitWritesTheRowAndReappliesTheUpdateTemplate)
{
    stServicesDb db;
    CProjectModelService service;
    boost::shared_ptr<CContainerDatapack> datapack = CContainerDatapack::Create(false);
    service.GenerateProjectDatapack_Exist(db.manager, *datapack, 1);
    boost::shared_ptr<CDatapackRow> row = datapack->GetRow(0);
    row->SetValue(WString(L"name"), WString(L"Shop"), false);
    row->SetValue(WString(L"projectFileName"), WString(L"/p/shop.tbla"), false);
    row->SetValue(WString(L"orm"), WString(L"propel"), false);
    // The return value is the id of the project that was written, here the same 1 the row was
    // generated from.
    EXPECT_EQ(1, service.CommitProjectDatapackRow(db.manager, *row));
    // The update template ran with the new name as its mark.
    EXPECT_EQ("Shop|about Shop|/p/shop.tbla|1\n",
              db.Rows("SELECT name, description, fullFileName, projectCfg_id FROM Project WHERE "
                      "id = 1"));
    // The row's orm cell was changed to "propel", yet the framework record keeps "doctrine": this
    // commit does not carry that cell over.
    EXPECT_EQ("doctrine\n", db.Rows("SELECT name FROM OrmFramework"));
    EXPECT_EQ("<project description=\"about Shop\" uid=\"1\"/>", Loads().xml.back());

    // An empty id is an error here and does not ask for a new project. The message shows the
    // cell's text between the brackets, hence "[]".
    row->SetValue(WString(L"id"), WString(L""), false);
    EXPECT_EQ("Project is NULL. Invalid Project ID = []",
              MessageOf([&] { service.CommitProjectDatapackRow(db.manager, *row); }));
    // A template that loads another project is refused.
    Loads().impostor = COrmObjectSingleContainer(db.Project(2));
    // The loader hands back project 2 while project 1 is being updated, and the service compares
    // the two before it accepts the result.
    EXPECT_EQ("Invalid template function loader. Integrity error...",
              MessageOf([&] { service.UpdateProjectByTemplate(db.manager, db.Project(1)); }));
}

TEST(CProjectModelService, NewProjectTemplateIsApplied)
{
    stServicesDb db;
    // The template is found by element, use case and selector within configuration 1, the one
    // project 2 belongs to. Applied to project 2, its module element becomes a Module row with
    // project_id 2.
    db.Exec("INSERT INTO Template (id, element, useCase, selector, content, projectCfg_id) "
            "VALUES (9, 'project', 'create', 'new-project', "
            "'<project><module name=\"Main\"/></project>', 1)");
    CProjectModelService service;
    EXPECT_TRUE(service.ApplyNewProjectTemplate(db.manager, db.Project(2)));
    EXPECT_EQ("<project><module name=\"Main\"/></project>", Loads().xml.back());
    // The load was asked to flush, so the plain SELECT below can see the new module.
    EXPECT_TRUE(Loads().flush.back());
    EXPECT_EQ("Main|2\n", db.Rows("SELECT name, project_id FROM Module WHERE project_id = 2"));
}

TEST(CProjectModelService, RemovalAsksFirstAndLeavesNoRecordOfTheProject)
{
    stServicesDb db;
    CProjectModelService service;
    Quenta::Services::CDataCommandResultHolder question =
        service.GetRemoveConfirmationParams(db.manager, 2);
    EXPECT_EQ("Project Remove", N(question->GetParam(WString(L"caption"), true)));
    EXPECT_EQ("Do you want to remove project [Q] from your model?",
              N(question->GetParam(WString(L"message"), true)));
    EXPECT_TRUE(service.RemoveProject(db.manager, 2));
    // Project 1 is untouched, and no deletion record that names project 2 as its owner stays
    // behind. A second removal is an error, not a silent success.
    EXPECT_EQ("1\n", db.Rows("SELECT group_concat(id) FROM Project"));
    EXPECT_EQ("0\n", db.Rows("SELECT count(*) FROM DeletedObject WHERE ownerProject_id = 2"));
    EXPECT_EQ("Can't find Project with ID = 2",
              MessageOf([&] { service.RemoveProject(db.manager, 2); }));
}

TEST(CProjectModelService, CoreAttributesOfAProject)
{
    stServicesDb db;
    CProjectModelService service;
    boost::shared_ptr<CContainerDatapack> core = CContainerDatapack::Create(false);
    // This row is there before the call and must survive it: the attribute rows are appended, so
    // "name" is at index 1 and "description" at index 2.
    core->AddRow()->SetValue(WString(L"name"), WString(L"kept"), false);
    service.GenerateCoreAttributesDatapack(db.manager, *core, 1);
    EXPECT_EQ("(NULL)|kept|(NULL)|(NULL);name|name|string|P;description|description|string|d;",
              RowsOf(*core, {L"caption", L"name", L"type", L"value"}));
    EXPECT_EQ("Project name.", N(core->GetRow(1)->GetValue(WString(L"helpText"), false)));

    EXPECT_EQ("name:Please enter project name;", Messages(service.ValidateCoreAttributesDatapack(
                                                     db.manager, *ChangeRequest(L"name", L""), 1)));
    EXPECT_EQ("", Messages(service.ValidateCoreAttributesDatapack(
                      db.manager, *ChangeRequest(L"description", L"new"), 1)));
    // True reports that the commit went through, not that the value lasted: "new" is stored and
    // then replaced by the template's "about P".
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(db.manager,
                                                     *ChangeRequest(L"description", L"new"), 1));
    // The update template runs after the commit and sets its own description.
    EXPECT_EQ("P|about P\n", db.Rows("SELECT name, description FROM Project WHERE id = 1"));
}

TEST(ICoreAttributesService, RowsFromTheServiceDatapackWithBoolsNormalised)
{
    CProjectModelService service;
    boost::shared_ptr<CContainerDatapack> source = CContainerDatapack::Create(false);
    boost::shared_ptr<CDatapackRow> data = source->AddRow();
    // For the types "bool" and "bool-nn" the texts "yes", "1" and "TRUE" become "true", and the
    // others tried, even "" and "maybe", become "false". With type "string" the same "yes" is
    // passed through unchanged.
    const struct {
        const wchar_t* value;
        const wchar_t* type;
        const char* shown;
    } cases[] = {
        {L"yes", L"bool", "true"},    {L"1", L"bool-nn", "true"},   {L"TRUE", L"bool", "true"},
        {L"0", L"bool", "false"},     {L"no", L"bool-nn", "false"}, {L"", L"bool", "false"},
        {L"maybe", L"bool", "false"}, {L"yes", L"string", "yes"},
    };
    for (const auto& c : cases) {
        data->SetValue(WString(L"flag"), WString(c.value), false);
        boost::shared_ptr<CContainerDatapack> core = CContainerDatapack::Create(false);
        boost::shared_ptr<CDatapackRow> row =
            service.CreateCoreAttributesRowFromServiceDatapackData(
                *source, *core, WString(L"flag"), WString(c.type), WString(L""), WString(L"h"));
        EXPECT_EQ(c.shown, N(row->GetValue(WString(L"value"), false))) << N(WString(c.value));
        // An empty caption stays empty; the column name is not put in its place.
        EXPECT_EQ("", N(row->GetValue(WString(L"caption"), false)));
    }
    boost::shared_ptr<CContainerDatapack> empty = CContainerDatapack::Create(false);
    boost::shared_ptr<CContainerDatapack> core = CContainerDatapack::Create(false);
    EXPECT_EQ("Source service datapack doesn't containd data", MessageOf([&] {
                  service.CreateCoreAttributesRowFromServiceDatapackData(
                      *empty, *core, WString(L"flag"), WString(L"bool"), kNull, kNull);
              }));
    // Copying back has the same precondition: the service datapack needs a first row to receive
    // the value. It is the target here, yet the message is the same.
    EXPECT_EQ("Source service datapack doesn't containd data", MessageOf([&] {
                  service.CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(
                      *ChangeRequest(L"name", L"x"), *empty);
              }));

    // Enum values joined by "|"; none give the empty text.
    boost::shared_ptr<CContainerDatapack> types = CContainerDatapack::Create(false);
    for (const wchar_t* name : {L"a", L"b", L"c"})
        types->AddRow()->SetValue(WString(L"name"), WString(name), false);
    boost::shared_ptr<CDatapackRow> row = core->AddRow();
    service.SetEnumValuesFromDatapack(row, *types, WString(L"name"));
    EXPECT_EQ("a|b|c", N(row->GetValue(WString(L"enumValues"), false)));
    // The list is replaced, not extended: "a|b|c" gives way to the empty text when the source has
    // no rows.
    service.SetEnumValuesFromDatapack(row, *empty, WString(L"name"));
    EXPECT_EQ("", N(row->GetValue(WString(L"enumValues"), false)));

    // The change request's root row changes only the named column of the first row, and only
    // its current value.
    data->SetValueEx(WString(L"other"), WString(L"o"), WString(L"o"));
    // SetValueEx gives the cell a current and an original value, both "orig". After the copy the
    // current one reads "new" and the original, read with true, is still "orig".
    data->SetValueEx(WString(L"flag"), WString(L"orig"), WString(L"orig"));
    boost::shared_ptr<CContainerDatapack> request = ChangeRequest(L"flag", L"new");
    // An ordinary row naming "other" is added to show that it is ignored: "other" keeps its "o".
    request->AddRow()->SetValue(WString(L"name"), WString(L"other"), false);
    service.CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(*request, *source);
    EXPECT_EQ("new|orig|o", N(data->GetValue(WString(L"flag"), false)) + "|" +
                                N(data->GetValue(WString(L"flag"), true)) + "|" +
                                N(data->GetValue(WString(L"other"), false)));
}
