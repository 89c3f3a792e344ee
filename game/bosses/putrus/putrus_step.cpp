#include "game/bosses/putrus/putrus_step.h"

#include "game/bosses/frame/boss_step.h"
#include "game/bosses/putrus/putrus.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {
namespace {

/// A push's speed loses this share per frame period.
constexpr double kSlideFriction = 0.15;
constexpr double kPutrusTrophy = 24;
/// What his poison leaves behind, cleared at his death in this order.
constexpr int32_t kFightLeftovers[] = {obj::obj_blood_drop_particle, obj::obj_poison_puddle,
                                       obj::obj_poison_mortar_projectile, obj::obj_poison_projectile};

/// A burst of his blood along the direction of the last hit taken.
} // namespace

void PutrusStep::Run() {
    m_code.Line(1);
    if (!m_code.Call(builtin::instance_exists, obj::obj_player)) return;
    m_code.Line(2);
    m_code.Self(var::target) = obj::obj_player;
    m_code.Line(3);
    if (m_code.Script(scr_enemy_check_state, kPutrusDeathSprite)) return;
    m_code.Line(4);
    TrackTarget();
    m_code.Line(5);
    Slide();
    m_code.Line(6);
    m_code.Script(scr_shadow_step);
    m_code.Line(7);
    StartEncounter();
    m_code.Line(8);
    ActiveOrWaiting();
    m_code.Line(9);
    HitReaction();
    m_code.Line(10);
    Camera();
    m_code.Line(11);
    m_code.Self(var::damage_taken_ratio) = 1 - Value(m_code.Self(var::hp)) / m_code.Self(var::full_hp);
    m_code.Line(12);
    Death();
}

// His target is the player, who exists past the guard.
void PutrusStep::TrackTarget() {
    m_code.Self(var::target_x) = m_code.On(obj::obj_player, var::x);
    m_code.Self(var::target_y) = m_code.On(obj::obj_player, var::y);
    Boss_MeasureTarget(m_code);
}

// He moves only by the pushes his walks and leaps give him; each slows by a fixed share.
void PutrusStep::Slide() {
    const Value delta = m_code.Global(var::delta);
    m_code.Self(var::spd) = m_code.Self(var::spd) * (1 - kSlideFriction * delta);
    const Value step = m_code.Self(var::spd) * delta, direction = m_code.Self(var::direction);
    m_code.Self(var::x) += m_code.Call(builtin::lengthdir_x, step, direction);
    m_code.Self(var::y) += m_code.Call(builtin::lengthdir_y, step, direction);
}

// The first step in view starts the fight, whatever the distance; it never starts twice.
void PutrusStep::StartEncounter() {
    if (!(m_code.Self(var::shadow_inview) && m_code.Self(var::active) == 0)) return;
    m_code.Script(scr_audio_playlist_track_next, 1, 1);
    Boss_TakeTheCameraFromTheView(m_code);
    Boss_ActivateLinksAtStart(m_code);
    m_code.Script(scr_audio_playlist_fade, 0, 0.1);
}

// Before the fight he is neither drawn nor animated, and his camera follows the game's, so that
// taking it over starts without a jump.
void PutrusStep::ActiveOrWaiting() {
    Boss_WaitOrFight(m_code, scr_boss_putrus_update);
}

// The bar shows his health as it was before this hit; the first burst follows the previous hit's
// direction, the second the new one.
void PutrusStep::HitReaction() {
    if (!m_code.Self(var::damaged)) return;
    Boss_TakeHit(m_code, m_code.Self(var::x), m_code.Self(var::y));
    const Value cry = m_code.Call(builtin::choose, snd::snd_268, snd::snd_269, snd::snd_270);
    m_code.Script(scr_audio_sfx_play_current_position, cry, m_code.Call(builtin::random_range, 0.85, 0.9));
    Boss_Bleed(m_code, m_code.Self(var::x), m_code.Self(var::y), 4, 4);
}

// The camera aims between the player and him by his lerp shares: on him in the intro, on the
// player pulled towards him in the fight.
void PutrusStep::Camera() {
    if (m_code.Self(var::update_camera) != 1) return;
    Boss_AimBetweenPlayerAndSelf(m_code);
    Boss_CameraEase(m_code);
}

// Rewarded and saved at once, before the dying Rezideze comes out: a reload from here on shows
// his corpse. The save of his defeat comes before the game's save, so that it is in the file.
void PutrusStep::Death() {
    if (!(m_code.Self(var::hp) <= 0 && m_code.Self(var::current_act) != kPutrusDead)) return;
    Boss_Defeated(m_code, kPutrusTrophy, kPutrusDead, kPutrusAnimDeath);
    m_code.Script(scr_enemy_save_state);
    m_code.Script(scr_blessing_add_slot);
    m_code.Script(scr_game_save_file, m_code.Global(var::current_profile));
    m_code.Script(scr_link_activate, m_code.Self(var::linked_with), -1, -1);
    ClearTheFight();
}

void PutrusStep::ClearTheFight() {
    for (const int32_t kind : kFightLeftovers)
        m_code.With(kind, [&] { m_code.Call(builtin::instance_destroy); });
    m_code.With(obj::obj_enemy_cicada, [&] { m_code.Self(var::hp) = 0; });
}

} // namespace vornak::game
