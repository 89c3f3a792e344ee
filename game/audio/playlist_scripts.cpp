#include "game/audio/playlist_group.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Music tracks (the layer sounds that play together) and playlists (one track per row), and the
// requests that drive the audio handler's cross-fades.
namespace vornak::game {
namespace {

/// Rows `first` on of `playlist` become the tracks given as arguments `firstArgument` on.
void AppendTracks(const GameCode& code, Value& playlist, int32_t first, int32_t firstArgument) {
    for (int32_t i = firstArgument; i < code.ArgumentCount(); ++i) {
        const Value track = code.Argument(i);
        const int32_t layers = code.Call(builtin::array_length_1d, track).int32();
        for (int32_t j = 0; j < layers; ++j)
            playlist.set(ElementIndex(first + i - firstArgument, j), Element(track, j));
    }
}

// A track step request: fade out at `out`, switch by `steps` rows once silent, fade in at `in`.
void RequestTrackStep(GameCode& code, const Value& steps) {
    const Value out = code.Argument(0);
    const Value in = code.Argument(1);
    code.With(obj::obj_audio_handler, [&] {
        code.Self(var::fade_time) = out;
        code.Self(var::fade_time_next) = in;
        code.Self(var::fade_target) = 0;
        code.Self(var::audio_playlist_next) = steps;
    });
}

/// The optional third argument of a track step, 1 when it was not passed.
Value TrackSteps(const GameCode& code) {
    return code.ArgumentCount() > 2 ? code.Argument(2) : Value(1);
}

} // namespace

// scr_audio_track_create(s0, s1, ...): [s0, s1, ...]
RValue& scr_audio_track_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_audio_track_create", self, other, argc, args);
    code.Line(1);
    Value track = code.Call(builtin::array_create, 0);
    for (int32_t i = 0; i < code.ArgumentCount(); ++i)
        track.set(i, code.Argument(i));
    return code.Return(result, track);
}

// scr_audio_playlist_create(t0, t1, ...): a table whose row i is track i
RValue& scr_audio_playlist_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_audio_playlist_create", self, other, argc, args);
    code.Line(1);
    Value playlist = code.Call(builtin::array_create, 0);
    AppendTracks(code, playlist, 0, 0);
    return code.Return(result, playlist);
}

// scr_audio_playlist_add(P, t1, t2, ...): P with the tracks appended as new rows
RValue& scr_audio_playlist_add(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_audio_playlist_add", self, other, argc, args);
    code.Line(1);
    Value playlist = code.Argument(0);
    const int32_t rows = code.Call(builtin::array_height_2d, playlist).int32();
    AppendTracks(code, playlist, rows, 1);
    return code.Return(result, playlist);
}

// with (obj_audio_handler): row 0 plays in a new sync group whose loop flag is row 0's first layer
RValue& scr_audio_playlist_play(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_audio_playlist_play", self, other, argc, args);
    code.Line(1);
    const Value playlist = code.Argument(0);
    code.With(obj::obj_audio_handler, [&] {
        const Value group =
            code.Call(builtin::audio_create_sync_group, Element(playlist, ElementIndex(0, 0)));
        code.Self(var::audio_playlist_group) = group;
        PlaylistGroup_PlayRow(code, group, playlist, 0);
        code.Self(var::audio_playlist) = playlist;
        code.Self(var::audio_playlist_track) = 0;
    });
    return result;
}

// with (obj_audio_handler): the current group stopped and destroyed
RValue& scr_audio_playlist_stop(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_audio_playlist_stop", self, other, argc, args);
    code.Line(1);
    code.With(obj::obj_audio_handler, [&] { PlaylistGroup_Stop(code); });
    return result;
}

// scr_audio_playlist_track_next(out rate, in rate, [steps])
RValue& scr_audio_playlist_track_next(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                      RValue** args) {
    GameCode code("wzl_Script_scr_audio_playlist_track_next", self, other, argc, args);
    code.Line(1);
    RequestTrackStep(code, TrackSteps(code));
    return result;
}

// scr_audio_playlist_track_previous(out rate, in rate, [steps])
RValue& scr_audio_playlist_track_previous(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                          RValue** args) {
    GameCode code("wzl_Script_scr_audio_playlist_track_previous", self, other, argc, args);
    code.Line(1);
    RequestTrackStep(code, 0 - TrackSteps(code));
    return result;
}

// with (obj_audio_handler) { fade_target = argument0; fade_time = argument1 }
RValue& scr_audio_playlist_fade(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_audio_playlist_fade", self, other, argc, args);
    code.Line(1);
    const Value target = code.Argument(0);
    const Value rate = code.Argument(1);
    code.With(obj::obj_audio_handler, [&] {
        code.Self(var::fade_target) = target;
        code.Self(var::fade_time) = rate;
    });
    return result;
}

// with (obj_audio_handler): the layer's factor, and its gain at once from the fade's target
RValue& scr_audio_set_gain(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_audio_set_gain", self, other, argc, args);
    code.Line(1);
    const Value sound = code.Argument(0);
    const Value factor = code.Argument(1);
    code.With(obj::obj_audio_handler, [&] {
        code.Call(builtin::ds_map_replace, code.Self(var::audio_layer_data), sound, factor);
        const Value gain = factor * code.Self(var::fade_target) * code.Global(var::gain_music);
        code.Call(builtin::audio_sound_gain, sound, gain, 0);
    });
    return result;
}

// with (obj_music_handler) { master_volume = argument0; master_time = argument1 / global.delta }
RValue& scr_music_background_fade(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_music_background_fade", self, other, argc, args);
    code.Line(1);
    const Value volume = code.Argument(0);
    const Value time = code.Argument(1);
    code.With(obj::obj_music_handler, [&] {
        code.Self(var::master_volume) = volume;
        code.Self(var::master_time) = time / code.Global(var::delta);
    });
    return result;
}

} // namespace vornak::game
