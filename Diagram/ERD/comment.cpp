/*
 * A comment box with a bold title line above a word-wrapped body. Changing either text only marks
 * the size as outdated; Recalculate later measures both through the editor and resizes the box,
 * and Draw lays the text out with the same fonts and insets. Measuring and drawing must therefore
 * be changed together.
 */
#include <Diagram/ERD/comment.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Routing/routeobstacle.h>

#include <algorithm>

namespace Diagram::ERD
{

CComment::CComment(int32_t id)
    : IObjectMove(this), IObjectSize(this), IObjectHover(this), IObjectContextMenu(this)
{
    SetTypeCode(ErdType::Comment);
    SetId(id);
    SetDrawEnabled(true);
    SetReparentable(true);
    SetNotify(true);
    // The draw recorder uses an object's layer as its level, so this decides what the comment is
    // drawn over.
    SetLayer(ErdLayer::Box);
    SetAnchorFlags(1);
    SetMinimumSize(ErdStyles::CommentStyle::MinimumWidth, ErdStyles::CommentStyle::MinimumHeight);
    SetGrowMargin(20.0);
    SetHandleSize(5.0);
}

CComment::~CComment() = default;

// An equal title returns early and causes no new measuring. Several changes before the next
// Recalculate cost a single one.
void CComment::SetTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    if (IsInitialised())
        m_sizeDirty = true;
}

void CComment::SetText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (IsInitialised())
        m_sizeDirty = true;
}

QColor CComment::GetBackgroundColor() const
{
    return ErdStyles::FromRgb(m_backgroundColor);
}

void CComment::SetBackgroundColor(const QColor& color)
{
    m_backgroundColor = ErdStyles::ToRgb(color);
}

QColor CComment::GetTextColor() const
{
    return ErdStyles::FromRgb(m_textColor);
}

void CComment::SetTextColor(const QColor& color)
{
    m_textColor = ErdStyles::ToRgb(color);
}

void CComment::Recalculate()
{
    if (!m_sizeDirty)
        return;
    UpdateSize();
    GrowEnclosingAreas();
    m_sizeDirty = false;
}

// The box becomes as wide as the wider of the bold title and the widest body line, and as high as
// the fixed title strip plus all body lines. Without an editor or its draw interface there is
// nothing to measure with, and the size stays as it is.
void CComment::UpdateSize()
{
    CManagerEditor* editor = GetEditor();
    IManagerEditorDraw* draw = editor ? editor->GetDraw() : nullptr;
    if (!draw)
        return;
    const QString family = ErdStyles::ErdPalette::FontFamily();
    const double fontSize = ErdStyles::CommentStyle::FontSize;
    double width = draw->GetTextSize(m_title, family, fontSize, CManagerDraw::FontBold).GetWidth();
    double height = TitleHeight;
    double bodyWidth = 0.0;
    double bodyHeight = 0.0;
    QString rest = m_text;
    // Takes one line per pass. A final line feed adds no empty line, while an empty line in the
    // middle is still measured.
    while (!rest.isEmpty()) {
        QString line;
        const int feed = rest.indexOf(QLatin1Char('\n'));
        if (feed < 0) {
            line = rest;
            rest.clear();
        } else {
            line = rest.left(feed);
            rest = rest.mid(feed + 1);
            // Text with CR LF line ends would otherwise have the carriage return measured as part
            // of the line.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        }
        const CSize measured = draw->GetTextSize(line, family, fontSize, 0);
        double lineWidth = measured.GetWidth();
        double lineHeight = measured.GetHeight();
        if (lineWidth > MaxLineWidth) {
            // Counts the rows a long line fills at the maximum width: 2.5 times that width gives 3
            // rows, exactly twice gives 2.
            int lines = 1;
            for (double w = lineWidth; w > MaxLineWidth; w -= MaxLineWidth)
                ++lines;
            lineWidth = MaxLineWidth;
            lineHeight *= lines;
        }
        bodyWidth = std::max(bodyWidth, lineWidth);
        bodyHeight += lineHeight;
    }
    width = std::max(width, bodyWidth);
    height += bodyHeight;
    // The extra 8 and 4 match the insets of 4 at each side and 2 at top and bottom that Draw takes
    // off, which leaves the body exactly its measured height.
    SetSize(width + 8.0, height + 4.0);
    editor->FireEndObjectsChange(2);
}

CRectangle CComment::Draw(CManagerDraw& manager)
{
    const int32_t mode = static_cast<int32_t>(manager.GetOptions());
    // Selection and hover show only when no view option is set; with one set, the border keeps its
    // normal colour.
    const bool highlighted = mode == 0 && (IsSelected() || IsHovered());
    manager.SetFontAndStyle(ErdStyles::ErdPalette::FontFamily(), ErdStyles::CommentStyle::FontSize,
                            CManagerDraw::FontBold);
    manager.SetLineStyleHelper(CManagerDraw::LineSolid, ErdStyles::CommentStyle::LineWidth);
    const CRectangle r = GetAbsoluteRectangle();
    manager.SetColorHelper(CManagerDraw::ColorLine, highlighted
                                                        ? ErdStyles::CommentStyle::SelectedBorder
                                                        : ErdStyles::CommentStyle::Border);
    manager.SetColorHelper(CManagerDraw::ColorFill, m_backgroundColor);
    manager.DrawRectangle(r);
    // With an option value of exactly 2 the comment is just its filled box, without title or body.
    if (mode == 2)
        return r;

    CRectangle title = r;
    title.SetBottom(r.GetTop() + TitleHeight);
    title.Deflate(4.0, 2.0, 4.0, 2.0);
    // The title keeps the fixed style colour; the settable text colour applies to the body alone.
    manager.SetColorHelper(CManagerDraw::ColorText, ErdStyles::CommentStyle::Text);
    manager.DrawTextHelper(m_title, title, CManagerDraw::AlignLeft | CManagerDraw::AlignVCenter);
    // Drops the bold set for the title, since the body was measured in the plain style.
    manager.SetFontStyleHelper(0);
    CRectangle body = r;
    body.SetTop(r.GetTop() + TitleHeight);
    body.Deflate(4.0, 2.0, 4.0, 2.0);
    manager.SetColorHelper(CManagerDraw::ColorText, m_textColor);
    manager.DrawTextHelper(m_text, body, CManagerDraw::AlignWordWrap);
    SetMoveArea(CRectangle::Undefined);
    return r;
}

// Appends the whole box as one obstacle and leaves earlier entries in place.
void CComment::CollectRouteObstacles(std::vector<stRouteObstacle>& obstacles)
{
    obstacles.push_back({GetAbsoluteRectangle(), this, stRouteObstacle::Box});
}

} // namespace Diagram::ERD
