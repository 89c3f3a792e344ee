/*
 * Lists capture devices and opens them by name, with one shared CaptureState behind both steps.
 * Enumeration asks a freshly made platform capture for its names and stores them; opening accepts
 * only names stored by the latest enumeration, so that has to run first. The remaining calls pass
 * through to the device and do nothing on a null one.
 */
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/mixer/alc_device_capture.h"
#include "engine/audio/mixer/wzopenal.h"
#include "engine/core/report/console.h"

// Capture device enumeration and the alc capture calls.
namespace vornak {

namespace {

constexpr size_t kNameListBytes = 1024;
constexpr int32_t kCaptureFrequency = 16000;
// Two seconds of sound at kCaptureFrequency.
constexpr int32_t kCaptureRingSamples = 32000;

struct CaptureState {
    AudioCaptureMaker makeCapture = [] { return PlatformAudioCapture_Make(AudioBackend::Sdl2); };
    // One byte past the names' room, so the list's closing empty name always fits.
    std::array<char, kNameListBytes + 1> list{};
    std::vector<std::string> names;
};

// Built on first use and shared by all callers; the state has no lock of its own.
CaptureState& Capture() {
    static CaptureState state;
    return state;
}

} // namespace

void WZOpenAL_SetCaptureMaker(AudioCaptureMaker maker) {
    Capture().makeCapture = std::move(maker);
}

// Returns names that each end in a zero byte, with an empty name closing the list. The text lives
// in the shared state and is overwritten by the next call.
const char* WZOpenAL_EnumerateCaptureDevices() {
    CaptureState& state = Capture();
    state.list.fill('\0');
    // Cleared before the maker is checked, so names from an earlier enumeration cannot be opened
    // afterwards.
    state.names.clear();
    if (!state.makeCapture) return state.list.data();
    const std::vector<std::string> found = state.makeCapture()->DeviceNames();
    size_t used = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        const std::string& name = found[i];
        // The terminator needs room too: with 1020 bytes used, a name of 3 characters fits and one
        // of 4 does not. The first name that does not fit ends the list, even if later ones are
        // shorter.
        if (used + name.size() >= kNameListBytes) {
            DebugConsole().Output("out of space for device string %d\n", static_cast<int>(i));
            break;
        }
        std::memcpy(state.list.data() + used, name.c_str(), name.size() + 1);
        used += name.size() + 1;
        state.names.push_back(name);
    }
    return state.list.data();
}

ALCdevice_struct* WZOpenAL_OpenCaptureDevice(const char* name) {
    CaptureState& state = Capture();
    const std::string wanted = name != nullptr ? name : "";
    bool listed = false;
    for (const std::string& listedName : state.names)
        listed = listed || listedName == wanted;
    if (!listed || !state.makeCapture) {
        DebugConsole().Output("could not find device %s\n", wanted.c_str());
        return nullptr;
    }
    auto device = std::make_unique<ALCdevice_capture>(state.makeCapture(), wanted);
    device->OpenCapture(kCaptureFrequency, kCaptureRingSamples);
    // OpenCapture reports failure by dropping its ring, which IsOpen tests. A failed device is
    // destroyed here; an open one passes to the caller, who ends it with alcCaptureCloseDevice.
    return device->IsOpen() ? device.release() : nullptr;
}

// Only the name is used; rate and ring size come from the constants above.
ALCdevice_struct* alcCaptureOpenDevice(const char* name, uint32_t, ALenum, int32_t) {
    return WZOpenAL_OpenCaptureDevice(name);
}

bool alcCaptureCloseDevice(ALCdevice_struct* device) {
    if (device == nullptr) return false;
    device->StopCapture();
    device->CloseCapture();
    delete device;
    return true;
}

void alcCaptureStart(ALCdevice_struct* device) {
    if (device != nullptr) device->StartCapture();
}

void alcCaptureStop(ALCdevice_struct* device) {
    if (device != nullptr) device->StopCapture();
}

// Samples are 16-bit mono, so `destination` needs two bytes for each one requested.
void alcCaptureSamples(ALCdevice_struct* device, void* destination, int32_t samples) {
    if (device != nullptr) device->CaptureSamples(destination, samples);
}

} // namespace vornak
