#include "game/bestiary/bestiary_browser.h"
#include "game/boot/data_slots.h"
#include "game/facade/script_constants.h"
#include "game/menus/pause_menu.h"
#include "game/registry/game_functions.h"

// The bestiary browser's life: it holds the pause toggle while it exists, loads the category's
// unlock records once, and when it closes writes them back (only after a newly discovered entry
// was shown) and gives the pause menu its input back.
namespace vornak::game {
namespace {

using namespace bestiary_browser;

constexpr double kHaloDirections = 16;
constexpr double kHaloRadius = 2;
constexpr double kHaloAngleStep = 22.5;

/// The key of entry `number`; "-1" when a damaged table has none.
Value CategoryEntryKey(const GameCode& code, const Value& number) {
    return code.Script(scr_ds_map_get, code.Self(var::bestiary_data), EntryPrefix(code, number), "-1");
}

} // namespace

// event_inherited()
void obj_bestiary_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bestiary_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_bestiary_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bestiary_Create_0", self, other);
    code.Line(1);
    code.Global(var::pause_allowed) += 1;
    code.Line(2);
    code.Self(var::go_back) = 0;
    code.Self(var::setup) = 0;
    code.Self(var::save_bestiary) = 0;
    code.Self(var::bestiary_data) = code.On(obj::obj_bestiary_data, var::bestiary_data);
    code.Self(var::current_bestiary) = code.Call(builtin::ds_map_create);
    code.Self(var::current_theme) = "0";
    code.Self(var::current_name) = "";
    code.Self(var::current_description) = "";
    code.Self(var::current_entry) = 0;
    code.Self(var::current_entry_max) = 0;
    code.Self(var::previous_entry) = kNoEntry;
    code.Self(var::current_frame) = 0;
    code.Self(var::current_anim_speed) = 0;
    code.Self(var::icon_fade) = 0;
    code.Self(var::icon_offset_x) = 0;
    code.Self(var::text_scroll) = 15;
    code.Self(var::text_scroll_cur) = 15;
    code.Self(var::text_data) = -1;
    code.Self(var::vertical_press) = 0;
    code.Self(var::horizontal_press) = 0;
    code.Self(var::horizontal_timer) = 0;
    code.Self(var::reveal_alpha) = 0;
    code.Self(var::text_box_width) = 1000;
    code.Self(var::text_box_height) = 380;
    code.Self(var::icon_exists) = kIconUnchecked;
    code.Line(3);
    code.Self(var::text_surface) =
        code.Script(scr_surface_create, kPageWidth, code.Self(var::text_box_height), "text_surface");
    code.Self(var::text_surface_built) = kNoone;
    code.Line(4);
    code.Self(var::update_text) = 1;
    code.Line(5);
    for (int32_t i = 0; i < kHaloDirections; ++i) {
        code.Self(var::xoff, i) = code.Call(builtin::lengthdir_x, kHaloRadius, i * kHaloAngleStep);
        code.Self(var::yoff, i) = code.Call(builtin::lengthdir_y, kHaloRadius, i * kHaloAngleStep);
    }
}

// Begin step: the set-up, once.
// Differs from the script: a category without entries counts as empty rather than reading the
// map's undefined count; an entry without a key reads as locked rather than as the record of
// the key "-1".
void obj_bestiary_Step_1(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bestiary_Step_1", self, other);
    code.Line(1);
    if (code.Self(var::setup)) return;
    code.Self(var::setup) = 1;
    code.Line(2);
    code.Self(var::current_theme) += "|";
    code.Line(3);
    code.Self(var::current_entry_max) = code.Script(scr_ds_map_get, code.Self(var::bestiary_data),
                                                    code.Self(var::current_theme) + "amount", kNoEntry);
    code.Line(4);
    for (int32_t i = 0; code.Self(var::current_entry_max) >= i; ++i) {
        const Value key = CategoryEntryKey(code, i);
        const Value record =
            key == "-1" ? Value(kLocked) : code.Script(scr_data_read, "bestiary", key, 0, kGameStateSlot);
        code.Call(builtin::ds_map_add, code.Self(var::current_bestiary), i, record);
    }
}

void obj_bestiary_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bestiary_Destroy_0", self, other);
    code.Line(1);
    if (code.Self(var::save_bestiary)) {
        for (int32_t i = 0; code.Self(var::current_entry_max) >= i; ++i) {
            const Value record = code.Call(builtin::ds_map_find_value, code.Self(var::current_bestiary), i);
            if (record != kLocked)
                code.Script(scr_data_write, "bestiary", CategoryEntryKey(code, i), record, kGameStateSlot);
        }
        code.Script(scr_game_save_file, code.Global(var::current_profile));
    }
    code.Line(2);
    code.Call(builtin::ds_map_destroy, code.Self(var::current_bestiary));
    code.Line(3);
    code.Global(var::pause_allowed) -= 1;
    code.Line(4);
    menu::PauseMenu_ReturnInput(code);
}

} // namespace vornak::game
