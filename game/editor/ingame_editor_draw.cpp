/*
 * Runs the editor's mouse tools from the Draw event, so input is handled in the same pass that
 * draws the preview and the link line. The palette tool reads the shown palette and creates data
 * holder instances; the link tool joins holders that already exist. State between frames lives in
 * the editor's variables: the selected row and the pending link source. Control takes precedence
 * over Shift, so one tool at most runs per frame.
 */
#include "game/editor/editor_palettes.h"
#include "game/editor/editor_shared.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The editor's Draw: with Shift the selected palette row is previewed at the mouse, scrolled with
// the wheel and placed with a click; with Control two clicks link one record to another; without
// Shift the focus point is marked.
namespace vornak::game {
namespace {

constexpr double kPlaceStripSteps = 60;
constexpr double kPreviewAlpha = 0.8;
// The comparison is strict: a holder 15 away is snapped to, one exactly 16 away is not.
constexpr double kLinkSnapRadius = 16;
constexpr double kFocusAlpha = 0.5;
constexpr int32_t kLinkCursorSprite = spr::spr_1701;
constexpr int32_t kFocusMarkerSprite = spr::spr_1129;

bool KeyHeld(const GameCode& code, double key) {
    return static_cast<bool>(code.Call(builtin::keyboard_check, key));
}

// True only when the button goes down, so holding it does not place or link again.
bool LeftPressed(const GameCode& code) {
    return static_cast<bool>(code.Call(builtin::device_mouse_check_button_pressed, 0, input::kMouseLeft));
}

/// The sprites whose records take a typed text: the comment and report markers and the preset-ID
/// modifier.
bool TakesText(const Value& sprite) {
    return sprite == spr::spr_1699 || sprite == spr::spr_1700 || sprite == spr::spr_1696;
}

void PlaceRecord(GameCode& code, const Value& row, const Value& x, const Value& y) {
    const Value record =
        code.Call(builtin::instance_create_layer, x, y, "debug_instances", obj::obj_editor_data_holder);
    // The palette is read before entering With, where Self means the new record and no longer the
    // editor.
    const Value sprite = editor::ShownPaletteCell(code, row, editor::kPaletteSprite);
    const Value preset = code.Script(scr_editor_item_get, row, 0, -1);
    // A fixed row has length 2 and no preset column; only a length above 2 means column 2 can be
    // read.
    const bool hasPresets{code.Call(builtin::array_length_2d, code.Self(var::current_array), row) >
                          editor::kPalettePresets};
    const Value presets =
        hasPresets ? editor::ShownPaletteCell(code, row, editor::kPalettePresets).Get() : Value(-1);
    const Value object = editor::ShownPaletteCell(code, row, editor::kPaletteObject);
    code.With(record.int32(), [&] {
        code.Self(var::sprite_index) = sprite;
        code.Self(var::my_object) = object;
        code.Self(var::preset_id) = preset;
        // Runs after sprite, object and preset are set, but before extra_data receives its copy.
        code.Call(builtin::event_user, 1);
        if (hasPresets) {
            // The record gets its own list because the palette's list is freed with the editor,
            // and sharing it would let a change to one record reach the palette and its other
            // records.
            const Value copy = code.Call(builtin::ds_list_create);
            code.Call(builtin::ds_list_copy, copy, presets);
            code.Self(var::extra_data) = copy;
        }
        if (TakesText(sprite)) {
            code.Self(var::get_message) = Value::Bool(true);
            // Drops keys typed before the placement, so that they do not end up in the new text.
            code.Self(var::keyboard_string) = "";
        }
    });
}

void PaletteTool(GameCode& code) {
    const Value before = code.Self(var::selected_object);
    // Wheel movement becomes 0 or 1 so it can be added; down moves to a higher row, up to a lower
    // one.
    const Value down = code.Call(builtin::mouse_wheel_down) ? Value(1) : Value(0);
    const Value up = code.Call(builtin::mouse_wheel_up) ? Value(1) : Value(0);
    const Value last = code.Call(builtin::array_height_2d, code.Self(var::current_array)) - 1;
    // The selection stops at the ends instead of wrapping: wheel up on row 0 gives -1, which is
    // clamped to 0.
    code.Self(var::selected_object) = code.Call(builtin::clamp, before + down - up, 0, last);
    const Value row = code.Self(var::selected_object);
    // Set again only when the row really changed, so scrolling against either end does not renew
    // it.
    if (row != before) code.Self(var::show_list) = kPlaceStripSteps;
    // Preview and placement share these rounded values, so the record lands where it was shown.
    // Whole coordinates also print without decimals in the level file, where x and y are joined by
    // a point.
    const Value x = code.Call(builtin::round, code.Self(var::mouse_x));
    const Value y = code.Call(builtin::round, code.Self(var::mouse_y));
    code.Call(builtin::draw_sprite_ext, editor::ShownPaletteCell(code, row, editor::kPaletteSprite),
              code.Script(scr_editor_item_get, row, editor::kPalettePresets, 0), x, y, 1, 1, 0, kWhite,
              kPreviewAlpha);
    if (LeftPressed(code)) PlaceRecord(code, row, x, y);
}

/// Differs from the script: a second click on the source, or on a target the source already
/// links to, is refused; it would make a record fire itself or a target twice.
void LinkTo(const GameCode& code, const Value& target) {
    const Value source = code.Self(var::linked);
    const Value links = code.On(source.int32(), var::linked_with);
    // Cleared before the checks, so a refused link also ends the attempt and the next click picks
    // a new source.
    code.Self(var::linked) = kNoone;
    if (target == source || code.Call(builtin::ds_list_find_index, links, target) != -1) {
        code.Call(builtin::show_debug_message, "[EditMode] Link refused");
        return;
    }
    // Links run one way: only the source's list changes.
    code.Call(builtin::ds_list_add, links, target);
}

void LinkTool(const GameCode& code) {
    // The cursor starts at the mouse and moves onto a holder within the snap radius, so the marker
    // and line show what a click would take.
    Value cursorX = code.Self(var::mouse_x);
    Value cursorY = code.Self(var::mouse_y);
    Value candidate(kNoone);
    const Value nearest = code.Call(builtin::instance_nearest, cursorX, cursorY, obj::obj_editor_data_holder);
    if (nearest != kNoone) {
        const Value nx = code.On(nearest.int32(), var::x);
        const Value ny = code.On(nearest.int32(), var::y);
        if (code.Call(builtin::point_distance, cursorX, cursorY, nx, ny) < kLinkSnapRadius) {
            cursorX = nx;
            cursorY = ny;
            candidate = nearest;
        }
    }
    // A click away from any holder changes nothing and keeps the pending source.
    if (candidate != kNoone && LeftPressed(code)) {
        if (code.Self(var::linked) == kNoone)
            code.Self(var::linked) = candidate;
        else
            LinkTo(code, candidate);
    }
    // Read again after the click: a first click shows its line in this frame, while a second
    // click, linked or refused, shows none.
    const Value source = code.Self(var::linked);
    if (source != kNoone) {
        code.Call(builtin::draw_set_colour, kFuchsia);
        code.Call(builtin::draw_line, code.On(source.int32(), var::x), code.On(source.int32(), var::y),
                  cursorX, cursorY);
        // The draw colour is shared state and would otherwise tint later drawing.
        code.Call(builtin::draw_set_colour, kWhite);
    }
    code.Call(builtin::draw_sprite, kLinkCursorSprite, 0, cursorX, cursorY);
}

} // namespace

void obj_ingame_editor_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ingame_editor_Draw_0", self, other);
    code.Line(1);
    // Leaving here also skips the reset of linked below, so a pending source survives while the
    // console is open.
    if (editor::ConsoleOpen(code) || code.Self(var::disabled)) return;
    const bool shift = KeyHeld(code, input::kKeyShift);
    const bool control = KeyHeld(code, input::kKeyControl);
    code.Line(2);
    // With both keys held only the link tool runs, and no palette preview appears while an object
    // is being moved.
    if (shift && code.Self(var::moving_object) == kNoone && !control) PaletteTool(code);
    code.Line(3);
    if (control) LinkTool(code);
    code.Line(4);
    // Both clicks must fall within one hold of Control; releasing it drops a half-made link.
    if (!control) code.Self(var::linked) = kNoone;
    code.Line(5);
    if (!shift)
        code.Call(builtin::draw_sprite_ext, kFocusMarkerSprite, 0, code.Self(var::x), code.Self(var::y), 1, 1,
                  0, kSilver, kFocusAlpha);
}

} // namespace vornak::game
