#include "game/dialogue/dialog_trees.h"
#include "game/registry/game_functions.h"

// The dialogue box: one instance is one conversation on screen, its variables the conversation's
// whole state. Sizes are pixels of a 1920 x 1080 screen, times steps scaled by delta.
namespace vornak::game {

// event_inherited()
void obj_active_dialog_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_active_dialog_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_active_dialog_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_active_dialog_Create_0", self, other);
    code.Line(1);
    code.Self(var::active_dialog_tree) = -1;
    code.Self(var::active_verse) = -1;
    code.Self(var::verse_progress) = 0;
    code.Self(var::verse_goto) = -1;
    code.Self(var::verse_choices) = -1;
    code.Self(var::verse_end) = 0;
    code.Self(var::active_line) = "";
    code.Self(var::destroy_after) = 0;
    code.Self(var::can_be_destroyed) = 1;
    code.Self(var::icon_sprite_strip) = -1;
    // Two characters a step at 60 steps a second, whatever the room speed.
    code.Self(var::progress_speed) = 120 / code.Self(var::room_speed);
    code.Self(var::char_limit) = 0;
    code.Self(var::in_progress) = 1;
    code.Self(var::skip) = 1;
    code.Self(var::orientation_horizontal) = 1;
    code.Self(var::orientation_vertical) = 0;
    code.Self(var::choice_spacing) = 24;
    code.Self(var::selected_choice) = 0;
    code.Self(var::draw_box) = 1;
    code.Self(var::box_alpha) = 0.5;
    code.Self(var::box_color) = 0;
    code.Self(var::max_width) = 1536;
    code.Self(var::max_height) = 540;
    code.Self(var::box_width) = 16;
    code.Self(var::box_height) = 16;
    code.Self(var::always_use_full_width) = 1;
    code.Self(var::always_use_full_height) = 0;
    code.Self(var::border_width) = 16;
    code.Self(var::border_height) = 8;
    code.Self(var::timer) = -1;
    code.Self(var::appear_delay) = 0;
}

// A box that was handed its tree frees it, and all the tree names, with it.
void obj_active_dialog_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_active_dialog_Destroy_0", self, other);
    code.Line(1);
    if (code.Self(var::destroy_after)) DialogTree_Release(code, code.Self(var::active_dialog_tree));
}

} // namespace vornak::game
