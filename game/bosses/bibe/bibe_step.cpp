#include "game/bosses/bibe/bibe_step.h"

#include "game/bosses/bibe/bibe.h"
#include "game/bosses/frame/boss_step.h"
#include "game/facade/array_element.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game/world/cutscene_hold.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr int32_t kCorpseSprite = spr::spr_1599;
/// The share of the way to its aim his camera covers each frame period: a little less than
/// the other bosses' cameras.
constexpr double kCameraEase = 0.13;
constexpr double kFireballDown = 270;
constexpr double kBibeTrophy = 22;

bool MinionsGone(const GameCode& code) {
    return !code.Call(builtin::instance_exists, obj::obj_enemy_bibe_minion_melee) &&
           !code.Call(builtin::instance_exists, obj::obj_enemy_bibe_minion_ranged);
}

} // namespace

void BibeStep::Run() {
    m_code.Line(1);
    if (!Guards()) return;
    m_code.Line(3);
    m_code.Script(scr_shadow_step);
    m_code.Line(4);
    EncounterStart();
    m_code.Line(5);
    ActiveOrWaiting();
    m_code.Line(6);
    HitReaction();
    m_code.Line(7);
    Camera();
    m_code.Line(8);
    HealthFromMinions();
    m_code.Line(9);
    m_code.Self(var::damage_taken_ratio) = 1 - m_code.Self(var::hp) / m_code.Self(var::full_hp);
    m_code.Line(10);
    Waves();
    m_code.Line(11);
    Death();
}

bool BibeStep::Guards() {
    return Boss_PlayerAndAlive(m_code, kCorpseSprite);
}

void BibeStep::EncounterStart() {
    if (!(m_code.Self(var::shadow_inview) && m_code.Self(var::active) == 0)) return;
    Boss_TakeTheCameraFromTheView(m_code);
    m_code.Script(scr_audio_playlist_fade, 0, 0.1);
    m_code.Script(scr_audio_playlist_track_next, 1, 1);
    Boss_ActivateLinksAtStart(m_code);
}

void BibeStep::ActiveOrWaiting() {
    Boss_WaitOrFight(m_code, scr_boss_bibe_update);
}

// He cannot be damaged, so only a hit code that ignores that flag gets here; the first burst
// follows the previous hit's direction, the second the new one.
void BibeStep::HitReaction() {
    if (!m_code.Self(var::damaged)) return;
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    Boss_TakeHit(m_code, x, y);
    m_code.Script(scr_audio_sfx_play_current_position,
                  m_code.Call(builtin::choose, snd::snd_268, snd::snd_269, snd::snd_270),
                  m_code.Call(builtin::random_range, 0.85, 0.9), 1);
    Boss_Bleed(m_code, x, y, 4, 4);
}

// The camera aims at a point between the player and him, by his lerp factors: on him through
// his opening, between them once the minions fight.
void BibeStep::Camera() {
    if (!m_code.Self(var::update_camera)) return;
    m_code.Self(var::camera_need_x) = m_code.Call(builtin::lerp, m_code.On(obj::obj_player, var::x),
                                                  m_code.Self(var::x), m_code.Self(var::camera_lerp_x));
    m_code.Self(var::camera_need_y) = m_code.Call(builtin::lerp, m_code.On(obj::obj_player, var::y),
                                                  m_code.Self(var::y), m_code.Self(var::camera_lerp_y));
    Boss_CameraEase(m_code, kCameraEase);
}

// Through his opening his health stays what it was set up with; afterwards it is what his
// minions have left, the first of each kind counted.
void BibeStep::HealthFromMinions() {
    if (m_code.Self(var::current_act) == kBibeIntro) return;
    m_code.Self(var::hp) = 0;
    for (const int32_t minion : {obj::obj_enemy_bibe_minion_melee, obj::obj_enemy_bibe_minion_ranged})
        if (m_code.Call(builtin::instance_exists, minion)) m_code.Self(var::hp) += m_code.On(minion, var::hp);
}

// The more the minions are hurt, the faster the countdown runs; what it went below zero is
// dropped when the next delay is read.
void BibeStep::Waves() {
    const Value act = m_code.Self(var::current_act);
    if (!(m_code.Self(var::hp) > 0 && (act == kBibeSecondShow || act == kBibeFirstShow))) return;
    const Value tempo = m_code.Call(builtin::lerp, m_code.Self(var::tempo_start), m_code.Self(var::tempo_max),
                                    m_code.Self(var::damage_taken_ratio));
    m_code.Self(var::wave_delay) -= m_code.Global(var::delta) * tempo;
    if (m_code.Self(var::wave_delay) <= 0) FireWave();
}

void BibeStep::FireWave() {
    m_code.Self(var::wave) =
        Element(m_code.Self(var::waves), m_code.Self(var::current_wave_number).Get().int32());
    const Value wave = m_code.Self(var::wave);
    const int32_t length = m_code.Call(builtin::array_length_1d, wave).int32();
    const Value y = m_code.Self(var::fireball_y);
    for (int32_t i = 1; i < length; ++i) {
        const Value x = m_code.Self(var::fireball_x, Element(wave, i).int32());
        const int32_t fireball =
            m_code.Call(builtin::instance_create_layer, x, y, "Instances", obj::obj_fire_projectile).int32();
        m_code.On(fireball, var::direction) = kFireballDown;
    }
    m_code.Script(scr_audio_sfx_play, snd::snd_122, m_code.On(obj::obj_player, var::x),
                  m_code.On(obj::obj_player, var::y), 1, 1);
    m_code.Self(var::current_wave_number) = (m_code.Self(var::current_wave_number) + 1) %
                                            m_code.Call(builtin::array_length_1d, m_code.Self(var::waves));
    m_code.Self(var::wave_delay) = Element(wave, 0);
}

// His defeat is rewarded and saved at once; his corpse and the title wait for the end of his
// death animation.
void BibeStep::Death() {
    if (!(m_code.Self(var::hp) <= 0 && m_code.Self(var::current_act) != kBibeDying && MinionsGone(m_code)))
        return;
    Boss_Defeated(m_code, kBibeTrophy, kBibeDying, kBibeAnimDeath);
    m_code.Script(scr_blessing_add_slot);
    m_code.Script(scr_enemy_save_state);
    m_code.Script(scr_game_save_file, m_code.Global(var::current_profile));
    m_code.Self(var::camera_lerp_x) = 1;
    m_code.Self(var::camera_lerp_y) = 1;
    Cutscene_HoldBySelf(m_code);
    Boss_CameraFromView(m_code);
    const Value links = m_code.Self(var::linked_with);
    if (links != -1) m_code.Script(scr_link_activate, links, m_code.Self(var::x), m_code.Self(var::y));
    ClearTheStage();
}

// Every other enemy and every bone ball in flight go with him; falling fire keeps falling.
void BibeStep::ClearTheStage() {
    const Value me = m_code.Self(var::id);
    m_code.With(obj::obj_enemy_parent, [&] {
        if (m_code.Self(var::id) != me) m_code.Call(builtin::instance_destroy);
    });
    m_code.With(obj::obj_bloob_bone_ball, [&] { m_code.Call(builtin::instance_destroy); });
}

} // namespace vornak::game
