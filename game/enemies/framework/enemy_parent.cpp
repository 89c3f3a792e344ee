/*
 * Gives each enemy its start values, tunes them to the level, keeps its facing and grid cell up to
 * date, and hands back its resources at the end. Create writes defaults that a child's own set-up
 * can replace, and arms alarm 9. That alarm then scales whatever values stand and enters the enemy
 * in the deactivation handler's lists and grid. Step_2 runs after the enemy's own step and may
 * overrule the facing chosen there. Enemy_Release undoes the shared set-up, and the Destroy and
 * CleanUp events both end in it.
 */
#include "game/enemies/framework/enemy_parent.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/level/format/level_table.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The body every enemy and boss shares: its start values, the tuning for the level it lives in,
// the upkeep after its own step and what it gives back when it goes.
namespace vornak::game {
namespace {

// Both delays are counted down by the global delta in Step_2. With a delta of 1, the first turn
// shows on the second moving step that asks for it, later ones on the fifth.
constexpr double kFirstFacingDelay = 2;
constexpr double kFacingDelay = 5;
constexpr double kNarrowestBar = 24;
constexpr double kWidestBar = 128;
constexpr double kHealthForWidestBar = 500;
constexpr double kActiveRow = 1;

/// How a level sharpens its enemies: each value is multiplied by its factor. Levels not named
/// here use the first row.
struct LevelTuning {
    // Compared whole and case-sensitively with the game handler's current_level.
    std::string_view level;
    double hp;
    double updateDistance;
    double attackDistance;
    double viewSize;
    double giveXp;
};
// Necropolis, for example, turns the default update_distance of 30 into 24 and the default
// view_size of 90 into 117. The hp factor is 1 in every row, so health passes through unchanged.
constexpr std::array<LevelTuning, 8> kTunings{{
    {"", 1, 1, 1, 1, 1},
    {"FishingVillage", 1, 0.95, 1.1, 1.1, 1},
    {"LornArena", 1, 0.9, 1.2, 1.2, 1.05},
    {"TristanasGarden", 1, 0.9, 1.2, 1.2, 1.2},
    {"SuicideForest", 1, 0.9, 1.2, 1.2, 1.2},
    {"Felfields", 1, 0.9, 1.2, 1.2, 1.3},
    {"Dazaziv", 1, 0.85, 1.2, 1.2, 1.3},
    {"Necropolis", 1, 0.8, 1.3, 1.3, 1.4},
}};
// The first row, of no level, holds for every level without one of its own.
static_assert(std::all_of(kTunings.begin() + 1, kTunings.end(),
                          [](const LevelTuning& row) { return LevelTable_Knows(row.level); }),
              "a tuning row names a level outside the level table");

// A level that is not a string, or has no row, gets the neutral first row. The reference points
// into the constant table, so callers may keep it.
const LevelTuning& TuningFor(const Value& level) {
    if (level.kind() == KIND_STRING) {
        const std::string name = level.text();
        for (const LevelTuning& tuning : kTunings) {
            if (tuning.level == name) return tuning;
        }
    }
    return kTunings[0];
}

// An enemy can opt out by clearing uses_deactivation, and a room without the handler skips the
// bookkeeping as well.
bool HandlerTakesPart(GameCode& code) {
    return code.Self(var::uses_deactivation) &&
           code.Call(builtin::instance_exists, obj::obj_enemy_deactivation_handler);
}

} // namespace

// Only index 0 receives `first`: Enemy_SixValues(1) gives [1, 0, 0, 0, 0, 0].
Value Enemy_SixValues(double first) {
    Value types;
    for (int32_t type = 5; type >= 0; --type) {
        types.set(type, type == 0 ? first : 0);
    }
    return types;
}

// A full_hp of 250 is halfway to 500 and gives 24 + 104 * 0.5 = 76. lerp does not stop at its end
// value, so 1000 would give 232 without the min that holds it at 128.
Value Enemy_HealthWidth(GameCode& code) {
    const Value width =
        code.Call(builtin::lerp, kNarrowestBar, kWidestBar, code.Self(var::full_hp) / kHealthForWidestBar);
    return code.Call(builtin::min, width, kWidestBar);
}

// The shared Create sets no hp, so a child that never sets it has none. An hp of 0 still counts as
// having health, which lets the Destroy event tell a killed enemy from one without any.
bool Enemy_HasHealth(GameCode& code) {
    const uint32_t kind = code.Self(var::hp).Get().kind();
    return kind != KIND_UNSET && kind != KIND_UNDEFINED;
}

void Enemy_Release(GameCode& code) {
    if (code.Self(var::use_paths) && code.Self(var::my_path) != -1) code.Script(scr_path_free);
    const Value patrol = code.Self(var::patrolling_path);
    // The start value -1 names no path, so an enemy without a patrol skips the delete.
    if (code.Call(builtin::path_exists, patrol)) code.Call(builtin::path_delete, patrol);
    if (code.Call(builtin::instance_exists, obj::obj_shadow_handler)) code.Script(scr_shadow_destroy);
    if (!HandlerTakesPart(code)) return;
    // Only the two lists change here; the row that Alarm 9 wrote in the enemy_list grid stays as
    // it is.
    const Value id = code.Self(var::id);
    const Value active = code.On(obj::obj_enemy_deactivation_handler, var::enemy_list_active);
    code.Call(builtin::ds_list_delete, active, code.Call(builtin::ds_list_find_index, active, id));
    code.Call(builtin::ds_list_add, code.On(obj::obj_enemy_deactivation_handler, var::enemy_list_dead), id);
}

// event_inherited()
void obj_enemy_parent_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_parent_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The shared start values, in the order the children's own set-up relies on.
void obj_enemy_parent_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_parent_Create_0", self, other);
    code.Line(1);
    code.Self(var::is_player) = 0;
    code.Self(var::player_exists) = 0;
    code.Self(var::linked_with) = -1;
    code.Self(var::my_path) = -1;
    code.Self(var::seek_home) = 0;
    // The one-step wait lets a child's Create finish first, so its own hp, boss_name and ranges
    // are the ones that get tuned.
    code.Self(var::alarm, 9) = 1;
    code.Line(2);
    code.Self(var::uses_deactivation) = 1;
    // Must come before scr_enemy_save_mask_data below, which looks up and stores the record under
    // mask_index.
    code.Self(var::mask_index) = code.Self(var::sprite_index);
    code.Self(var::collide_with_player) = 1;
    code.Self(var::elite) = 0;
    code.Self(var::damage_boost) = 1;
    code.Self(var::give_xp) = 50;
    // Kill rewards add their bonuses to this 1 and then multiply give_xp by it. A shadow enemy
    // killed at sanity 100 yields 50 * (1 + 0.5 + 0.25) = 87.5, with no level tuning or card.
    code.Self(var::xp_boost) = 1;
    code.Self(var::update_distance) = 30;
    code.Self(var::attack_distance) = 100;
    code.Self(var::view_size) = 90;
    code.Self(var::view_timer) = 45;
    code.Self(var::original_view_timer) = 45;
    // The health bar is placed by this sprite's y offset; a child that sets it to -1 gets no bar.
    code.Self(var::health_sprite) = code.Self(var::sprite_index);
    code.Self(var::health_alpha) = 0;
    code.Self(var::boss_name) = "";
    code.Self(var::current_xscale) = 1;
    code.Self(var::xscale_timer) = kFirstFacingDelay;
    code.Self(var::attack_mask) = Enemy_SixValues(0);
    code.Line(3);
    code.Self(var::patrolling_path) = -1;
    code.Self(var::patrolling_point) = 1;
    code.Self(var::patrolling_wait) = 0;
    code.Self(var::patrolling_hold_point) = -1;
    code.Script(scr_enemy_save_mask_data);
    code.Script(scr_shadow_create);
    code.Self(var::image_speed) = 0;
    code.Line(4);
    code.Self(var::active) = 0;
    code.Self(var::wandering_allowed) = 1;
    code.Self(var::hit_timer) = 0;
    for (const int32_t zero : {var::damage_received, var::damage_direction_received, var::damage_block,
                               var::visual_offset_x, var::visual_offset_y})
        code.Self(zero) = 0;
    code.Self(var::visual_offset_normalize_speed) = 0.1;
    code.Self(var::own_mask) = 0;
    code.Self(var::damaged) = 0;
    code.Self(var::damage_dir) = 0;
    code.Self(var::block_resistance) = 0;
    code.Self(var::home_x) = code.Self(var::xstart);
    code.Self(var::home_y) = code.Self(var::ystart);
    code.Line(5);
    for (const int32_t zero : {var::last_player_pos_x, var::last_player_pos_y, var::heard_player,
                               var::heard_player_x, var::heard_player_y, var::heard_noise_volume})
        code.Self(zero) = 0;
    code.Self(var::can_be_damaged) = 1;
    code.Self(var::damage_amount) = 0;
    // Used as an index into the player's on-kill arrays when rewards are granted, so it has to
    // stay a whole number that those arrays cover.
    code.Self(var::damage_type) = Value::Int32(0);
    code.Self(var::knockback_damage) = 0;
    code.Self(var::knockback_direction) = 0;
    code.Self(var::going_home) = 0;
    // While this is 0, scr_enemy_hurt treats a hit as a sneak attack and the health drawer shows
    // no bar.
    code.Self(var::seen_player) = 0;
    code.Self(var::attack) = 1;
    code.Self(var::alarmed_others) = 0;
    code.Self(var::shadow_enemy) = 0;
    code.Line(6);
    code.Self(var::resurrect_timer) = code.Call(builtin::irandom_range, 20, 90);
    code.Self(var::shadow_enemy_scale) = 1;
    code.Self(var::use_paths) = 0;
    code.Self(var::flying_enemy) = 0;
    code.Self(var::damage_resistance) = 0;
    code.Self(var::resistance) = Enemy_SixValues(0);
    code.Self(var::melee_damage) = Enemy_SixValues(1);
}

// One step after creation, once: the level's tuning (bosses with a name keep their values) and
// the registration with the deactivation handler.
void obj_enemy_parent_Alarm_9(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_parent_Alarm_9", self, other);
    code.Line(1);
    // A boss name skips only the tuning; the registration further down still applies.
    if (code.Self(var::boss_name) == "") {
        code.Line(2);
        const LevelTuning& tuning = TuningFor(code.On(obj::obj_game_handler, var::current_level));
        if (Enemy_HasHealth(code)) {
            code.Self(var::hp) = code.Self(var::hp) * tuning.hp;
            // Taken after the tuning, so the enemy starts with a full bar, and before the width,
            // which is worked out from full_hp.
            code.Self(var::full_hp) = code.Self(var::hp);
            code.Line(4);
            code.Self(var::health_width) = Enemy_HealthWidth(code);
        }
        code.Line(3);
        code.Self(var::update_distance) = code.Self(var::update_distance) * tuning.updateDistance;
        code.Self(var::attack_distance) = code.Self(var::attack_distance) * tuning.attackDistance;
        code.Self(var::view_size) = code.Self(var::view_size) * tuning.viewSize;
        code.Line(5);
        code.Self(var::give_xp) = code.Self(var::give_xp) * tuning.giveXp;
    }
    code.Line(6);
    if (!HandlerTakesPart(code)) return;
    code.Line(7);
    const int32_t handler = obj::obj_enemy_deactivation_handler;
    // The old size becomes this enemy's row: with three enemies registered it takes row 3 and the
    // size becomes 4.
    const Value row = code.On(handler, var::enemy_list_size);
    code.Self(var::activation_id) = row;
    code.On(handler, var::enemy_list_size) = row + 1;
    code.Line(8);
    const Value id = code.Self(var::id);
    code.Call(builtin::ds_list_add, code.On(handler, var::enemy_list_active), id);
    code.Line(9);
    // Columns hold the id, the active mark, and the x and y at the time of registration.
    const Value grid = code.On(handler, var::enemy_list);
    code.Call(builtin::ds_grid_set, grid, 0, row, id);
    code.Call(builtin::ds_grid_set, grid, 1, row, kActiveRow);
    code.Call(builtin::ds_grid_set, grid, 2, row, code.Self(var::x));
    code.Call(builtin::ds_grid_set, grid, 3, row, code.Self(var::y));
}

// The upkeep after the enemy's own step: whether the player is there, the free path-grid cell it
// stands on, a delay before a moving enemy shows a new facing, and its solidity.
void obj_enemy_parent_Step_2(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_parent_Step_2", self, other);
    code.Line(1);
    code.Self(var::player_exists) = code.Call(builtin::instance_exists, obj::obj_player);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Line(2);
    if (code.Self(var::use_paths)) {
        const Value size = code.Global(var::path_grid_size);
        // Snaps to the nearest multiple of the cell size: with a size of 16, x 100 becomes
        // round(6.25) * 16 = 96.
        const Value gx = code.Call(builtin::round, x / size) * size;
        const Value gy = code.Call(builtin::round, y / size) * size;
        const Value grid = code.Global(code.Self(var::flying_enemy) ? var::path_grid_flying : var::path_grid);
        code.Line(3);
        // mp_grid_get_cell returns 0 for a free cell. Over a blocked one the old position stays,
        // so grid_pos_x and grid_pos_y keep the last free cell. Dividing by the size turns the
        // position back into a cell index.
        if ((gx != code.Self(var::grid_pos_x) || gy != code.Self(var::grid_pos_y)) &&
            code.Call(builtin::mp_grid_get_cell, grid, gx / size, gy / size) == 0) {
            code.Self(var::grid_pos_x) = gx;
            code.Self(var::grid_pos_y) = gy;
        }
    }
    code.Line(4);
    const Value xscale = code.Self(var::image_xscale);
    if (x != code.Self(var::xprevious) || y != code.Self(var::yprevious)) {
        if (xscale != code.Self(var::current_xscale)) {
            code.Line(5);
            // The timer runs only while a moving enemy asks for a facing other than the shown one.
            // Until it runs out image_xscale is put back, so the enemy's own step has to ask again
            // each time, as EnemyFrame_WalkOn does by setting it on every sideways move.
            code.Self(var::xscale_timer) -= code.Global(var::delta);
            if (code.Self(var::xscale_timer) > 0) {
                code.Self(var::image_xscale) = code.Self(var::current_xscale);
            } else {
                code.Self(var::current_xscale) = xscale;
                code.Self(var::xscale_timer) = kFacingDelay;
            }
        } else {
            code.Line(6);
            // One moving step with the shown facing refills the delay, so brief flips to and fro
            // never add up to a turn.
            code.Self(var::xscale_timer) = kFacingDelay;
        }
    } else {
        code.Line(7);
        // An enemy that did not move turns at once, and its timer is left where it was.
        code.Self(var::current_xscale) = xscale;
    }
    code.Line(8);
    // This only ever switches solid on. Code that clears solid while collide_with_player is set
    // has it restored on the next pass, so clear collide_with_player too to keep an enemy
    // passable.
    if (!code.Self(var::solid) && code.Self(var::collide_with_player))
        code.Self(var::solid) = Value::Bool(true);
}

// Also when the enemy leaves with its room or the game, without a Destroy event.
void obj_enemy_parent_CleanUp_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_parent_CleanUp_0", self, other);
    code.Line(1);
    Enemy_Release(code);
}

} // namespace vornak::game
