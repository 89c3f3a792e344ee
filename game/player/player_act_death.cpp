#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's death: the trigger near the end of a living step, then, from the next step on,
// a step that is the death branch alone: the bleeding fall, the camera on the body and the
// prompt whose confirmation saves and restarts the level.
namespace vornak::game {
namespace {

constexpr int32_t kDeathSprite = spr::spr_1134;
constexpr int32_t kDeathSound = snd::snd_418;
/// Below this frame the fall is slow and bleeds.
constexpr double kBleedingFrames = 4;
constexpr double kBleedingFrameSpeed = 0.1;
constexpr double kFallingFrameSpeed = 0.2;
/// Past this frame the prompt shows and a confirmation is taken.
constexpr double kPromptFrame = 6;
constexpr double kPromptFadeSpeed = 0.1;
constexpr double kDeathTrophy = 4;

} // namespace

// No other test guards the trigger: it fires in a cutscene and during any act.
void PlayerStep::DeathTrigger() {
    if (m_code.Self(var::player_hp) > 0) return;
    m_code.With(obj::obj_inventory_window, [&] { m_code.Self(var::visible) = 0; });
    m_code.Self(var::player_hp) = 0;
    m_code.Self(var::current_act) = Value::Int64(kActDead);
    m_code.Self(var::sprite_index) = kDeathSprite;
    m_code.Self(var::image_index) = 0;
    m_code.Script(scr_audio_playlist_fade, 0, 0.9);
    m_code.Script(scr_audio_sfx_play_centered, kDeathSound, 1, 1.5);
}

void PlayerStep::DeathBranch() {
    AdvanceDeathAnimation();
    const Value frames = m_code.Self(var::image_number);
    const Value zoom = 0.75 + (frames - m_code.Self(var::image_index)) * 0.25 / frames;
    m_code.Script(scr_camera_set, 0, m_code.Self(var::x), m_code.Self(var::y) - 16, 0, zoom, 0.5, 0);
    if (m_code.Self(var::damage_taken) > 0)
        m_code.Self(var::damage_taken) -= m_delta;
    else
        m_code.Self(var::damage_taken) = 0;
    if (m_code.Self(var::image_index) > kPromptFrame) ConfirmDeath();
}

// The engine's own frame advance is off, so the fall moves only here, and stops on its last frame.
void PlayerStep::AdvanceDeathAnimation() {
    const Value frame = m_code.Self(var::image_index);
    if (!(frame < m_code.Call(builtin::floor, m_code.Self(var::image_number) - 1))) return;
    if (!(frame < kBleedingFrames)) {
        m_code.Self(var::image_index) += m_delta * kFallingFrameSpeed;
        return;
    }
    if (m_code.Call(builtin::round, frame) == m_code.Call(builtin::floor, frame)) {
        const bool facingRight = m_code.Self(var::image_xscale) == 1;
        m_code.Script(scr_blood_create, m_code.Self(var::x) - m_code.Self(var::image_xscale) * 32,
                      m_code.Self(var::y) - 16, 1, facingRight ? 180 : 0, 2, 0, 0);
    }
    m_code.Self(var::image_index) += m_delta * kBleedingFrameSpeed;
}

// One confirmation restarts the level: while its black fade runs a further press does nothing,
// where a repeat would save again, count the trophy again and stack another fade.
void PlayerStep::ConfirmDeath() {
    const Value step = m_delta * kPromptFadeSpeed;
    const bool fading = static_cast<bool>(m_code.Call(builtin::instance_exists, obj::obj_fadein_black));
    m_code.With(obj::obj_UI, [&] {
        if (fading)
            m_code.Self(var::death_button) -= step;
        else if (m_code.Self(var::death_button) < 1)
            m_code.Self(var::death_button) += step;
    });
    if (fading) return;
    const Value pad = m_code.On(obj::obj_gamepad_handler, var::gp_players, 0);
    if (!m_code.Script(scr_use_menu, pad)) return;
    m_code.Script(scr_trophy_unlock, kDeathTrophy, 1);
    m_code.Script(scr_game_save);
    m_code.Script(scr_save_clear_checkpoint);
    m_code.Call(builtin::instance_create_layer, m_code.Self(var::x), m_code.Self(var::y),
                "important_instances", obj::obj_fadein_black);
}

} // namespace vornak::game
