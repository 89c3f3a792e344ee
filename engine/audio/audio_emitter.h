#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vornak {

struct CSoundVoice;

/// A movable sound position that voices play on. Its index in the emitter list is its id;
/// freed emitters stay in their slots and are handed out again. Main thread.
struct CAudioEmitter {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    bool active = false;
    float falloffReference = 100.0f;
    float falloffMaximum = 100000.0f;
    float falloffFactor = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    int32_t listenerMask = 1;
    /// Voices playing on it (not owned); slots may be empty.
    std::vector<CSoundVoice*> voices;

    /// The voice now plays here and takes this emitter's listener mask.
    void AddVoice(CSoundVoice& voice);
    /// Empties the voice's slot and clears the voice's emitter.
    void RemoveVoice(CSoundVoice& voice);
};

std::vector<std::unique_ptr<CAudioEmitter>>& Audio_Emitters();
/// The emitter of an id, active or not; null outside the list and for empty slots.
CAudioEmitter* Audio_GetEmitter(int32_t id);

/// A reset, active emitter's id (the first free slot, else 8 more slots); -1 with audio off.
int32_t Audio_CreateEmitter();
/// Soft-stops its voices and makes it inactive.
void Audio_FreeEmitter(int32_t id);
bool Audio_EmitterExists(int32_t id);
void Audio_EmitterPosition(int32_t id, float x, float y, float z);
void Audio_EmitterVelocity(int32_t id, float vx, float vy, float vz);
void Audio_EmitterFalloff(int32_t id, float reference, float maximum, float factor);
/// A negative gain or pitch is ignored.
void Audio_EmitterGain(int32_t id, float gain);
void Audio_EmitterPitch(int32_t id, float pitch);
void Audio_EmitterSetListenerMask(int32_t id, int32_t mask);
int32_t Audio_EmitterGetListenerMask(int32_t id);
float Audio_EmitterGetGain(int32_t id);
float Audio_EmitterGetPitch(int32_t id);
/// Zeros for an id without an emitter.
std::array<float, 3> Audio_EmitterGetPosition(int32_t id);
std::array<float, 3> Audio_EmitterGetVelocity(int32_t id);
/// Slots holding an emitter, active or not.
int32_t Audio_CountActiveEmitters();

/// The tick's emitter pass: positions and velocities to the playing voices; ended voices released.
void Audio_UpdateEmitters();

} // namespace vornak
