/*
 * Holds the step pieces that the garden's enemies share: sight, movement, sprite changes, aiming,
 * path choice and the end of a death. They keep no state of their own and work on the calling
 * instance's variables, chiefly direction, current_act, idle_timer and image_index. An approach
 * uses them in turn: GroveGarden_AimBeside sets the direction, GroveGarden_PathOrStraight decides
 * between that direction and a path, and GroveGarden_GlideMove carries out the motion on the
 * following steps.
 */
#include "game/enemies/grove_garden/grove_garden_steps.h"

#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr double kGardenSightPeriod = 20;
constexpr double kGardenSightIdleTimer = 15;
// GroveGarden_SightToWalk writes this number into the caller's current_act, so an enemy using it
// must have its walk as state 1, as the gardener and the spear guard do.
constexpr int32_t kGardenWalkAct = 1;

} // namespace

void GroveGarden_InheritPreCreate(const char* frame, CInstance* self, CInstance* other) {
    GameCode code(frame, self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void GroveGarden_PlantResistances(GameCode& code) {
    code.Self(var::resistance, 1) = -1;
    code.Self(var::resistance, 2) = 1;
    code.Self(var::resistance, 5) = 1;
}

void GroveGarden_Animate(GameCode& code, const Value& step) {
    code.Self(var::image_index) += step * code.Global(var::delta);
}

Value GroveGarden_Frame(GameCode& code) {
    return code.Call(builtin::floor, code.Self(var::image_index));
}

bool GroveGarden_SeesPlayer(GameCode& code) {
    const bool seen{code.Script(scr_enemy_see_player, code.Self(var::attack_distance),
                                code.Self(var::view_size), code.Self(var::direction))};
    return seen;
}

void GroveGarden_SightToWalk(GameCode& code) {
    if (code.Self(var::seen_player)) return;
    code.Self(var::update_distance) -= code.Global(var::delta);
    if (!(code.Self(var::update_distance) <= 0)) return;
    if (GroveGarden_SeesPlayer(code)) {
        code.Self(var::seen_player) = 1;
        code.Self(var::idle_timer) = kGardenSightIdleTimer;
        code.Self(var::current_act) = Value::Int64(kGardenWalkAct);
        return;
    }
    // Refilled after a failed look only; after a success seen_player stops the function at its
    // first line.
    code.Self(var::update_distance) = kGardenSightPeriod;
}

bool GroveGarden_GlideMove(GameCode& code, const Value& speed) {
    // The wall check is skipped when the first check already blocks, and a blocked enemy keeps
    // both its place and its facing.
    if (!code.Script(scr_enemy_glide_enemy) || !code.Script(scr_enemy_glide_wall)) return false;
    code.Script(scr_moveto, speed * code.Global(var::delta), code.Self(var::direction));
    // Moving right makes x larger than xprevious and gives -1, moving left gives 1. A purely
    // vertical move gives 0, which must not reach image_xscale, as a scale of 0 would flatten the
    // sprite.
    const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
    if (side != 0) code.Self(var::image_xscale) = side;
    return true;
}

bool GroveGarden_Enter(GameCode& code, int32_t act) {
    // The script's result is turned round here: a false from it is reported as having just entered
    // the state.
    return !code.Script(scr_change_sprite, code.Self(var::sprite, act));
}

void GroveGarden_AimBeside(GameCode& code, const Value& px, const Value& py, double beside, double up) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    // An enemy at x 100 and a player at 200 give side -1, so with `beside` 32 the goal is x 168,
    // on the enemy's own side.
    const Value side = code.Call(builtin::sign, x - px);
    code.Self(var::direction) = code.Call(builtin::point_direction, x, y, px + side * beside, py - up);
}

void GroveGarden_PathOrStraight(GameCode& code, const Value& px, const Value& py) {
    const Value line = code.Script(scr_collision_line_grid, code.Self(var::x), code.Self(var::y), px, py);
    // A non-zero first element means a clear line. The old path is then dropped so that the enemy
    // follows its direction.
    if (line.at(0) != 0) {
        code.Script(scr_enemy_path_end);
        return;
    }
    code.Script(scr_enemy_path_init, code.On(obj::obj_player, var::grid_pos_x),
                code.On(obj::obj_player, var::grid_pos_y));
}

void GroveGarden_WanderFromHome(GameCode& code, int32_t act) {
    code.Self(var::current_act) = Value::Int64(act);
    code.Self(var::direction) = code.Call(builtin::irandom, 360);
    const Value homeX = code.Self(var::home_x), homeY = code.Self(var::home_y);
    if (code.Call(builtin::distance_to_point, homeX, homeY) > code.Self(var::go_home_distance)) {
        code.Self(var::going_home) = 1;
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), homeX, homeY);
    }
}

int32_t GroveGarden_RaiseSpike(GameCode& code, int32_t object, const Value& angle) {
    // Angle 0 puts the thorn 48 to the right; angle 90 puts it 48 up, which is a smaller y.
    const Value x = code.Self(var::x) + code.Call(builtin::lengthdir_x, 48, angle);
    const Value y = code.Self(var::y) + code.Call(builtin::lengthdir_y, 48, angle);
    return code.Call(builtin::instance_create_layer, x, y, "Enemy_instances", object).int32();
}

bool GroveGarden_CorpseOrGhost(GameCode& code, int32_t riseAct, const Value& riseHp) {
    code.Script(scr_enemy_create_dead_body);
    if (!code.Script(scr_enemy_ghost_chance)) {
        code.Call(builtin::instance_destroy);
        return false;
    }
    // The riser cannot be hurt until its rising state sets this back to 1. riseHp must be above
    // zero, or a step that tests for hp <= 0 would send it straight back to dying.
    code.Self(var::can_be_damaged) = 0;
    code.Self(var::current_act) = Value::Int64(riseAct);
    code.Self(var::hp) = riseHp;
    code.Self(var::y) -= 1;
    code.Script(scr_shadow_destroy);
    return true;
}

} // namespace vornak::game
