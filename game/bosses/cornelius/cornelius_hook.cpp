/*
 * Fills a hook's tuning values and timers in its create event, then runs each step in a fixed
 * order: sound, drawing, dripping, bouncing, steering, contact, return and movement. The returning
 * flag splits the flight in two. While it is clear the hook leans towards the player and loses
 * speed at each bounce; once a bounce leaves the speed under the minimum, the flag is set and the
 * hook steers for the boss's hand. Reaching the hand at the right part of his animation moves that
 * animation to another frame and destroys the hook. One speed value drives the movement, the spin
 * and the pitch of the flight sound.
 */
#include "game/bosses/cornelius/cornelius.h"
#include "game/interactables/spikes.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// Cornelius's spinning hook: thrown from his hand, it bounces off walls and far from the player,
// homes on the player, drips acid and, slowed by its bounces, returns to his hand to be caught.
namespace vornak::game {
namespace {

constexpr double kThrowSpeed = 14;
constexpr double kDamage = 15;
constexpr double kHomingStart = 0.01, kHomingGrowth = 0.005;
constexpr double kRecoverDistance = 24;
constexpr double kMinimumSpeed = 11;
constexpr double kBounceSpeedLoss = 0.5;
constexpr double kBloodSize = 0.35, kBloodSizeDecay = 0.003, kBloodMinSize = 0.15, kBloodDelay = 1;
constexpr double kPuddleDurationMin = 120, kPuddleDurationMax = 180;
/// Beyond this distance from the player the hook turns back as at a wall.
constexpr double kLeash = 500;
constexpr double kBounceAim = 20, kParryScatter = 30;
constexpr double kCoolDown = 30;
constexpr double kSpinPerSpeed = 2.5;
constexpr double kPlayerHoming = 0.01;
constexpr double kParried = -1;
constexpr double kSlowest = 4;
/// The catch by the haul's progress: before its loop it sets the haul going, within it ends it.
constexpr double kHaulLoopFrom = 4, kHaulLoopTo = 13, kHaulLoopEnd = 14;

/// Its flight sound, its pitch following the speed it was thrown at.
Value FlightSound(const GameCode& code, const Value& speedShare) {
    const Value sound = code.Call(builtin::choose, snd::snd_96, snd::snd_97);
    // A share of 1 gives a pitch of 0.9 to 1.05; a hook slowed to 11 has a share of 11 / 14, about
    // 0.79, and so a pitch of about 0.71 to 0.83.
    const Value pitch = code.Call(builtin::random_range, 0.9, 1.05) * speedShare;
    const Value gain = code.Call(builtin::random_range, 0.6, 0.7);
    return code.Script(scr_audio_sfx_play_current_position, sound, pitch, gain);
}

// Lives for one step event and holds nothing but the reference to its GameCode, so whatever must
// last until the next step has to be an instance variable.
class HookStep {
  public:
    explicit HookStep(GameCode& code) : m_code(code) {}

    void Run();

  private:
    Value PlayerDirection() const {
        return m_code.Call(builtin::point_direction, m_code.Self(var::x), m_code.Self(var::y),
                           m_code.On(obj::obj_player, var::x), m_code.On(obj::obj_player, var::y));
    }
    bool PlayerExists() const { return bool{m_code.Call(builtin::instance_exists, obj::obj_player)}; }
    void Drip();
    void Bounce();
    void Contact();
    void Return();
    void Catch(double sound, double frame, bool loopAfresh);

    GameCode& m_code;
};

void HookStep::Run() {
    m_code.Line(1);
    // The pitch is chosen when a play starts, so a loss of speed is heard from the next play on,
    // not in the middle of one.
    if (!Cornelius_SoundPlays(m_code, m_code.Self(var::audio)))
        m_code.Self(var::audio) = FlightSound(m_code, m_code.Self(var::spd) / kThrowSpeed);
    m_code.Line(2);
    m_code.Script(scr_draw, DrawQueue_Key(m_code.Self(var::y), m_code.Self(var::x)), 0,
                  m_code.Self(var::sprite_index), m_code.Self(var::image_index), m_code.Self(var::x),
                  m_code.Self(var::y), m_code.Self(var::image_xscale), m_code.Self(var::image_yscale),
                  m_code.Self(var::image_angle), m_code.Self(var::image_blend),
                  m_code.Self(var::image_alpha));
    m_code.Line(3);
    Drip();
    m_code.Line(4);
    // Counted down before Bounce reads it: with a delta of 1, a hook that bounces now can bounce
    // again 30 steps later.
    if (m_code.Self(var::bounce_timer) > 0) m_code.Self(var::bounce_timer) -= m_code.Global(var::delta);
    m_code.Line(5);
    Bounce();
    m_code.Line(6);
    // At the throwing speed this turns it 14 * 2.5 = 35 degrees a step, at 11 it is 27.5; a
    // negative image_xscale reverses the spin.
    m_code.Self(var::image_angle) += m_code.Self(var::spd) * kSpinPerSpeed * m_code.Self(var::image_xscale);
    m_code.Line(7);
    // Left out while returning, since Return steers for the hand and this would pull against it.
    if (PlayerExists() && !m_code.Self(var::returning))
        m_code.Self(var::direction) =
            m_code.Script(scr_lerp_angle, m_code.Self(var::direction), PlayerDirection(), kPlayerHoming);
    m_code.Line(8);
    Contact();
    m_code.Line(9);
    if (m_code.Self(var::hurt_timer) > 0) m_code.Self(var::hurt_timer) -= m_code.Global(var::delta);
    m_code.Line(10);
    Return();
    m_code.Line(11);
    // Without the boss there is no hand to return to. Destroying an instance does not end its
    // running event, so the lines below still run on it, as they do after a catch.
    if (!m_code.Call(builtin::instance_exists, obj::obj_boss_cornelius))
        m_code.Call(builtin::instance_destroy);
    m_code.Line(12);
    const Value step = m_code.Self(var::spd) * m_code.Global(var::delta);
    const Value direction = m_code.Self(var::direction);
    m_code.Self(var::x) += m_code.Call(builtin::lengthdir_x, step, direction);
    m_code.Self(var::y) += m_code.Call(builtin::lengthdir_y, step, direction);
    m_code.Line(13);
    // The floor is applied after the move, so a parry from 4.5 to 3.5 gives one step at 3.5 before
    // the speed is back at 4. It keeps repeated parries from stopping the hook or driving it
    // backwards.
    m_code.Self(var::spd) = m_code.Call(builtin::max, m_code.Self(var::spd), kSlowest);
}

// About one puddle a step, each a little smaller, until the blood runs out.
void HookStep::Drip() {
    // One call leaves at most one puddle, however long the frame took.
    m_code.Self(var::blood_drop_timer) -= m_code.Global(var::delta);
    if (!(m_code.Self(var::blood_drop_timer) <= 0 &&
          m_code.Self(var::blood_size) > m_code.Self(var::blood_drop_min_size)))
        return;
    m_code.Self(var::blood_drop_timer) = m_code.Call(builtin::random, m_code.Self(var::blood_drop_delay));
    const int32_t puddle = m_code
                               .Call(builtin::instance_create_layer, m_code.Self(var::x), m_code.Self(var::y),
                                     "Instances", obj::obj_acid_blood_puddle)
                               .int32();
    // A puddle gets 75 to 100 percent of the blood left, so the first is between 0.2625 and 0.35
    // in scale.
    m_code.On(puddle, var::full_scale) =
        m_code.Self(var::blood_size) * m_code.Call(builtin::random_range, 0.75, 1);
    m_code.On(puddle, var::duration) = m_code.Call(
        builtin::random_range, m_code.Self(var::puddle_duration_min), m_code.Self(var::puddle_duration_max));
    // The loss averages 0.0015, so going from 0.35 down to 0.15 takes about 133 puddles, and never
    // fewer than 67.
    m_code.Self(var::blood_size) -= m_code.Call(builtin::random, m_code.Self(var::blood_drop_size_decay));
}

// Each bounce turns it at the player and slows it; the first that leaves it too slow sends it,
// and every other hook at its slowest, home.
void HookStep::Bounce() {
    // Without this wait a hook still inside a wall would bounce again on the next step, losing
    // speed each time.
    if (!(m_code.Self(var::bounce_timer) <= 0)) return;
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    const bool blocked{!m_code.Script(scr_place_free, x, y)};
    // A returning hook takes no bounce, so neither walls nor the leash keep it from the hand.
    if (!(blocked || m_code.Script(scr_distance_to_object, x, y, obj::obj_player) > kLeash) ||
        m_code.Self(var::returning))
        return;
    // The plain reversal stands when there is no player; otherwise the aim below replaces it,
    // within 20 degrees to either side of the player.
    m_code.Self(var::direction) += 180;
    if (PlayerExists())
        m_code.Self(var::direction) =
            PlayerDirection() + m_code.Call(builtin::random_range, -kBounceAim, kBounceAim);
    m_code.Self(var::bounce_timer) = kCoolDown;
    m_code.Self(var::spd) -= m_code.Self(var::bounce_speed_reduction);
    // From 14 at 0.5 a bounce, the sixth bounce leaves exactly 11, which is not below the minimum;
    // the seventh leaves 10.5 and starts the return. A parry costs as much as two bounces, so it
    // brings this forward.
    if (!(m_code.Self(var::spd) < m_code.Self(var::minimum_speed))) return;
    m_code.Self(var::returning) = 1;
    // Inside With, Self is each hook in turn, this one included, so its own 10.5 goes back up to
    // 11. The others get the speed but not the flag: one at 12.5 drops to 11, and its next bounce
    // leaves 10.5 and sends it home.
    m_code.With(obj::obj_boss_cornelius_hook,
                [&] { m_code.Self(var::spd) = m_code.Self(var::minimum_speed); });
}

// A parry throws it back and slows it twice as much as a bounce, but never sends it home.
void HookStep::Contact() {
    // The returning flag is not asked, so a hook can still hurt the player on its way home.
    if (!(m_code.Self(var::hurt_timer) <= 0 &&
          m_code.Call(builtin::place_meeting, m_code.Self(var::x), m_code.Self(var::y), obj::obj_player)))
        return;
    if (m_code.Script(scr_player_hurt, m_code.Self(var::damage), 1) == kParried) {
        // For a returning hook this turn does not last: Return runs later in the same step and
        // steers for the hand again.
        m_code.Self(var::direction) +=
            180 + m_code.Call(builtin::random_range, -kParryScatter, kParryScatter);
        m_code.Self(var::spd) -= m_code.Self(var::bounce_speed_reduction) * 2;
    }
    // Set after a hit and a parry alike. The hook is not spent on contact, so without the wait it
    // would strike on each step of the overlap.
    m_code.Self(var::hurt_timer) = kCoolDown;
}

// Returning, it homes ever harder on his hand and keeps him hauling.
void HookStep::Return() {
    if (!(m_code.Self(var::returning) && m_code.Call(builtin::instance_exists, obj::obj_boss_cornelius)))
        return;
    const CorneliusHand hand = Cornelius_Hand(m_code, obj::obj_boss_cornelius);
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    // The share starts at 0.01 and grows by 0.005 per unit of delta: after 30 units it is 0.16,
    // and it reaches 1 after 198.
    m_code.Self(var::direction) = m_code.Script(scr_lerp_angle, m_code.Self(var::direction),
                                                m_code.Call(builtin::point_direction, x, y, hand.x, hand.y),
                                                m_code.Self(var::homing_speed) * m_code.Global(var::delta));
    const Value distance = m_code.Call(builtin::point_distance, x, y, hand.x, hand.y);
    m_code.Self(var::homing_speed) += kHomingGrowth * m_code.Global(var::delta);
    // Moves him on from the hooks-out state alone, so a second returning hook does not set it
    // again and a defeated boss is not pulled back into the haul.
    if (m_code.On(obj::obj_boss_cornelius, var::current_act) == kCorneliusHooksOut)
        m_code.On(obj::obj_boss_cornelius, var::current_act) = Value::Int64(kCorneliusHaul);
    // At speed 11 and a delta of 1, a step is shorter than the reach of 24, so the hook cannot
    // jump across the catch circle unnoticed.
    if (!(distance < m_code.Self(var::cornelius_recover_distance))) return;
    const Value progress = m_code.On(obj::obj_boss_cornelius, var::animation_progress);
    // A catch at progress 2 sends him to frame 4, one at progress 9 to frame 14. From 13 on
    // neither branch runs, and the hook flies on uncaught.
    if (progress < kHaulLoopFrom)
        Catch(snd::snd_92, kHaulLoopFrom, false);
    else if (progress < kHaulLoopTo)
        Catch(snd::snd_93, kHaulLoopEnd, true);
}

void HookStep::Catch(double sound, double frame, bool loopAfresh) {
    m_code.Script(scr_audio_sfx_play_current_position, sound, m_code.Call(builtin::random_range, 0.95, 1.05));
    // Inside With, Self is the boss, so the animation and its loop count are his. The destroy has
    // to stay outside, where self is the hook again.
    m_code.With(obj::obj_boss_cornelius, [&] {
        m_code.Script(scr_animation_goto_frame, m_code.Self(var::current_animation), frame);
        if (loopAfresh) m_code.Self(var::animation_loop_times) = -1;
    });
    m_code.Call(builtin::instance_destroy);
}

} // namespace

void obj_boss_cornelius_hook_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_cornelius_hook_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_cornelius_hook_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_cornelius_hook_Create_0", self, other);
    code.Line(1);
    // Creating an instance runs this event at once, before the throwing script sets direction, so
    // nothing here may depend on the direction of the throw.
    code.Self(var::spd) = kThrowSpeed;
    code.Self(var::bounce_timer) = 0;
    code.Self(var::damage) = kDamage;
    code.Self(var::damage_boost) = 1;
    code.Self(var::hurt_timer) = 0;
    code.Self(var::homing_speed) = kHomingStart;
    code.Self(var::returning) = 0;
    code.Self(var::cornelius_recover_distance) = kRecoverDistance;
    code.Self(var::minimum_speed) = kMinimumSpeed;
    code.Self(var::bounce_speed_reduction) = kBounceSpeedLoss;
    code.Self(var::blood_size) = kBloodSize;
    code.Self(var::blood_drop_size_decay) = kBloodSizeDecay;
    code.Self(var::blood_drop_min_size) = kBloodMinSize;
    code.Self(var::blood_drop_delay) = kBloodDelay;
    code.Self(var::blood_drop_timer) = code.Call(builtin::random, code.Self(var::blood_drop_delay));
    code.Self(var::puddle_duration_min) = kPuddleDurationMin;
    code.Self(var::puddle_duration_max) = kPuddleDurationMax;
    code.Line(2);
    // Kept awake wherever it flies, as the gates are; without a handler nothing is put to sleep.
    Spikes_KeepActive(code);
    code.Line(3);
    code.Self(var::audio) = FlightSound(code, Value(1));
}

void obj_boss_cornelius_hook_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_cornelius_hook_Step_0", self, other);
    HookStep step(code);
    step.Run();
}

// Its flight sound plays on to its end.
void obj_boss_cornelius_hook_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_cornelius_hook_Destroy_0", self, other);
    code.Line(1);
    // Pairs with Spikes_KeepActive in the create event; being in the destroy event, it covers both
    // a catch and the loss of the boss.
    Spikes_LetGo(code);
}

} // namespace vornak::game
