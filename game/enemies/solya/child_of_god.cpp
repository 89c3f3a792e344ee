/*
 * Describes one enemy kind as a table of act functions, a hit handler and a decision, which the
 * Step event hands to the shared SolyaFrame_Step. DecideChild offers the burst, ChildBurst arms
 * it, lets ChildBursts strike once and returns to waiting with a rest, and ChildDying removes the
 * instance. The table is constant and shared by all children, so what one of them remembers sits
 * in its instance variables, attack and attack_sound among them.
 */
#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/solya/solya_frame.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The child of god: a stationary horror that, once it has noticed a player who comes close,
// bursts and drains the sanity of a player standing right beside it, rests and may burst again.
// Its burst opens no parry window; it dies without a corpse.
namespace vornak::game {
namespace {

constexpr int32_t kChildWaiting = 0;
constexpr int32_t kChildBurst = 1;
constexpr int32_t kChildDying = 2;

constexpr EnemySetUp kChildSetUp{.hp = 40,
                                 .updateDistance = 30,
                                 .attackDistance = 160,
                                 .goHomeDistance = 0,
                                 .viewSize = 180,
                                 .giveXp = 100,
                                 .moveSpeed = 1};
// Sprites and rates are listed in act order: waiting, burst, dying. A new act needs an entry in
// both lists as well as in kChildStates.
constexpr std::array<double, 3> kChildSprites{spr::spr_1354, spr::spr_1355, spr::spr_1356};
constexpr std::array<double, 3> kChildSpeeds{0.15, 0.3, 0.35};
// Much wider than kChildHalfSide: a player 200 px away can set off the burst, yet is not hurt
// unless they touch the smaller square when the hit frame comes.
constexpr double kChildReach = 240;
constexpr double kChildHitFrame = 7;
constexpr double kChildHalfSide = 86;
constexpr double kChildSanityDamage = 10;
constexpr double kChildRest = 120;
constexpr double kChildDeathSoundFrame = 2;

void ChildHit(GameCode& code) {
    code.Script(scr_enemy_hurt);
    SolyaFrame_HurtSound(code);
    EnemyFrame_NoticeByHit(code);
}

void ChildBursts(GameCode& code) {
    code.Line(21);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_effect_create, x, y - 16, spr::spr_1657, 0, 999, 0.5, 1);
    code.Script(scr_effect_create, x, y, spr::spr_1656, 0, 999, 0.5, 1);
    // The first 0 after the object asks for bounding boxes instead of precise masks. For a child
    // at x 500 the square spans 414 to 586. It is tested once per burst, so a player who has left
    // by the hit frame loses no sanity.
    if (code.Call(builtin::collision_rectangle, x - kChildHalfSide, y - kChildHalfSide, x + kChildHalfSide,
                  y + kChildHalfSide, obj::obj_player, 0, 1) != kNoone)
        code.Script(scr_player_hurt_sanity, kChildSanityDamage);
}

void ChildBurst(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    if (SolyaFrame_Enter(code, locals, 0, 0)) {
        code.Self(var::attack) = 1;
        Enemy_Sound(code, snd::snd_271, 1);
    }
    // The threshold stays true for the rest of the animation; clearing attack is what keeps the
    // burst to one strike.
    if (code.Self(var::attack) && code.Self(var::image_index) >= kChildHitFrame) {
        code.Self(var::attack) = 0;
        ChildBursts(code);
    }
    code.Line(22);
    EnemyFrame_AfterAnimation(code, kChildWaiting, kChildRest);
}

// The rest of the step still runs for the destroyed child.
void ChildDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(30);
    if (SolyaFrame_Enter(code, locals, 0, 0)) code.Self(var::attack_sound) = 1;
    // floor makes every value from 2 up to just under 3 count as frame 2, so several steps may
    // match; attack_sound lets only the first of them play the sound.
    if (code.Self(var::attack_sound) &&
        code.Call(builtin::floor, code.Self(var::image_index)) == kChildDeathSoundFrame) {
        code.Self(var::attack_sound) = 0;
        Enemy_Sound(code, snd::snd_272, 1);
    }
    if (EnemyTemplate_AnimationEnded(code)) code.Call(builtin::instance_destroy);
}

void DecideChild(GameCode& code) {
    SolyaFrame_ActWhenNear(code, kChildBurst, kChildReach, kChildReach);
}

constexpr std::array<EnemyState, 3> kChildStates{
    {{kChildWaiting, SolyaFrame_Wait}, {kChildBurst, ChildBurst}, {kChildDying, ChildDying}}};
// No risingAct is named, since this kind has no rising state; ChildDying destroys the instance
// itself.
constexpr SolyaKind kChildOfGod{.frame = {.states = kChildStates,
                                          .dyingAct = kChildDying,
                                          .endsAsGhost = false,
                                          .shadowAlways = true,
                                          .hit = ChildHit,
                                          .decide = DecideChild}};

} // namespace

void obj_enemy_childofgod_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_childofgod_PreCreate_0", self, other);
    code.Line(1);
    // Runs the parent object's PreCreate event; this kind adds nothing to it.
    code.Call(builtin::event_inherited);
}

void obj_enemy_childofgod_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_childofgod_Create_0", self, other);
    EnemyFrame_CreateStart(code, kChildSetUp, false);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::wandering_allowed) = 1;
    code.Self(var::attack_sound) = 1;
    EnemyTemplate_CreateCopies(code, kChildSetUp);
    code.Self(var::created_blood) = 0;
    EnemyTemplate_CreateStates(code, kChildSprites, kChildSpeeds);
}

void obj_enemy_childofgod_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_childofgod_Step_0", self, other);
    SolyaFrame_Step(code, kChildOfGod);
}

} // namespace vornak::game
