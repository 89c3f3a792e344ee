#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/world/asset_props.h"
#include "game_content.h"

// Props that rooms place by hand rather than the level map: Tristana's castle door, which swings
// open with the camera on it when the player walks up; Cornelius' wall, a marker that leaves a
// plain prop behind; and the collision holder the loader keeps the level's drawn solids on.
namespace vornak::game {
namespace {

/// The door opens when the player's box comes closer than this to its own.
constexpr double kOpeningDistance = 16;
constexpr double kOpenedDepthShift = 24;
constexpr double kFramesPerStep = 0.25;
constexpr double kCameraLift = 128;
/// The wall's prop stands this far below it.
constexpr double kWallPropDrop = 96;
constexpr int32_t kWallPropSprite = spr::spr_34;
constexpr double kWallPropSpeed = 0.2;

void RunInherited(const char* name, CInstance* self, CInstance* other) {
    GameCode code(name, self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

/// Advances the opening door one step, holding the camera on it until its last frame.
void Swing(const GameCode& code) {
    const Value lastFrame = code.Self(var::image_number) - 1;
    if (code.Self(var::image_index) == lastFrame) return;
    code.Self(var::image_index) += kFramesPerStep * code.Global(var::delta);
    code.Script(scr_camera_set, 0, code.Self(var::x), code.Self(var::y) - kCameraLift);
    code.Global(var::in_cutscene) = 1;
    if (code.Self(var::image_index) >= lastFrame) {
        code.Self(var::image_index) = lastFrame;
        code.Global(var::in_cutscene) = 0;
    }
}

} // namespace

void obj_tristana_castle_door_PreCreate_0(CInstance* self, CInstance* other) {
    RunInherited("wzl_Object_obj_tristana_castle_door_PreCreate_0", self, other);
}

void obj_tristana_castle_door_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_tristana_castle_door_Create_0", self, other);
    AssetProps_Settle(code);
    code.Line(3);
    code.Self(var::opened) = 0;
}

void obj_tristana_castle_door_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_tristana_castle_door_Step_0", self, other);
    code.Line(1);
    if (!code.Script(scr_inview)) return;
    code.Line(2);
    code.Script(scr_draw, code.Self(var::my_depth), 0, code.Self(var::sprite_index),
                code.Self(var::image_index), code.Self(var::x), code.Self(var::y), 1, 1, 0, kWhite,
                code.Global(var::alpha_depth_value));
    code.Line(3);
    if (code.Self(var::opened) == 0 &&
        code.Call(builtin::distance_to_object, obj::obj_player) < kOpeningDistance) {
        code.Self(var::opened) = 1;
        code.Self(var::my_depth) -= kOpenedDepthShift;
    }
    code.Line(4);
    if (code.Self(var::opened)) Swing(code);
}

void obj_collision_holder_PreCreate_0(CInstance* self, CInstance* other) {
    RunInherited("wzl_Object_obj_collision_holder_PreCreate_0", self, other);
}

void obj_cornelius_wall_PreCreate_0(CInstance* self, CInstance* other) {
    RunInherited("wzl_Object_obj_cornelius_wall_PreCreate_0", self, other);
}

void obj_cornelius_wall_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_cornelius_wall_Create_0", self, other);
    code.Line(1);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    if (code.Call(builtin::instance_place, x, y, obj::obj_asset) == kNoone) {
        code.Line(2);
        const int32_t prop =
            code.Call(builtin::instance_create_layer, x, y + kWallPropDrop, "Asset_instances", obj::obj_asset)
                .int32();
        code.On(prop, var::hp) = 1;
        code.On(prop, var::anim_speed) = kWallPropSpeed;
        code.On(prop, var::sprite_index) = kWallPropSprite;
        code.On(prop, var::hit_sound) = -1;
        code.On(prop, var::break_sound) = -1;
    }
    code.Line(3);
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game
