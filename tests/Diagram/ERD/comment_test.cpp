#include "erdtestmodel.h"

#include <Diagram/ERD/comment.h>

using Diagram::CRectangle;
using Diagram::ERD::CComment;
using DiagramTest::Only;

namespace
{

class ErdComment : public DiagramTest::ErdTestModel
{
protected:
    // Texts and position are set before the comment joins the model, and the editor is attached
    // later by the test. The running id keeps several comments in one test apart.
    CComment* AddComment(const QString& title, const QString& text, double x = 0, double y = 0)
    {
        auto* comment = new CComment(nextId++);
        comment->SetTitle(title);
        comment->SetText(text);
        comment->SetPosition(x, y);
        return Add(comment);
    }
    int32_t nextId = 1;
};

} // namespace

TEST_F(ErdComment, ConstructorSetsTheCommentValues)
{
    CComment comment(3);
    EXPECT_EQ(comment.GetTypeCode(), Diagram::ERD::ErdType::Comment);
    EXPECT_EQ(comment.GetLayer(), 4);
    EXPECT_EQ(comment.GetGrowMargin(), 20.0);
    EXPECT_EQ(comment.GetHandleSize(), 5.0);
    EXPECT_EQ(comment.GetBackgroundColor(), QColor(255, 255, 255));
    EXPECT_EQ(comment.GetTextColor(), QColor(0, 0, 0));
    comment.SetSize(1, 1);
    // A width of 1 is raised to the minimum of 3.
    EXPECT_EQ(comment.GetWidth(), 3.0);
    EXPECT_FALSE(comment.IsSizeDirty());
}

TEST_F(ErdComment, SizesFromTitleAndLines)
{
    struct Case {
        const char* title;
        const char* text;
        double width;
        double height;
    };
    const std::string line34(34, 'x'); // 204 units: two lines at 160
    const std::string line54(54, 'y'); // 324 units: three lines
    // Width is the widest line plus 8, height is 16 for the title, 12 for each line and 4 more.
    // "ab" and "cd" give 12 + 8 = 20 by 16 + 24 + 4 = 44. Text wraps at 160, hence 168 at most,
    // but a title does not: 30 characters need 180 + 8 = 188. An empty text adds no line, so the
    // height is 20.
    const Case cases[] = {
        {"", "", 8.0, 20.0},
        {"", "ab\r\ncd", 12.0 + 8.0, 16.0 + 24.0 + 4.0},
        {"", "ab\rx\ncd", 24.0 + 8.0, 16.0 + 24.0 + 4.0}, // a carriage return inside counts
        {"", "ab\n\ncd", 20.0, 16.0 + 36.0 + 4.0},        // an empty line has its height
        {"", line34.c_str(), 168.0, 16.0 + 24.0 + 4.0},
        {"", line54.c_str(), 168.0, 16.0 + 36.0 + 4.0},
        {"A title that is thirty long...", line34.c_str(), 188.0, 16.0 + 24.0 + 4.0},
        {"Title", "", 38.0, 20.0},
    };
    for (const Case& c : cases) {
        CComment* comment = AddComment(c.title, c.text);
        Attach();
        // Called directly, so the size is worked out whether it is marked dirty or not.
        comment->UpdateSize();
        EXPECT_EQ(comment->GetWidth(), c.width) << c.title << "|" << c.text;
        EXPECT_EQ(comment->GetHeight(), c.height) << c.title << "|" << c.text;
    }
}

TEST_F(ErdComment, OnlyChangedTextsAfterInitialisationDirtyTheSize)
{
    DiagramTest::CRecordingNotify notify;
    editor.SetNotifyTarget(&notify);
    CComment* comment = AddComment("Before", "init");
    EXPECT_FALSE(comment->IsSizeDirty());
    comment->SetSize(50, 50);
    Attach();
    EXPECT_EQ(comment->GetWidth(), 50.0); // no recalculation: the loader's size stays
    comment->SetTitle("Before");
    EXPECT_FALSE(comment->IsSizeDirty());
    comment->SetTitle("Note");
    EXPECT_TRUE(comment->IsSizeDirty());
    comment->Update();
    EXPECT_FALSE(comment->IsSizeDirty());
    // "Note" and "init" are both 4 * 6 = 24 wide, plus 8 makes 32; the height is 16 + 12 + 4, also
    // 32.
    EXPECT_EQ(comment->GetWidth(), 32.0);
    EXPECT_EQ(comment->GetHeight(), 32.0);
    EXPECT_EQ(notify.Count("End(2)"), 1);
    comment->SetText("init");
    EXPECT_FALSE(comment->IsSizeDirty());
}

TEST_F(ErdComment, WithoutAnEditorTheSizeStays)
{
    CComment* comment = AddComment("A long title", "and text");
    // Attach is left out on purpose: with no font metrics to measure by, the size set here must
    // survive UpdateSize.
    comment->SetSize(30, 40);
    comment->UpdateSize();
    EXPECT_EQ(comment->GetWidth(), 30.0);
    EXPECT_EQ(comment->GetHeight(), 40.0);
}

TEST_F(ErdComment, DrawsTitleAndTextInTheirColours)
{
    CComment* comment = AddComment("Note", "Some text", 10, 20);
    comment->SetBackgroundColor(QColor(0xFF, 0xFF, 0xE0));
    comment->SetTextColor(QColor(0x20, 0x40, 0x60));
    comment->SetSize(100, 60);
    Attach();
    // The box spans (10,20) to (110,80). Title and text are set in by 4 at the sides; the title
    // starts 2 below the top, the text 16 lower at 38, and it ends 2 above the bottom. The title
    // stays black, as the text colour applies to the text only.
    const std::vector<std::string> expected = {"SetFont(Arial,9)",
                                               "SetFontStyle(1)",
                                               "SetLineStyle(2,1)",
                                               "SetColor(2,969696)",
                                               "SetColor(1,ffffe0)",
                                               "DrawRectangle(10,20,110,80)",
                                               "SetColor(3,0)",
                                               "DrawText(Note,(14,22,106,34),17)",
                                               "SetFontStyle(0)",
                                               "SetColor(3,204060)",
                                               "DrawText(Some text,(14,38,106,78),64)"};
    EXPECT_EQ(DrawCalls(comment), expected);
    EXPECT_TRUE(comment->GetMoveArea().IsUndefined());

    comment->SetSelected(true);
    // Entry 3 is the colour of the border. Selection changes it in mode 0 only; mode 1 keeps the
    // grey, and mode 2 draws the bare rectangle without any text.
    EXPECT_EQ(DrawCalls(comment, 0)[3], "SetColor(2,316ac5)");
    EXPECT_EQ(DrawCalls(comment, 1)[3], "SetColor(2,969696)");
    EXPECT_EQ(Only(DrawCalls(comment, 2), "Draw"),
              std::vector<std::string>{"DrawRectangle(10,20,110,80)"});
}
