/*
 * Runs the hollow's six states, which pass control by writing `current_act` and, for the timed
 * ones, `idle_timer`. Idling and wandering alternate, while thorns and vomit both end in backing
 * away, which lasts until the player is far enough off. The `attack` flag keeps each attack to one
 * release and must be set again before the next.
 */
#include "game/enemies/framework/enemy_parent.h"
#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/grove_garden/grove_garden_steps.h"
#include "game/enemies/grove_garden/wandering_hollow.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What the wandering hollow does in each state.
namespace vornak::game {
namespace {

constexpr double kHollowBackAwaySpeed = 1.35;
constexpr double kHollowGiveUpDistance = 96;
constexpr double kHollowSpikeFrame = 7;
constexpr double kHollowAcidFrame = 7;
constexpr double kHollowFanStep = 22.5;
constexpr double kHollowFanWidth = 180;
constexpr double kHollowBackAwayTimer = 90;
constexpr double kHollowAcidCooldownAfter = 90;
constexpr double kHollowBloodFrame = 2;
constexpr double kHollowSoulFrame = 9;

// Sets state and timer together because idling, wandering and backing away all count down the same
// `idle_timer`.
void Become(GameCode& code, int32_t act, double idleTimer) {
    code.Self(var::current_act) = Value::Int64(act);
    code.Self(var::idle_timer) = idleTimer;
}

/// Turns straight away from the player; with no player it keeps its heading.
void TurnAway(GameCode& code) {
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py))
        code.Self(var::direction) =
            code.Call(builtin::point_direction, px, py, code.Self(var::x), code.Self(var::y));
}

/// The end of an attack: backing away from the player, the next attack's one-shot ready.
void BackAwayAfterAttack(GameCode& code) {
    Become(code, kHollowBackAway, kHollowBackAwayTimer);
    TurnAway(code);
    // The thorn state does not arm itself on entry, so without this a second fan would never rise.
    code.Self(var::attack) = 1;
}

// Eight thorns from 90 degrees to one side of the player up to, not including, the other side.
void RaiseFan(GameCode& code) {
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    // With the player at direction 0 the thorns go to -90, -67.5 and so on up to 67.5. The end,
    // 90, is left out, which makes 180 / 22.5 = 8.
    const Value first = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py) -
                        kHollowFanWidth / 2;
    for (Value angle = first; angle < first + kHollowFanWidth; angle = angle + kHollowFanStep) {
        GroveGarden_RaiseSpike(code, obj::obj_enemy_wanderinghollow_spikes, angle);
        Enemy_Sound(code, snd::snd_163, 0.9);
    }
}

/// The side the hollow faces, as a direction.
Value FrontOf(GameCode& code) {
    return code.Self(var::image_xscale) == kEnemyFacingRight ? 0 : 180;
}

void DyingFrame(GameCode& code, const Value& frame) {
    const Value x = code.Self(var::x), y = code.Self(var::y), front = FrontOf(code);
    if (frame == kHollowBloodFrame) {
        code.Script(scr_blood_create, x + code.Call(builtin::lengthdir_x, 4, front), y - 6, 3, front, 2, 12,
                    5);
        return;
    }
    if (frame != kHollowSoulFrame) return;
    code.Script(scr_blood_create, x + code.Call(builtin::lengthdir_x, 8, front), y - 8, 20, 90, 4, 90, 5);
    // A shadow still bleeds but releases no soul.
    if (code.Self(var::shadow_enemy)) return;
    const int32_t soul =
        code.Call(builtin::instance_create_layer, x + code.Call(builtin::lengthdir_x, 4, front), y - 4,
                  "Enemy_instances", obj::obj_enemy_florasoul)
            .int32();
    code.On(soul, var::image_xscale) = code.Self(var::image_xscale);
    code.On(soul, var::idle_timer) = 1;
}

} // namespace

void WanderingHollow_Idle(GameCode& code, EnemyStepLocals&) {
    code.Line(20);
    code.Self(var::shadow_use_ram) = 1;
    GroveGarden_Enter(code, kHollowIdle);
    GroveGarden_Animate(code, 0.25);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return;
    GroveGarden_WanderFromHome(code, kHollowWander);
    // Written after the wander call, so this is the time the wandering state counts down.
    code.Self(var::idle_timer) = 120;
}

void WanderingHollow_Wander(GameCode& code, EnemyStepLocals&) {
    code.Line(21);
    code.Self(var::shadow_use_ram) = 1;
    GroveGarden_Enter(code, kHollowWander);
    code.Script(scr_enemy_patrol_path);
    // When blocked it returns to idling, but the rest of the step still runs, so the new 30
    // already loses one delta below.
    if (!GroveGarden_GlideMove(code, 1)) Become(code, kHollowIdle, 30);
    GroveGarden_Animate(code, 0.25);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    // An expired timer waits for frame 0, so the walk cycle is finished rather than cut off;
    // wandering can therefore outlast its 120.
    if (code.Self(var::idle_timer) <= 0 && GroveGarden_Frame(code) == 0) Become(code, kHollowIdle, 220);
}

void WanderingHollow_Spikes(GameCode& code, EnemyStepLocals&) {
    code.Line(22);
    code.Self(var::shadow_use_ram) = 0;
    GroveGarden_Enter(code, kHollowSpikes);
    GroveGarden_Animate(code, 0.4);
    if (code.Self(var::attack) && GroveGarden_Frame(code) == kHollowSpikeFrame) {
        // Spent even when there is no player to aim at; the hollow then raises nothing and still
        // backs away.
        code.Self(var::attack) = 0;
        RaiseFan(code);
    }
    if (EnemyTemplate_AnimationEnded(code)) BackAwayAfterAttack(code);
}

void WanderingHollow_Vomit(GameCode& code, EnemyStepLocals&) {
    code.Line(23);
    code.Self(var::shadow_use_ram) = 0;
    if (GroveGarden_Enter(code, kHollowVomit)) {
        Enemy_Sound(code, snd::snd_167, 0.9);
        code.Self(var::attack) = 1;
    }
    GroveGarden_Animate(code, 0.4);
    code.Line(24);
    if (code.Self(var::attack) && GroveGarden_Frame(code) == kHollowAcidFrame) {
        code.Self(var::attack) = 0;
        const Value front = code.Self(var::image_xscale) == kEnemyFacingLeft ? 180 : 0;
        code.Script(scr_acid_blood_pool_create,
                    code.Self(var::x) + code.Call(builtin::lengthdir_x, 20, front), code.Self(var::y) + 20, 1,
                    240, 5);
    }
    if (!EnemyTemplate_AnimationEnded(code)) return;
    // The cooldown was already started by the hit that caused this. Loading it again here makes
    // the 90 count from the end of the animation.
    code.Self(var::vomit_timer) = kHollowAcidCooldownAfter;
    BackAwayAfterAttack(code);
}

// Each new frame of the death is acted on once: the blood at frame 2, the soul at frame 9.
void WanderingHollow_Dying(GameCode& code, EnemyStepLocals&) {
    code.Line(25);
    code.Self(var::shadow_use_ram) = 0;
    GroveGarden_Enter(code, kHollowDying);
    // Must use the same rate as the advance below, since subtracting it gives back the previous
    // frame. At 2.1 the earlier value was 1.75, so frame 2 is new and is acted on; at 2.45 it was
    // 2.1, so nothing happens.
    const Value step = 0.35 * code.Global(var::delta);
    GroveGarden_Animate(code, 0.35);
    const Value frame = GroveGarden_Frame(code);
    if (frame != code.Call(builtin::floor, code.Self(var::image_index) - step)) DyingFrame(code, frame);
    // Waits for a frame past the last one: with ten frames, 0 to 9, the hollow goes at frame 10.
    if (frame > code.Self(var::image_number) - 1) code.Call(builtin::instance_destroy);
}

// It gives up once the player is beyond 96 pixels, and forgets having seen it.
void WanderingHollow_BackAway(GameCode& code, EnemyStepLocals&) {
    code.Line(26);
    code.Self(var::shadow_use_ram) = 1;
    GroveGarden_Enter(code, kHollowBackAway);
    // Cornered, it idles briefly but still counts as having seen the player, so the next hit can
    // bring acid rather than thorns.
    if (!GroveGarden_GlideMove(code, kHollowBackAwaySpeed)) Become(code, kHollowIdle, 10);
    GroveGarden_Animate(code, 0.35);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0) || GroveGarden_Frame(code) != 0) return;
    Value px, py;
    // With no player the state is kept, and the check is repeated whenever the animation is at
    // frame 0.
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    code.Line(27);
    // The distance is measured from the edge of the hollow's bounding box, not from its origin.
    if (code.Call(builtin::distance_to_point, px, py) > kHollowGiveUpDistance) {
        Become(code, kHollowIdle, 90);
        // Lets the sight test run again, so seeing the player or being hit raises a new fan.
        code.Self(var::seen_player) = 0;
        return;
    }
    // Still too close: it corrects its heading to where the player is now and retreats for another
    // 60.
    TurnAway(code);
    code.Self(var::idle_timer) = 60;
}

} // namespace vornak::game
