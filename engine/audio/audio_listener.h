#pragma once

#include <array>
#include <cstdint>

namespace vornak {

/// The one listener (index 0, mask 1). Its values reach the layer in the audio tick, except the
/// master gain, which is sent at once. Main thread.
struct AudioListener {
    std::array<float, 3> position{};
    std::array<float, 3> velocity{};
    std::array<float, 3> lookAt{0.0f, 0.0f, -1.0f};
    std::array<float, 3> up{0.0f, 0.0f, 1.0f};
    float gain = 1.0f;
};

/// The listener record, null until the audio engine starts.
AudioListener* Audio_Listener();
void Audio_CreateListener();
void Audio_DestroyListener();

int32_t Audio_GetListenerCount();
void Audio_ListenerPosition(int32_t index, float x, float y, float z);
void Audio_ListenerVelocity(int32_t index, float vx, float vy, float vz);
void Audio_ListenerOrientation(int32_t index, float lookX, float lookY, float lookZ, float upX, float upY,
                               float upZ);
float Audio_GetMasterGain(int32_t index);
/// A negative gain becomes 0.
void Audio_SetMasterGain(int32_t index, float gain);
int32_t Audio_GetListenerMask();
void Audio_SetListenerMask(int32_t mask);
/// A new map {"name", "mask", "index"} describing listener 0; -1 for any other index.
int32_t Audio_GetListenerInfo(int32_t index);
/// A new map of listener 0's position, velocity and orientation; -1 for any other index or
/// before the audio engine starts.
int32_t Audio_GetListenerData(int32_t index);
/// Sends position, velocity and orientation to the layer.
void Audio_PushListener();

/// The falloff model number (0..6) of positional voices started from now on; another number
/// prints its message and stays stored.
void Audio_SetFalloffModel(int32_t model);
/// The layer's distance model for the stored number; -1 (with a message) for an unknown one.
int32_t Audio_GetDistanceModel();

} // namespace vornak
