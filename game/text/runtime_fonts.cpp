#include <array>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/text/language_fonts.h"
#include "game_content.h"

// The game's run-time fonts: five per language made from the TrueType files beside the game, kept
// in the localisation handler's tables and selected into the global fonts the draw events use.
namespace vornak::game {
namespace {

constexpr int32_t kSetCount = 7;
constexpr int32_t kColumnCount = 6;
constexpr int32_t kSmallColumn = 1;
constexpr double kSmallFont = 1;      // a font of the game data
constexpr double kHudNumbersFont = 2; // a font of the game data
constexpr int32_t kDefaultSet = 0;
/// Sets whose languages share the default set's fonts when every set is built at once.
constexpr int32_t kFirstSharingSet = 1;
constexpr int32_t kLastSharingSet = 3;
/// Each set serves one language in each of the three numberings.
constexpr std::array kNumberingStarts{3, 10, 17};

struct FontSet {
    const char* file;
    double smallSize; ///< 0: column 1 is the game data's small font
    /// Sizes of columns 2, 3, 4, 0 and 5, in the order the fonts are made.
    std::array<double, 5> sizes;
};
constexpr std::array<int32_t, 5> kMadeColumns{2, 3, 4, 0, 5};
constexpr std::array<FontSet, kSetCount> kSets{
    FontSet{"Caudex.ttf", 0, {32, 62, 20, 25, 42}},           FontSet{"Caudex.ttf", 0, {32, 62, 20, 25, 42}},
    FontSet{"Caudex.ttf", 0, {32, 62, 20, 25, 42}},           FontSet{"Caudex.ttf", 0, {32, 62, 20, 25, 42}},
    FontSet{"Spectral-Medium.ttf", 12, {32, 62, 20, 25, 42}}, FontSet{"Antmaru.ttf", 0, {32, 62, 21, 28, 42}},
    FontSet{"XiaoWei.ttf", 0, {32, 62, 21, 28, 42}},
};

/// The language numbers compared for each set, in the order they are compared.
constexpr std::array<std::array<int32_t, 4>, kSetCount> kSetLanguages{{
    {2, 3, 17, 10},
    {4, 18, 11, -1},
    {5, 19, 12, -1},
    {6, 20, 13, -1},
    {7, 21, 14, -1},
    {8, 22, 15, -1},
    {9, 23, 16, -1},
}};

Value MakeFont(const GameCode& code, const char* file, double size) {
    return code.Call(builtin::font_add, file, size, Value::Bool(false), Value::Bool(false), 0, 200);
}

/// Fills row `set` of font_init, with new fonts unless the set shares the default set's.
void BuildSet(const GameCode& code, int32_t set, bool shareDefault) {
    const FontSet& fonts = kSets[set];
    code.Self(var::font_init, ElementIndex(set, kSmallColumn)) =
        fonts.smallSize > 0 ? MakeFont(code, fonts.file, fonts.smallSize) : Value(kSmallFont);
    for (size_t i = 0; i < kMadeColumns.size(); ++i) {
        const int32_t column = kMadeColumns[i];
        code.Self(var::font_init, ElementIndex(set, column)) =
            shareDefault ? code.Self(var::font_init, ElementIndex(kDefaultSet, column)).Get()
                         : MakeFont(code, fonts.file, fonts.sizes[i]);
    }
}

/// Copies row `set` of font_init into the font rows of its three language numbers.
void CopySet(const GameCode& code, int32_t set) {
    for (const int32_t start : kNumberingStarts) {
        for (int32_t column = 0; column < kColumnCount; ++column) {
            code.Self(var::font, ElementIndex(start + set, column)) =
                code.Self(var::font_init, ElementIndex(set, column));
        }
    }
}

/// The set that serves `language`, or -1 when none does.
int32_t SetOfLanguage(const Value& language) {
    for (int32_t set = 0; set < kSetCount; ++set) {
        for (const int32_t number : kSetLanguages[set]) {
            if (number >= 0 && language == number) return set;
        }
    }
    return -1;
}

/// Whether the font table has a full row `row`.
bool HasRow(const GameCode& code, int32_t row) {
    const Value table = code.Self(var::font);
    if (table.kind() != KIND_ARRAY || row < 0) return false;
    if (row >= code.Call(builtin::array_height_2d, table).int32()) return false;
    return code.Call(builtin::array_length_2d, table, row).int32() >= kColumnCount;
}

/// The five language fonts from the language's row; a language without a row takes the default
/// set's row, since an empty row would hand out fonts that do not exist.
void SelectFonts(const GameCode& code) {
    code.Global(var::font_inventory_small) = kSmallFont;
    code.Global(var::font_hud_numbers) = kHudNumbersFont;
    int32_t row = code.Global(var::language).Get().int32();
    if (!HasRow(code, row)) row = kNumberingStarts[0] + kDefaultSet;
    if (!HasRow(code, row)) return;
    for (const LanguageFontColumn& font : kLanguageFontColumns) {
        code.Global(font.global) = code.Self(var::font, ElementIndex(row, font.column));
    }
}

} // namespace

// scr_set_fonts(): on each localisation handler, builds the fonts of the current language (all
// languages on the Xbox One), records them in font_init and font and selects the global fonts.
RValue& scr_set_fonts(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_set_fonts", self, other, argc, args);
    code.Line(1);
    code.With(obj::obj_localization_handler, [&] {
        if (code.Self(var::os_type) != kOsXboxOne) {
            code.Line(3);
            const int32_t set = SetOfLanguage(code.Global(var::language));
            if (set >= 0) {
                BuildSet(code, set, false);
                CopySet(code, set);
            }
        } else {
            code.Line(20);
            for (int32_t set = 0; set < kSetCount; ++set) {
                BuildSet(code, set, set >= kFirstSharingSet && set <= kLastSharingSet);
                CopySet(code, set);
            }
        }
        code.Line(40);
        SelectFonts(code);
    });
    return result;
}

// scr_reset_fonts(): deletes the five selected run-time fonts that still exist; globals that
// hold no font number yet are passed over.
RValue& scr_reset_fonts(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_reset_fonts", self, other, argc, args);
    code.Line(1);
    for (const int32_t global :
         {var::font_hud, var::font_splash, var::font_inventory_new, var::font_loading, var::font_popup}) {
        const Value font = code.Global(global);
        // The game reset can run before the first fonts are made, while the globals hold no number.
        if (!code.Call(builtin::is_real, font)) continue;
        if (code.Call(builtin::font_exists, font)) code.Call(builtin::font_delete, font);
    }
    return result;
}

} // namespace vornak::game
