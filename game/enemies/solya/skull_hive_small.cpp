/*
 * Hands SolyaFrame_Step a table of two states and a hit reaction, and leaves the sequencing to
 * that shared step. Create sets up spawn_sound and created_blood, and SporeDying spends each once,
 * so the sound and the burst stay single although their frames last several steps. The shared step
 * advances image_index after the state has run, so SporeDying tests the frame as it stood before
 * that advance.
 */
#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/solya/solya_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The small skull hive (ground spore): it only idles where it grows, never looking, moving or
// attacking, until it is killed; then it bursts with blood into a flesh plant and leaves a corpse.
// It stays active far from the player.
namespace vornak::game {
namespace {

constexpr int32_t kSporeIdle = 0;
// There is no act 1 here, so the table below pairs each act with its handler and Create fills
// entries 0 and 2 of sprite and anim_speed directly.
constexpr int32_t kSporeDying = 2;

constexpr EnemySetUp kSporeSetUp{.hp = 10,
                                 .updateDistance = 0,
                                 .attackDistance = 0,
                                 .goHomeDistance = 0,
                                 .viewSize = 0,
                                 .giveXp = 10,
                                 .moveSpeed = 1};
constexpr double kSporeFrameSpeed = 0.25;
constexpr double kSporeSoundFrame = 3;
constexpr double kSporeBurstFrame = 5;
constexpr int kSporeSprays = 2;

// Takes the same steps in the same order as SolyaFrame_HurtSpattered, but without the notice by
// hit.
void SporeHit(GameCode& code) {
    code.Script(scr_enemy_hurt);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2,
                code.Self(var::damage_direction_received), 4, 20, 1);
    SolyaFrame_HurtSound(code);
}

// Counts no idle timer, unlike SolyaFrame_Wait; the way out is the shared step's death check.
void SporeIdle(GameCode& code, EnemyStepLocals& locals) {
    code.Line(10);
    SolyaFrame_Enter(code, locals, 0, 0);
}

// Frames 3 and 5 are never skipped: a quarter frame a step moves less than one frame at any delta.
void SporeDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    SolyaFrame_Enter(code, locals, 0, 0);
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    code.Line(21);
    if (code.Self(var::spawn_sound) && frame == kSporeSoundFrame) {
        Enemy_Sound(code, snd::snd_276, 1);
        code.Self(var::spawn_sound) = 0;
    }
    code.Line(22);
    // At a delta of 1 the frame holds for four steps, such as 5.0 to 5.75; without the flag each
    // would spray twice and grow another plant.
    if (frame == kSporeBurstFrame && !code.Self(var::created_blood)) {
        code.Self(var::created_blood) = 1;
        for (int spray = 0; spray < kSporeSprays; ++spray)
            code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2, 90,
                        code.Call(builtin::random_range, 2, 8), 90, 1);
        // This plant is given no spawn_parent, unlike those HiveSpawn makes in skull_hive.cpp.
        code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "Instances",
                  obj::obj_enemy_fleshplant);
    }
    code.Line(23);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    // The corpse is made while the instance still exists; SolyaFrame_Step goes on to its later
    // stages after this returns.
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

// No state asks for a decision.
constexpr std::array<EnemyState, 2> kSporeStates{{{kSporeIdle, SporeIdle}, {kSporeDying, SporeDying}}};
constexpr SolyaKind kSpore{.frame = {.states = kSporeStates,
                                     .dyingAct = kSporeDying,
                                     .endsAsGhost = false,
                                     .shadowAlways = true,
                                     .hit = SporeHit},
                           .looks = false};

} // namespace

void obj_enemy_skullhive_small_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_skullhive_small_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_skullhive_small_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_skullhive_small_Create_0", self, other);
    EnemyFrame_CreateStart(code, kSporeSetUp, false);
    code.Self(var::uses_deactivation) = 0;
    code.Self(var::wandering_allowed) = 1;
    // Measured on the sprite worn now, before the state sprites are set below: with eight frames
    // the start lies between 0 and 7, fractions included.
    code.Self(var::image_index) = code.Call(builtin::random, code.Self(var::image_number) - 1);
    code.Self(var::spawn_sound) = 1;
    EnemyTemplate_CreateCopies(code, kSporeSetUp);
    code.Self(var::created_blood) = 0;
    code.Line(7);
    code.Self(var::sprite, kSporeIdle) = spr::spr_1237;
    code.Self(var::sprite, kSporeDying) = spr::spr_1236;
    for (const int32_t act : {kSporeIdle, kSporeDying})
        code.Self(var::anim_speed, act) = kSporeFrameSpeed;
}

void obj_enemy_skullhive_small_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_skullhive_small_Step_0", self, other);
    SolyaFrame_Step(code, kSpore);
}

} // namespace vornak::game
