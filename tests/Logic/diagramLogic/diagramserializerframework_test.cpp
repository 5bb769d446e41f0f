/*
 * Checks the parts the serializers share: translating type numbers, building object keys, reading
 * cells, registering serializers, clearing dirty flags and collecting missing values. A load
 * result passes through the cell readers, where NULL turns into marker numbers; values found
 * missing go to the collector, which writes them back as one text. The first tests call plain
 * functions and need no database, while those on CSerializerFixture work with real tables or query
 * results. Type names are often compared by address, since StaticTypeOf supplies one canonical
 * pointer for a type.
 */
#include "diagramserializertestsupport.h"

#include <Logic/diagramLogic/diagramobjecttypetranslator.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializercore.h>
#include <Logic/diagramLogic/diagramserializermodule.h>
#include <Logic/diagramLogic/diagramserializerproject.h>
#include <Logic/diagramLogic/diagramserializerregion.h>

#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/indextags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/regiontags.h>

#include <qnOrm/utility/statictypeof.h>

#include <cstdint>
#include <cwchar>

using namespace DiagramSerializerTest;
using Quenta::Orm::StaticTypeOf;
typedef OrmModel::ProjectModel PM;

namespace
{

WString Null()
{
    // The cast picks the constructor for wide text. A null string must stay distinct from an empty
    // one, because the cell readers give different results for them.
    return WString(static_cast<const wchar_t*>(nullptr));
}

} // namespace

TEST(CDiagramObjectTypeTranslator, TranslatesTheElevenNumbersAndRefusesOthers)
{
    // The position in this list is the number minus one: number 4 finds the entity at index 3.
    const std::vector<const char*> expected = {StaticTypeOf<PM::Project>(),
                                               StaticTypeOf<PM::Module>(),
                                               StaticTypeOf<PM::Region>(),
                                               StaticTypeOf<PM::Entity>(),
                                               StaticTypeOf<PM::Field>(),
                                               StaticTypeOf<PM::Index>(),
                                               StaticTypeOf<PM::Association>(),
                                               StaticTypeOf<PM::InheritanceChild>(),
                                               StaticTypeOf<PM::Comment>(),
                                               StaticTypeOf<PM::ManyToManyAssociation>(),
                                               StaticTypeOf<PM::ManyToManyAssociationEntity>()};
    for (int number = 1; number <= 11; ++number) {
        // Both sides are const char*, so this compares addresses and demands the canonical
        // pointer. The EXPECT_STREQ further down is what checks the text itself.
        EXPECT_EQ(expected[number - 1],
                  Logic::CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(number))
            << number;
    }
    EXPECT_STREQ("OrmModel::ProjectModel::Entity",
                 Logic::CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(4));
    // 12 is the image box: never a model row.
    for (int number : {0, 12, -1}) {
        EXPECT_EQ("Unknown diagram object type [" + std::to_string(number) + "]", FailureOf([&] {
                      Logic::CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(number);
                  }));
    }
}

TEST(CDiagramSerializerObjectBase, ObjectKeysJoinTheRootTypeNameAndTheId)
{
    typedef Logic::CDiagramSerializerObjectBase Base;
    EXPECT_EQ("ENTITY|15", Base::MakeObjectKey(StaticTypeOf<PM::Entity>(), 15).toStdString());
    EXPECT_EQ("PROJECT|1", Base::MakeObjectKey(StaticTypeOf<PM::Project>(), 1).toStdString());
    // The first part is the root type's name, not the class name in capitals:
    // ManyToManyAssociationEntity yields MANYTOMANYENTITY. A negative id keeps its sign.
    EXPECT_EQ(
        "MANYTOMANYENTITY|-7",
        Base::MakeObjectKey(StaticTypeOf<PM::ManyToManyAssociationEntity>(), -7).toStdString());
    EXPECT_EQ("ENTITY|15", Base::MakeObjectKeyFromRootType(WString(L"ENTITY"), 15).toStdString());
    Logic::CDiagramSerializerRegion region(true);
    // A serializer supplies its own type, so the id alone is enough here.
    EXPECT_EQ("REGION|3", region.GetObjectKey(3).toStdString());
}

TEST(DiagramSerializerCells, IntegersFlagsAndColoursReadAsThe32BitProgramDid)
{
    struct stCase {
        WString cell;
        int integer;
        std::uint32_t color;
        bool flag;
    };
    // NULL reads as a marker, 2147483646 for integers and 4294967294 for colours, while empty text
    // reads as 0. Leading blanks and trailing letters are tolerated, so "  12abc" gives 12.
    // Numbers out of range stop at the limit instead of wrapping: 4294967296 becomes 4294967295 as
    // a colour, not 0. A small negative number does wrap as a colour: -5 is 4294967296 - 5. A flag
    // is true for a positive number and for yes or true in any case, and false for -5.
    const std::vector<stCase> cases = {
        {Null(), 2147483646, 4294967294u, false},
        {WString(L""), 0, 0u, false},
        {WString(L"  12abc"), 12, 12u, true},
        {WString(L"-5"), -5, 4294967291u, false},
        {WString(L"99999999999"), 2147483647, 4294967295u, true},
        {WString(L"-99999999999"), -2147483647 - 1, 4294967295u, false},
        {WString(L"4294967294"), 2147483647, 4294967294u, true},
        {WString(L"4294967296"), 2147483647, 4294967295u, true},
        {WString(L"YES"), 0, 0u, true},
        {WString(L"no"), 0, 0u, false},
        {WString(L"True"), 0, 0u, true},
        {WString(L"7"), 7, 7u, true},
        {WString(L"abc"), 0, 0u, false},
        {WString(L"0"), 0, 0u, false},
    };
    // The text is attached to each check, because a failing number alone would not tell which cell
    // was read.
    for (const stCase& c : cases) {
        const std::string text = c.cell.IsNull() ? "NULL" : String::ConvertToStdString(c.cell);
        EXPECT_EQ(c.integer, Logic::ReadDiagramIntCell(c.cell)) << text;
        EXPECT_EQ(c.color, Logic::ReadDiagramColorCell(c.cell)) << text;
        EXPECT_EQ(c.flag, Logic::ReadDiagramBoolCell(c.cell)) << text;
    }
    // Called directly, the conversion turns NULL into 0; the marker for NULL comes from
    // ReadDiagramColorCell. The last argument is the number base, so "ff" in base 16 is 255.
    EXPECT_EQ(0u, Logic::TextToColorValue(Null(), false, 10));
    EXPECT_EQ(255u, Logic::TextToColorValue(WString(L"ff"), true, 16));
    EXPECT_EQ("4294967264", String::ConvertToStdString(Logic::ColorValueToText(0xFFFFFFE0u)));
    // The marker goes back to a null text, so a colour that was read as missing is not written out
    // as a number.
    EXPECT_TRUE(Logic::ColorValueToText(4294967294u).IsNull());
    // Values are cut toward zero, not rounded or floored: -3.7 gives -3 and -0.5 gives 0.
    EXPECT_EQ(10, Logic::DiagramValueToInt(10.9));
    EXPECT_EQ(-3, Logic::DiagramValueToInt(-3.7));
    EXPECT_EQ(0, Logic::DiagramValueToInt(-0.5));
}

namespace
{

// A serializer that only names its type, for the registry's test entry.
class CStandInSerializer : public Logic::CDiagramSerializerObjectBase
{
public:
    CStandInSerializer() : CDiagramSerializerObjectBase(false) {}
    void BuildLoadQuery(Quenta::Orm::CQueryBuilder&, long, bool) override {}
    void FillDiagram(Diagram::ERD::CModel&, Quenta::Orm::XArrayResult&,
                     Logic::stDiagramLoaderGroupInitter&, bool&,
                     Logic::CDiagramSerializerFixMissingValues&) override
    {
    }
    void FillAutoArranger(Diagram::ERD::CModel&, Quenta::Orm::XArrayResult&,
                          Area::CAreaManager&) override
    {
    }
    void GetChildTypes(TTypeList&) override {}
    void SaveDiagramObject(Diagram::CObject*, TOrmObjectHolder&) override {}
    const char* GetOrmTypeName() override { return StaticTypeOf<PM::Index>(); }
};

} // namespace

TEST_F(CSerializerFixture, RegistryKeepsTheFirstFlagAndRefusesUnregisteredTypes)
{
    // Both cores look into one registry. The second is created with false and even registers with
    // false again, yet its serializers report the true of the first.
    Logic::CDiagramSerializerCore first(manager, true);
    Logic::CDiagramSerializerCore second(manager, false);
    second.RegisterSerializers(false);
    Logic::CDiagramSerializerObjectBase* project =
        second.GetSerializerForObject(StaticTypeOf<PM::Project>());
    Logic::CDiagramSerializerObjectBase* module =
        second.GetSerializerForObject(StaticTypeOf<PM::Module>());
    Logic::CDiagramSerializerObjectBase* region =
        first.GetSerializerForObject(StaticTypeOf<PM::Region>());
    EXPECT_NE(nullptr, dynamic_cast<Logic::CDiagramSerializerProject*>(project));
    EXPECT_NE(nullptr, dynamic_cast<Logic::CDiagramSerializerModule*>(module));
    EXPECT_NE(nullptr, dynamic_cast<Logic::CDiagramSerializerRegion*>(region));
    for (Logic::CDiagramSerializerObjectBase* serializer : {project, module, region})
        EXPECT_TRUE(serializer->IsReadOnly());
    // A copy of the canonical text finds the same serializer.
    const std::string moduleName = StaticTypeOf<PM::Module>();
    // The copied string has another address, so the lookup has to go by text to find the module
    // serializer.
    EXPECT_EQ(module, first.GetSerializerForObject(moduleName.c_str()));
    // The rows are registered in the load order of the types.
    std::vector<const char*> names;
    for (const auto& row : Logic::CDiagramSerializerCore::GetRegisteredSerializers()) {
        names.push_back(row.first);
        EXPECT_EQ(row.first, std::string(row.second->GetOrmTypeName()));
    }
    // The order matters to loading: areas come before the comments and entities that lie in them,
    // and entities before their fields, since filling refuses a row whose parent is not drawn. The
    // pointers themselves are compared here.
    EXPECT_EQ(
        (std::vector<const char*>{
            StaticTypeOf<PM::Project>(), StaticTypeOf<PM::Module>(), StaticTypeOf<PM::Region>(),
            StaticTypeOf<PM::Comment>(), StaticTypeOf<PM::Entity>(), StaticTypeOf<PM::Field>(),
            StaticTypeOf<PM::Association>(), StaticTypeOf<PM::ManyToManyAssociation>(),
            StaticTypeOf<PM::ManyToManyAssociationEntity>(), StaticTypeOf<PM::InheritanceChild>()}),
        names);

    EXPECT_EQ("ORM object type [OrmModel::ProjectModel::Index] isn't registered in map of "
              "serialization objects",
              FailureOf([&] { first.GetSerializerForObject(StaticTypeOf<PM::Index>()); }));
    boost::shared_ptr<Logic::CDiagramSerializerObjectBase> standIn(new CStandInSerializer);
    Logic::CDiagramSerializerCore::RegisterSerializerForTesting(StaticTypeOf<PM::Index>(), standIn);
    EXPECT_EQ(standIn.get(), first.GetSerializerForObject(StaticTypeOf<PM::Index>()));
}

// Two projects with one module each, all dirty, show that clearing project 1 leaves the rows of
// project 2 marked.
TEST_F(CSerializerFixture, ClearDirtyFlagsUsesTheProjectIdOrTheOwnerColumn)
{
    AddProject();
    Run("INSERT INTO [Project](id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, projectCfg_id) "
        "VALUES (2, 'Other', 200, 'p-2', 1, 0, 1)");
    Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id) "
        "VALUES (1, 'A', 101, 'm-1', 1, 1, 1), (2, 'B', 201, 'm-2', 1, 2, 2)");
    Logic::CDiagramSerializerProject project(true);
    Logic::CDiagramSerializerModule module(true);
    // A project row is its own owner and is selected by id; a module names its project in
    // ownerProject_id. Both columns are compared with the same project id in the calls below.
    EXPECT_EQ("id", String::ConvertToStdString(project.GetOwnerColumnName()));
    EXPECT_EQ("ownerProject_id", String::ConvertToStdString(module.GetOwnerColumnName()));
    EXPECT_EQ("Module", String::ConvertToStdString(module.GetTableName(manager)));
    project.ClearDirtyFlags(manager, 1);
    module.ClearDirtyFlags(manager, 1);
    EXPECT_EQ((std::vector<std::string>{"1|0", "2|1"}),
              Rows("SELECT id, tmpDirtyFlag FROM [Project] ORDER BY id"));
    EXPECT_EQ((std::vector<std::string>{"1|0", "2|1"}),
              Rows("SELECT id, tmpDirtyFlag FROM [Module] ORDER BY id"));
}

TEST_F(CSerializerFixture, MissingValuesAreCollectedAndAppliedInOneText)
{
    AddProject();
    Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id) "
        "VALUES (1, 'A', 101, 'm-1', 1, 1, 1), (2, 'B', 102, 'm-2', 1, 1, 1)");
    // Nothing collected sends nothing.
    fixMissing.Apply();
    EXPECT_TRUE(fixMissing.GetSql().IsEmpty());
    // The template argument names table and column at once, so the call passes only the row id and
    // the value: VisBkColor of Module becomes [Module] and [visBkColor].
    fixMissing.Add<PM::Module::VisBkColor>(1, WString(L"4293980658"));
    // A quote in a value stays inside its literal.
    fixMissing.Add<PM::Module::Description>(2, WString(L"it's'; DROP TABLE [Module]; --"));
    // Statements stand in the order they were added, one to a line. Each quote inside the value is
    // doubled, so it's turns into it''s.
    EXPECT_EQ("UPDATE [Module] SET [visBkColor] = '4293980658' WHERE ID=1;\n"
              "UPDATE [Module] SET [description] = 'it''s''; DROP TABLE [Module]; --' WHERE "
              "ID=2;\n",
              String::ConvertToStdString(fixMissing.GetSql()));
    fixMissing.Apply();
    // Both updates arrive with a single Apply, and the description reads back with its single
    // quotes and the rest of its text unchanged.
    EXPECT_EQ((std::vector<std::string>{"1|4293980658|(NULL)",
                                        "2|(NULL)|it's'; DROP TABLE [Module]; --"}),
              Rows("SELECT id, visBkColor, description FROM [Module] ORDER BY id"));
}

// Cells are read by column name, the names found once per result: results read in turn, with
// the same names in other places, a result freed and one made after it, names in another case
// and missing names all read the right cells.
TEST_F(CSerializerFixture, CellsAreReadByNameWhateverResultCameBefore)
{
    Quenta::Database::CConnection& connection = *manager.GetConnection();
    // Detaching the result from the connection lets it outlive the next query, which the test
    // needs in order to read two results in turn.
    auto query = [&connection](const char* sql) {
        EXPECT_TRUE(connection.ExecuteQuery(Wide(sql).c_str())) << sql;
        return Quenta::Orm::XArrayResult(connection.DetachDataResult());
    };
    // A stored NULL, an unknown column, a row past the end and an absent result are all shown as
    // "NULL", so the checks below treat them alike.
    auto cell = [](const Quenta::Orm::XArrayResult& result, unsigned int row, const wchar_t* name) {
        const WString value = Logic::GetDiagramCell(result, row, name);
        return value.IsNull() ? std::string("NULL") : String::ConvertToStdString(value);
    };
    Quenta::Orm::XArrayResult first = query("SELECT 1 AS uid, 'a' AS name, 7 AS x UNION ALL "
                                            "SELECT 2, 'b', NULL");
    // The shared names sit in other places here: uid is column 0 in the first result and column 1
    // in this one. Positions remembered from the first would return z for uid.
    Quenta::Orm::XArrayResult second = query("SELECT 'z' AS name, 9 AS uid");
    // The second pass goes back to the first result after both have been read, so switching is
    // tested in both directions.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ("1", cell(first, 0, L"uid"));
        EXPECT_EQ("b", cell(first, 1, L"name"));
        EXPECT_EQ("9", cell(second, 0, L"uid"));
        EXPECT_EQ("z", cell(second, 0, L"name"));
        EXPECT_EQ("NULL", cell(second, 0, L"x"));
        EXPECT_EQ("7", cell(first, 0, L"x"));
        EXPECT_EQ("NULL", cell(first, 1, L"x"));
        EXPECT_EQ("a", cell(first, 0, L"NAME"));
        // The result has rows 0 and 1, so row 2 lies just past the end and must read as null.
        EXPECT_EQ("NULL", cell(first, 2, L"uid"));
        EXPECT_EQ("NULL", cell(first, 0, nullptr));
    }
    // Names asked from one buffer whose text changes are read by their text.
    wchar_t asked[8];
    for (const wchar_t* name : {L"uid", L"name", L"x", L"uid", L"NAME"}) {
        // The address stays the same while the text changes, so a lookup that recognised names by
        // pointer would return the previous column. The longest name, four letters and its
        // terminator, fits the buffer.
        std::wcscpy(asked, name);
        EXPECT_EQ(cell(first, 0, name), cell(first, 0, asked)) << String::ConvertToStdString(name);
    }
    EXPECT_EQ("NULL", cell(Quenta::Orm::XArrayResult(), 0, L"uid"));
    // A result made after the last one read was freed, at whatever address.
    for (int round = 0; round < 4; ++round) {
        // Reading the first result makes it the last one used before the second is replaced.
        EXPECT_EQ("1", cell(first, 0, L"uid"));
        second.reset();
        // The columns swap places from round to round: uid comes first in even rounds and last in
        // odd ones, so a position kept from the round before reads the wrong cell.
        second = query(round % 2 ? "SELECT 5 AS x, 6 AS uid" : "SELECT 8 AS uid, 3 AS x");
        EXPECT_EQ(round % 2 ? "6" : "8", cell(second, 0, L"uid"));
        EXPECT_EQ(round % 2 ? "5" : "3", cell(second, 0, L"x"));
        // The result read last is freed before its successor is made, so the new one may take over
        // its address. It has no uid column; a position remembered by address could return 4 where
        // null is due.
        second.reset();
        second = query("SELECT 4 AS x");
        EXPECT_EQ("NULL", cell(second, 0, L"uid"));
        EXPECT_EQ("4", cell(second, 0, L"x"));
    }
}
