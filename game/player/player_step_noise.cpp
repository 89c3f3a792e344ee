#include <array>

#include "game/player/blessing_cards.h"
#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Noise, stamina and footsteps: what the moving player makes the enemies hear, the stamina's
// upkeep and regeneration, and the footfalls' sounds and dust.
namespace vornak::game {
namespace {

constexpr double kNoiseRestart = 35;
constexpr double kNoisePerSpeed = 0.09;
constexpr double kSneakNoise = 0.5;
constexpr double kQuietestNoise = 0.05;
constexpr double kOverdrawnCooldown = 1.25;
constexpr double kDustMaterial = 10;
constexpr int32_t kRunningDustSprite = spr::spr_1654;
constexpr int32_t kWalkingDustSprite = spr::spr_1655;

/// How loud each ground material (1 to 11) makes a step; every other code counts 1.
constexpr std::array<double, 11> kMaterialNoise{0.25, 0.75, 1, 2, 1.2, 1.1, 1.5, 1, 1.3, 1.5, 1.4};

Value MaterialNoise(const Value& material) {
    for (size_t i = 0; i < kMaterialNoise.size(); ++i)
        if (material == Value(static_cast<double>(i + 1))) return kMaterialNoise[i];
    return Value(1);
}

} // namespace

void PlayerStep::NoiseStaminaFootsteps() {
    if (m_moving) MakeNoise();
    KeepStamina();
    PlayFootsteps();
}

// Counted in moving steps; the restart follows delta, so the period stays close in real time.
void PlayerStep::MakeNoise() {
    m_code.Self(var::make_noise) -= 1;
    if (m_code.Self(var::make_noise) >= 0) return;
    m_code.Self(var::make_noise) = kNoiseRestart / m_delta;
    Value noise = m_baseSpeed * kNoisePerSpeed;
    if (m_code.Self(var::sneaking)) {
        noise = noise * kSneakNoise;
        noise = noise / CardDivisor(kCardShadow, 0.2);
    }
    noise = noise * MaterialNoise(m_code.Script(scr_material_get, m_code.Self(var::x), m_code.Self(var::y)));
    // The noise comes from the path-grid cell, where the enemies look for the player.
    if (noise > kQuietestNoise)
        m_code.Script(scr_enemy_alarm_sound, m_code.Self(var::grid_pos_x), m_code.Self(var::grid_pos_y),
                      noise);
}

void PlayerStep::KeepStamina() {
    const bool overdrawn = m_code.Self(var::player_stamina) < 0;
    if (overdrawn)
        m_code.Self(var::stamina_cooldown) =
            m_code.Call(builtin::max, m_code.Self(var::stamina_cooldown),
                        m_code.Self(var::stamina_cooldown_time) * kOverdrawnCooldown);
    // Only remembered: nothing plays the depletion sound, and nothing else reads the flag.
    if (!overdrawn)
        m_code.Self(var::stamina_depleted_audio_played) = 0;
    else if (!m_code.Self(var::stamina_depleted_audio_played) &&
             !m_code.Call(builtin::audio_is_playing, snd::snd_444))
        m_code.Self(var::stamina_depleted_audio_played) = 1;
    const Value maximum = m_code.Self(var::player_stamina_max);
    m_code.Self(var::player_stamina) =
        m_code.Call(builtin::clamp, m_code.Self(var::player_stamina), 0, maximum);
    if (m_code.Self(var::unlimited_stamina)) m_code.Self(var::player_stamina) = maximum;
    if (m_code.Self(var::player_stamina) < maximum) {
        m_code.Self(var::stamina_cooldown) -= m_delta;
        if (m_code.Self(var::stamina_cooldown) <= 0)
            m_code.Self(var::player_stamina) += m_code.Self(var::stamina_regeneration) * m_delta;
    }
}

// A footfall is the step in which the shown frame leaves one of the sprite's footfall frames.
void PlayerStep::PlayFootsteps() {
    const Value left = m_code.Call(builtin::round, m_oldImageIndex);
    if (m_code.Call(builtin::round, m_code.Self(var::image_index)) == left) return;
    if (!m_code.Script(scr_player_step_frame, left)) return;
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    const Value material = m_code.Script(scr_material_get, x, y);
    const bool dashing = ActIs(kActRun) || ActIs(kActRoll);
    if (dashing || (ActIs(kActWalk) && material == kDustMaterial)) {
        const Value dust = m_code.Call(builtin::instance_create_layer, m_code.Self(var::xprevious),
                                       m_code.Self(var::yprevious), "Asset_instances", obj::obj_running_poof);
        m_code.On(dust.int32(), var::image_xscale) = m_code.Self(var::image_xscale);
        if (material == kDustMaterial)
            m_code.On(dust.int32(), var::sprite_index) = dashing ? kRunningDustSprite : kWalkingDustSprite;
    }
    const Value name = "snd_sfx_player_step_" + m_code.Call(builtin::string, material) + "_" +
                       m_code.Call(builtin::string, m_code.Call(builtin::irandom_range, 1, 4));
    const Value sound = m_code.Call(builtin::asset_get_index, name);
    if (sound != -1)
        m_code.Script(scr_audio_sfx_play, sound, x, y, m_code.Call(builtin::random_range, 0.8, 1.2),
                      m_code.Self(var::sneaking) ? 0.7 : 0.3);
    m_code.Script(scr_audio_sfx_play,
                  m_code.Call(builtin::choose, snd::snd_409, snd::snd_410, snd::snd_411, snd::snd_412), x, y,
                  m_code.Call(builtin::random_range, 0.9, 1.1), m_code.Self(var::acceleration) * 2 * 0.05);
}

} // namespace vornak::game
