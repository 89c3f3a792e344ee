#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/grove_garden/grove_garden_steps.h"
#include "game/enemies/grove_garden/wandering_hollow.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The wandering hollow: a slow creature that idles and wanders near home. Disturbed, it raises a
// fan of thorns at the player and backs away; struck again once aware, it vomits acid when its
// cooldown allows. It never closes in. A flora soul climbs out of it as it dies.
namespace vornak::game {
namespace {

constexpr EnemySetUp kHollowSetUp{.hp = 300,
                                  .updateDistance = 30,
                                  .attackDistance = 96,
                                  .goHomeDistance = 64,
                                  .viewSize = 80,
                                  .giveXp = 150,
                                  .moveSpeed = 0};
constexpr std::array<double, 6> kHollowSprites{spr::spr_1248, spr::spr_1250, spr::spr_1249,
                                               spr::spr_1251, spr::spr_1247, spr::spr_1250};
constexpr double kHollowSightPeriod = 30;
constexpr double kHollowAcidCooldown = 90;

constexpr std::array<EnemyState, 6> kHollowStates{{{kHollowIdle, WanderingHollow_Idle},
                                                   {kHollowWander, WanderingHollow_Wander},
                                                   {kHollowVomit, WanderingHollow_Vomit},
                                                   {kHollowDying, WanderingHollow_Dying},
                                                   {kHollowSpikes, WanderingHollow_Spikes},
                                                   {kHollowBackAway, WanderingHollow_BackAway}}};

void HollowSetAct(GameCode& code, int32_t act) {
    code.Self(var::current_act) = Value::Int64(act);
}

// The acid cooldown, the drawing and the sight test wait while the hollow is out of view.
void HollowInView(GameCode& code) {
    code.Line(2);
    if (code.Self(var::vomit_timer) > 0) code.Self(var::vomit_timer) -= code.Global(var::delta);
    EnemyTemplate_QueueDraw(code);
    code.Self(var::update_distance) -= code.Global(var::delta);
    if (code.Self(var::seen_player) || !(code.Self(var::update_distance) <= 0)) return;
    code.Self(var::update_distance) = kHollowSightPeriod;
    if (GroveGarden_SeesPlayer(code)) {
        code.Self(var::seen_player) = 1;
        HollowSetAct(code, kHollowSpikes);
    }
}

void HollowStartDying(GameCode& code) {
    code.Self(var::can_be_damaged) = 0;
    HollowSetAct(code, kHollowDying);
    Enemy_Sound(code, code.Script(scr_array_get_random_element, code.Self(var::audio_death)), 0.9);
}

// A hit on an unaware hollow raises the thorns whatever it was doing; an aware one vomits when the
// acid is ready and otherwise only bleeds. Its health is looked at only in a step with a hit.
void HollowHit(GameCode& code) {
    code.Line(3);
    if (!code.Self(var::damaged)) return;
    Enemy_Sound(code, code.Script(scr_array_get_random_element, code.Self(var::audio_hurt)), 0.9);
    code.Self(var::damaged) = 0;
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 6, code.Self(var::damage_dir), 5, 48,
                5);
    code.Script(scr_enemy_hurt);
    code.Line(4);
    if (code.Self(var::seen_player)) {
        if (code.Self(var::vomit_timer) <= 0) {
            code.Self(var::vomit_timer) = kHollowAcidCooldown;
            HollowSetAct(code, kHollowVomit);
        }
    } else {
        code.Self(var::seen_player) = 1;
        HollowSetAct(code, kHollowSpikes);
    }
    if (code.Self(var::hp) <= 0) HollowStartDying(code);
}

} // namespace

void obj_enemy_wanderinghollow_PreCreate_0(CInstance* self, CInstance* other) {
    GroveGarden_InheritPreCreate("wzl_Object_obj_enemy_wanderinghollow_PreCreate_0", self, other);
}

void obj_enemy_wanderinghollow_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_wanderinghollow_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kHollowSetUp);
    code.Line(3);
    code.Self(var::give_xp) = kHollowSetUp.giveXp;
    code.Self(var::vomit_timer) = 0;
    EnemyTemplate_CreateStates(code, kHollowSprites, {});
    code.Line(5);
    code.Self(var::audio_hurt) = code.Script(scr_array_create, snd::snd_161, snd::snd_162);
    code.Self(var::audio_death) = code.Script(scr_array_create, snd::snd_166);
    GroveGarden_PlantResistances(code);
    code.Line(8);
    HollowSetAct(code, kHollowIdle);
    code.Self(var::direction) = code.Call(builtin::choose, 180, 0);
    code.Self(var::idle_timer) = 60;
    code.Self(var::going_home) = 0;
    code.Self(var::seen_player) = 0;
    code.Self(var::attack) = 1;
}

void obj_enemy_wanderinghollow_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_wanderinghollow_Step_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_step);
    if (code.Self(var::shadow_inview)) HollowInView(code);
    HollowHit(code);
    code.Line(5);
    EnemyStepLocals locals;
    EnemyTemplate_RunState(code, kHollowStates, locals);
}

} // namespace vornak::game
