/*
 * Create makes the priority queue that scr_draw and DrawQueue_AddSprite add to and DrawQueue_Drain
 * empties, and requests the scene surfaces from one table, which Destroy walks again to free them.
 * The handler starts with active at 0; its alarm sets it to 1, and so does Other_4 in one
 * particular room.
 */
#include <array>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The draw handler outside its draw event: it owns the draw queue, the seven pooled scene
// surfaces and the switches of the composition.
namespace vornak::game {
namespace {

/// The scene surfaces, each registered with the pool under its variable's own name.
struct SceneSurface {
    // Variable id under which Create stores the result of scr_surface_create.
    int32_t slot;
    const char* name;
};
constexpr std::array kSceneSurfaces{
    SceneSurface{var::object_surface, "object_surface"},
    SceneSurface{var::object_surface_inv, "object_surface_inv"},
    SceneSurface{var::object_surface_light, "object_surface_light"},
    SceneSurface{var::test_surf, "test_surf"},
    SceneSurface{var::test2_surf, "test2_surf"},
    SceneSurface{var::asset_shadow_surf, "asset_shadow_surf"},
    SceneSurface{var::light_surf, "light_surf"},
};

// Compared with the room in Other_4: on a match, active becomes 1 without waiting for the alarm.
constexpr double kEmptyRoom = 5;

} // namespace

// event_inherited()
void obj_draw_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_draw_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_draw_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_draw_handler_Create_0", self, other);
    code.Line(1);
    code.Global(var::alpha_depth_value) = 0.95;
    code.Line(2);
    code.Self(var::draw_queue) = code.Call(builtin::ds_priority_create);
    code.Line(3);
    code.Self(var::vignette_alpha) = 0;
    code.Self(var::black_glow) = 1;
    code.Self(var::advanced_lights) = 1;
    code.Self(var::active) = 0;
    code.Line(4);
    // Read once for all the surfaces, so both globals must hold their size before a handler is
    // created.
    const Value width = code.Global(var::draw_surface_width);
    const Value height = code.Global(var::draw_surface_height);
    for (const SceneSurface& surface : kSceneSurfaces) {
        code.Self(surface.slot) = code.Script(scr_surface_create, width, height, surface.name);
    }
}

void obj_draw_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_draw_handler_Destroy_0", self, other);
    code.Line(1);
    // Freed by name, not by the value in the slot, so both loops must use the same table.
    for (const SceneSurface& surface : kSceneSurfaces) {
        code.Script(scr_surface_free, surface.name);
    }
    code.Line(2);
    // The engine does not free a priority queue along with the instance holding its id; without
    // this call each handler would leave one behind.
    code.Call(builtin::ds_priority_destroy, code.Self(var::draw_queue));
}

void obj_draw_handler_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_draw_handler_Alarm_0", self, other);
    code.Line(1);
    code.Self(var::active) = 1;
}

void obj_draw_handler_Other_4(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_draw_handler_Other_4", self, other);
    code.Line(1);
    if (code.Self(var::room) == kEmptyRoom) code.Self(var::active) = 1;
}

} // namespace vornak::game
