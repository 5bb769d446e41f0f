#pragma once

#include <cstdint>
#include <tuple>

namespace Diagram {

// The value of a key event: a special key by code, or a character key by its platform value.
struct stEditorKey {
    enum : int32_t { KindSpecial = 1, KindCharacter = 2 };
    enum : int32_t {
        Control = 1,
        Shift = 2,
        Alt = 3,
        Space = 4,
        Escape = 5,
        Left = 6,
        Up = 7,
        Right = 8,
        Down = 9,
    };

    int32_t kind = KindSpecial;
    int32_t code = 0;
    uint32_t character = 0;

    static stEditorKey Special(int32_t code) { return {KindSpecial, code, 0}; }
    static stEditorKey Character(uint32_t value) { return {KindCharacter, 0, value}; }

    bool IsSpecial(int32_t c) const { return kind == KindSpecial && code == c; }
    bool operator<(const stEditorKey& o) const
    {
        return std::tie(kind, character, code) < std::tie(o.kind, o.character, o.code);
    }
    bool operator==(const stEditorKey& o) const
    {
        return kind == o.kind && code == o.code && character == o.character;
    }
};

} // namespace Diagram
