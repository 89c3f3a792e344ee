#pragma once

#include <array>
#include <cstdint>

#include "game/registry/game_functions.h"

// The five global fonts that follow the language, each taken from one column of a language's row
// in the localisation handler's font table.
namespace vornak::game {

struct LanguageFontColumn {
    int32_t global; ///< var::<name> of the global font
    int32_t column;
};

constexpr std::array kLanguageFontColumns{
    LanguageFontColumn{var::font_loading, 0}, LanguageFontColumn{var::font_hud, 2},
    LanguageFontColumn{var::font_splash, 3},  LanguageFontColumn{var::font_inventory_new, 4},
    LanguageFontColumn{var::font_popup, 5},
};

} // namespace vornak::game
