#include <array>

#include "game/enemies/framework/grove_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The broccoli, a hollow husk overgrown with shoots: it walks straight at the player and hurts by
// touch each time its walk timer runs out, then runs off for a while. A hit never stops it. It
// leaves no corpse, but may rise once as a shadow.
namespace vornak::game {
namespace {

constexpr int32_t kBroccoliStand = 0;
constexpr int32_t kBroccoliWalk = 1;
constexpr int32_t kBroccoliDying = 2;
constexpr int32_t kBroccoliRising = 3;

constexpr EnemySetUp kBroccoliSetUp{.hp = 50,
                                    .updateDistance = 10,
                                    .attackDistance = 260,
                                    .goHomeDistance = 64,
                                    .viewSize = 85,
                                    .giveXp = 150,
                                    .moveSpeed = 1.5};
constexpr std::array<double, 4> kBroccoliSprites{spr::spr_1382, spr::spr_1383, spr::spr_1381, spr::spr_1381};
constexpr std::array<double, 4> kBroccoliSpeeds{0.3, 0.35, 0.5, 0.3};
constexpr double kRunOffSpeed = 2;
constexpr double kRunOffTimer = 60;
constexpr int32_t kDoubledType = 1;
constexpr int32_t kImmuneTypes[] = {5, 2};

// The touch, a box on the broccoli that a block does not stop, lands only when the timer runs
// out; one that reaches the player sends it running straight away.
void TouchWhenDue(GameCode& code, EnemyStepLocals& locals) {
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return;
    const Value touched =
        code.Script(scr_enemy_attack, code.Self(var::attack_damage), 0, 0, 0,
                    code.Self(var::attack_width_hitbox), code.Self(var::attack_height_hitbox));
    if (touched != 0) {
        code.Self(var::move_speed) = kRunOffSpeed;
        code.Self(var::current_act) = Value::Int64(kBroccoliWalk);
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.On(obj::obj_player, var::x),
                      code.On(obj::obj_player, var::y), code.Self(var::x), code.Self(var::y));
        code.Self(var::idle_timer) = kRunOffTimer;
        return;
    }
    code.Self(var::move_speed) = kBroccoliSetUp.moveSpeed;
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    code.Self(var::direction) = code.Call(builtin::irandom, 360);
    locals.animationEnded = true;
}

void BroccoliWalk(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    EnemyFrame_ShowHeld(code, locals);
    if (code.Script(scr_enemy_glide_enemy) && code.Script(scr_enemy_glide_wall)) {
        code.Script(scr_moveto, code.Self(var::move_speed) * code.Global(var::delta),
                    code.Self(var::direction));
        GroveFrame_FaceTheWayMoved(code);
    }
    TouchWhenDue(code, locals);
}

// No corpse and no death sound; the fallen body casts no shadow.
void BroccoliDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    EnemyFrame_ShowHeld(code, locals);
    if (EnemyTemplate_AnimationEnded(code)) EnemyTemplate_RiseOrEnd(code, kBroccoliRising);
}

// An aware broccoli heads at the player again at every decision.
void DecideBroccoli(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    GroveFrame_HeadBeside(code, px, py);
}

constexpr std::array<EnemyState, 4> kBroccoliStates{{{kBroccoliStand, GroveFrame_Stand},
                                                     {kBroccoliWalk, BroccoliWalk},
                                                     {kBroccoliDying, BroccoliDying},
                                                     {kBroccoliRising, EnemyTemplate_Resurrect}}};
constexpr GroveKind kBroccoli{.frame = {.states = kBroccoliStates,
                                        .dyingAct = kBroccoliDying,
                                        .risingAct = kBroccoliRising,
                                        .decide = DecideBroccoli},
                              .bloodFirst = true};

} // namespace

void obj_enemy_broccoli_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_broccoli_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_broccoli_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_broccoli_Create_0", self, other);
    GroveFrame_Create(code, kBroccoliSetUp, false);
    EnemyTemplate_CreateStates(code, kBroccoliSprites, kBroccoliSpeeds);
    code.Line(8);
    code.Self(var::attack_width) = 32;
    code.Self(var::attack_height) = 32;
    code.Self(var::attack_range) = 0;
    code.Self(var::attack_width_hitbox) = 24;
    code.Self(var::attack_height_hitbox) = 24;
    code.Self(var::attack_damage) = 10;
    code.Self(var::attack_width_goal) = 0;
    code.Self(var::attack_height_goal) = 0;
    code.Line(9);
    code.Self(var::resistance, kDoubledType) = -1;
    for (const int32_t type : kImmuneTypes)
        code.Self(var::resistance, type) = 1;
}

void obj_enemy_broccoli_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_broccoli_Step_0", self, other);
    GroveFrame_Step(code, kBroccoli);
}

} // namespace vornak::game
