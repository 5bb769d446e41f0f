/*
 * Holds the shared look of the ER elements as constants, with colours as 0xRRGGBB integers that
 * ToRgb and FromRgb convert. The region and comment styles take their border, header and text
 * colours from ErdPalette, so a change there reaches them. The table and association styles repeat
 * the values as literals and have to be changed separately.
 */
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace Diagram::ERD
{

// The fonts, sizes and colours every ER element draws with, in one place.
struct ErdStyles {
    // One set of colours of a box.
    struct ColorSet {
        // The order of these fields matters: TableStyle fills them by position, so swapping two
        // would silently swap colours.
        int32_t border;
        int32_t background;
        int32_t header;
        int32_t text;
    };

    struct ErdPalette {
        // A function, since a QString cannot be a constexpr member like the values below;
        // QStringLiteral keeps the characters in static data.
        static QString FontFamily() { return QStringLiteral("Arial"); }
        static constexpr int32_t Border = 0x969696;
        static constexpr int32_t Background = 0xFFFFFF;
        static constexpr int32_t Header = 0xD2D2D2;
        static constexpr int32_t Text = 0x000000;
        static constexpr int32_t SelectedBorder = 0x316AC5;
        // Background and text are the same as when unselected, so selection shows through the
        // border and the header.
        static constexpr int32_t SelectedBackground = 0xFFFFFF;
        static constexpr int32_t SelectedHeader = 0xC1D2ED;
        static constexpr int32_t SelectedText = 0x000000;
    };

    struct RegionStyle {
        static constexpr double FontSize = 9.0;
        static constexpr double LineWidth = 1.0;
        static constexpr double MinimumWidth = 50.0;
        static constexpr double MinimumHeight = 50.0;
        static constexpr int32_t Background = ErdPalette::Background;
        static constexpr int32_t Border = ErdPalette::Border;
        static constexpr int32_t SelectedBorder = ErdPalette::SelectedBorder;
        static constexpr int32_t Header = ErdPalette::Header;
        static constexpr int32_t SelectedHeader = ErdPalette::SelectedHeader;
        static constexpr int32_t Text = ErdPalette::Text;
        static constexpr int32_t SelectedText = ErdPalette::SelectedText;
        // The fill of a new region: QColor(224, 233, 254).
        static constexpr int32_t DefaultFill = 0xE0E9FE;
    };

    struct TableStyle {
        static constexpr double FontSize = 9.0;
        static constexpr double LineWidth = 1.0;
        static constexpr ColorSet Normal{0x969696, 0xFFFFFF, 0xD2D2D2, 0x000000};
        static constexpr ColorSet Active{0x316AC5, 0xFFFFFF, 0xC1D2ED, 0x000000};
        // Equal to Active at present but kept as its own constant, so either can change alone.
        static constexpr ColorSet Highlight{0x316AC5, 0xFFFFFF, 0xC1D2ED, 0x000000};
        static constexpr ColorSet SecondHighlight{0x0000FF, 0xFFFFFF, 0x81A3DA, 0x000000};
    };

    struct CommentStyle {
        static constexpr double FontSize = 9.0;
        static constexpr double LineWidth = 1.0;
        // Far below the region's 50, since a comment box is sized from its texts.
        static constexpr double MinimumWidth = 3.0;
        static constexpr double MinimumHeight = 3.0;
        static constexpr int32_t Border = ErdPalette::Border;
        static constexpr int32_t SelectedBorder = ErdPalette::SelectedBorder;
        static constexpr int32_t Background = ErdPalette::Background;
        static constexpr int32_t SelectedBackground = ErdPalette::SelectedBackground;
        static constexpr int32_t Header = ErdPalette::Header;
        static constexpr int32_t SelectedHeader = ErdPalette::SelectedHeader;
        static constexpr int32_t Text = ErdPalette::Text;
        static constexpr int32_t SelectedText = ErdPalette::SelectedText;
    };

    struct AssociationStyle {
        static constexpr int32_t Line = 0x969696;
        static constexpr int32_t SelectedLine = 0x316AC5;
        static constexpr double LineWidth = 1.0;
        static constexpr double CaptionFontSize = 9.0;
        // CErdRelationCaption sets its minimum size of 13 by 13 with its own literal, so keep the
        // two in step.
        static constexpr double CaptionHeight = 13.0;
        static constexpr int32_t CaptionBorder = 0x969696;
        static constexpr int32_t CaptionBackground = 0xFFFFFF;
        static constexpr int32_t CaptionText = 0x000000;
        static constexpr int32_t SelectedCaptionBorder = 0x316AC5;
        // A highlighted caption changes its fill as well as its border, because it has no header
        // to colour.
        static constexpr int32_t SelectedCaptionBackground = 0xC1D2ED;
        static constexpr int32_t SelectedCaptionText = 0x000000;
    };

    // Inheritance lines look like association lines.
    using InheritanceStyle = AssociationStyle;

    // The navigation view's two frames and a spare colour.
    static QColor NavigationFrame() { return QColor(49, 106, 197); }
    // The same colour as the palette's SelectedHeader, 0xC1D2ED, written in decimal.
    static QColor NavigationInnerFrame() { return QColor(193, 210, 237); }
    static QColor NavigationSpare() { return QColor(0, 0, 150); }

    // Packs red, green and blue into 24 bits and drops alpha: QColor(224, 233, 254) becomes
    // 0xE0E9FE. An invalid QColor has zero channels and so becomes black.
    static int32_t ToRgb(const QColor& color)
    {
        return (color.red() << 16) | (color.green() << 8) | color.blue();
    }
    // The masks ignore anything above the low 24 bits. The result is opaque, so a transparent
    // colour does not survive a trip through ToRgb and back.
    static QColor FromRgb(int32_t rgb)
    {
        return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
    }
};

} // namespace Diagram::ERD
