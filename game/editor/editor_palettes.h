#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

/// The editor's ten palettes: two-dimensional arrays of rows [sprite, object, optional preset
/// list], one per category, each preset list owned by the editor's `extra_data_list`.
namespace vornak::game::editor {

/// A two-dimensional array's combined index: row × stride + column.
inline constexpr int32_t kPaletteRowStride = 32000;

enum PaletteColumn : int32_t {
    kPaletteSprite = 0,
    kPaletteObject = 1,
    kPalettePresets = 2,
};

/// Cell (row, column) of the palette held in `variable` of the running instance.
inline VariableRef PaletteCell(const GameCode& code, int32_t variable, int32_t row, int32_t column) {
    return code.Self(variable, row * kPaletteRowStride + column);
}

/// Cell (row, column) of the palette on show, `current_array`.
inline VariableRef ShownPaletteCell(const GameCode& code, const Value& row, int32_t column) {
    return PaletteCell(code, var::current_array, row.int32(), column);
}

/// Builds the ten palettes into the editor's variables, in their build order, then
/// `object_list`, `selected_object` and `current_array`; `extra_data_list` must exist.
void EditorPalettes_Build(const GameCode& code);

} // namespace vornak::game::editor
