/*
 * Checks how field rows become the column lines of a table: icon, text, key flags, order and menu.
 * Tables must be drawn before fields, because a line is attached to the table its row belongs to
 * and a missing table stops the fill. Field ids and uids differ by 400, which the checks use to
 * derive keys, external ids and order from the uid alone. Rows 1 to 7 belong to B, table 302, and
 * row 8 is the key of A, table 301.
 */
#include "diagramserializertablefixture.h"

#include <Logic/diagramLogic/diagramserializerfield.h>

#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>

using namespace DiagramSerializerTest;
using Diagram::ERD::CTable;
using Diagram::ERD::CTableChildColumn;

namespace
{

class CFieldSerializer : public CTableFixture
{
protected:
    // Built read-only, so its lines get no remove or copy items.
    Logic::CDiagramSerializerField fields{true};
};

} // namespace

// The cases cover the eight combinations of the three flags. A primary key decides the icon even
// when the field is a foreign key too; required then picks between the NotNull and Nullable
// variant.
TEST(CDiagramSerializerField, IconTableKeysBeforeForeignKeysBeforePlainFields)
{
    struct stCase {
        bool primaryKey;
        bool foreignKey;
        bool required;
        const char* icon;
    };
    const std::vector<stCase> cases = {
        {true, false, true, "primaryKeyNotNull"},   {true, false, false, "primaryKeyNullable"},
        {true, true, true, "primaryKeyNotNull"},    {true, true, false, "primaryKeyNullable"},
        {false, true, true, "fieldForeignNotNull"}, {false, true, false, "fieldForeignNullable"},
        {false, false, true, "fieldNotNull"},       {false, false, false, "fieldNullable"},
    };
    for (const stCase& c : cases) {
        // The name comes back as a wide string and is converted so that the texts are compared,
        // not pointers. On failure the flags are printed as digits, for instance 110 for a
        // nullable field that is both kinds of key.
        EXPECT_EQ(c.icon, QString::fromWCharArray(Logic::CDiagramSerializerField::ChooseIconName(
                                                      c.primaryKey, c.foreignKey, c.required))
                              .toStdString())
            << c.primaryKey << c.foreignKey << c.required;
    }
}

TEST_F(CFieldSerializer, ColumnLinesCarryTheFieldsValuesAndIcons)
{
    FillTables();
    // customer_id starts a second association field: still one foreign key.
    Run("INSERT INTO [AssociationField](id, uid, tmpDirtyFlag, association_id, fromField_id, "
        "toField_id, ownerProject_id) VALUES (3, 613, 0, 1, 2, 8, 1)");
    Fill(fields);
    // Column lines have no place of their own to be missing, so filling them does not ask for a
    // rearrangement.
    EXPECT_FALSE(bRearrange);
    CTable* b = Find<CTable>(302);
    struct stLine {
        int uid;
        const char* icon;
        const char* text;
    };
    // A size follows the type in round brackets, while a container wraps the type in square ones:
    // string(40), but array[string].
    const std::vector<stLine> lines = {
        {401, "primaryKeyNotNull", "id : integer"},
        {402, "fieldForeignNotNull", "customer_id : integer"},
        {403, "primaryKeyNullable", "ref : integer"},
        {404, "fieldNotNull", "name : string(40)"},
        {405, "fieldNullable", "note : text"},
        {406, "fieldNullable", "tags : array[string]"},
        {407, "fieldNullable", "code : string(20)"},
    };
    for (const stLine& l : lines) {
        CTableChildColumn* line = Find<CTableChildColumn>(l.uid);
        ASSERT_NE(nullptr, line) << l.uid;
        EXPECT_EQ(b, line->GetOwningTable());
        EXPECT_EQ(Diagram::ERD::ErdType::Field, line->GetTypeCode());
        EXPECT_EQ(l.icon, line->GetIconName().toStdString()) << l.uid;
        EXPECT_EQ(l.text, line->GetText().toStdString());
        // For uid 402 this expects the key FIELD|2, the external id 2 and the order 2.
        EXPECT_EQ("FIELD|" + std::to_string(l.uid - 400),
                  line->Diagram::CObject::GetName().toStdString());
        EXPECT_EQ(l.uid - 400, line->GetExternalId());
        EXPECT_EQ(l.uid - 400, line->GetOrder());
    }
    CTableChildColumn* id = Find<CTableChildColumn>(401);
    EXPECT_TRUE(id->IsPrimaryKey());
    EXPECT_TRUE(id->IsAutoIncrement());
    EXPECT_TRUE(id->IsUnique());
    EXPECT_TRUE(id->IsRequired());
    EXPECT_FALSE(id->IsForeignKey());
    // Field 403 is a primary and a foreign key at once. Its icon shows just the primary key, so
    // the flag has to be checked separately.
    EXPECT_TRUE(Find<CTableChildColumn>(403)->IsForeignKey());
    // A.id is only a to-field: no foreign key.
    EXPECT_FALSE(Find<CTableChildColumn>(408)->IsForeignKey());
    EXPECT_EQ(Find<CTable>(301), Find<CTableChildColumn>(408)->GetOwningTable());
    EXPECT_EQ(
        (std::vector<std::string>{"2/37/FieldEdit/", "1/33/LocateObject/", "2/34//MultipleRemove"}),
        MenuItems(id));
}

TEST_F(CFieldSerializer, ALineWithoutTypeShowsItsBareName)
{
    FillTables();
    // Without a type the separator goes as well. The NULL size becomes 0 on the line, not the
    // number 2147483646 as which a NULL integer cell reads.
    Run("UPDATE [Field] SET type = NULL, containerType = NULL, size = NULL WHERE id = 6");
    Fill(fields);
    CTableChildColumn* tags = Find<CTableChildColumn>(406);
    EXPECT_EQ("tags", tags->GetText().toStdString());
    EXPECT_EQ(0, tags->GetColumnSize());
}

TEST_F(CFieldSerializer, CleanLinesAlreadyDrawnAreSkippedAndLinesAreReused)
{
    FillTables();
    Fill(fields);
    Run("UPDATE [Field] SET name = 'renamed' WHERE id = 4");
    Run("UPDATE [Field] SET name = 'label', tmpDirtyFlag = 1 WHERE id = 7");
    Fill(fields);
    // Row 4 was renamed but is clean, so the line keeps its old text; row 7 is dirty and takes the
    // new one.
    EXPECT_EQ("name : string(40)", Find<CTableChildColumn>(404)->GetText().toStdString());
    CTableChildColumn* code = Find<CTableChildColumn>(407);
    EXPECT_EQ("label : string(20)", code->GetText().toStdString());
    EXPECT_EQ(3u, MenuItems(code).size());
    // Only row 7 is loaded, which also shows that filling leaves the dirty flag set.
    EXPECT_EQ(1u, Load(fields, true)->GetRowCount());
}

TEST_F(CFieldSerializer, RefusesRowsWithoutUidOrTable)
{
    FillTables();
    Find<CTable>(301)->RemoveHierarchy();
    // A's key comes last.
    Run("UPDATE [Field] SET sortOrder = 9 WHERE id = 8");
    EXPECT_EQ("Invalid parent object UUID [301]", FailureOf([&] { Fill(fields); }));
    // The rows before the failing one keep their lines.
    EXPECT_NE(nullptr, Find<CTableChildColumn>(407));
    // The uid is tested before the dirty flag and the table.
    Run("UPDATE [Field] SET uid = 0 WHERE id = 1");
    EXPECT_EQ("Invalid UID object value. UID can't be NULL or 0", FailureOf([&] { Fill(fields); }));
}

TEST_F(CFieldSerializer, WithoutTheReadOnlyFlagTheRemoveAndCopyItemsAreAdded)
{
    Logic::CDiagramSerializerField editable(false);
    CTableChildColumn line(900);
    editable.AddContextMenuItems(&line);
    EXPECT_EQ((std::vector<std::string>{"2/37/FieldEdit/", "2/33/FieldRemove/",
                                        "4/35/FieldCopyName/FieldCopyNameMulti",
                                        "1/33/LocateObject/", "2/34//MultipleRemove"}),
              MenuItems(&line));
    // A column line is a leaf of the diagram: no other type is loaded beneath it.
    Logic::CDiagramSerializerObjectBase::TTypeList types;
    fields.GetChildTypes(types);
    EXPECT_TRUE(types.empty());
}
