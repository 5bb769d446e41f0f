/*
 * Draws a small ER model with real fonts into a PNG file, reads the file back and checks chosen
 * pixels. The model is a module holding two tables and a comment, with a foreign key between the
 * tables. It is built completely before the editor is attached, and only the comment gets its
 * texts afterwards. Since glyphs differ between machines, borders and fills are compared exactly,
 * while text is only searched for as dark pixels and font-dependent sizes are checked against
 * bounds.
 */
#include "../guiapplication.h"

#include <Diagram/ERD/comment.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/foreignkeysymbol.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>
#include <Diagram/ERD/tablechildmanytomanyrelation.h>
#include <Diagram/ERD/tablesymbolassociative.h>
#include <Diagram/Extension/managerdrawimage.h>
#include <Diagram/Extension/managereditorqt.h>

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Diagram::ERD;

namespace
{

// Tells whether text was drawn in the area. The limit of 96 lies below the border grey (0x96 =
// 150) and the header fill (0xD2 = 210), so neither counts as text. QRect's bottom and right are
// the last pixels inside, hence <= in both loops.
bool HasDarkPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 96)
                return true;
        }
    }
    return false;
}

} // namespace

// A module with a table and a comment, drawn with real fonts to a PNG as the export does.
TEST(ErdExport, DrawsATableInAModuleWithRealFonts)
{
    // Qt needs a GUI application before fonts can be used, so this comes before the editor and the
    // elements.
    DiagramTest::GuiApp();
    // Set TOLVI_KEEP_TEST_IMAGES to look at the picture afterwards.
    QTemporaryDir dir;
    // Unset and empty both count as empty here, so the folder is removed unless the variable has
    // some text.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("TOLVI_KEEP_TEST_IMAGES"));
    Diagram::Extension::CManagerEditorQt editor(false, nullptr);
    auto* model = new CModel;
    model->SetExtents(0, 0, 500, 300);
    auto* module = new CRegion(1);
    module->SetTypeCode(ErdType::Module);
    module->SetName("Shop");
    module->SetPosition(20, 20);
    module->SetSize(400, 240);
    static_cast<Diagram::IObjectChildrenBase*>(model)->AddChild(module);
    auto* table = new CTable(2);
    table->SetName("Person");
    table->SetPosition(40, 50);
    table->AddSymbol(new CTableSymbolAssociative);
    static_cast<Diagram::IObjectChildrenBase*>(module)->AddChild(table);
    const char* columns[][3] = {
        {"id", "int", ""}, {"name", "varchar", ""}, {"tags", "string", "array"}};
    // Numbering starts at 10 to keep clear of the ids 1 to 5 given by hand: the columns get 10 to
    // 12, the relation 13 and the street column 14.
    int32_t id = 10;
    for (const auto& c : columns) {
        auto* column = new CTableChildColumn(id++);
        column->SetName(c[0]);
        column->SetType(c[1]);
        column->SetContainer(c[2]);
        if (QString(c[1]) == "varchar")
            column->SetColumnSize(80);
        static_cast<Diagram::IObjectChildrenBase*>(table)->AddChild(column);
    }
    auto* relation = new CTableChildManyToManyRelation(id++);
    relation->SetName("friends");
    static_cast<Diagram::IObjectChildrenBase*>(table)->AddChild(relation);
    auto* comment = new CComment(3);
    comment->SetPosition(240, 60);
    static_cast<Diagram::IObjectChildrenBase*>(module)->AddChild(comment);
    auto* address = new CTable(4);
    address->SetName("Address");
    address->SetPosition(40, 180);
    static_cast<Diagram::IObjectChildrenBase*>(module)->AddChild(address);
    auto* street = new CTableChildColumn(id++);
    street->SetName("street");
    street->SetType("varchar");
    static_cast<Diagram::IObjectChildrenBase*>(address)->AddChild(street);
    bool changed = false;
    CForeignKey* line = model->CreateForeignKey(5, address, table, changed);
    line->SetCaption("lives at");
    line->GetTargetKindSymbol()->kind = CForeignKeySymbol::ExactlyOne;
    model->AttachEditor(&editor);
    // The texts are set after attaching so that they mark the size as dirty and Update fits it
    // with the real fonts. Set earlier, they would leave the comment at its old size.
    comment->SetTitle("Note");
    comment->SetText("Persons are the customers of the shop and may have friends.");
    comment->Update();

    const QString name = dir.filePath("erd.png");
    {
        // The inner block ends the surface's life before the file is opened again below.
        Diagram::Extension::CManagerDrawImage surface(name, 1.0, 1);
        model->PlanRoutes();
        ASSERT_TRUE(model->Draw(&surface));
    }
    const QImage image(name);
    ASSERT_EQ(image.size(), QSize(501, 301));
    // Positions are relative to the module at (20,20), so the table at (40,50) starts at 60 and 70
    // in the picture.
    const Diagram::CRectangle r = table->GetAbsoluteRectangle();
    const int left = int(r.GetLeft());
    const int top = int(r.GetTop());
    const int right = int(r.GetRight());
    EXPECT_EQ(left, 60);
    EXPECT_EQ(top, 70);
    EXPECT_GT(r.GetWidth(), 80.0);
    // A header of 16, three columns of 14, 1 between the groups, one relation of 14 and 1 at the
    // end: 74 in all. Row heights are fixed, so this can be exact, while the width depends on the
    // font.
    EXPECT_EQ(r.GetHeight(), 16.0 + 14.0 * 3 + 1.0 + 14.0 + 1.0);
    EXPECT_EQ(image.pixel(left, top), qRgb(0x96, 0x96, 0x96));
    EXPECT_EQ(image.pixel(right, int(r.GetBottom())), qRgb(0x96, 0x96, 0x96));
    // Header fill between the name and the symbol, white body, text in the header and lines.
    EXPECT_EQ(image.pixel(left + 2, top + 2), qRgb(0xD2, 0xD2, 0xD2));
    // The first area lies within the 16 high header, the second starts at 17 and so covers the
    // first column's line.
    EXPECT_TRUE(HasDarkPixel(image, QRect(left + 4, top + 2, 40, 12)));
    EXPECT_TRUE(HasDarkPixel(image, QRect(left + 5, top + 17, 40, 12)));
    EXPECT_EQ(image.pixel(right - 2, top + 20), qRgb(0xFF, 0xFF, 0xFF));
    // The module's fill and caption tab.
    EXPECT_EQ(image.pixel(25, 250), qRgb(0xE0, 0xE9, 0xFE));
    EXPECT_EQ(image.pixel(21, 21), qRgb(0xD2, 0xD2, 0xD2));
    // The comment wraps within 160 units.
    EXPECT_LE(comment->GetWidth(), 168.0);
    // More than a title, the margin and a single line of 14, so the long text must have been
    // wrapped.
    EXPECT_GT(comment->GetHeight(), 16.0 + 4.0 + 14.0);
    if (!dir.autoRemove())
        std::printf("image kept at %s\n", qPrintable(name));
    model->RemoveHierarchy();
}
