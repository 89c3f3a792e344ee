/*
 * Draws a timed strip of palette rows and looks up the preset values it needs. The draw event runs
 * while show_list is above zero and takes the frame's delta off it, so whoever sets show_list
 * decides how long the strip stays. Frame numbers and names come through scr_editor_item_get,
 * which reads current_array from the calling instance, so it must run with a self that holds that
 * array.
 */
#include "game/editor/editor_palettes.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The editor's item strip: the selected palette row in the middle of a grey band at the top of
// the screen, up to three neighbours on each side, its frame and its name; shown for a while
// after the category or the row changes.
namespace vornak::game {
namespace {

constexpr double kStripIconY = 164;
constexpr double kStripBandBelowIcons = 76;
// Three slots of 240 start the row 720 left of the middle: at a width of 1920 the middle is 960
// and the slots stand at 240, 480 and so on up to 1680.
constexpr double kStripSlotWidth = 240;
constexpr int32_t kStripSideSlots = 3;
constexpr double kStripScale = 2;
constexpr double kStripNameBelowIcons = 32;
constexpr double kStripBandGrey = 128;

void DrawStripIcon(const GameCode& code, const Value& row, const Value& x) {
    // Preset key 0 holds the image index; a row without a preset list shows frame 0.
    const Value frame = code.Script(scr_editor_item_get, row, editor::kPalettePresets, 0);
    code.Call(builtin::draw_sprite_ext, editor::ShownPaletteCell(code, row, editor::kPaletteSprite), frame, x,
              kStripIconY, kStripScale, kStripScale, 0, kWhite, 1);
}

/// The row's display name, else its object's name, else (a breakable) its sprite's name.
Value RowName(const GameCode& code, const Value& row) {
    const Value object = editor::ShownPaletteCell(code, row, editor::kPaletteObject);
    Value name =
        object == obj::obj_breakable_asset
            ? code.Call(builtin::sprite_get_name, editor::ShownPaletteCell(code, row, editor::kPaletteSprite))
            : code.Call(builtin::object_get_name, object);
    return code.Script(scr_editor_item_get, row, 1, name);
}

} // namespace

// Row argument0's preset value under key argument1, or argument2 when the row has no preset list.
RValue& scr_editor_item_get(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_editor_item_get", self, other, argc, args);
    code.Line(1);
    const Value row = code.Argument(0);
    // The preset column is optional, so the row's length is tested before that cell is read.
    if (code.Call(builtin::array_length_2d, code.Self(var::current_array), row) > editor::kPalettePresets)
        return code.Return(result, code.Call(builtin::ds_list_find_value,
                                             editor::ShownPaletteCell(code, row, editor::kPalettePresets),
                                             code.Argument(1)));
    code.Line(2);
    return code.Return(result, code.Argument(2));
}

void obj_ingame_editor_Draw_64(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ingame_editor_Draw_64", self, other);
    code.Line(1);
    if (code.Self(var::show_list) <= 0) return;
    code.Line(2);
    const Value width = code.Global(var::target_resolution_width);
    const Value xx = width * 0.5;
    code.Line(3);
    // With a delta of 1, a show_list of 60 gives 60 draws.
    code.Self(var::show_list) -= code.Global(var::delta);
    code.Line(4);
    Value x0 = xx - kStripSlotWidth * kStripSideSlots;
    code.Line(5);
    code.Call(builtin::draw_set_colour,
              code.Call(builtin::make_colour_rgb, kStripBandGrey, kStripBandGrey, kStripBandGrey));
    code.Call(builtin::draw_set_alpha, 0.5);
    code.Call(builtin::draw_rectangle, 0, 0, width, kStripIconY + kStripBandBelowIcons, false);
    // Alpha outlasts the call that set it; left at 0.5, the frame and the name would come out half
    // transparent.
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Line(6);
    const Value selected = code.Self(var::selected_object);
    const Value rows = code.Call(builtin::array_height_2d, code.Self(var::current_array));
    for (int32_t i = -kStripSideSlots; i <= kStripSideSlots; ++i) {
        const Value row = selected + i;
        // A slot without a row stays blank but still takes its width, so with row 0 selected three
        // blanks come first and row 0 lands in the middle.
        if (row >= 0 && row < rows) DrawStripIcon(code, row, x0);
        x0 = x0 + kStripSlotWidth;
    }
    code.Line(7);
    // Drawn a second time so that wide neighbours on the right, painted later in the loop, do not
    // cover it.
    DrawStripIcon(code, selected, xx);
    code.Line(8);
    const Value sprite = editor::ShownPaletteCell(code, selected, editor::kPaletteSprite);
    // The icon is placed by its origin, so the frame is measured from there: a 32 by 32 sprite
    // with origin 16, 16 gets a frame from xx - 32 to xx + 32.
    const Value left = code.Call(builtin::sprite_get_xoffset, sprite);
    const Value top = code.Call(builtin::sprite_get_yoffset, sprite);
    code.Call(builtin::draw_set_colour, kYellow);
    code.Call(builtin::draw_rectangle, xx - left * kStripScale, kStripIconY - top * kStripScale,
              xx + (code.Call(builtin::sprite_get_width, sprite) - left) * kStripScale,
              kStripIconY + (code.Call(builtin::sprite_get_height, sprite) - top) * kStripScale, true);
    code.Line(9);
    const Value name = RowName(code, selected);
    code.Line(10);
    code.Call(builtin::draw_set_font, font::font_default);
    code.Call(builtin::draw_set_halign, kAlignCentre);
    code.Call(builtin::draw_text_transformed, xx, kStripIconY + kStripNameBelowIcons,
              code.Call(builtin::string, name), kStripScale, kStripScale, 0);
    code.Line(11);
    code.Call(builtin::draw_set_halign, kAlignLeft);
    code.Call(builtin::draw_set_colour, kWhite);
}

} // namespace vornak::game
