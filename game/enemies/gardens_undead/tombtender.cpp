/*
 * Runs the tombtender as three acts, idle, raising and dying, with current_act choosing the
 * sprite, the animation speed and the handler. Each step takes in damage, advances the frame,
 * lowers the counters, runs one act and then does shadow, drawing and sounds. That order lets a
 * killing blow start the death in the same step, while an act chosen by a handler first shows in
 * the next. Create sets up the lists of raised enemies and Destroy frees them.
 */
#include <array>
#include <cstdint>

#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/gardens_undead/tombtender.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The tombtender: it never moves. Once it has noticed the player it raises, every few seconds, a
// ring of enemies of other families as shadows, blasting a player who stands too close; its death
// releases three flesh plants and takes every enemy it raised with it.
namespace vornak::game {
namespace {

// The acts double as indexes into kTombSprites and kTombSpeeds, so the numbering and both tables
// must change together.
constexpr int32_t kTombIdle = 0;
constexpr int32_t kTombRaising = 1;
constexpr int32_t kTombDying = 2;

// Shared by the set-up and the look in Idle, so the two view sizes cannot drift apart.
constexpr double kViewSize = 180;
constexpr EnemySetUp kTombSetUp{.hp = 800,
                                .updateDistance = 30,
                                .attackDistance = 30,
                                .goHomeDistance = 0,
                                .viewSize = kViewSize,
                                .giveXp = 800,
                                .moveSpeed = 0};
constexpr double kFirstThink = 30;
constexpr std::array<double, 3> kTombSprites{spr::spr_1502, spr::spr_1503, spr::spr_1504};
constexpr std::array<double, 3> kTombSpeeds{0.1, 0.15, 0.2};
constexpr std::array<EnemyFrameSound, 1> kTombSounds{{{snd::snd_364, spr::spr_1504, 0}}};
constexpr double kDecayRate = 0.1;
// Compared with spawned_maggots, which also decays with time, so it bounds a budget and not simply
// a number of enemies.
constexpr double kRaisedLimit = 12;
constexpr double kBurstFrame = 5;
constexpr double kReleaseFrame = 4;
constexpr int32_t kReleasedPlants = 3;

// Its own animation speeds run at twice the rate of the other enemies' anim_speed.
constexpr double kFramePace = 2;

// With update_distance at its set-up value of 30, the wait is 60 units of delta.
void ThinkAgainLater(GameCode& code) {
    code.Self(var::idle_timer) = code.Self(var::update_distance) * 2;
}

// A first hit makes it notice the player, with a full interval before it thinks.
void HurtReaction(GameCode& code) {
    code.Line(1);
    if (!code.Self(var::damaged)) return;
    code.Self(var::damaged) = 0;
    if (!code.Self(var::seen_player)) {
        code.Self(var::seen_player) = 1;
        ThinkAgainLater(code);
    }
    code.Script(scr_enemy_hurt);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), x, y,
                code.Call(builtin::random_range, 0.9, 1.1), 0.9);
    code.Script(scr_blood_create, x, y, 2, code.Self(var::damage_dir), 5, 24, 1);
    // Checked after the hurt script, and before Animate and States, so the dying sprite and
    // handler take over in this very step.
    if (code.Self(var::hp) <= 0) code.Self(var::current_act) = Value::Int64(kTombDying);
}

void Animate(GameCode& code) {
    code.Line(2);
    const int32_t act = code.Self(var::current_act).Get().int32();
    code.Script(scr_change_sprite, code.Self(var::sprite, act));
    // At delta 1 idle advances 0.2 frames a step, raising 0.3 and dying 0.4. Raising and Dying
    // wait for one exact frame, so the advance has to stay below 1 a step or that frame could be
    // skipped.
    code.Self(var::image_index) +=
        code.Self(var::animation_speed, act) * code.Global(var::delta) * kFramePace;
}

void CountDown(GameCode& code) {
    code.Line(3);
    const Value delta = code.Global(var::delta);
    // Falls by 0.1 for each unit of delta and stops at 0, so a full budget of 12 takes 120 units
    // to drain.
    code.Self(var::spawned_maggots) =
        code.Call(builtin::max,
                  code.Self(var::spawned_maggots) - code.Self(var::spawned_magggots_decay_rate) * delta, 0);
    code.Line(4);
    code.Self(var::attack_cooldown) = code.Call(builtin::max, code.Self(var::attack_cooldown) - delta, 0);
}

// Aware, it raises when its cooldown is over and its budget not spent; unaware, it looks.
void Idle(GameCode& code) {
    code.Line(10);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (code.Self(var::idle_timer) > 0) return;
    // Reset before any test, so a refused raise or a failed look costs a whole interval instead of
    // being retried on the next step.
    ThinkAgainLater(code);
    if (code.Self(var::seen_player)) {
        // Has to precede the comparison below, which reads spawned_maggots.
        Tombtender_Recount(code);
        code.Line(11);
        if (code.Self(var::attack_cooldown) <= 0 &&
            code.Self(var::spawned_maggots) < code.Self(var::spawned_maggots_limit))
            code.Self(var::current_act) = Value::Int64(kTombRaising);
        return;
    }
    code.Line(12);
    if (code.Script(scr_enemy_see_player, code.Self(var::attack_distance), kViewSize, 0)) {
        code.Self(var::seen_player) = 1;
        ThinkAgainLater(code);
    }
}

Value ShownFrame(GameCode& code) {
    return code.Call(builtin::floor, code.Self(var::image_index));
}

void Raising(GameCode& code) {
    code.Line(28);
    // Frame 5 stays up for several steps at 0.3 a step, so canspawn guards the burst along with
    // the frame; it is armed again when the animation ends.
    if (code.Self(var::canspawn) && ShownFrame(code) == kBurstFrame) Tombtender_Burst(code);
    code.Line(39);
    // Waits until the index reaches the frame count, so ten frames end at 10, whereas the death
    // ends one earlier, at 9.
    if (ShownFrame(code) >= code.Self(var::image_number)) {
        code.Self(var::image_index) = 0;
        code.Self(var::canspawn) = 1;
        code.Self(var::current_act) = Value::Int64(kTombIdle);
        ThinkAgainLater(code);
    }
}

void ReleaseFleshPlants(GameCode& code) {
    code.Line(41);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_audio_sfx_play, snd::snd_275, x, y, code.Call(builtin::random_range, 0.9, 1.1), 1);
    code.Script(scr_blood_create, x, y - 8, 4, 90, 8, 45, 0);
    // Frame 4 lasts more than one step at normal speed; this flag keeps the later ones from
    // releasing more plants.
    code.Self(var::death_spawn) = 1;
    code.Line(42);
    // All three appear at the same point, 16 above the origin.
    for (int32_t plant = 0; plant < kReleasedPlants; ++plant)
        code.Call(builtin::instance_create_layer, x, y - 16, "Instances", obj::obj_enemy_fleshplant);
}

// The release comes before the end within a step, so a death animation too short for frame 4
// still releases its plants.
void Dying(GameCode& code) {
    code.Line(40);
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::can_be_damaged) = 0;
    if (!code.Self(var::death_spawn) && ShownFrame(code) == kReleaseFrame) ReleaseFleshPlants(code);
    code.Line(43);
    if (!(code.Self(var::image_index) >= code.Self(var::image_number) - 1)) return;
    // Must come before instance_destroy, which runs the Destroy event at once and with it
    // Tombtender_FreeLists.
    Tombtender_TakeRaisedAlong(code);
    code.Line(44);
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

void States(GameCode& code) {
    code.Line(5);
    // The act is read once, so a handler that changes current_act does not set off a second one in
    // the same step.
    const Value act = code.Self(var::current_act);
    if (act == kTombIdle)
        Idle(code);
    else if (act == kTombRaising)
        Raising(code);
    else if (act == kTombDying)
        Dying(code);
}

// Also in the step it destroyed itself in.
void Tail(GameCode& code) {
    // The running event carries on after instance_destroy and the instance's variables can still
    // be read, but its lists are already freed, so nothing here may use them.
    code.Line(6);
    // The draw is queued only when the shadow step returns true, under a key made from y and x.
    if (code.Script(scr_shadow_step))
        code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
    code.Line(7);
    code.Script(scr_enemy_sounds_step);
}

} // namespace

void obj_enemy_tombtender_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_tombtender_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_tombtender_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_tombtender_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kTombSetUp);
    code.Line(3);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::give_xp) = kTombSetUp.giveXp;
    code.Line(5);
    code.Self(var::current_act) = Value::Int64(kTombIdle);
    // The first think comes after 30, half the usual interval.
    code.Self(var::idle_timer) = kFirstThink;
    code.Line(7);
    // The length comes from the sprites alone, so kTombSpeeds needs at least as many entries.
    for (int32_t act = 0; act < static_cast<int32_t>(kTombSprites.size()); ++act) {
        code.Self(var::sprite, act) = kTombSprites[act];
        code.Self(var::animation_speed, act) = kTombSpeeds[act];
    }
    Tombtender_CreateLists(code);
    code.Line(11);
    code.Self(var::direction) = code.Call(builtin::irandom, 360);
    code.Self(var::spawned_maggots) = 0;
    code.Self(var::spawned_magggots_decay_rate) = kDecayRate;
    code.Self(var::spawned_maggots_limit) = kRaisedLimit;
    // No cooldown at the start, so the first raise waits only for the player to be noticed and for
    // the next think.
    code.Self(var::attack_cooldown) = 0;
    code.Self(var::death_spawn) = 0;
    code.Self(var::canspawn) = 1;
    EnemyTemplate_CreateSounds(code, kTombSounds);
}

void obj_enemy_tombtender_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_tombtender_Step_0", self, other);
    HurtReaction(code);
    Animate(code);
    CountDown(code);
    States(code);
    Tail(code);
}

// The kill rewards first, then its lists.
void obj_enemy_tombtender_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_tombtender_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    Tombtender_FreeLists(code);
}

} // namespace vornak::game
