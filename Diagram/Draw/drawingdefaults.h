#pragma once

#include <QString>

#include <cstdint>

namespace Diagram {

// Drawing defaults shared by the elements that take their font and colours from the library.
struct DrawingDefaults {
    static QString FontFamily() { return QStringLiteral("Arial"); }
    static constexpr int32_t ColorBlue = 0x316ac5;
    static constexpr int32_t ColorWhite = 0xffffff;
    static constexpr int32_t ColorLightBlue = 0xc1d2ed;
    static constexpr int32_t ColorGrey = 0x969696;
    static constexpr int32_t ColorLightGrey = 0xd2d2d2;
};

} // namespace Diagram
