#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/solya/solya_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The skull hive melee (whip hive): rooted where it grows, it sweeps a ring of blows around itself
// whenever a player it has noticed comes within a wide square of it, rests after each swing and
// dies into a corpse with a burst of blood. It never moves or turns: its blows' angles are fixed.
namespace vornak::game {
namespace {

constexpr int32_t kWhipIdle = 0;
constexpr int32_t kWhipSwing = 1;
constexpr int32_t kWhipDying = 2;

constexpr EnemySetUp kWhipSetUp{.hp = 25,
                                .updateDistance = 15,
                                .attackDistance = 220,
                                .goHomeDistance = 0,
                                .viewSize = 180,
                                .giveXp = 100,
                                .moveSpeed = 1};
constexpr std::array<double, 3> kWhipSprites{spr::spr_1235, spr::spr_1233, spr::spr_1234};
constexpr std::array<double, 3> kWhipSpeeds{0.25, 0.5, 0.25};
constexpr double kWhipDamage = 20;
constexpr double kWhipReach = 320;
constexpr double kWhipShadowX = -33, kWhipShadowY = -8;
constexpr double kWhipSoundFrame = 7;
constexpr double kWhipBlowDistance = 32;
constexpr double kWhipRestTimer = 20;
constexpr double kWhipBloodFrame = 5;
constexpr int kWhipBloodSprays = 4;

/// The blow of one frame of the swing: its direction and box.
struct WhipBlow {
    double frame;
    double direction;
    double width, height;
};

// Counterclockwise from up-left round to right; the sound's frame already strikes as the next.
constexpr std::array<WhipBlow, 5> kWhipBlows{
    {{7, 110, 48, 52}, {8, 110, 48, 52}, {9, 180, 55, 52}, {10, 280, 48, 44}, {11, 20, 32, 52}}};

// Every step of the striking frames tests its blow until one is parried; how often a hit costs
// the player health is the player's own immunity.
void WhipSwing(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    if (SolyaFrame_Enter(code, locals, kWhipShadowX, kWhipShadowY)) {
        code.Self(var::attack) = 1;
        code.Self(var::attack_sound) = 1;
    }
    code.Line(21);
    if (code.Self(var::attack)) {
        const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
        if (frame == kWhipSoundFrame && code.Self(var::attack_sound)) {
            code.Self(var::attack_sound) = 0;
            Enemy_Sound(code, snd::snd_273, 1);
        }
        for (const WhipBlow& blow : kWhipBlows) {
            if (frame != blow.frame) continue;
            const Value result = code.Script(scr_enemy_attack, code.Self(var::attack_damage), 1,
                                             blow.direction, kWhipBlowDistance, blow.width, blow.height);
            if (result == -1) code.Self(var::attack) = 0;
        }
    }
    code.Line(22);
    EnemyFrame_AfterAnimation(code, kWhipIdle, kWhipRestTimer);
}

void WhipDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(30);
    if (SolyaFrame_Enter(code, locals, 0, 0)) Enemy_Sound(code, snd::snd_274, 1);
    code.Line(31);
    if (code.Call(builtin::floor, code.Self(var::image_index)) == kWhipBloodFrame &&
        !code.Self(var::created_blood)) {
        code.Self(var::created_blood) = 1;
        for (int spray = 0; spray < kWhipBloodSprays; ++spray)
            code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2, 90,
                        code.Call(builtin::random_range, 2, 8), 90, 1);
    }
    code.Line(32);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

void DecideWhip(GameCode& code) {
    SolyaFrame_ActWhenNear(code, kWhipSwing, code.Self(var::attack_width), code.Self(var::attack_height));
}

constexpr std::array<EnemyState, 3> kWhipStates{
    {{kWhipIdle, SolyaFrame_Wait}, {kWhipSwing, WhipSwing}, {kWhipDying, WhipDying}}};
constexpr SolyaKind kWhipHive{.frame = {.states = kWhipStates,
                                        .dyingAct = kWhipDying,
                                        .endsAsGhost = false,
                                        .shadowAlways = true,
                                        .hit = SolyaFrame_HurtSpattered,
                                        .decide = DecideWhip}};

} // namespace

void obj_enemy_skullhive_melee_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_skullhive_melee_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_skullhive_melee_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_skullhive_melee_Create_0", self, other);
    EnemyFrame_CreateStart(code, kWhipSetUp, false);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::wandering_allowed) = 1;
    code.Self(var::attack_sound) = 1;
    EnemyTemplate_CreateCopies(code, kWhipSetUp);
    code.Self(var::created_blood) = 0;
    EnemyTemplate_CreateStates(code, kWhipSprites, kWhipSpeeds);
    code.Line(8);
    code.Self(var::attack_damage) = kWhipDamage;
    code.Self(var::attack_width) = kWhipReach;
    code.Self(var::attack_height) = kWhipReach;
}

void obj_enemy_skullhive_melee_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_skullhive_melee_Step_0", self, other);
    SolyaFrame_Step(code, kWhipHive);
}

} // namespace vornak::game
