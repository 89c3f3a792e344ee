#include "game/audio/playlist_group.h"
#include "game/audio/sfx_pool.h"
#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The long-lived owner of the game's sound: the effect emitter pool and its upkeep, the music
// fade, the mixing of the current track's layers and the switch between tracks, and the first
// volume settings.
namespace vornak::game {
namespace {

constexpr double kSfxMax = 50;
constexpr double kFalloffReference = 240;
constexpr double kFalloffMaximum = 640;
constexpr double kFalloffFactor = 3.5;
constexpr double kDefaultAmbianceGain = 0.3;
/// A layer at or below this gain counts as silent for the track switch.
constexpr double kAudibleGain = 0.01;

int32_t Row(const Value& number) {
    return number.int32();
}

// One row a step: a row whose voice has ended gets a fresh emitter and is free again. The
// recycler waits on a row (free or playing) until an effect has been started there and ended.
void RecycleOneRow(const GameCode& code) {
    const int32_t row = Row(code.Self(var::sfx_reset_count));
    const Value voice = SfxCell(code, row, kSfxVoiceColumn);
    if (voice == kSfxFreeRow) return;
    if (Boot_FlagIsTrue(code.Call(builtin::audio_is_playing, voice))) return;
    SfxPool_RecycleRow(code, row);
    code.Self(var::sfx_reset_count) += 1;
    if (code.Self(var::sfx_reset_count) >= code.Self(var::sfx_max)) code.Self(var::sfx_reset_count) = 0;
}

// Once the allocation row has run to the end it goes back to the first row it can take, or to
// row 0 with a warning when every row is taken.
// Differs from the script: with no free row it takes the first row whose voice has ended, and
// warns only while the voice of every row still plays. The script warns that the limit is too low
// whenever a burst of effects has outrun the recycler, which frees one row a step and had not yet
// come round to the rows behind it (at Cornelius's death 44 of the 50 rows held ended voices).
void RepairAllocationRow(const GameCode& code) {
    const Value max = code.Self(var::sfx_max);
    if (!(code.Self(var::sfx_count) >= max)) return;
    if (const int32_t row = SfxPool_TakeableRow(code); row != -1) {
        code.Self(var::sfx_count) = row;
        return;
    }
    code.Script(scr_debug_message, "[Warning] SFX Limit too low ! (" + code.Call(builtin::string, max) + ")");
    code.Self(var::sfx_count) = 0;
}

void Fade(const GameCode& code) {
    const Value current = code.Self(var::fade_current);
    const Value target = code.Self(var::fade_target);
    if (current == target) return;
    const Value amount = code.Self(var::fade_time) * code.Global(var::delta);
    code.Self(var::fade_current) =
        code.Call(builtin::clamp, code.Call(builtin::lerp, current, target, amount), 0, 1);
}

// Every layer of the playing track follows its factor x the fade x the music volume; the count
// of audible layers uses the gains measured before this step's change.
void MixLayers(const GameCode& code) {
    code.Self(var::playing_tracks) = 0;
    if (code.Self(var::audio_playlist_group) == -1) return;
    const Value playlist = code.Self(var::audio_playlist);
    const Value track = code.Self(var::audio_playlist_track);
    const Value layers = code.Self(var::audio_layer_data);
    const Value scale = code.Self(var::fade_current) * code.Global(var::gain_music);
    const int32_t count = Row(code.Call(builtin::array_length_2d, playlist, track));
    for (int32_t i = 0; i < count; ++i) {
        const Value sound = Element(playlist, ElementIndex(Row(track), i));
        const Value current = code.Call(builtin::audio_sound_get_gain, sound);
        const bool known = Boot_FlagIsTrue(code.Call(builtin::ds_map_exists, layers, sound));
        const Value factor = known ? code.Call(builtin::ds_map_find_value, layers, sound) : Value(1);
        const Value target = factor * scale;
        if (current != target) code.Call(builtin::audio_sound_gain, sound, target, 0);
        if (current > kAudibleGain) code.Self(var::playing_tracks) += 1;
    }
}

// The request is over: the music fades in at the rate the request gave.
void EndTrackStep(const GameCode& code) {
    code.Self(var::fade_target) = 1;
    code.Self(var::fade_time) = code.Self(var::fade_time_next);
    code.Self(var::audio_playlist_next) = 0;
}

// Once no layer of the playing track is heard, a pending step stops its group and starts the new
// row silent, each layer's factor back to 1, in a new looping group that then fades in.
void SwitchTrack(const GameCode& code) {
    const Value step = code.Self(var::audio_playlist_next);
    if (step == 0 || code.Self(var::playing_tracks) != 0) return;
    const Value row = code.Self(var::audio_playlist_track) + step;
    // Rows below 0 do not exist: the request is dropped and the current track fades back in.
    if (row < 0) {
        code.Script(scr_debug_message, "[Warning] Music track step below row 0 ignored");
        EndTrackStep(code);
        return;
    }
    if (code.Self(var::audio_playlist_group) != -1) PlaylistGroup_Stop(code);
    code.Self(var::audio_playlist_track) = row;
    const Value playlist = code.Self(var::audio_playlist);
    const int32_t layers = Row(code.Call(builtin::array_length_2d, playlist, row));
    for (int32_t i = 0; i < layers; ++i) {
        const Value sound = Element(playlist, ElementIndex(Row(row), i));
        code.Call(builtin::ds_map_replace, code.Self(var::audio_layer_data), sound, 1);
        code.Call(builtin::audio_sound_gain, sound, 0, 0);
    }
    const Value group = code.Call(builtin::audio_create_sync_group, 1);
    code.Self(var::audio_playlist_group) = group;
    PlaylistGroup_PlayRow(code, group, playlist, Row(row));
    EndTrackStep(code);
}

} // namespace

// event_inherited()
void obj_audio_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_audio_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The pool of sfx_max + 1 rows with their emitters, the music state, the volume defaults.
void obj_audio_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_audio_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::sfx_max) = kSfxMax;
    code.Self(var::sfx_count) = 0;
    code.Self(var::sfx_reset_count) = 0;
    code.Self(var::fade_time) = 0;
    code.Self(var::fade_time_next) = 0;
    code.Self(var::fade_target) = 1;
    code.Self(var::fade_current) = 1;
    code.Self(var::playing_tracks) = 0;
    code.Self(var::audio_playlist_group) = -1;
    code.Self(var::audio_playlist) = -1;
    code.Self(var::audio_playlist_track) = 0;
    code.Self(var::audio_playlist_next) = 0;
    code.Self(var::sfx_falloff_ref_dist) = kFalloffReference;
    code.Self(var::sfx_falloff_max_dist) = kFalloffMaximum;
    code.Self(var::sfx_falloff_factor) = kFalloffFactor;
    code.Line(2);
    for (int32_t row = 0; row <= static_cast<int32_t>(kSfxMax); ++row)
        SfxPool_ResetRow(code, row);
    code.Line(3);
    code.Self(var::audio_layer_data) = code.Call(builtin::ds_map_create);
    code.Self(var::in_step_sfx) = code.Call(builtin::ds_list_create);
    code.Line(4);
    code.Global(var::gain_music) = 1;
    code.Global(var::gain_sfx) = 1;
    code.Global(var::gain_ambiance) = kDefaultAmbianceGain;
}

// ds_list_clear(in_step_sfx): a new once-per-step window for the effects
void obj_audio_handler_Step_1(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_audio_handler_Step_1", self, other);
    code.Line(1);
    code.Call(builtin::ds_list_clear, code.Self(var::in_step_sfx));
}

// Pool upkeep, the music fade, the layer mixing.
void obj_audio_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_audio_handler_Step_0", self, other);
    code.Line(1);
    RecycleOneRow(code);
    code.Line(2);
    RepairAllocationRow(code);
    code.Line(3);
    Fade(code);
    code.Line(4);
    MixLayers(code);
    code.Line(5);
    SwitchTrack(code);
}

// scr_audio_playlist_stop()
void obj_audio_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_audio_handler_Destroy_0", self, other);
    code.Line(1);
    code.Script(scr_audio_playlist_stop);
}

} // namespace vornak::game
