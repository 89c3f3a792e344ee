#pragma once

#include "game/facade/game_code.h"

// The layout shared by drawing and measuring a rich text: colour, reset and icon codes after
// "#", word wrap, breaks after CJK marks, per-character breaking in Japanese, and the height
// and character limits.
namespace vornak::game {

enum class RichTextMode {
    Draw,    ///< draws as it lays out; icons raise the line they sit on
    Measure, ///< draws nothing and reads no draw state
};

/// Lays out the rich text of the script arguments of `code` (x, y, text[, character limit, wrap
/// width, height limit, icon sprite, x scale, y scale, icon scale]) and returns its metrics
/// array: stopped, widest line, total height, character limit reached.
Value RichText_Layout(const GameCode& code, RichTextMode mode);

} // namespace vornak::game
