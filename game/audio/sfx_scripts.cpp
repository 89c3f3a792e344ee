#include <algorithm>

#include "game/audio/sfx_pool.h"
#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The game's only way of playing sound effects: on the audio handler's emitter pool, scaled by
// the effects volume, any one sound started at most once per step.
namespace vornak::game {
namespace {

/// The optional argument `index` of a play variant, 1 when it was not passed.
Value OptionalFactor(const GameCode& code, int32_t index) {
    return code.ArgumentCount() > index ? code.Argument(index) : Value(1);
}

// Over the pool rows 0 to sfx_max - 1: `operation` on every voice still playing (a paused one
// counts as playing).
void ForEachPlayingVoice(GameCode& code, const NameIdRecord& operation) {
    code.With(obj::obj_audio_handler, [&] {
        const int32_t rows = code.Self(var::sfx_max).Get().int32();
        for (int32_t row = 0; row < rows; ++row) {
            const Value voice = SfxCell(code, row, kSfxVoiceColumn);
            if (Boot_FlagIsTrue(code.Call(builtin::audio_is_playing, voice))) code.Call(operation, voice);
        }
    });
}

} // namespace

// scr_audio_sfx_play(sound, x, y, pitch, gain): the handle [voice, emitter]; a sound already
// started this step returns that start's handle and changes nothing.
RValue& scr_audio_sfx_play(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_audio_sfx_play", self, other, argc, args);
    code.Line(1);
    const Value sound = code.Argument(0);
    Value handle;
    code.With(obj::obj_audio_handler, [&] {
        const Value started = code.Self(var::in_step_sfx);
        const Value position = code.Call(builtin::ds_list_find_index, started, sound);
        if (position != -1) {
            handle = code.Call(builtin::ds_list_find_value, started, position + 1);
            return;
        }
        code.Line(2);
        // Differs from the script: past the last row an effect takes the first free row, or the
        // first whose voice has ended, and only while every row's voice still plays does it write
        // that it could not play and go to row 0. The script does both whenever a step's starts
        // run past the last row, however many rows are free (48 were, entering the Reformatory).
        if (code.Self(var::sfx_count) > code.Self(var::sfx_max)) {
            const int32_t takeable = SfxPool_TakeableRow(code);
            code.Self(var::sfx_count) = std::max(takeable, 0);
            if (takeable == -1) {
                code.Script(scr_debug_message,
                            "Couldn't play SFX! " +
                                code.Call(builtin::string, code.Call(builtin::audio_get_name, sound)));
            }
        }
        code.Line(3);
        const int32_t row = code.Self(var::sfx_count).Get().int32();
        code.Self(var::sfx_count) = row + 1;
        const Value emitter = SfxCell(code, row, kSfxEmitterColumn);
        code.Line(5);
        code.Call(builtin::audio_emitter_position, emitter, code.Argument(1), code.Argument(2), 0);
        code.Call(builtin::audio_emitter_gain, emitter, code.Argument(4) * code.Global(var::gain_sfx));
        code.Call(builtin::audio_emitter_pitch, emitter, code.Argument(3));
        code.Line(6);
        const Value voice = code.Call(builtin::audio_play_sound_on, emitter, sound, 0, 1);
        code.Line(7);
        handle = code.Call(builtin::array_create, 2);
        handle.set(0, voice);
        handle.set(1, emitter);
        code.Call(builtin::ds_list_add, started, sound, handle);
        code.Line(8);
        SfxCell(code, row, kSfxVoiceColumn) = voice;
    });
    return code.Return(result, handle);
}

// scr_audio_sfx_play_current_position(sound or sounds, [pitch], [gain]) at the caller's x, y
RValue& scr_audio_sfx_play_current_position(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                            RValue** args) {
    GameCode code("wzl_Script_scr_audio_sfx_play_current_position", self, other, argc, args);
    code.Line(1);
    Value sound = code.Argument(0);
    const Value pitch = OptionalFactor(code, 1);
    const Value gain = OptionalFactor(code, 2);
    code.Line(2);
    if (Boot_FlagIsTrue(code.Call(builtin::is_array, sound)))
        sound = code.Script(scr_array_get_random_element, sound);
    code.Line(3);
    return code.Return(
        result, code.Script(scr_audio_sfx_play, sound, code.Self(var::x), code.Self(var::y), pitch, gain));
}

// scr_audio_sfx_play_centered(sound, [pitch], [gain]) at listener 0
RValue& scr_audio_sfx_play_centered(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_audio_sfx_play_centered", self, other, argc, args);
    code.Line(1);
    const Value sound = code.Argument(0);
    const Value pitch = OptionalFactor(code, 1);
    const Value gain = OptionalFactor(code, 2);
    code.Line(2);
    const Value listener = code.Call(builtin::audio_listener_get_data, 0);
    // With the audio engine off (-noaudio) there is no listener map: the effect goes through the
    // same play, which does nothing, at the origin.
    const bool hasListener = listener.kind() != KIND_UNDEFINED;
    const Value x = hasListener ? code.Call(builtin::ds_map_find_value, listener, "x") : Value(0);
    const Value y = hasListener ? code.Call(builtin::ds_map_find_value, listener, "y") : Value(0);
    code.Line(3);
    return code.Return(result, code.Script(scr_audio_sfx_play, sound, x, y, pitch, gain));
}

// with (obj_audio_handler) for each pool row but the last: pause its voice when it plays
RValue& scr_audio_sfx_pause_all(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_audio_sfx_pause_all", self, other, argc, args);
    code.Line(1);
    ForEachPlayingVoice(code, builtin::audio_pause_sound);
    return result;
}

// with (obj_audio_handler) for each pool row but the last: resume its voice when it plays
RValue& scr_audio_sfx_resume_all(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_audio_sfx_resume_all", self, other, argc, args);
    code.Line(1);
    ForEachPlayingVoice(code, builtin::audio_resume_sound);
    return result;
}

// scr_audio_sfx_modify(handle, x, y, pitch, gain): moves and re-tunes the handle's emitter
RValue& scr_audio_sfx_modify(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_audio_sfx_modify", self, other, argc, args);
    code.Line(1);
    const Value emitter = Element(code.Argument(0), 1);
    code.Line(2);
    code.Call(builtin::audio_emitter_position, emitter, code.Argument(1), code.Argument(2), 0);
    code.Call(builtin::audio_emitter_pitch, emitter, code.Argument(3));
    code.Call(builtin::audio_emitter_gain, emitter, code.Argument(4) * code.Global(var::gain_sfx));
    return result;
}

} // namespace vornak::game
