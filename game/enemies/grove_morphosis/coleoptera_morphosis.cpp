/*
 * Supplies the coleoptera's own states, decisions and reactions, and hands them to the shared
 * grove step through the `kColeoptera` table. Walking, striking and spitting set
 * `locals.animationEnded` when they finish, which asks for `DecideColeoptera` to choose what comes
 * next. A leech can be started from three places: first sight, a strike the player escaped, and
 * the approach counter. `direction` carries the aim between them and `attack` arms one release per
 * attack.
 */
#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/grove_morphosis/morphosis_steps.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The coleoptera morphosis: it spits a leech at the player the moment it sees them and whenever
// they escape its strike, walks up beside them leaving a small acid puddle at the end of each leg,
// strikes a player close beside it and spits again every so many approaches. When it dies its
// head breaks off in pieces; it may rise once as a shadow.
namespace vornak::game {
namespace {

// Standing uses the shared `kMorphosisStand`, so the creature's own numbers start at 1.
constexpr int32_t kColeopteraWalk = 1;
constexpr int32_t kColeopteraStriking = 2;
constexpr int32_t kColeopteraDying = 3;
constexpr int32_t kColeopteraRising = 4;
constexpr int32_t kColeopteraSpit = 5;

constexpr EnemySetUp kColeopteraSetUp{.hp = 550,
                                      .updateDistance = 40,
                                      .attackDistance = 320,
                                      .goHomeDistance = 96,
                                      .viewSize = 75,
                                      .giveXp = 400,
                                      .moveSpeed = 1.4};
// Entries 3 and 4, the numbers of dying and rising, name the same sprite.
constexpr std::array<double, 6> kColeopteraSprites{spr::spr_1386, spr::spr_1387, spr::spr_1389,
                                                   spr::spr_1385, spr::spr_1385, spr::spr_1388};
constexpr std::array<double, 6> kColeopteraSpeeds{0.2, 0.3, 0.3, 0.3, 0.3, 0.3};

constexpr EnemyStrike kColeopteraStrike{15, 145, 55, 36, 68};
constexpr double kColeopteraStrikeFrame = 7;
constexpr double kColeopteraSpitFrame = 7;
constexpr double kColeopteraSpitAhead = 30, kColeopteraSpitUp = 4;
constexpr double kColeopteraApproachesBeforeSpit = 30;
constexpr double kColeopteraHeadFrame = 2;
constexpr double kColeopteraHeadUp = 32, kColeopteraHeadAlong = 4;
constexpr int kColeopteraHeadSprays = 4;

void ColeopteraDeathCry(GameCode& code) {
    Morphosis_CryIfDead(code, snd::snd_308);
}

void ColeopteraSound(GameCode& code, const Value& sound) {
    Enemy_Sound(code, sound, 1);
}

// Towards where the player stands now; without a player it keeps its heading.
void ColeopteraAimAtPlayer(GameCode& code) {
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py))
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
}

// Called through the `noticed` hook. It changes state directly, without waiting for a decision,
// and leaves the approach counter alone.
void ColeopteraSpitOnFirstSight(GameCode& code) {
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    ColeopteraAimAtPlayer(code);
    code.Self(var::current_act) = Value::Int64(kColeopteraSpit);
    EnemyTemplate_FacePlayer(code, px);
}

void ColeopteraFootstep(GameCode& code) {
    code.Self(var::walk_sfx_cooldown) -= code.Global(var::delta);
    if (!(code.Self(var::walk_sfx_cooldown) <= 0)) return;
    ColeopteraSound(code, code.Call(builtin::choose, snd::snd_249, snd::snd_250, snd::snd_251));
    // Both ends are included, so footsteps are 20 to 25 apart. The cooldown is created at 0, which
    // makes the first walking step sound at once.
    code.Self(var::walk_sfx_cooldown) = code.Call(builtin::irandom_range, 20, 25);
}

// Each leg of walking ends in a small acid puddle where it stands.
void ColeopteraWalk(GameCode& code, EnemyStepLocals& locals) {
    EnemyFrame_WalkOn(code, locals, ColeopteraFootstep);
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return;
    code.Script(scr_acid_blood_pool_create, code.Self(var::x), code.Self(var::y), 0.5, 50, 3);
    // Reloaded before the decision is asked for, so a next leg starts with a full timer.
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    locals.animationEnded = true;
}

// A player who stepped out of reach during the strike gets a leech instead of the pause.
void ColeopteraStrike(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    // Aimed again on every step of the strike, so the blow follows a moving player. The spit, in
    // contrast, takes its aim once at the start.
    ColeopteraAimAtPlayer(code);
    if (EnemyFrame_ShowHeld(code, locals)) code.Self(var::attack) = 1;
    if (EnemyFrame_StrikeDue(code, kColeopteraStrikeFrame)) {
        ColeopteraSound(code, snd::snd_310);
        EnemyFrame_Strike(code, kColeopteraStrike);
    }
    if (!EnemyTemplate_AnimationEnded(code)) return;
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py) &&
        code.Call(builtin::distance_to_point, px, py) > code.Self(var::attack_width)) {
        ColeopteraAimAtPlayer(code);
        code.Self(var::current_act) = Value::Int64(kColeopteraSpit);
        // Leaves without asking for a decision, which might replace the spit just chosen.
        return;
    }
    locals.animationEnded = true;
}

void ColeopteraThrowLeech(GameCode& code) {
    // The player may be gone by the time the spit frame comes; then neither leech nor sound is
    // made.
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return;
    const int32_t leech =
        code.Call(builtin::instance_create_layer,
                  code.Self(var::x) - kColeopteraSpitAhead * code.Self(var::image_xscale),
                  code.Self(var::y) - kColeopteraSpitUp, "Enemy_instances", obj::obj_enemy_leech_projectile)
            .int32();
    // The leech takes the heading set when the spit began, so a player who has moved since is not
    // followed by this aim.
    code.On(leech, var::direction) = code.Self(var::direction);
    ColeopteraSound(code, snd::snd_309);
}

void ColeopteraSpit(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (EnemyFrame_ShowHeld(code, locals)) {
        ColeopteraAimAtPlayer(code);
        GroveFrame_FaceTheWayMoved(code);
        code.Self(var::attack) = 1;
    }
    if (EnemyFrame_StrikeDue(code, kColeopteraSpitFrame)) ColeopteraThrowLeech(code);
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

// Once in its life, however often it dies: the head's frames fly up as pieces, with blood.
void ColeopteraBreakHead(GameCode& code) {
    if (!code.Self(var::have_head) ||
        code.Call(builtin::floor, code.Self(var::image_index)) != kColeopteraHeadFrame)
        return;
    // Nothing in the states sets this again, so a creature that rises as a shadow dies the second
    // time without losing a head.
    code.Self(var::have_head) = 0;
    const Value x =
        code.Self(var::x) + code.Call(builtin::lengthdir_x, kColeopteraHeadAlong, code.Self(var::direction));
    const Value y = code.Self(var::y) - kColeopteraHeadUp;
    code.Script(scr_asset_break, x, y, spr::spr_1384, 90, 180, 8, 0.8, 0.3);
    // Four sprays, each straight up give or take 40 degrees, so between 50 and 130.
    for (int spray = 0; spray < kColeopteraHeadSprays; ++spray)
        code.Script(scr_blood_create, x, y, 2, 90 + code.Call(builtin::random_range, -40, 40), 4, 0, 1);
}

void ColeopteraDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    EnemyFrame_ShowHeld(code, locals);
    // Comes after the animation is shown, so that the frame tested belongs to the dying sprite and
    // not to the state before it.
    ColeopteraBreakHead(code);
    if (EnemyTemplate_AnimationEnded(code)) EnemyFrame_RiseOrEnd(code, kColeopteraRising);
}

// A strike for a player close beside it; else the walk beside the player, and every so many
// approaches a leech instead.
void DecideColeoptera(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(30);
    if (GroveFrame_RestAfter(code, kColeopteraStriking)) return;
    if (EnemyFrame_InReach(code, px, py, code.Self(var::attack_width), code.Self(var::attack_height))) {
        ColeopteraAimAtPlayer(code);
        code.Self(var::current_act) = Value::Int64(kColeopteraStriking);
        EnemyTemplate_FacePlayer(code, px);
        return;
    }
    code.Line(31);
    GroveFrame_HeadBeside(code, px, py);
    // Lowered once per decision to approach, not once per step. With a delta of 1, the starting 5
    // gives the first leech on the fifth approach and the reload then asks for thirty more.
    code.Self(var::spit_timer) -= code.Global(var::delta);
    if (!(code.Self(var::spit_timer) <= 0)) return;
    code.Self(var::spit_timer) = kColeopteraApproachesBeforeSpit;
    ColeopteraAimAtPlayer(code);
    // Written after the heading beside the player is set, so the spit has the last word over the
    // walk.
    code.Self(var::current_act) = Value::Int64(kColeopteraSpit);
}

constexpr std::array<EnemyState, 6> kColeopteraStates{{{kMorphosisStand, GroveFrame_Stand},
                                                       {kColeopteraWalk, ColeopteraWalk},
                                                       {kColeopteraStriking, ColeopteraStrike},
                                                       {kColeopteraSpit, ColeopteraSpit},
                                                       {kColeopteraDying, ColeopteraDying},
                                                       {kColeopteraRising, EnemyTemplate_Resurrect}}};
// Connects the functions above to the shared step: the two act numbers tell it which states are
// dying and rising, and the hooks run on notice, on a hit and when a decision is due.
constexpr GroveKind kColeoptera{.frame = {.states = kColeopteraStates,
                                          .dyingAct = kColeopteraDying,
                                          .risingAct = kColeopteraRising,
                                          .noticed = ColeopteraSpitOnFirstSight,
                                          .hit = ColeopteraDeathCry,
                                          .decide = DecideColeoptera},
                                .bloodFirst = true};

} // namespace

void obj_enemy_coleoptera_morphosis_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_coleoptera_morphosis_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// It never plans paths of its own.
void obj_enemy_coleoptera_morphosis_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_coleoptera_morphosis_Create_0", self, other);
    // The shared set-up goes first, so the creature's own values below are the ones that remain.
    GroveFrame_Create(code, kColeopteraSetUp, false);
    code.Self(var::wandering_allowed) = 1;
    code.Self(var::spit_timer) = 5;
    code.Self(var::walk_sfx_cooldown) = 0;
    code.Self(var::have_head) = 1;
    EnemyTemplate_CreateStates(code, kColeopteraSprites, kColeopteraSpeeds);
    code.Line(8);
    code.Self(var::attack_width) = 70;
    code.Self(var::attack_height) = 32;
    // Worked out from the reach just set, so the order matters: 70 gives 42 and 32 gives 16.
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * 0.6;
    code.Self(var::attack_height_goal) = code.Self(var::attack_height) * 0.5;
    // Copied from the strike's constants, so a change there reaches these fields as well.
    code.Self(var::attack_damage) = kColeopteraStrike.damage;
    code.Self(var::attack_image) = kColeopteraStrikeFrame;
    code.Self(var::resistance, 5) = -1;
    code.Self(var::resistance, 2) = 1;
}

void obj_enemy_coleoptera_morphosis_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_coleoptera_morphosis_Step_0", self, other);
    GroveFrame_Step(code, kColeoptera);
}

} // namespace vornak::game
