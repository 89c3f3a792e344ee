/*
 * Brings the audio layer up and down around one shared state that holds the output device, its
 * context and the maker of platform outputs. Opening tries the platform device step by step and
 * falls back to the silent one, so initialisation goes on without working hardware. The device is
 * opened before the context, which is created on it.
 */
#include "engine/audio/mixer/wzopenal.h"

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/al_state.h"
#include "engine/audio/mixer/alc_device_null.h"
#include "engine/audio/mixer/alc_device_playback.h"
#include "engine/audio/mixer/alu.h"
#include "engine/core/report/console.h"

namespace vornak {

namespace {

struct LayerState {
    AudioOutputMaker makeOutput = [] { return PlatformAudioOutput_Make(AudioBackend::Sdl2); };
    bool initialised = false;
    ALCdevice_struct* device = nullptr;
    ALCcontext* context = nullptr;
};

LayerState& Layer() {
    static LayerState state;
    return state;
}

/// Runs the open sequence; answers false at the first step that records an error.
bool StartDevice(ALCdevice_struct& device, bool checked) {
    // Drops an error left by earlier calls, which would otherwise be blamed on OpenPlayback.
    alGetError();
    device.OpenPlayback("null");
    if (checked && alGetError() != AL_NO_ERROR) return false;
    ALu_SetupSpeakers(device);
    if (checked && alGetError() != AL_NO_ERROR) return false;
    device.ResetPlayback();
    if (checked && alGetError() != AL_NO_ERROR) return false;
    device.StartPlayback();
    return !checked || alGetError() == AL_NO_ERROR;
}

} // namespace

void WZOpenAL_SetOutputMaker(AudioOutputMaker maker) {
    Layer().makeOutput = std::move(maker);
}

void WZOpenAL_PreInit() {}

bool WZOpenAL_Init(const int32_t* attributes, const char* deviceName) {
    LayerState& layer = Layer();
    // Both pointers null or both set is accepted. Only that is tested here; what they point to is
    // not read.
    if (layer.initialised || ((attributes == nullptr) != (deviceName == nullptr))) return false;
    layer.device = WZOpenAL_OpenDevice();
    layer.context = alcCreateContext(layer.device, nullptr);
    alcMakeContextCurrent(layer.context);
    layer.initialised = true;
    return true;
}

void WZOpenAL_Shutdown() {
    LayerState& layer = Layer();
    if (!layer.initialised) return;
    // The device is stopped and closed first, so its output no longer runs when the context is
    // destroyed.
    alcCloseDevice(layer.device);
    alcDestroyContext(layer.context);
    // Everything returns to its defaults except the output maker, so a later WZOpenAL_Init opens
    // its device from the same source.
    layer = LayerState{std::move(layer.makeOutput)};
}

ALCdevice_struct* WZOpenAL_OpenDevice() {
    if (Layer().makeOutput) {
        auto device = std::make_unique<ALCdevice_playback>(Layer().makeOutput());
        if (StartDevice(*device, true)) {
            const AudioOutputFormat& format = device->Obtained();
            DebugConsole().Output("Audio output: %d Hz, %d channels, %d-bit %s\n", format.frequency,
                                  format.channels, format.bitsPerSample,
                                  format.isFloat ? "float" : "integer");
            // Ownership leaves the smart pointer here; alcCloseDevice deletes the device later.
            return device.release();
        }
        // Destroys the failed platform device before the silent one is made.
        device.reset();
        DebugConsole().Output(
            "Could not initialize audio output device.  Falling back to use dummy output.\n");
    }
    // The silent device is the last resort, so its start is unchecked: all steps run and the
    // device is returned whatever errors they record.
    auto* device = new ALCdevice_null();
    StartDevice(*device, false);
    return device;
}

bool alcCloseDevice(ALCdevice_struct* device) {
    if (device == nullptr) return false;
    device->StopPlayback();
    device->ClosePlayback();
    delete device;
    return true;
}

const char* alcGetString(ALCdevice_struct* device, ALenum param) {
    if (param == ALC_DEVICE_SPECIFIER) return device != nullptr ? "WZOpenAL Device" : nullptr;
    if (param != ALC_CAPTURE_DEVICE_SPECIFIER) return nullptr;
    // A null device asks for the list of capture device names rather than the name of one device.
    if (device == nullptr) return WZOpenAL_EnumerateCaptureDevices();
    DebugConsole().Output("WZOpenAl alcGetString currently does not support getting the name of a device\n");
    return nullptr;
}

void alcGetIntegerv(ALCdevice_struct* device, ALenum param, int32_t size, int32_t* destination) {
    if (param != ALC_CAPTURE_SAMPLES) {
        DebugConsole().Output("WZOpenAl alcGetIntegerv currently does not support parameter %d\n", param);
        return;
    }
    // For a null device, a null destination or a size below 1 nothing is written, so the caller's
    // variable keeps its old value.
    if (device != nullptr && destination != nullptr && size > 0) *destination = device->AvailableSamples();
}

} // namespace vornak
