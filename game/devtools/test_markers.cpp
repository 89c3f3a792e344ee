/*
 * Both markers share one helper that freezes the sprite on a given frame, so their Create events
 * differ only in the number they pass, 0 for red and 1 for blue. The converter's Create event
 * makes an empty map and an empty list and puts its size, phase and position fields at their
 * starting values; it opens no file itself.
 */
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The developer's markers, each one still frame at half opacity, and the level-file converter,
// which only sets up a loader's state for one level.
namespace vornak::game {
namespace {

constexpr double kMarkerAlpha = 0.5;

// Sets the script line on behalf of its callers, which set none themselves. The speed has to be 0,
// or the runner would animate onwards from the chosen frame.
void Marker(GameCode& code, int32_t frame) {
    code.Line(1);
    code.Self(var::image_index) = frame;
    code.Self(var::image_speed) = 0;
    code.Self(var::image_alpha) = kMarkerAlpha;
}

} // namespace

void obj_solid_red_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_solid_red_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_solid_red_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_solid_red_Create_0", self, other);
    Marker(code, 0);
}

void obj_solid_blue_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_solid_blue_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_solid_blue_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_solid_blue_Create_0", self, other);
    Marker(code, 1);
}

void obj_level_file_converter_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_level_file_converter_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_level_file_converter_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_level_file_converter_Create_0", self, other);
    code.Line(1);
    // The instance holds only the ids of this map and of the list below; the structures themselves
    // last until they are explicitly destroyed, not until the instance is gone.
    code.Self(var::ds_level) = code.Call(builtin::ds_map_create);
    code.Self(var::level_width) = 1;
    code.Self(var::level_height) = 0;
    code.Self(var::level_name) = "DeprivedVillage";
    code.Self(var::current_load_phase) = 0;
    code.Self(var::load_file, 0) = -1;
    code.Self(var::load_x) = 0;
    code.Self(var::load_y) = 0;
    code.Self(var::piece_x) = 0;
    code.Self(var::piece_y) = 0;
    code.Self(var::asset_list) = code.Call(builtin::ds_list_create);
}

} // namespace vornak::game
