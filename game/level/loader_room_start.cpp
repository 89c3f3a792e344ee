#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The loader's two rooms: the transition room of a new level starts from a clean texture cache
// with the groups every level needs, and the level room gets the collision holder through which
// the solid passes draw the level's masks into the grids. The starting point is a bare marker.
namespace vornak::game {

void obj_level_loader_Other_4(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_level_loader_Other_4", self, other);
    code.Line(1);
    const Value room = code.Self(var::room);
    if (room == room::rm_transition && code.On(obj::obj_game_handler, var::new_level)) {
        code.Call(builtin::draw_texture_flush);
        for (const char* group : {"Player", "Breakable_Assets", "FX"})
            code.Call(builtin::texture_prefetch, group);
    }
    code.Line(2);
    if (room == room::rm_level)
        code.Call(builtin::instance_create_layer, 0, 0, "Solid_instances", obj::obj_collision_holder);
}

void obj_starting_point_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_starting_point_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

} // namespace vornak::game
