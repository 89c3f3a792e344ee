/*
 * Keeps the one listener record and passes it on to OpenAL. The position, velocity and orientation
 * setters only change the record, and Audio_PushListener sends those values together later. Master
 * gain is stored and sent in the same call. The falloff model is kept beside the record as a plain
 * number, which indexes a table of OpenAL's distance models.
 */
#include "engine/audio/audio_listener.h"

#include <memory>

#include "engine/audio/audio_settings.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"

namespace vornak {

namespace {

std::unique_ptr<AudioListener> g_listener;
int32_t g_falloffModel = 0;

// Indexed by the falloff model number, so the order is part of the interface: model 4, for
// example, selects AL_LINEAR_DISTANCE_CLAMPED.
constexpr ALenum kDistanceModels[7] = {AL_NONE,
                                       AL_INVERSE_DISTANCE,
                                       AL_INVERSE_DISTANCE_CLAMPED,
                                       AL_LINEAR_DISTANCE,
                                       AL_LINEAR_DISTANCE_CLAMPED,
                                       AL_EXPONENT_DISTANCE,
                                       AL_EXPONENT_DISTANCE_CLAMPED};

// Null means either another index or no listener yet. Callers treat both alike: setters do nothing
// and the gain reads as 0.
AudioListener* Indexed(int32_t index) {
    return index == 0 ? g_listener.get() : nullptr;
}

// alGetError also clears the error, so calling this after each layer call ties a message to that
// call alone.
void ReportError(const char* format) {
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) DebugConsole().Output(format, error);
}

} // namespace

AudioListener* Audio_Listener() {
    return g_listener.get();
}

void Audio_CreateListener() {
    if (!g_listener) g_listener = std::make_unique<AudioListener>();
}

void Audio_DestroyListener() {
    g_listener.reset();
    g_falloffModel = 0;
}

int32_t Audio_GetListenerCount() {
    return 1;
}

void Audio_ListenerPosition(int32_t index, float x, float y, float z) {
    if (AudioListener* listener = Indexed(index)) listener->position = {x, y, z};
}

void Audio_ListenerVelocity(int32_t index, float vx, float vy, float vz) {
    if (AudioListener* listener = Indexed(index)) listener->velocity = {vx, vy, vz};
}

void Audio_ListenerOrientation(int32_t index, float lookX, float lookY, float lookZ, float upX, float upY,
                               float upZ) {
    if (AudioListener* listener = Indexed(index)) {
        listener->lookAt = {lookX, lookY, lookZ};
        listener->up = {upX, upY, upZ};
    }
}

float Audio_GetMasterGain(int32_t index) {
    const AudioListener* listener = Indexed(index);
    return listener != nullptr ? listener->gain : 0.0f;
}

void Audio_SetMasterGain(int32_t index, float gain) {
    AudioListener* listener = Indexed(index);
    if (listener == nullptr) return;
    listener->gain = gain < 0.0f ? 0.0f : gain;
    alListenerf(AL_GAIN, listener->gain);
}

int32_t Audio_GetListenerMask() {
    return Audio_Voices().defaultListenerMask;
}

void Audio_SetListenerMask(int32_t mask) {
    Audio_Voices().defaultListenerMask = mask;
}

void Audio_PushListener() {
    const AudioListener* listener = g_listener.get();
    // OpenAL calls need a current context, so without one the values simply stay in the record.
    if (listener == nullptr || alcGetCurrentContext() == nullptr) return;
    alListener3f(AL_POSITION, listener->position[0], listener->position[1], listener->position[2]);
    ReportError("Error setting listener position %d\n");
    alListener3f(AL_VELOCITY, listener->velocity[0], listener->velocity[1], listener->velocity[2]);
    ReportError("Error setting listener velocity %d\n");
    // OpenAL takes the orientation as one array of six floats, the look direction first and the up
    // vector after it.
    const float orientation[6] = {listener->lookAt[0], listener->lookAt[1], listener->lookAt[2],
                                  listener->up[0],     listener->up[1],     listener->up[2]};
    alListenerfv(AL_ORIENTATION, orientation);
    ReportError("Error setting listener orientation %d\n");
}

void Audio_SetFalloffModel(int32_t model) {
    if (Audio_Settings().noAudio) return;
    // Stored before the range check: after model 9 the layer keeps its previous model, and
    // Audio_GetDistanceModel answers -1 until a number from 0 to 6 is set.
    g_falloffModel = model;
    if (model >= 0 && model <= 6)
        alDistanceModel(kDistanceModels[model]);
    else
        DebugConsole().Output("Attempting to set audio falloff to unknown model\n");
}

int32_t Audio_GetDistanceModel() {
    if (g_falloffModel >= 0 && g_falloffModel <= 6) return kDistanceModels[g_falloffModel];
    DebugConsole().Output("Audio falloff is an unknown model\n");
    return -1;
}

} // namespace vornak
