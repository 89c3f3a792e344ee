#include "game/bosses/frame/boss_step.h"
#include "game/bosses/odius/odius.h"
#include "game/bosses/odius/odius_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// How Odius takes a hit and falls: the fake death of his first phase and the rise from it, the
// real death of his second and the final blow, and the arena cleared at either death.
namespace vornak::game {
namespace {

constexpr double kRiseHealthShare = 0.2;
constexpr double kRiseBoxTimer = 100, kRiseBoxDelay = 40;
constexpr double kDeathBoxDelay = 100;
constexpr int32_t kDeathEffect = spr::spr_1611;
constexpr double kNoDamageTrophy = 6;
constexpr double kOdiusTrophy = 25;

} // namespace

// The bar shows his health as it was before this hit; the first burst follows the previous hit's
// direction, the second the new one.
void OdiusStep::Hit() {
    if (!m_code.Self(var::damaged)) return;
    if (m_code.Call(builtin::instance_exists, obj::obj_UI))
        m_code.On(obj::obj_UI, var::boss_health) = m_code.Call(builtin::max, m_code.Self(var::hp), 0);
    const auto bleed = [this, x = m_code.Self(var::x).Get(), y = m_code.Self(var::y).Get()](int kind,
                                                                                            int drops) {
        m_code.Script(scr_blood_create, x, y, kind, m_code.Self(var::damage_dir), drops, 24, 1);
    };
    bleed(2, 5);
    m_code.Self(var::damaged) = 0;
    m_code.Script(scr_enemy_hurt);
    const Value cry = m_code.Call(builtin::choose, snd::snd_268, snd::snd_269, snd::snd_270);
    m_code.Script(scr_audio_sfx_play_current_position, cry, m_code.Call(builtin::random_range, 1.15, 1.25));
    bleed(4, 4);
    if (m_code.Self(var::hp) <= 0) Boss_CameraFromView(m_code);
    // The rise replaces the collapse, so one hit never also deals the final blow.
    if (Odius_Plays(m_code, kOdiusAnimCollapse)) Rise();
    if (Odius_Plays(m_code, kOdiusAnimDeathLoop)) FinalBlow();
}

// Whatever the hit did, he rises at a fifth of his health into his second phase; the rise's heal
// refills the rest.
void OdiusStep::Rise() {
    m_code.Self(var::current_act) = Value::Int64(kOdiusSecondPhase);
    m_code.Self(var::hp) = m_code.Self(var::full_hp) * kRiseHealthShare;
    m_code.Script(scr_animation_stop);
    Boss_Animate(m_code, kOdiusAnimRise);
    const Value box = Odius_OpenDialog(m_code, m_code.Self(var::fake_death_rise_dialog));
    Odius_SetOnBox(m_code, box, var::can_be_destroyed, 0);
    Odius_SetOnBox(m_code, box, var::timer, kRiseBoxTimer);
    Odius_SetOnBox(m_code, box, var::appear_delay, kRiseBoxDelay);
    m_code.Script(scr_audio_playlist_track_previous, 1, 1, 1);
    m_code.Script(scr_audio_playlist_track_next, 1, 1);
    m_code.Self(var::basic_attack_count) = 0;
}

void OdiusStep::FinalBlow() {
    m_code.Self(var::current_act) = Value::Int64(kOdiusDown);
    Boss_Animate(m_code, kOdiusAnimLastDeath);
    m_code.Script(scr_audio_sfx_play_centered, snd::snd_117, 1, 1);
    Odius_ShowQuestText(m_code, "Bosses", "boss_victory_title_text");
}

// A killing blow while he is down changes nothing.
void OdiusStep::Death() {
    const Value act = m_code.Self(var::current_act);
    if (!(m_code.Self(var::hp) <= 0) || act == kOdiusDown) return;
    m_code.Self(var::hp) = 0;
    m_code.Self(var::current_act) = Value::Int64(kOdiusDown);
    if (act == kOdiusFirstPhase || act == kOdiusHealed) {
        FakeDeath();
    } else {
        RealDeath();
    }
    ClearTheArena();
}

void OdiusStep::FakeDeath() {
    Boss_Animate(m_code, kOdiusAnimCollapse);
    m_code.Script(scr_audio_sfx_play_centered, snd::snd_46, 1, 1);
    m_code.Script(scr_audio_playlist_fade, 0, 1);
    HoldTheScene(m_code.Self(var::fake_death_dialog));
}

// The defeat is rewarded and saved at once, before the final blow: a reload from here on shows
// his corpse.
void OdiusStep::RealDeath() {
    Boss_Animate(m_code, kOdiusAnimDeathLoop);
    m_code.Script(scr_audio_sfx_play_centered, snd::snd_46, 1, 1);
    m_code.Script(scr_audio_playlist_fade, 0, 1);
    Odius_EffectOnSelf(m_code, kDeathEffect);
    m_code.With(obj::obj_player, [&] {
        if (m_code.Self(var::no_damage)) m_code.Script(scr_trophy_unlock, kNoDamageTrophy);
    });
    m_code.Script(scr_enemy_save_state);
    m_code.Script(scr_trophy_unlock, kOdiusTrophy);
    m_code.Script(scr_game_save_file, m_code.Global(var::current_profile));
    HoldTheScene(m_code.Self(var::death_dialog));
}

void OdiusStep::HoldTheScene(const Value& tree) {
    Boss_TakeTheCamera(m_code);
    const Value box = Odius_OpenDialog(m_code, tree);
    m_code.Self(var::dialog) = box;
    Odius_SetOnBox(m_code, box, var::appear_delay, kDeathBoxDelay);
    m_code.Self(var::camera_need_x) = m_code.Self(var::x);
    m_code.Self(var::camera_need_y) = m_code.Self(var::y);
    m_code.Self(var::dialog_started) = 1;
}

// Acid stops hurting, falling drops vanish and every other enemy, his summons among them, is
// dealt a killing hit that its own step carries out.
void OdiusStep::ClearTheArena() {
    m_code.With(obj::obj_acid_blood_puddle, [&] { m_code.Self(var::damage) = 0; });
    m_code.With(obj::obj_blood_drop_particle, [&] { m_code.Call(builtin::instance_destroy); });
    const Value boss = m_code.Self(var::id);
    m_code.With(obj::obj_enemy_parent, [&] {
        if (m_code.Self(var::id) == boss) return;
        m_code.Self(var::hp) = 0;
        m_code.Self(var::damaged) = 1;
    });
}

// In his intro the camera stays with him for the fight.
void OdiusStep::DialogueOver() {
    if (!(m_code.Self(var::dialog_started) &&
          !m_code.Call(builtin::instance_exists, m_code.Self(var::dialog)) &&
          m_code.Global(var::in_cutscene)))
        return;
    if (m_code.Self(var::current_act) != kOdiusIntro) m_code.Self(var::update_camera) = 0;
    m_code.Global(var::in_cutscene) = 0;
    m_code.Self(var::damage_resistance) = 0;
    m_code.Self(var::dialog_started) = 0;
}

} // namespace vornak::game
