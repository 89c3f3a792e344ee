/*
 * Runs one step of Tristana's fight in a fixed order: guards, intro cues and lullaby, movement,
 * activation, drawing and animation, then hits, camera and defeat. Her state machine is called
 * only when an animation play ends, so between those moments the step just carries out what it
 * chose, through variables such as walk_speed, flying and current_act. Defeat and death are two
 * stages: empty health brings her dying lines, and a later hit starts the dying animation, whose
 * end lets the state machine remove her.
 */
#include "game/bosses/tristana/tristana_step.h"

#include "game/bosses/frame/boss_step.h"
#include "game/bosses/tristana/tristana.h"
#include "game/facade/array_element.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game/world/cutscene_hold.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr double kWakeCueFrame = 4;
constexpr double kScreamCueFrame = 11;
constexpr int32_t kWakeCueSound = snd::snd_3;
constexpr int32_t kLullabyLayer = snd::snd_5;
constexpr double kLullabyGain = 0.5;
constexpr double kWalkTurnShare = 0.1;
/// Her glide slows by a fixed share per step, whatever the frame time.
constexpr double kGlideDecay = 0.98;
constexpr double kFacingLeftFrom = 90, kFacingLeftTo = 270;
constexpr int32_t kPlacentaSprite = spr::spr_1517;
constexpr int32_t kCordSprite = spr::spr_1518;
constexpr double kCordRiseAtFirstImage = 40;
constexpr int32_t kPoseShown = 0, kPoseAnchorX = 1, kPoseAnchorY = 2, kPoseImage = 4;
constexpr double kTristanaTrophy = 20;

} // namespace

void TristanaStep::Run() {
    m_code.Line(1);
    // Nothing below may run without a player, since Lullaby reads the player's position
    // unconditionally.
    if (!Guards()) return;
    m_code.Line(2);
    WakeCue();
    m_code.Line(3);
    ScreamCue();
    Lullaby();
    m_code.Line(6);
    Boss_TrackTarget(m_code);
    FaceAndMove();
    m_code.Line(10);
    m_code.Script(scr_shadow_step);
    m_code.Line(11);
    Activate();
    m_code.Line(12);
    ActiveOrWaiting();
    m_code.Line(13);
    HitReaction();
    m_code.Line(14);
    Boss_CameraGlide(m_code);
    m_code.Line(15);
    // Comes after HitReaction, so the hit that empties her health still finds her old state and
    // cannot also count as the final blow.
    Defeat();
    m_code.Line(16);
    DialogueOver();
}

bool TristanaStep::Guards() {
    if (!m_code.Call(builtin::instance_exists, obj::obj_player)) return false;
    return !m_code.Script(scr_enemy_check_state, spr::spr_1531);
}

void TristanaStep::WakeCue() {
    if (!(m_code.Self(var::intro_scene) == 0 && m_code.Self(var::sprite_index) == spr::spr_1512 &&
          m_code.Self(var::image_index) >= kWakeCueFrame))
        return;
    // Moving intro_scene from 0 to 1 keeps the cue from firing again on each later step of this
    // sprite, and opens the gate for ScreamCue.
    m_code.Self(var::intro_scene) += 1;
    m_code.Script(scr_audio_playlist_fade, 0, 0.15);
    // The cue is given the music's gain, not the effects', because it takes the place of the
    // playlist just faded out.
    const Value cue = m_code.Script(scr_audio_sfx_play_centered, kWakeCueSound, 1, 0);
    // Without the audio handler nothing plays and there is no emitter to give the music's gain.
    if (m_code.Call(builtin::is_array, cue))
        m_code.Call(builtin::audio_emitter_gain, Element(cue, 1), m_code.Global(var::gain_music));
    Boss_ActivateLinksAtStart(m_code);
}

void TristanaStep::ScreamCue() {
    if (!(m_code.Self(var::intro_scene) == 1 && m_code.Self(var::sprite_index) == spr::spr_1516 &&
          m_code.Self(var::image_index) >= kScreamCueFrame))
        return;
    // At 2 neither cue can fire again, so the screams that end her later rests leave the music
    // alone.
    m_code.Self(var::intro_scene) += 1;
    m_code.Script(scr_audio_playlist_track_next, 1, 1);
}

// Before she wakes the lullaby follows the player's distance; exactly at the range neither switch
// fires.
void TristanaStep::Lullaby() {
    m_playerDistance = m_code.Call(builtin::point_distance, m_code.Self(var::x), m_code.Self(var::y),
                                   m_code.On(obj::obj_player, var::x), m_code.On(obj::obj_player, var::y));
    const Value range = m_code.Self(var::music_range);
    m_code.Line(4);
    // The lullaby variable is a latch: the playlist moves once per crossing of the range, not on
    // every step inside it, and the move back on leaving undoes the move forward. Once she is
    // active both switches are shut.
    if (m_code.Self(var::lullaby) == -1 && m_playerDistance < range && m_code.Self(var::active) == 0) {
        m_code.Self(var::lullaby) = 1;
        m_code.Script(scr_audio_playlist_track_next, 0.1, 0.1);
        m_code.Script(scr_audio_set_gain, kLullabyLayer, kLullabyGain);
    }
    m_code.Line(5);
    if (m_code.Self(var::lullaby) != -1 && m_playerDistance > range && m_code.Self(var::active) == 0) {
        m_code.Script(scr_audio_playlist_track_previous, 0.05, 0.05);
        m_code.Self(var::lullaby) = -1;
    }
}

// Her sprites face left. She steers only while walking; a jump's glide slows on its own.
void TristanaStep::FaceAndMove() {
    m_code.Line(7);
    const Value direction = m_code.Self(var::direction);
    // Strictly between 90 and 270 gives 1, so 180 keeps the sprite as drawn; 0, and exactly 90 or
    // 270, mirror it. The direction used is the one from before this step's steering.
    m_code.Self(var::image_xscale) = direction > kFacingLeftFrom && direction < kFacingLeftTo ? 1 : -1;
    m_code.Line(8);
    if (m_code.Self(var::current_animation) == Boss_Animation(m_code, kTristanaAnimWalk)) {
        m_code.Self(var::direction) = m_code.Script(scr_lerp_angle, m_code.Self(var::direction),
                                                    m_code.Self(var::direction_to_target), kWalkTurnShare);
        m_code.Self(var::spd) = m_code.Self(var::walk_speed);
        m_code.Script(scr_enemy_glide_wall);
    } else if (m_code.Self(var::flying)) {
        // The leap sets spd to 0.0275 of the distance: for a jump of 200 that is 5.5, then 5.39
        // after the first slowing. It would cover the whole distance in about 67 steps at a
        // delta_multiplier of 1, unless the landing clears flying sooner.
        m_code.Self(var::spd) = m_code.Self(var::spd) * kGlideDecay;
    } else {
        // Stops whatever speed a walk or glide has left behind, as spd keeps its value between
        // steps.
        m_code.Self(var::spd) = 0;
    }
    m_code.Line(9);
    m_code.Script(scr_moveto, m_code.Self(var::spd) * m_code.Global(var::delta_multiplier),
                  m_code.Self(var::direction));
}

void TristanaStep::Activate() {
    if (!(m_code.Self(var::shadow_inview) && m_code.Self(var::active) == 0)) return;
    Boss_TakeTheCameraFromTheView(m_code);
}

void TristanaStep::ActiveOrWaiting() {
    // Until she is active her animation does not advance, so the plays of her lull are not counted
    // down either.
    if (!m_code.Self(var::active)) {
        Boss_CameraFromView(m_code);
        return;
    }
    m_code.Script(scr_draw, DrawQueue_Key(m_code.Self(var::y), m_code.Self(var::x)), 1);
    if (m_code.Self(var::weapon_animation, kPoseShown)) DrawPlacenta();
    // A true result means the play has ended; the update must then start another, or she stays
    // still.
    if (m_code.Script(scr_animation_advance)) m_code.Script(scr_boss_tristana_update);
}

// The placenta at her reach along her direction, on its cord from her hand, stretched to it; the
// cord is gone at the placenta's last sub-image.
void TristanaStep::DrawPlacenta() {
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    const Value range = m_code.Self(var::attack_range), direction = m_code.Self(var::direction);
    const Value image = m_code.Self(var::weapon_animation, kPoseImage);
    const Value wx = x + m_code.Call(builtin::lengthdir_x, range, direction);
    const Value wy = y + m_code.Call(builtin::lengthdir_y, range, direction);
    // Sorted by the placenta's own position, not hers, so it can lie in front of or behind things
    // she does not. The cord shares the key.
    const Value key = DrawQueue_Key(wy, wx);
    const Value xscale = m_code.Self(var::image_xscale), yscale = m_code.Self(var::image_yscale);
    const Value blend = m_code.Self(var::image_blend), alpha = m_code.Self(var::image_alpha);
    m_code.Script(scr_draw, key, 0, kPlacentaSprite, image, wx, wy, xscale, yscale, 0, blend, alpha);
    if (image == m_code.Call(builtin::sprite_get_number, kPlacentaSprite) - 1) return;
    // The anchor is an offset in the unmirrored sprite, so the scale flips it with her: -12
    // becomes 12 when image_xscale is -1.
    const Value ax = x + m_code.Self(var::weapon_animation, kPoseAnchorX) * xscale;
    const Value ay = y + m_code.Self(var::weapon_animation, kPoseAnchorY) * yscale;
    // y grows downwards, so on the first image the cord ends 40 above the placenta's point.
    const Value ey = image == 0 ? wy - kCordRiseAtFirstImage : wy;
    // Scale that makes the cord span the gap: a distance of 120 with a sprite 40 wide gives 3.
    const Value stretch = m_code.Call(builtin::point_distance, ax, ay, wx, ey) /
                          m_code.Call(builtin::sprite_get_width, kCordSprite);
    m_code.Script(scr_draw, key, 0, kCordSprite, image, ax, ay, stretch, 1,
                  m_code.Call(builtin::point_direction, ax, ay, wx, ey), blend, alpha);
}

// The first burst follows the previous hit's direction, the second the new one.
void TristanaStep::HitReaction() {
    if (!m_code.Self(var::damaged)) return;
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    m_code.Script(scr_blood_create, x, y, 2, m_code.Self(var::damage_dir), 5, 24, 1);
    // Cleared so that one hit is answered once; the next reaction waits until the flag is set
    // again.
    m_code.Self(var::damaged) = 0;
    m_code.Script(scr_enemy_hurt);
    m_code.Script(scr_audio_sfx_play_current_position,
                  m_code.Call(builtin::choose, snd::snd_268, snd::snd_269, snd::snd_270),
                  m_code.Call(builtin::random_range, 1.15, 1.25));
    m_code.Script(scr_blood_create, x, y, 4, m_code.Self(var::damage_dir), 4, 24, 1);
    // The size of the hit does not matter here: once she is defeated, any hit that sets damaged
    // ends her.
    if (m_code.Self(var::current_act) == kTristanaDefeated) FinalBlow();
}

void TristanaStep::FinalBlow() {
    // The state is only marked here; Die runs when the dying animation has played to its end.
    m_code.Self(var::current_act) = Value::Int64(kTristanaDying);
    Boss_Animate(m_code, kTristanaAnimDying);
    m_code.Script(scr_audio_sfx_play_centered, snd::snd_117, 1, 1);
    if (m_code.Call(builtin::instance_exists, obj::obj_UI))
        m_code.Call(builtin::ds_list_add, m_code.On(obj::obj_UI, var::quest_texts),
                    m_code.Script(scr_localization_get_text, "Bosses", "boss_victory_title_text"));
}

// Her defeat is rewarded and saved at once, before her dying lines: a reload from here on shows
// her corpse.
void TristanaStep::Defeat() {
    const Value act = m_code.Self(var::current_act);
    // Her health stays at 0 from here on, so the two state checks are what keep the rewards and
    // the save from being repeated on every step.
    if (!(m_code.Self(var::hp) <= 0) || act == kTristanaDefeated || act == kTristanaDying) return;
    m_code.Self(var::spd) = 0;
    m_code.Self(var::walk_speed) = 0;
    m_code.Self(var::hp) = 0;
    Boss_CameraFromView(m_code);
    m_code.Self(var::camera_need_x) = m_code.Self(var::x);
    m_code.Self(var::camera_need_y) = m_code.Self(var::y);
    // While this state lasts, each ended play starts kTristanaAnimDefeatedAgain, so she lies there
    // until the final blow.
    m_code.Self(var::current_act) = Value::Int64(kTristanaDefeated);
    Boss_Animate(m_code, kTristanaAnimDefeated);
    m_code.Script(scr_audio_playlist_fade, 0, 1);
    m_code.Script(scr_audio_sfx_play_centered, snd::snd_46, 1, 1);
    // A tree that is missing opens no box: the dialogue counts as over at once, so that no missing
    // text holds the player in the cut-scene.
    const Value tree = m_code.Self(var::death_dialog);
    m_code.Self(var::dialog) =
        tree.kind() == KIND_UNDEFINED ? Value(kNoone) : m_code.Script(scr_dialog_active_initiate, tree);
    m_code.Self(var::dialog_started) = 1;
    m_code.Self(var::damage_resistance) = 1;
    m_code.Script(scr_blessing_add_slot);
    // Her defeat is recorded and the blessing slot added before the file is written, so that the
    // save holds both.
    m_code.Script(scr_enemy_save_state);
    m_code.Script(scr_game_save_file, m_code.Global(var::current_profile));
    Boss_UnlockTrophies(m_code, kTristanaTrophy);
    m_code.Self(var::update_camera) = 1;
    Cutscene_HoldBySelf(m_code);
}

// Fires once: dialog_started stays set, and it is in_cutscene going to 0 that shuts the condition.
// It also takes back the damage_resistance that Defeat raised for the length of the dialogue.
void TristanaStep::DialogueOver() {
    if (!(m_code.Self(var::dialog_started) &&
          !m_code.Call(builtin::instance_exists, m_code.Self(var::dialog)) &&
          m_code.Global(var::in_cutscene) == 1))
        return;
    m_code.Self(var::update_camera) = 0;
    m_code.Global(var::in_cutscene) = 0;
    m_code.Self(var::damage_resistance) = 0;
}

} // namespace vornak::game
