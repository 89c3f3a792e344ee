#include "game/bosses/vulgus/vulgus_calia_step.h"

#include "game/bosses/frame/boss_step.h"
#include "game/bosses/vulgus/vulgus_calia.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr int32_t kCorpseSprite = spr::spr_1592;
constexpr double kCaliaTrophy = 23;
/// She starts her fight once her sprite is this far inside the view on every side.
constexpr double kViewInset = -64;
constexpr double kMusicFadeIn = 0.1;

} // namespace

void VulgusCaliaStep::Run() {
    m_code.Line(1);
    if (!Guards()) return;
    m_code.Line(3);
    m_code.Self(var::target) = obj::obj_player;
    m_code.Script(scr_shadow_step);
    m_code.Line(4);
    EncounterStart();
    m_code.Line(5);
    ActiveOrWaiting();
    m_code.Line(6);
    Hurt();
    m_code.Line(7);
    VulgusCalia_Camera(m_code);
    m_code.Line(8);
    Death();
}

bool VulgusCaliaStep::Guards() {
    return Boss_PlayerAndAlive(m_code, kCorpseSprite);
}

// No distance and no sight test: the first step with her well inside the view starts it.
void VulgusCaliaStep::EncounterStart() {
    if (!(m_code.Script(scr_inview, kViewInset, kViewInset, kViewInset, kViewInset) &&
          m_code.Self(var::active) == 0))
        return;
    Boss_TakeTheCameraFromTheView(m_code);
    m_code.Script(scr_audio_playlist_fade, 0, kMusicFadeIn);
    Boss_ActivateLinksAtStart(m_code);
}

void VulgusCaliaStep::ActiveOrWaiting() {
    Boss_WaitOrFight(m_code, scr_boss_vulgus_calia_update);
}

// The bar shows her health from before the hit. A hit on her open idle makes her flinch; once
// an open phase has cost her damage_limit she closes at the end of the cycle playing.
void VulgusCaliaStep::Hurt() {
    if (!m_code.Self(var::damaged)) return;
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    Boss_TakeHit(m_code, x, y);
    m_code.Script(scr_audio_sfx_play_current_position,
                  m_code.Call(builtin::choose, snd::snd_268, snd::snd_269, snd::snd_270),
                  m_code.Call(builtin::random_range, 0.85, 0.9));
    Boss_Bleed(m_code, x, y, 4, 4);
    if (m_code.Self(var::current_act) == kCaliaOpen &&
        m_code.Self(var::current_animation) == Boss_Animation(m_code, kCaliaAnimOpenIdle))
        Boss_Animate(m_code, kCaliaAnimFlinch);
    if (m_code.Self(var::hp) <= m_code.Self(var::closing_hp)) m_code.Self(var::open_timer) = 0;
}

// Her defeat is rewarded and saved at once, before her death animation: a reload from here on
// shows her corpse.
void VulgusCaliaStep::Death() {
    if (!(m_code.Self(var::hp) <= 0) || m_code.Self(var::current_act) == kCaliaDead) return;
    Boss_Defeated(m_code, kCaliaTrophy, kCaliaDead, kCaliaAnimDeath);
    m_code.Script(scr_enemy_save_state);
    m_code.Script(scr_blessing_add_slot);
    m_code.Script(scr_link_activate, m_code.Self(var::linked_with), m_code.On(obj::obj_player, var::x),
                  m_code.On(obj::obj_player, var::y));
    m_code.Script(scr_game_save_file, m_code.Global(var::current_profile));
    EndTheFight();
}

// Every other enemy dies with her, and no grid releases or puffs anything more.
void VulgusCaliaStep::EndTheFight() {
    m_code.With(obj::obj_enemy_parent, [&] {
        if (m_code.Self(var::id) != m_code.Other(var::id)) m_code.Call(builtin::instance_destroy);
    });
    m_code.With(obj::obj_metal_grid, [&] {
        m_code.Self(var::wave_spawn) = -1;
        m_code.Self(var::gas) = 0;
    });
}

} // namespace vornak::game
