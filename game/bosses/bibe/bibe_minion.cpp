/*
 * Supplies the stages of a minion's life, which its event handlers call in a fixed order. In a
 * step, the opening handles sight, death and hits, then BibeMinion_Decides reports whether the
 * running animation has ended and a new one is due, and BibeMinion_Move acts on the speed that
 * choice left behind. The stages communicate through instance variables: `spd` says whether the
 * minion walks, and `idle_timer` holds back its next decision. BibeMinion_Start enters the minion
 * in the deactivation handler's list, and BibeMinion_CleanUp takes it out again.
 */
#include "game/bosses/bibe/bibe_minion.h"

#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr double kSightUpdate = 8, kSightDistance = 320, kHomeDistance = 96, kViewSize = 110;
constexpr double kMinionXp = 1000;
constexpr double kWalkSpeed = 3;
constexpr double kIdleAfterSight = 10;
/// A minion that walked along a path rests for at least one idle cycle before it acts again.
constexpr double kIdleAfterPath = 20;
// Far beyond any attack range, so a reach test fails without a player: 100000 < 70 is false.
constexpr double kNoPlayerDistance = 100000, kNoPlayerVertical = 10000;

// Looks at intervals instead of every step: a countdown of 8 with delta 1 allows one look in eight
// steps. BibeMinion_Start sets seen_player, so this returns at once unless that flag is cleared
// later.
void LookForThePlayer(GameCode& code) {
    if (code.Self(var::seen_player)) return;
    code.Self(var::update_distance) -= code.Global(var::delta);
    if (!(code.Self(var::update_distance) <= 0)) return;
    if (code.Script(scr_enemy_see_player, code.Self(var::attack_distance), code.Self(var::view_size),
                    code.Self(var::direction))) {
        code.Self(var::seen_player) = 1;
        code.Self(var::idle_timer) = kIdleAfterSight;
    }
    code.Self(var::update_distance) = code.Self(var::original_update_distance);
}

void StartDying(GameCode& code, int32_t deathSound) {
    // Health stays at 0 through the whole death, so the animation test is what keeps the death
    // from restarting each step.
    if (!(code.Self(var::hp) <= 0 && code.Self(var::current_animation) != code.Self(var::animation_death)))
        return;
    code.Self(var::hp) = 0;
    code.Self(var::spd) = 0;
    code.Self(var::can_be_damaged) = 0;
    code.Script(scr_animation_start, code.Self(var::animation_death));
    code.Script(scr_audio_sfx_play_current_position, deathSound);
}

// The blood is made before the hurt routine stores this hit's direction, so it follows the
// previous hit's.
void TakeHit(GameCode& code) {
    if (!code.Self(var::damaged)) return;
    // The flag stands for one hit and is cleared here, or the same hit would be handled again next
    // step.
    code.Self(var::damaged) = 0;
    // A hit makes the minion aware of the player even if the sight test never succeeded.
    code.Self(var::seen_player) = 1;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), x, y,
                code.Call(builtin::random_range, 0.9, 1.1), 0.9);
    if (!code.Self(var::shadow_enemy))
        code.Script(scr_blood_create, x, y, 4, code.Self(var::damage_dir), 4, 24, 1);
    code.Script(scr_enemy_hurt);
}

Value AlwaysActive(const GameCode& code) {
    return code.On(obj::obj_deactivation_handler, var::active_list);
}

} // namespace

void BibeMinion_Create(GameCode& code, double hp) {
    code.Line(2);
    code.Script(scr_enemy_init, hp, kSightUpdate, kSightDistance, kHomeDistance, kViewSize);
    code.Script(scr_path_init, 0, 0, 0);
    code.Self(var::give_xp) = kMinionXp;
    code.Self(var::wandering_allowed) = 0;
    code.Self(var::uses_deactivation) = 0;
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::block_resistance) = 1;
    // These copies must follow scr_enemy_init, since they read back the health and countdown it
    // set up; LookForThePlayer reloads its countdown from the second one.
    code.Self(var::original_hp) = code.Self(var::hp);
    code.Self(var::original_update_distance) = code.Self(var::update_distance);
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    code.Self(var::spd) = 0;
    code.Self(var::walk_speed) = kWalkSpeed;
}

Value BibeMinion_Record(GameCode& code, int32_t sprite, double speed) {
    return code.Script(scr_animation_create, sprite, speed);
}

// The handler keeps every id of its list awake; without a handler there is no list to join.
void BibeMinion_Start(GameCode& code) {
    code.Line(5);
    code.Self(var::animation_speed) = 1;
    code.Self(var::current_animation) = -1;
    code.Self(var::animation_progress) = 0;
    code.Self(var::weapon_animation, 0) = 0;
    code.Self(var::weapon_animation, 1) = code.Self(var::x);
    code.Self(var::weapon_animation, 2) = code.Self(var::y);
    code.Self(var::seen_player) = 1;
    // The idle record must already be built, so a minion calls this after creating its records.
    code.Script(scr_animation_start, code.Self(var::animation_idle));
    code.Line(6);
    if (!code.Call(builtin::instance_exists, obj::obj_deactivation_handler)) return;
    const Value id = code.Self(var::id);
    // The id is added only if absent, because the clean-up removes a single entry and a second one
    // would outlive the minion.
    if (code.Call(builtin::ds_list_find_index, AlwaysActive(code), id) == -1)
        code.Call(builtin::ds_list_add, AlwaysActive(code), id);
}

void BibeMinion_Opening(GameCode& code, int32_t deathSound) {
    code.Line(1);
    // The engine moves an instance by its built-in `speed`; the minion moves by `spd` in
    // BibeMinion_Move, so the built-in one is held at 0.
    code.Self(var::speed) = 0;
    code.Line(2);
    // Only drawing and sight depend on this result; death and hits are handled either way.
    if (code.Script(scr_shadow_step)) {
        code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
        LookForThePlayer(code);
    }
    code.Line(3);
    // Health is tested before the hit is taken, so any health lost in TakeHit is noticed on the
    // next step.
    StartDying(code, deathSound);
    code.Line(4);
    TakeHit(code);
}

bool BibeMinion_Decides(GameCode& code) {
    code.Line(5);
    // Noted before the advance, so the test below refers to the animation that was playing even if
    // the advance changes it.
    const Value finishing = code.Self(var::current_animation);
    if (!code.Script(scr_animation_advance)) return false;
    // Ends the walk along with its cycle; it also makes BibeMinion_Move do nothing in the step
    // that destroys the minion.
    code.Self(var::spd) = 0;
    if (finishing == code.Self(var::animation_death)) {
        code.Call(builtin::instance_destroy);
        code.Script(scr_enemy_create_dead_body);
        return false;
    }
    // Rest is taken in whole idle cycles: if 3 are left on the timer when a cycle ends, another
    // full cycle plays.
    if (code.Self(var::idle_timer) > 0) {
        code.Script(scr_animation_start, code.Self(var::animation_idle));
        return false;
    }
    return true;
}

MinionReach BibeMinion_Reach(GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value distance = code.Script(scr_distance_to_object, x, y, obj::obj_player, kNoPlayerDistance);
    // The player's y can be read only while a player exists, so this case returns first.
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return {distance, Value(kNoPlayerVertical)};
    return {distance, code.Call(builtin::abs, code.On(obj::obj_player, var::y) - y)};
}

// A glide that is blocked by another enemy does not test the walls.
void BibeMinion_Move(GameCode& code) {
    if (!(code.Self(var::spd) > 0)) return;
    code.Script(scr_enemy_direction_xscale);
    if (code.Self(var::my_path) != -1 && code.Script(scr_path_step_begin) > 0.5)
        code.Script(scr_enemy_path_end);
    code.Script(scr_enemy_patrol_path);
    if (code.Script(scr_enemy_glide_enemy) > 0.5 && code.Script(scr_enemy_glide_wall) > 0.5)
        code.Script(scr_moveto, code.Self(var::spd) * code.Global(var::delta), code.Self(var::direction));
    // Tested again because the path may have ended above; a walk without a path leaves the idle
    // timer alone.
    if (code.Self(var::my_path) == -1) return;
    code.Script(scr_path_step_end);
    // Set on every step along the path, so the timer is still full when the walk cycle ends and
    // the next decision becomes a rest.
    code.Self(var::idle_timer) = kIdleAfterPath;
}

void BibeMinion_CleanUp(GameCode& code, std::initializer_list<int32_t> records) {
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    if (code.Call(builtin::instance_exists, obj::obj_deactivation_handler)) {
        // The position is looked up just before the delete, since removing other entries shifts
        // the later ones.
        const Value at = code.Call(builtin::ds_list_find_index, AlwaysActive(code), code.Self(var::id));
        if (at != -1) code.Call(builtin::ds_list_delete, AlwaysActive(code), at);
    }
    code.Line(3);
    // The list holds variable ids, not records; each record is read from the instance here.
    for (const int32_t record : records)
        code.Script(scr_animation_destroy, code.Self(record));
}

} // namespace vornak::game
