/*
 * Sets a demon up and runs its step: it takes blows, turns, moves, plays its state, then draws
 * itself and looks for the player. Two pairs of variables carry the motion: direction and
 * move_speed are what the demon wants, actual_direction and actual_speed are what it has, and the
 * second pair is drawn toward the first unless a lunge, a push or death writes it outright. States
 * are switched through current_act, by blows and sight here and by the state methods themselves.
 * The kind supplies the numbers and is never written.
 */
#include "game/enemies/gardens_undead/demon_step.h"

#include "game/enemies/framework/enemy_template.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr double kDemonGoHome = 48;
constexpr double kDemonViewSize = 180;
constexpr double kStartAppearCounter = 5;
constexpr double kKnockbackEntrySpeed = 1.5;
constexpr double kKnockbackThreshold = 1;
constexpr double kDeathSpeedCap = 2;
constexpr double kDeathBlastReach = 64;
constexpr double kDeathBlastSanity = 50;
// Must not be below a kind's speedEasing: easing may leave a rest of that size, and a demon meant
// to stand still would creep. The kinds use 0.05 and 0.1.
constexpr double kMovingSpeed = 0.1;
constexpr double kDrawnBelow = 16;
constexpr int32_t kShieldLoop = snd::snd_190;

} // namespace

void Demon_Create(GameCode& code, const DemonKind& kind) {
    code.Line(1);
    // The parent's set-up and scr_enemy_init come first, so that the demon's own values below are
    // the ones that stand.
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_enemy_init, kind.hp, 0, kind.attackDistance, kDemonGoHome, kDemonViewSize);
    code.Self(var::give_xp) = kind.giveXp;
    code.Line(3);
    // Copied by state number; the step code takes its sprites from the kind, not from this array.
    for (int32_t act = 0; act < static_cast<int32_t>(kind.sprites.size()); ++act)
        code.Self(var::sprite, act) = kind.sprites[act];
    code.Line(4);
    // An even chance for the kind that may start in sight.
    code.Self(var::demon_visible) = kind.startsVisibleByChance ? code.Call(builtin::choose, 1, 0) : Value(0);
    code.Self(var::current_act) = Value::Int64(kDemonIdle);
    code.Self(var::idle_timer) = kind.idleTimer;
    code.Self(var::shield_active) = 0;
    code.Self(var::attack_dir) = 0;
    code.Self(var::attack_timer) = kind.attackTimer;
    code.Line(5);
    code.Self(var::direction) = code.Call(builtin::irandom, 360);
    code.Self(var::actual_direction) = code.Self(var::direction);
    code.Self(var::actual_speed) = 0;
    code.Self(var::move_speed) = kind.moveSpeed;
    // Five idle decisions must lower this before an unaware demon can appear or vanish by its own
    // choice.
    code.Self(var::appear_counter) = kStartAppearCounter;
    code.Self(var::going_home) = 0;
    code.Self(var::follow_player) = 0;
    code.Line(6);
    code.Self(var::attack) = 0;
    code.Self(var::attack_cooldown) = 60;
    code.Self(var::attack_speed) = kind.attackSpeed;
    code.Self(var::audio_hurt) = code.Script(scr_array_create, snd::snd_268, snd::snd_269, snd::snd_270);
    code.Self(var::audio_death) = code.Script(scr_array_create, snd::snd_191);
    code.Self(var::attack_audio_played) = 0;
    code.Self(var::attack_audio_frame) = 2;
    code.Line(7);
    code.Self(var::resistance, 3) = -1;
    code.Self(var::resistance, 1) = 0.75;
}

// The DemonStep lives for this one call, so a member added to it would not keep its value until
// the next step.
void Demon_Step(GameCode& code, const DemonKind& kind) {
    DemonStep step(code, kind);
    step.Run();
}

// The order matters. A blow is handled first so that death or a push decides the rest of the step,
// and movement precedes the state, so it uses the speed the last step left. While a loading screen
// is up nothing runs, not even the drawing.
void DemonStep::Run() {
    m_code.Line(1);
    if (m_code.Global(var::in_loading_screen)) return;
    HitReaction();
    Facing();
    KnockbackEntry();
    SpeedEasing();
    Movement();
    RunState();
    ShieldLoopSound();
    DrawAndSight();
}

// The blood flies the way the previous blow came from: the hurt routine, which takes this blow's
// direction, runs after it.
void DemonStep::HitReaction() {
    m_code.Line(2);
    if (!m_code.Self(var::damaged)) return;
    Sound(m_code.Script(scr_array_get_random_element, m_code.Self(var::audio_hurt)), 0.85, 0.9);
    m_code.Script(scr_blood_create, m_code.Self(var::x), m_code.Self(var::y), 3, m_code.Self(var::damage_dir),
                  5, 24, 1);
    m_code.Self(var::damaged) = 0;
    m_code.Script(scr_enemy_hurt);
    const Value frame = m_code.Self(var::image_index);
    // A blow during the wind-up sets it back one frame and so delays the dash: 3.2 becomes 2.2.
    // From frame 5 on the dash can't be set back.
    if (ActIs(kDemonLunge) && frame > 0 && frame < 5) m_code.Self(var::image_index) -= 1;
    if (m_code.Self(var::hp) <= 0) {
        DeathStart();
        return;
    }
    // Being hit makes the demon aware of the player, even from beyond its sight.
    m_code.Self(var::follow_player) = 1;
}

void DemonStep::DeathStart() {
    m_code.Self(var::move_speed) = 0;
    SetAct(kDemonDying);
    m_code.Self(var::knockback_damage) -= m_code.Self(var::knockback_damage) * 0.1;
    const double dyingSprite = m_kind.sprites[kDemonDying];
    // The dying sprite marks that death has begun, so the blast, the sound and the restart of the
    // animation below happen once even if another blow is handled.
    if (m_code.Self(var::sprite_index) == dyingSprite) return;
    if (m_kind.deathBlast) DeathBlast();
    Sound(m_code.Script(scr_array_get_random_element, m_code.Self(var::audio_death)), 1, 1.1);
    // A demon killed in mid-dash drops from 15 to 2 instead of sliding on at full speed.
    m_code.Self(var::actual_speed) =
        m_code.Call(builtin::min, m_code.Self(var::actual_speed), kDeathSpeedCap);
    m_code.Self(var::can_be_damaged) = 0;
    m_code.Self(var::sprite_index) = dyingSprite;
    m_code.Self(var::image_index) = 0;
    // Stops Facing() from turning the dying demon toward the player.
    m_code.Self(var::follow_player) = 0;
}

// The blast goes through the player's grace frames; with no player it hurts no one.
void DemonStep::DeathBlast() {
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    // The effects show whether or not the player is in reach.
    m_code.Script(scr_effect_create, x, y, spr::spr_1657, 0, 999, 0.5, 1);
    m_code.Script(scr_effect_create, x, y, spr::spr_1656, 0, 999, 0.5, 1);
    Value px, py;
    if (!EnemyTemplate_PlayerAt(m_code, px, py)) return;
    if (!(m_code.Call(builtin::distance_to_point, px, py) < kDeathBlastReach)) return;
    m_code.On(obj::obj_player, var::eye_frames) = 0;
    m_code.Script(scr_player_hurt_sanity, kDeathBlastSanity);
}

// Without a player the demon keeps its heading.
void DemonStep::Facing() {
    m_code.Line(3);
    // While a push is left the heading belongs to the push, so the demon doesn't turn to the
    // player in mid-flight.
    if (!m_code.Self(var::follow_player) || m_code.Self(var::knockback_damage) > 0) return;
    Value px, py;
    if (EnemyTemplate_PlayerAt(m_code, px, py))
        m_code.Self(var::direction) =
            m_code.Call(builtin::point_direction, m_code.Self(var::x), m_code.Self(var::y), px, py);
}

// A push above 1 breaks off whatever state the demon is in. One already in knock-back is left
// alone, because Knockback() reads the push and its direction afresh each step and so takes up a
// new blow by itself.
void DemonStep::KnockbackEntry() {
    m_code.Line(4);
    if (!(m_code.Self(var::knockback_damage) > kKnockbackThreshold) || ActIs(kDemonKnockback)) return;
    m_code.Self(var::direction) = m_code.Self(var::knockback_direction);
    m_code.Self(var::actual_direction) = m_code.Self(var::direction);
    m_code.Self(var::move_speed) = m_code.Self(var::knockback_damage) * kKnockbackEntrySpeed;
    if (!ActIs(kDemonDying)) {
        SetAct(kDemonKnockback);
        // Knockback() runs later in this same step and sets the real speed, so the push starts to
        // move the demon on the next one.
        m_code.Self(var::actual_speed) = 0;
        return;
    }
    // A dying demon keeps its state and gets a single shove that eases out. A push of 5, cut to
    // 4.5 by DeathStart(), replaces the capped speed here; clearing it keeps the shove from being
    // given again.
    m_code.Self(var::actual_speed) = m_code.Self(var::knockback_damage);
    m_code.Self(var::move_speed) = 0;
    m_code.Self(var::knockback_damage) = 0;
}

// The gap is left alone once it is within one step of easing, or the speed would swing back and
// forth around its target. From rest to a walk at 2 takes the plain demon about 40 steps at a
// delta of 1.
void DemonStep::SpeedEasing() {
    m_code.Line(5);
    const Value gap = m_code.Self(var::move_speed) - m_code.Self(var::actual_speed);
    if (m_code.Call(builtin::abs, gap) > m_kind.speedEasing)
        m_code.Self(var::actual_speed) +=
            m_code.Call(builtin::sign, gap) * m_kind.speedEasing * m_code.Global(var::delta);
}

// The faster it goes, the slower it turns.
void DemonStep::Movement() {
    m_code.Line(6);
    const Value speed = m_code.Self(var::actual_speed);
    // Also keeps a speed of zero out of the division below.
    if (!(m_code.Call(builtin::abs, speed) > kMovingSpeed)) return;
    if (!m_code.Self(var::follow_player)) m_code.Script(scr_enemy_patrol_path);
    const Value turn = m_code.CallUncounted(builtin::angle_difference, m_code.Self(var::direction),
                                            m_code.Self(var::actual_direction));
    // With a divisor of 8, a gap of 90 degrees closes by about 5.6 degrees a step at speed 2, but
    // by only 0.75 at a dash of 15.
    m_code.Self(var::actual_direction) += (turn / (speed * m_kind.turnDivisor)) % 360;
    // Kept within 0 to 360 because the mirroring in DrawAndSight() compares the heading with 90
    // and 270.
    if (m_code.Self(var::actual_direction) > 360) m_code.Self(var::actual_direction) -= 360;
    if (m_code.Self(var::actual_direction) < 0) m_code.Self(var::actual_direction) += 360;
    m_code.Script(scr_moveto, speed * m_code.Global(var::delta), m_code.Self(var::actual_direction), 0);
}

// The act is read once, so a state chosen inside one of these calls first runs on the next step.
// An unknown number does nothing.
void DemonStep::RunState() {
    m_code.Line(7);
    switch (m_code.Self(var::current_act).Get().int32()) {
    case kDemonVanish:
        Vanish();
        break;
    case kDemonAppear:
        Appear();
        break;
    case kDemonLunge:
        Lunge();
        break;
    case kDemonWalk:
        Walk();
        break;
    case kDemonSummon:
        Summon();
        break;
    case kDemonDying:
        Dying();
        break;
    case kDemonIdle:
        Idle();
        break;
    case kDemonKnockback:
        Knockback();
        break;
    default:
        break;
    }
}

// The count, not the orbs, keeps the loop going: fired orbs never lower it, so after a fired ring
// the loop plays on until a vanish resets the count.
void DemonStep::ShieldLoopSound() {
    m_code.Line(8);
    // The test asks about the sound, not this demon's own playing of it, so several shielded
    // demons share one loop.
    if (m_code.Self(var::shield_active) > 0 && !m_code.Call(builtin::audio_is_playing, kShieldLoop))
        Sound(kShieldLoop, 0.85, 0.9);
}

// An invisible demon is not drawn at all; the sight test's angle of 180 sees all round.
void DemonStep::DrawAndSight() {
    m_code.Line(9);
    // Out of view the demon neither draws itself nor notices the player; only a blow can rouse it
    // there.
    if (!m_code.Script(scr_inview)) return;
    if (m_code.Self(var::demon_visible)) {
        // Headings to the left use the sprite as it is, the others mirror it. During a push the
        // old side is kept, so the demon doesn't flip to face the way it is thrown.
        if (m_code.Self(var::knockback_damage) <= 0) {
            const Value heading = m_code.Self(var::actual_direction);
            m_code.Self(var::image_xscale) = heading > 90 && heading < 270 ? 1 : -1;
        }
        m_code.Script(scr_draw, m_code.Self(var::y) + kDrawnBelow, 1);
    }
    m_code.Line(10);
    // Only a resting or walking demon looks, so sight can't cut short a fade, a summoning or a
    // death.
    if (m_code.Self(var::follow_player) || !(ActIs(kDemonIdle) || ActIs(kDemonWalk))) return;
    if (!m_code.Script(scr_enemy_see_player, m_code.Self(var::attack_distance), kDemonViewSize, 0)) return;
    // A hidden demon must show itself first; this replaces the idle or walk it was in.
    if (!m_code.Self(var::demon_visible)) SetAct(kDemonAppear);
    m_code.Self(var::follow_player) = 1;
}

bool DemonStep::ActIs(int32_t act) {
    return m_code.Self(var::current_act) == act;
}

// Changes the act alone. Sprite, timers and speed are left to the caller or to the new state's
// first step.
void DemonStep::SetAct(int32_t act) {
    m_code.Self(var::current_act) = Value::Int64(act);
}

void DemonStep::Sound(const Value& sound, double gainLow, double gainHigh) {
    // Drawn on its own line so that pitch comes before gain; as two arguments of one call, their
    // order would be unspecified.
    const Value pitch = m_code.Call(builtin::random_range, 0.95, 1.05);
    m_code.Script(scr_audio_sfx_play, sound, m_code.Self(var::x), m_code.Self(var::y), pitch,
                  m_code.Call(builtin::random_range, gainLow, gainHigh));
}

} // namespace vornak::game
