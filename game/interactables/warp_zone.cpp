/*
 * Sets up a zone with a default target, registers its connection when alarm 0 fires, and carries
 * out the warp on request. The alarm reads my_level and the my_spawn pair only then, so values
 * assigned between Create and the alarm still reach the travel register. Step asks for drawing and
 * does not test for the player, so something else has to raise user event 0. That event updates
 * the game state first, then saves, then starts the fade.
 */
#include "game/facade/game_code.h"
#include "game/interactables/travel_register.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A warp zone: carries its target level and an optional arrival point, and warps when its user
// event 0 is raised.
namespace vornak::game {

void obj_warp_zone_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_warp_zone_PreCreate_0", self, other);
}

void obj_warp_zone_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_warp_zone_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_xscale) = 4;
    code.Self(var::image_yscale) = 4;
    code.Line(2);
    code.Self(var::my_level) = "TristanasGarden";
    // Two separate pairs: spawn_x and spawn_y are the arrival point the warp hands over,
    // my_spawn_x and my_spawn_y feed the "Pos" text of the register entry, where 120 and 64 become
    // "120.64".
    code.Self(var::spawn_x) = 0;
    code.Self(var::spawn_y) = 0;
    code.Self(var::my_spawn_x) = 0;
    code.Self(var::my_spawn_y) = 0;
    code.Self(var::my_id) = "";
    code.Line(3);
    code.Self(var::alarm, 0) = 1;
}

void obj_warp_zone_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_warp_zone_Alarm_0", self, other);
    code.Line(1);
    TravelRegister_Add(code, "Pos",
                       code.Call(builtin::string, code.Self(var::my_spawn_x)) + "." +
                           code.Call(builtin::string, code.Self(var::my_spawn_y)));
}

void obj_warp_zone_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_warp_zone_Step_0", self, other);
    code.Line(1);
    code.Script(scr_draw, 999);
}

// The warp: the target level and, when one is set, the arrival point there; the black fade
// restarts the level room.
void obj_warp_zone_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_warp_zone_Other_10", self, other);
    code.Line(1);
    TravelRegister_MarkUsed(code);
    code.Line(2);
    const Value level = code.Self(var::my_level);
    code.On(obj::obj_game_handler, var::current_level) = level;
    code.Script(scr_data_write, "level", "current", level, 2);
    code.Line(4);
    // Cleared first, so that the point of an earlier warp does not survive when this zone sets
    // none.
    code.Script(scr_data_clear, "level", "spawn_x", 2);
    code.Script(scr_data_clear, "level", "spawn_y", 2);
    code.Line(5);
    // spawn_x alone decides: (0, 300) counts as no point and writes neither value, (300, 0) writes
    // both.
    if (code.Self(var::spawn_x) != 0) {
        code.Script(scr_data_write, "level", "spawn_x", code.Self(var::spawn_x), 2);
        code.Script(scr_data_write, "level", "spawn_y", code.Self(var::spawn_y), 2);
    }
    code.Line(6);
    code.Script(scr_game_save);
    code.Line(7);
    code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "important_instances",
              obj::obj_fadein_black);
}

} // namespace vornak::game
