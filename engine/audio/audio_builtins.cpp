/*
 * Connects the audio built-ins of game code to the audio engine. Most wrappers are templates that
 * take the engine function as a compile-time argument, so a table row such as
 * Gated<NumberOfId<Audio_IsPlaying>> is a complete built-in without a body of its own. A wrapper
 * reads its arguments by position, makes one engine call and stores the answer if there is one.
 * Gated goes around the outside and skips all of that when audio is switched off.
 */
#include "engine/audio/audio_builtins.h"

#include <array>
#include <cstddef>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/buffer_sound.h"
#include "engine/audio/play_queue.h"
#include "engine/audio/sound_params.h"
#include "engine/audio/sound_queries.h"
#include "engine/audio/sound_stream.h"
#include "engine/audio/sound_voice.h"
#include "engine/audio/sync_group.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"

namespace vornak {
namespace {

// Game code may call any of these with fewer arguments than registered; an argument the call did
// not supply counts as 0 rather than being reported.
int32_t IntAt(const BuiltinArgs& args, int32_t index) {
    // Has is asked before the value is read, so an index past the supplied arguments is never
    // read. A call of audio_play_sound with just a sound thus plays it with priority 0 and loop 0.
    return args.Has(index) ? args.Int32(index) : 0;
}
double RealAt(const BuiltinArgs& args, int32_t index) {
    return args.Has(index) ? args.Real(index) : 0.0;
}
float FloatAt(const BuiltinArgs& args, int32_t index) {
    return args.Has(index) ? args.Float(index) : 0.0f;
}

/// Under -noaudio a wrapper returns at once, its result left as the caller prepared it.
template <BuiltinFn Wrapper> VORNAK_BUILTIN(Gated) {
    // Tested on each call and not at registration, so the names exist with or without audio. A
    // wrapper with an answer of its own for that case must stand in the table without Gated.
    if (Audio_Settings().noAudio) return;
    Wrapper(result, self, other, argc, argv);
}

template <void (*Operation)()> VORNAK_BUILTIN(Run) {
    // Leaves the result as the caller prepared it. Operation must take no parameters, so
    // StopAllSoftly below supplies the argument for Audio_StopAll.
    Operation();
}

template <void (*Operation)(int32_t)> VORNAK_BUILTIN(OnId) {
    // Does not write the result either; OnIdNoValue is the form that stores a 0.
    Operation(IntAt(BuiltinArgs(argc, argv), 0));
}

/// A number or flag answered for one id; flags become 1.0 or 0.0.
template <auto Query> VORNAK_BUILTIN(NumberOfId) {
    // Query is an auto parameter so that functions returning bool, integer or floating-point
    // numbers all fit, and the cast brings them to the one number type game code has. A missing
    // argument asks about id 0.
    result = RValue_MakeReal(static_cast<double>(Query(IntAt(BuiltinArgs(argc, argv), 0))));
}

// For queries without an argument, such as counts or the creation of an emitter, whose new id is
// the answer.
template <auto Query> VORNAK_BUILTIN(Number) {
    result = RValue_MakeReal(static_cast<double>(Query()));
}

template <std::array<float, 3> (*Get)(int32_t), size_t kAxis> VORNAK_BUILTIN(AxisOfId) {
    // Get returns all three components and one is kept: axis 0 is x, 1 is y and 2 is z. kAxis must
    // stay below 3, the size of the array. Reading a full position from game code takes three
    // calls.
    result = RValue_MakeReal(Get(IntAt(BuiltinArgs(argc, argv), 0))[kAxis]);
}

/// Masks are bit sets: game code sees them as unsigned numbers.
template <int32_t (*Query)(int32_t)> VORNAK_BUILTIN(MaskOfId) {
    // The cast to unsigned comes before the conversion to a real. A mask with all 32 bits set is
    // -1 as int32_t, and game code gets 4294967295.
    result = RValue_MakeReal(static_cast<uint32_t>(Query(IntAt(BuiltinArgs(argc, argv), 0))));
}

/// The rows without a listener argument act on listener 0; the others name an emitter or listener
/// first.
template <bool kIndexed> int32_t Target(const BuiltinArgs& args) {
    // kIndexed is fixed for each table row, so a call cannot choose between the two forms. Where
    // it is false, argument 0 is already the first value.
    return kIndexed ? IntAt(args, 0) : 0;
}

template <void (*Set)(int32_t, float), bool kIndexed> VORNAK_BUILTIN(SetOne) {
    const BuiltinArgs args(argc, argv);
    const int32_t target = Target<kIndexed>(args);
    // The value follows the target if there is one. audio_master_gain(0.5) becomes Set(0, 0.5),
    // and audio_set_master_gain(2, 0.5) becomes Set(2, 0.5).
    Set(target, FloatAt(args, kIndexed ? 1 : 0));
}

template <void (*Set)(int32_t, float, float, float), bool kIndexed> VORNAK_BUILTIN(SetThree) {
    const BuiltinArgs args(argc, argv);
    const int32_t target = Target<kIndexed>(args);
    // Where the three values start: at arguments 0 to 2 for listener 0, or 1 to 3 after a leading
    // id. The row's argument count has to match, 3 or 4.
    const int32_t first = kIndexed ? 1 : 0;
    const float a = FloatAt(args, first), b = FloatAt(args, first + 1), c = FloatAt(args, first + 2);
    Set(target, a, b, c);
}

template <bool kIndexed> VORNAK_BUILTIN(ListenerOrientation) {
    const BuiltinArgs args(argc, argv);
    const int32_t listener = Target<kIndexed>(args);
    // Six values follow, first the look direction and then the up direction. They are arguments 0
    // to 5, or 1 to 6 when the call names a listener.
    const int32_t first = kIndexed ? 1 : 0;
    const float lookX = FloatAt(args, first), lookY = FloatAt(args, first + 1),
                lookZ = FloatAt(args, first + 2), upX = FloatAt(args, first + 3),
                upY = FloatAt(args, first + 4), upZ = FloatAt(args, first + 5);
    Audio_ListenerOrientation(listener, lookX, lookY, lookZ, upX, upY, upZ);
}

template <void (*Set)(int32_t, int32_t)> VORNAK_BUILTIN(SetMask) {
    const BuiltinArgs args(argc, argv);
    // The mask travels as a signed number with the same bits; MaskOfId makes it unsigned again
    // when it is read.
    const int32_t id = IntAt(args, 0), mask = IntAt(args, 1);
    Set(id, mask);
}

/// An id or group with a gain and a fade time in milliseconds.
template <void (*Set)(int32_t, float, int32_t)> VORNAK_BUILTIN(SetGain) {
    const BuiltinArgs args(argc, argv);
    const int32_t id = IntAt(args, 0);
    const float gain = FloatAt(args, 1);
    // Without a third argument the fade time is 0.
    const int32_t milliseconds = IntAt(args, 2);
    Set(id, gain, milliseconds);
}

// Passes the six arguments on in the order game code gives them and answers with the engine's
// number. No range is checked here, so any limits on format, rate or length are up to
// Audio_CreateBufferSound.
VORNAK_BUILTIN(CreateBufferSound) {
    const BuiltinArgs args(argc, argv);
    const int32_t buffer = IntAt(args, 0), format = IntAt(args, 1), rate = IntAt(args, 2),
                  offset = IntAt(args, 3), length = IntAt(args, 4), channels = IntAt(args, 5);
    result = RValue_MakeReal(Audio_CreateBufferSound(buffer, format, rate, offset, length, channels));
}

// The engine's answer goes back to game code, which passes it as the first argument when it queues
// buffers.
VORNAK_BUILTIN(CreatePlayQueue) {
    const BuiltinArgs args(argc, argv);
    const int32_t format = IntAt(args, 0), rate = IntAt(args, 1), channels = IntAt(args, 2);
    result = RValue_MakeReal(Audio_CreatePlayQueue(format, rate, channels));
}

// Takes the queue first and then the part of a buffer, as offset and length. A length that is left
// out arrives as 0.
VORNAK_BUILTIN(QueueSound) {
    const BuiltinArgs args(argc, argv);
    const int32_t queue = IntAt(args, 0), buffer = IntAt(args, 1), offset = IntAt(args, 2),
                  length = IntAt(args, 3);
    result = RValue_MakeReal(Audio_QueueSound(queue, buffer, offset, length));
}

/// Operations that answer nothing still leave a real in the result.
template <void (*Operation)(int32_t)> VORNAK_BUILTIN(OnIdNoValue) {
    Operation(IntAt(BuiltinArgs(argc, argv), 0));
    // Written after the operation, so game code that uses the answer reads the number 0.
    result = RValue_MakeReal(0.0);
}

VORNAK_BUILTIN(CreateSyncGroup) {
    // The engine takes a flag and game code passes a number: 1 gives true, while 0, -1 or a
    // missing argument gives false.
    result = RValue_MakeReal(Audio_CreateSyncGroup(IntAt(BuiltinArgs(argc, argv), 0) > 0));
}

// Reads the group and the sound; further arguments of the call have no effect here.
VORNAK_BUILTIN(PlayInSyncGroup) {
    const BuiltinArgs args(argc, argv);
    const int32_t group = IntAt(args, 0), sound = IntAt(args, 1);
    result = RValue_MakeReal(Audio_PlayInSyncGroup(group, sound));
}

// Turns the number into a flag in the same way as CreateSyncGroup, and has the int32_t parameter
// that OnIdNoValue requires.
void SetDebug(int32_t enable) {
    Audio_SetDebug(enable > 0);
}

VORNAK_BUILTIN(CreateStream) {
    const BuiltinArgs args(argc, argv);
    // The helpers above cover numbers only, so a missing name is handled here and the engine gets
    // a valid string instead of a null pointer.
    const char* name = args.Has(0) ? args.String(0) : "";
    result = RValue_MakeReal(Audio_CreateStream(name));
}

VORNAK_BUILTIN(PlaySound) {
    const BuiltinArgs args(argc, argv);
    const int32_t sound = IntAt(args, 0);
    // Here the priority comes before the loop value. PlaySoundOn and PlaySoundAt take them the
    // other way round, so the indices cannot be copied between these wrappers.
    const double priority = RealAt(args, 1);
    const int32_t loop = IntAt(args, 2);
    result = RValue_MakeReal(Audio_PlaySound(sound, priority, loop));
}

VORNAK_BUILTIN(PlaySoundOn) {
    const BuiltinArgs args(argc, argv);
    // The emitter comes first and the sound second, unlike the other two play wrappers, which
    // start with the sound. The engine function takes its arguments in the same order as game
    // code.
    const int32_t emitter = IntAt(args, 0), sound = IntAt(args, 1), loop = IntAt(args, 2);
    const double priority = RealAt(args, 3);
    result = RValue_MakeReal(Audio_PlaySoundOn(emitter, sound, loop, priority));
}

// Argument 0 is the sound, 1 to 3 the position, 4 to 6 the falloff, 7 the loop value and 8 the
// priority. Trailing arguments that are left out become 0, the falloff distances included.
VORNAK_BUILTIN(PlaySoundAt) {
    const BuiltinArgs args(argc, argv);
    const int32_t sound = IntAt(args, 0);
    const float x = FloatAt(args, 1), y = FloatAt(args, 2), z = FloatAt(args, 3);
    const float reference = FloatAt(args, 4), maximum = FloatAt(args, 5), factor = FloatAt(args, 6);
    const int32_t loop = IntAt(args, 7);
    const double priority = RealAt(args, 8);
    result = RValue_MakeReal(Audio_PlaySoundAt(sound, x, y, z, reference, maximum, factor, loop, priority));
}

// The same three falloff values as in PlaySoundAt, but set on an emitter. The result is not
// written.
VORNAK_BUILTIN(EmitterFalloff) {
    const BuiltinArgs args(argc, argv);
    const int32_t emitter = IntAt(args, 0);
    const float reference = FloatAt(args, 1), maximum = FloatAt(args, 2), factor = FloatAt(args, 3);
    Audio_EmitterFalloff(emitter, reference, maximum, factor);
}

// Number converts directly to a real, so the mask has to be unsigned before it gets there. With
// just the top bit set, game code reads 2147483648 and not -2147483648.
uint32_t ListenerMask() {
    return static_cast<uint32_t>(Audio_GetListenerMask());
}

// Fixes the argument of Audio_StopAll, because Run accepts functions without parameters only.
void StopAllSoftly() {
    Audio_StopAll(false);
}

/// There is no MCI service on this platform: the command is never run, and the reply is empty.
VORNAK_BUILTIN(MciCommand) {
    // Stands in the table without Gated, so the reply is the same text value under -noaudio.
    Builtin_SetText(result, "");
}

VORNAK_BUILTIN(SystemIsAvailable) {
    // Answers 1 without asking the engine, even under -noaudio. The audio_system built-in is the
    // one that asks whether audio is enabled.
    result = RValue_MakeReal(1.0);
}

template <std::string (*Name)(int32_t)> VORNAK_BUILTIN(NameOfId) {
    // The string returned by Name is a temporary that ends with this statement, so no pointer into
    // it may be kept afterwards.
    Builtin_SetText(result, Name(IntAt(BuiltinArgs(argc, argv), 0)));
}

template <const char* kName> VORNAK_BUILTIN(Deprecated) {
    // Prints on every call, so game code that calls one of these each step fills the debug
    // console. The result is not written.
    DebugConsole().Output("%s :: deprecated function\n", kName);
}

// These names are arrays because a string literal cannot be a template argument, while an array
// with static storage can. The text should match the name in the table row, since it is what the
// message prints.
constexpr char kPlayMusic[] = "audio_play_music";
constexpr char kStopMusic[] = "audio_stop_music";
constexpr char kPauseMusic[] = "audio_pause_music";
constexpr char kResumeMusic[] = "audio_resume_music";
constexpr char kMusicIsPlaying[] = "audio_music_is_playing";
constexpr char kMusicGain[] = "audio_music_gain";

VORNAK_BUILTIN(MusicIsPlaying) {
    // Calls the wrapper directly for its message and then adds the answer. The plain Deprecated
    // wrapper would leave the result unwritten, and game code that tests it should read that no
    // music is playing.
    Deprecated<kMusicIsPlaying>(result, self, other, argc, argv);
    result = RValue_MakeReal(0.0);
}

// Each row holds the name, the wrapper and the number of arguments; the wrappers read by index and
// treat what is missing as 0. Four rows stand without Gated and also run under -noaudio:
// MCI_command, audio_system_is_available, audio_sound_is_playable and audio_stop_recording.
// Because of this, audio_exists and audio_sound_is_playable use the same query but can differ:
// under -noaudio the first leaves the prepared result, while the second still asks. In a new row,
// the flag or axis in the template has to agree with the name, as nothing else checks it.
constexpr BuiltinEntry kAudioBuiltins[] = {
    {"MCI_command", MciCommand, 1},
    {"audio_listener_position", Gated<SetThree<Audio_ListenerPosition, false>>, 3},
    {"audio_listener_velocity", Gated<SetThree<Audio_ListenerVelocity, false>>, 3},
    {"audio_listener_orientation", Gated<ListenerOrientation<false>>, 6},
    {"audio_emitter_position", Gated<SetThree<Audio_EmitterPosition, true>>, 4},
    {"audio_emitter_velocity", Gated<SetThree<Audio_EmitterVelocity, true>>, 4},
    {"audio_system", Gated<Number<Audio_IsEnabled>>, 0},
    {"audio_emitter_create", Gated<Number<Audio_CreateEmitter>>, 0},
    {"audio_emitter_free", Gated<OnId<Audio_FreeEmitter>>, 1},
    {"audio_play_sound", Gated<PlaySound>, 3},
    {"audio_play_sound_on", Gated<PlaySoundOn>, 4},
    {"audio_play_sound_at", Gated<PlaySoundAt>, 9},
    {"audio_falloff_set_model", Gated<OnId<Audio_SetFalloffModel>>, 1},
    {"audio_stop_sound", Gated<OnId<Audio_StopSound>>, 1},
    {"audio_pause_sound", Gated<OnId<Audio_PauseSound>>, 1},
    {"audio_resume_sound", Gated<OnId<Audio_ResumeSound>>, 1},
    {"audio_pause_all", Gated<Run<Audio_PauseAll>>, 0},
    {"audio_resume_all", Gated<Run<Audio_ResumeAll>>, 0},
    {"audio_is_playing", Gated<NumberOfId<Audio_IsPlaying>>, 1},
    {"audio_is_paused", Gated<NumberOfId<Audio_IsPaused>>, 1},
    {"audio_exists", Gated<NumberOfId<Audio_IsSoundIndexValid>>, 1},
    {"audio_system_is_available", SystemIsAvailable, 0},
    {"audio_sound_is_playable", NumberOfId<Audio_IsSoundIndexValid>, 1},
    {"audio_master_gain", Gated<SetOne<Audio_SetMasterGain, false>>, 1},
    {"audio_emitter_exists", Gated<NumberOfId<Audio_EmitterExists>>, 1},
    {"audio_get_type", Gated<NumberOfId<Audio_GetType>>, 1},
    {"audio_emitter_gain", Gated<SetOne<Audio_EmitterGain, true>>, 2},
    {"audio_emitter_pitch", Gated<SetOne<Audio_EmitterPitch, true>>, 2},
    {"audio_emitter_falloff", Gated<EmitterFalloff>, 4},
    {"audio_channel_num", Gated<OnId<Audio_SetChannelCount>>, 1},
    {"audio_play_music", Gated<Deprecated<kPlayMusic>>, 2},
    {"audio_stop_music", Gated<Deprecated<kStopMusic>>, 0},
    {"audio_pause_music", Gated<Deprecated<kPauseMusic>>, 0},
    {"audio_resume_music", Gated<Deprecated<kResumeMusic>>, 0},
    {"audio_music_is_playing", Gated<MusicIsPlaying>, 0},
    {"audio_music_gain", Gated<Deprecated<kMusicGain>>, 2},
    {"audio_sound_gain", Gated<SetGain<Audio_SoundGain>>, 3},
    {"audio_sound_pitch", Gated<SetOne<Audio_SoundPitch, true>>, 2},
    {"audio_stop_all", Gated<Run<StopAllSoftly>>, 0},
    {"audio_sound_length", Gated<NumberOfId<Audio_GetSoundLength>>, 1},
    {"audio_emitter_get_gain", Gated<NumberOfId<Audio_EmitterGetGain>>, 1},
    {"audio_emitter_get_pitch", Gated<NumberOfId<Audio_EmitterGetPitch>>, 1},
    {"audio_emitter_get_x", Gated<AxisOfId<Audio_EmitterGetPosition, 0>>, 1},
    {"audio_emitter_get_y", Gated<AxisOfId<Audio_EmitterGetPosition, 1>>, 1},
    {"audio_emitter_get_z", Gated<AxisOfId<Audio_EmitterGetPosition, 2>>, 1},
    {"audio_emitter_get_vx", Gated<AxisOfId<Audio_EmitterGetVelocity, 0>>, 1},
    {"audio_emitter_get_vy", Gated<AxisOfId<Audio_EmitterGetVelocity, 1>>, 1},
    {"audio_emitter_get_vz", Gated<AxisOfId<Audio_EmitterGetVelocity, 2>>, 1},
    {"audio_listener_set_position", Gated<SetThree<Audio_ListenerPosition, true>>, 4},
    {"audio_listener_set_velocity", Gated<SetThree<Audio_ListenerVelocity, true>>, 4},
    {"audio_listener_set_orientation", Gated<ListenerOrientation<true>>, 7},
    {"audio_listener_get_data", Gated<NumberOfId<Audio_GetListenerData>>, 1},
    {"audio_set_master_gain", Gated<SetOne<Audio_SetMasterGain, true>>, 2},
    {"audio_get_master_gain", Gated<NumberOfId<Audio_GetMasterGain>>, 1},
    {"audio_sound_get_gain", Gated<NumberOfId<Audio_GetGain>>, 1},
    {"audio_sound_get_pitch", Gated<NumberOfId<Audio_GetPitch>>, 1},
    {"audio_get_name", Gated<NameOfId<Audio_GetName>>, 1},
    {"audio_sound_set_track_position", Gated<SetOne<Audio_SetTrackPos, true>>, 2},
    {"audio_sound_get_track_position", Gated<NumberOfId<Audio_GetTrackPos>>, 1},
    {"audio_group_load", Gated<NumberOfId<AudioGroupManager::Load>>, 1},
    {"audio_group_unload", Gated<NumberOfId<AudioGroupManager::Unload>>, 1},
    {"audio_group_is_loaded", Gated<NumberOfId<AudioGroupManager::IsLoaded>>, 1},
    {"audio_group_load_progress", Gated<NumberOfId<AudioGroupManager::GetProgress>>, 1},
    {"audio_group_name", Gated<NameOfId<AudioGroupManager::GetName>>, 1},
    {"audio_group_stop_all", Gated<OnId<Audio_StopGroup>>, 1},
    {"audio_group_set_gain", Gated<SetGain<Audio_GroupSetGain>>, 3},
    {"audio_create_buffer_sound", Gated<CreateBufferSound>, 6},
    {"audio_free_buffer_sound", Gated<NumberOfId<Audio_FreeBufferSound>>, 1},
    {"audio_create_play_queue", Gated<CreatePlayQueue>, 3},
    {"audio_free_play_queue", Gated<NumberOfId<Audio_FreePlayQueue>>, 0},
    {"audio_queue_sound", Gated<QueueSound>, 4},
    {"audio_start_recording", Gated<NumberOfId<Audio_StartRecording>>, 1},
    {"audio_stop_recording", NumberOfId<Audio_StopRecording>, 1},
    {"audio_get_recorder_count", Gated<Number<Audio_GetRecorderCount>>, 0},
    {"audio_get_recorder_info", Gated<NumberOfId<Audio_GetRecorderInfo>>, 1},
    {"audio_sound_get_listener_mask", Gated<MaskOfId<Audio_GetVoiceListenerMask>>, 1},
    {"audio_sound_set_listener_mask", Gated<SetMask<Audio_SetVoiceListenerMask>>, 2},
    {"audio_emitter_get_listener_mask", Gated<MaskOfId<Audio_EmitterGetListenerMask>>, 1},
    {"audio_emitter_set_listener_mask", Gated<SetMask<Audio_EmitterSetListenerMask>>, 2},
    {"audio_get_listener_mask", Gated<Number<ListenerMask>>, 0},
    {"audio_set_listener_mask", Gated<OnId<Audio_SetListenerMask>>, 1},
    {"audio_get_listener_info", Gated<NumberOfId<Audio_GetListenerInfo>>, 0},
    {"audio_get_listener_count", Gated<Number<Audio_GetListenerCount>>, 0},
    {"audio_create_sync_group", Gated<CreateSyncGroup>, 1},
    {"audio_destroy_sync_group", Gated<OnIdNoValue<Audio_DestroySyncGroup>>, 1},
    {"audio_play_in_sync_group", Gated<PlayInSyncGroup>, 4},
    {"audio_start_sync_group", Gated<OnIdNoValue<Audio_StartSyncGroup>>, 1},
    {"audio_pause_sync_group", Gated<OnIdNoValue<Audio_PauseSyncGroup>>, 1},
    {"audio_resume_sync_group", Gated<OnIdNoValue<Audio_ResumeSyncGroup>>, 1},
    {"audio_stop_sync_group", Gated<OnIdNoValue<Audio_StopSyncGroup>>, 1},
    {"audio_sync_group_get_track_pos", Gated<NumberOfId<Audio_GetSyncGroupTrackPos>>, 1},
    {"audio_sync_group_debug", Gated<OnIdNoValue<Audio_SetSyncGroupDebug>>, 1},
    {"audio_sync_group_is_playing", Gated<NumberOfId<Audio_IsSyncGroupPlaying>>, 1},
    {"audio_create_stream", Gated<CreateStream>, 1},
    {"audio_destroy_stream", Gated<NumberOfId<Audio_DestroyStream>>, 1},
    {"audio_debug", Gated<OnIdNoValue<SetDebug>>, 1},
};

} // namespace

void Audio_RegisterFunctions() {
    // Adds the table whatever the audio settings are, since Gated looks at noAudio when a built-in
    // is called. The table is a constant with static storage, so its rows remain valid afterwards.
    Builtins_AddAll(kAudioBuiltins);
}

} // namespace vornak
