/*
 * Plays one step of the demon's current state and picks the state that follows. RunState() in the
 * step code calls at most one state method a step, after the demon has moved, so a speed set here
 * moves it on the next step. Lunge, summon, vanish, appear and knock-back all end in idle, where
 * IdleDecision() draws the next act; a walk leads back there or straight into a lunge. The sprite
 * doubles as the mark that a state has been entered, and whatever must last from step to step
 * lives in the instance's variables.
 */
#include "game/enemies/gardens_undead/demon_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The demons' eight states. A state's entry runs on the step its sprite is put on.
namespace vornak::game {
namespace {

// Speeds are in frames a step at a delta of 1, so 0.25 shows a frame for four steps.
constexpr double kIdleFrameSpeed = 0.25;
constexpr double kFastFrameSpeed = 0.35;
constexpr double kDyingFrameSpeed = 0.4;
// The wind-up ends and the dash begins here. HitReaction() tests the same 5 as a bare number, so
// the two must change together.
constexpr double kLungeFrame = 5;
constexpr double kLungeHeldAbove = 10;
constexpr double kLungeBox = 30;
constexpr double kLungeSlowing = 0.25;
constexpr double kSummonRingFrame = 2;
constexpr double kAfterSummonIdle = 30;
// The counters are in idle decisions, not steps.
constexpr double kAfterSummonCounter = 16;
constexpr double kAfterVanishCounter = 4;
constexpr double kAfterAppearCounter = 6;
constexpr double kFirstShot = 30;
constexpr double kShotSpacing = 15;
constexpr int32_t kLungeSound = snd::snd_193;
constexpr int32_t kSummonSound = snd::snd_192;

} // namespace

// A following demon grows restless twice as fast.
void DemonStep::Idle() {
    m_code.Line(11);
    const Value delta = m_code.Global(var::delta);
    m_code.Self(var::idle_timer) -= m_code.Self(var::follow_player) ? delta * 2 : delta;
    m_code.Self(var::sprite_index) = m_kind.sprites[kDemonIdle];
    Animate(kIdleFrameSpeed);
    m_code.Self(var::move_speed) = 0;
    if (m_code.Self(var::idle_timer) <= 0) IdleDecision();
}

// The counter is tested before it falls, so at 1 the choice is still a walk or a lunge; a lunge
// needs the widest draw, which only a visible demon that follows the player makes.
void DemonStep::IdleDecision() {
    m_code.Line(12);
    // Drawn before the choice because several outcomes use it: it is the length of an unaware
    // demon's walk, or the wait until the next try when nothing is picked.
    m_code.Self(var::idle_timer) = m_code.Call(builtin::irandom_range, 30, 120);
    if (m_kind.decidesOnlyWhileFollowing && !m_code.Self(var::follow_player)) return;
    // The draw runs from 0 to n inclusive. With n at 4 it can only be a walk; at 7, five draws in
    // eight walk and three appear or vanish. At 10 with the counter spent, five in eleven walk,
    // three vanish and three lunge.
    double n = 4;
    if (m_code.Self(var::appear_counter) <= 0) n = 7;
    m_code.Self(var::appear_counter) -= 1;
    const bool visible{m_code.Self(var::demon_visible)};
    if (m_code.Self(var::follow_player) && visible) n = 10;
    const Value r = m_code.Call(builtin::irandom, n);
    if (r <= 4) {
        SetAct(kDemonWalk);
        // A demon on its way home keeps the heading Wander() gave it.
        if (!m_code.Self(var::going_home)) m_code.Self(var::direction) = m_code.Call(builtin::random, 360);
        return;
    }
    // This reads the counter after its fall. For a visible, following demon a counter of 1 is 0 by
    // now, so a draw of 6 makes it vanish; with a counter of 3 the same draw falls through to the
    // lunge.
    if (r <= 7 && m_code.Self(var::appear_counter) <= 0) {
        if (!visible) {
            SetAct(kDemonAppear);
            return;
        }
        SetAct(kDemonVanish);
        // Vanish() sets no idle timer, so this halved draw, 15 to 60, becomes the wait once the
        // demon is hidden.
        m_code.Self(var::idle_timer) = m_code.Self(var::idle_timer) * 0.5;
        return;
    }
    SetAct(kDemonLunge);
}

// An invisible demon that means to lunge shows itself instead.
void DemonStep::Walk() {
    m_code.Line(13);
    m_code.Self(var::sprite_index) = m_kind.sprites[kDemonWalk];
    Animate(kIdleFrameSpeed);
    m_code.Self(var::move_speed) = m_kind.walkSpeed;
    if (!m_code.Self(var::follow_player)) {
        Wander();
        return;
    }
    // This timer falls only here, so it measures time spent walking after the player, not time
    // since the last lunge.
    m_code.Self(var::attack_timer) -= m_code.Global(var::delta);
    if (!(m_code.Self(var::attack_timer) <= 0)) return;
    SetAct(kDemonLunge);
    m_code.Self(var::attack_timer) =
        m_code.Call(builtin::irandom_range, m_kind.nextLunge.low, m_kind.nextLunge.high);
    if (!m_code.Self(var::demon_visible)) SetAct(kDemonAppear);
}

// A demon strayed beyond its home range walks back for one spell, then wanders again.
void DemonStep::Wander() {
    m_code.Line(14);
    m_code.Self(var::idle_timer) -= m_code.Global(var::delta);
    if (!(m_code.Self(var::idle_timer) <= 0)) return;
    // Act, heading and timer are drawn first; a demon that has to go home then has its act and
    // heading overwritten but keeps the short timer.
    m_code.Self(var::current_act) =
        m_code.Call(builtin::choose, Value::Int64(kDemonWalk), Value::Int64(kDemonIdle));
    m_code.Self(var::direction) = m_code.Call(builtin::random, 360);
    m_code.Self(var::idle_timer) = m_code.Call(builtin::irandom_range, 10, 40);
    const Value homeX = m_code.Self(var::home_x), homeY = m_code.Self(var::home_y);
    if (!m_code.Self(var::going_home) &&
        m_code.Call(builtin::distance_to_point, homeX, homeY) > m_code.Self(var::go_home_distance)) {
        m_code.Self(var::going_home) = 1;
        SetAct(kDemonWalk);
    } else {
        m_code.Self(var::going_home) = 0;
    }
    if (m_code.Self(var::going_home))
        m_code.Self(var::direction) =
            m_code.Call(builtin::point_direction, m_code.Self(var::x), m_code.Self(var::y), homeX, homeY);
}

// The dash frame is held while the lunge is fast, so the hit box sweeps along its path; a hit
// taken or blocked ends the tests, a miss or a parry tests again on the next held step.
void DemonStep::Lunge() {
    m_code.Line(15);
    if (m_code.Self(var::sprite_index) != m_kind.sprites[kDemonLunge]) {
        // The draw is 0, 1 or 2, so an unshielded demon summons instead one time in three. It must
        // leave before Enter(), or the lunge sprite would already be on.
        if (m_code.Self(var::shield_active) == 0 && m_code.Call(builtin::irandom, 2) == 1) {
            SetAct(kDemonSummon);
            return;
        }
        Enter(kDemonLunge);
        // The aim is fixed here; the player's later moves don't bend the dash.
        m_code.Self(var::attack_dir) = m_code.Self(var::direction);
        m_code.Self(var::attack) = 1;
        m_code.Self(var::attack_audio_played) = 0;
    }
    // A frame lasts several steps, so without the flag the sound would start again on each of
    // them.
    if (!m_code.Self(var::attack_audio_played) && Frame() == m_code.Self(var::attack_audio_frame)) {
        Sound(kLungeSound, 0.85, 0.9);
        m_code.Self(var::attack_audio_played) = 1;
    }
    bool held = false;
    if (Frame() >= kLungeFrame) {
        m_code.Self(var::actual_direction) = m_code.Self(var::attack_dir);
        // At a delta of 1 the plain demon's budget of 44 goes 33, 24.75, 18.56, 13.92, 10.44,
        // 7.83: it dashes at the cap of 15 for four steps, and the frame is held for five. Writing
        // the actual speed as well skips SpeedEasing(), which would take far too many steps to get
        // there.
        m_code.Self(var::move_speed) =
            m_code.Call(builtin::min, m_code.Self(var::attack_speed), m_kind.lungeSpeedCap);
        m_code.Self(var::actual_speed) = m_code.Self(var::move_speed);
        m_code.Self(var::attack_speed) -=
            m_code.Self(var::attack_speed) * kLungeSlowing * m_code.Global(var::delta);
        held = m_code.Self(var::attack_speed) > kLungeHeldAbove;
    }
    if (AnimationEnded()) {
        m_code.Self(var::attack_speed) = m_kind.attackSpeed;
        SetAct(kDemonIdle);
        m_code.Self(var::idle_timer) = m_kind.afterLungeIdle;
    }
    if (m_code.Self(var::attack) && Frame() == kLungeFrame &&
        m_code.Script(scr_enemy_attack, m_kind.lungeDamage, 1, 0, 0, kLungeBox, kLungeBox) > 0.5) {
        m_code.Self(var::image_index) += 1;
        m_code.Self(var::attack) = 0;
    }
    if (!held) Animate(kFastFrameSpeed);
}

// Ring() raises the shield count, which keeps the following steps of the same animation from
// making another ring. The counter of 16 then rules out a vanish for the next fifteen idle
// decisions that lower it, and a vanish would burst the orbs.
void DemonStep::Summon() {
    m_code.Line(16);
    Enter(kDemonSummon);
    Animate(kIdleFrameSpeed);
    if (Frame() >= kSummonRingFrame && m_code.Self(var::shield_active) == 0) Ring();
    if (!AnimationEnded()) return;
    SetAct(kDemonIdle);
    m_code.Self(var::idle_timer) = kAfterSummonIdle;
    m_code.Self(var::appear_counter) = kAfterSummonCounter;
}

// The orbs start on the demon, evenly round it; homing ones fire one after another.
void DemonStep::Ring() {
    m_code.Line(17);
    Sound(kSummonSound, 0.85, 0.9);
    m_code.Self(var::shield_active) = m_kind.ringOrbs;
    const double spacing = 360.0 / m_kind.ringOrbs;
    for (int32_t i = 0; i < m_kind.ringOrbs; ++i) {
        const int32_t orb = m_code
                                .Call(builtin::instance_create_layer, m_code.Self(var::x),
                                      m_code.Self(var::y), "Enemy_instances", obj::obj_enemy_demon_projectile)
                                .int32();
        // The orb's Create event has already run and made it its own master with no homing, so
        // these values must be written after the call.
        m_code.On(orb, var::master) = m_code.Self(var::id);
        m_code.On(orb, var::current_direction) = i * spacing;
        if (!m_kind.homingOrbs) continue;
        m_code.On(orb, var::homing) = 1;
        // The first shot is due after 30 and the next after 45; the twelfth orb of an elite ring
        // waits 195. The orb counts this down only while it circles.
        m_code.On(orb, var::shoot_timer) = i * kShotSpacing + kFirstShot;
    }
}

// The flags change only when the animation ends, so the fade is still drawn and a demon knocked
// out of it stays visible and open to blows.
void DemonStep::Vanish() {
    m_code.Line(18);
    if (Enter(kDemonVanish)) m_code.Self(var::move_speed) = 0;
    Animate(kFastFrameSpeed);
    if (!AnimationEnded()) return;
    SetAct(kDemonIdle);
    m_code.Self(var::demon_visible) = 0;
    m_code.Self(var::appear_counter) = kAfterVanishCounter;
    m_code.Self(var::can_be_damaged) = 0;
    m_code.Self(var::shield_active) = 0;
}

// The reverse order of Vanish(): the demon counts as visible from the first step, or its fade-in
// would not be drawn, and it can be hurt while it forms.
void DemonStep::Appear() {
    m_code.Line(19);
    if (m_code.Self(var::sprite_index) != m_kind.sprites[kDemonAppear]) {
        m_code.Self(var::demon_visible) = 1;
        Enter(kDemonAppear);
        m_code.Self(var::move_speed) = 0;
        m_code.Self(var::can_be_damaged) = 1;
    }
    Animate(kFastFrameSpeed);
    if (!AnimationEnded()) return;
    SetAct(kDemonIdle);
    m_code.Self(var::idle_timer) = m_kind.afterAppearIdle;
    m_code.Self(var::appear_counter) = kAfterAppearCounter;
}

// The push loses a fixed share each step, whatever the delta. For the plain demon a push of 5
// starts at speed 10 and drops to 1 or less after 16 steps. It is then cleared, since Facing()
// ignores the player while any is left; the remaining speed eases out in idle.
void DemonStep::Knockback() {
    m_code.Line(20);
    m_code.Self(var::direction) = m_code.Self(var::knockback_direction);
    m_code.Self(var::actual_direction) = m_code.Self(var::direction);
    m_code.Self(var::actual_speed) = m_code.Self(var::knockback_damage) * m_kind.knockbackSpeed;
    m_code.Self(var::move_speed) = m_code.Self(var::actual_speed);
    m_code.Self(var::knockback_damage) -= m_code.Self(var::knockback_damage) * m_kind.knockbackDecay;
    m_code.Self(var::sprite_index) = m_kind.sprites[kDemonKnockback];
    Animate(kFastFrameSpeed);
    if (!(m_code.Self(var::knockback_damage) <= 1)) return;
    m_code.Self(var::attack) = 0;
    m_code.Self(var::knockback_damage) = 0;
    SetAct(kDemonIdle);
    m_code.Self(var::idle_timer) = m_kind.afterKnockbackIdle;
}

// The parent's destroy event grants the kill rewards.
void DemonStep::Dying() {
    m_code.Line(21);
    m_code.Self(var::move_speed) = 0;
    Animate(kDyingFrameSpeed);
    // The instance goes, but the rest of this step still runs.
    if (AnimationEnded()) m_code.Call(builtin::instance_destroy);
}

// Works only for a state whose sprite differs from the one shown before it. Walk, idle and
// knock-back share a sprite in both kinds, and so put it on without this call.
bool DemonStep::Enter(int32_t act) {
    const double sprite = m_kind.sprites[act];
    if (m_code.Self(var::sprite_index) == sprite) return false;
    m_code.Self(var::sprite_index) = sprite;
    m_code.Self(var::image_index) = 0;
    return true;
}

void DemonStep::Animate(double speed) {
    m_code.Self(var::image_index) += speed * m_code.Global(var::delta);
}

// True as soon as the last frame is reached, not after it has been shown: a sprite of 8 frames
// ends at 7.0.
bool DemonStep::AnimationEnded() {
    return Frame() >= m_code.Self(var::image_number) - 1;
}

// Floored so that a frame number can be tested for equality while the index moves in fractions.
Value DemonStep::Frame() {
    return m_code.Call(builtin::floor, m_code.Self(var::image_index));
}

} // namespace vornak::game
