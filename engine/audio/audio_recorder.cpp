/*
 * Captures 16-bit mono sound and hands it to game code through events. Audio_GetRecorderCount
 * fills the device list, Audio_StartRecording opens a recorder on a listed device, and
 * Audio_UpdateRecorders regularly moves the waiting samples into new buffers. Device indices and
 * recorder indices are separate numberings, linked only by the device name. Stopping a recorder
 * closes its device and empties its slot.
 */
#include "engine/audio/audio_recorder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer/wzopenal.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"
#include "engine/ds/ds_map.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/net/async/async_posted_event.h"
#include "engine/net/async/async_request.h"

namespace vornak {

namespace {

constexpr int32_t kRecordingRate = 16000;
// Room for two seconds at 16000 samples a second; the update pass has to read more often than that
// or the capture ring fills up.
constexpr int32_t kRingSamples = 32000;
constexpr int32_t kBufferS16 = 4;

struct CAudioRecorder {
    int32_t sampleRate = kRecordingRate;
    ALenum format = AL_FORMAT_MONO16;
    std::string deviceName;
    bool recording = false;
    // Set for every recorder in the list, because OpenRecorder stores one only after its device
    // has opened.
    ALCdevice_struct* device = nullptr;
};

// A closed recorder leaves a null entry instead of being erased, so the indices of the others,
// which game code holds, stay valid.
struct RecordingState {
    std::vector<std::string> devices;
    std::vector<std::unique_ptr<CAudioRecorder>> recorders;
};

RecordingState& Recording() {
    static RecordingState state;
    return state;
}

int32_t DeviceCount() {
    return static_cast<int32_t>(Recording().devices.size());
}

/// Whether `index` names a listed device; otherwise prints why with the caller's messages: an
/// index past the list is out of range, the index just past it (or an empty entry) names a device
/// no longer there.
bool DeviceListed(int32_t index, const char* outOfRange, const char* gone) {
    if (index < 0 || index > DeviceCount()) {
        DebugConsole().Output(outOfRange, index);
        return false;
    }
    // The index equal to the count has to be tested first, as it would read past the list. With
    // two devices, index 2 is reported as gone and index 3 as out of range.
    if (index == DeviceCount() || Recording().devices[static_cast<size_t>(index)].empty()) {
        DebugConsole().Output(gone, index);
        return false;
    }
    return true;
}

int32_t Audio_FindRecorderByName(const std::string& name) {
    const auto& recorders = Recording().recorders;
    for (size_t i = 0; i < recorders.size(); ++i)
        if (recorders[i] && recorders[i]->deviceName == name) return static_cast<int32_t>(i);
    return -1;
}

/// A recorder on the named device, opened; -1 after a message when the device does not open.
int32_t OpenRecorder(const std::string& name) {
    auto& recorders = Recording().recorders;
    // The first empty slot, or the list's size when there is none. The list grows only after the
    // device has opened, so a failed open leaves it unchanged.
    const auto slot =
        static_cast<size_t>(std::find(recorders.begin(), recorders.end(), nullptr) - recorders.begin());
    ALCdevice_struct* device =
        alcCaptureOpenDevice(name.c_str(), kRecordingRate, AL_FORMAT_MONO16, kRingSamples);
    Audio_CheckALError("alcCaptureOpenDevice");
    if (device == nullptr) {
        DebugConsole().Output("audio_start_recording : Unable to open recording device '%s'\n", name.c_str());
        return -1;
    }
    if (slot == recorders.size()) recorders.emplace_back();
    recorders[slot] = std::make_unique<CAudioRecorder>();
    recorders[slot]->deviceName = name;
    recorders[slot]->device = device;
    return static_cast<int32_t>(slot);
}

// Takes the list's own pointer by reference, so that the reset empties the slot for a later
// OpenRecorder. The recorder must not be null.
void CloseRecorder(std::unique_ptr<CAudioRecorder>& recorder) {
    alcCaptureStop(recorder->device);
    alcCaptureCloseDevice(recorder->device);
    recorder.reset();
}

void PostRecording(int32_t recorder, int32_t bufferId, int32_t bytes) {
    const DsMapPair pairs[] = {{"buffer_id", static_cast<double>(bufferId), nullptr},
                               {"channel_index", static_cast<double>(recorder), nullptr},
                               {"data_len", static_cast<double>(bytes), nullptr}};
    Async_PostEventEx(DS_CreateMapFromPairs(pairs, 3), bufferId, ev_audio_recording);
}

} // namespace

int32_t Audio_GetRecorderCount() {
    std::vector<std::string>& devices = Recording().devices;
    devices.clear();
    // The names lie one after another, each ended by a zero, with an empty name closing the list.
    // Adding the length plus one reaches the next name: "Mic" advances the pointer by 4.
    for (const char* name = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
         name != nullptr && *name != '\0'; name += devices.back().size() + 1)
        devices.emplace_back(name);
    return DeviceCount();
}

int32_t Audio_GetRecorderInfo(int32_t index) {
    if (!DeviceListed(index, "audio_get_recorder_info: device %d not available\n",
                      "audio_get_recorder_info: device %d no longer attached\n"))
        return -1;
    const DsMapPair pairs[] = {{"name", 0.0, Recording().devices[static_cast<size_t>(index)].c_str()},
                               {"index", static_cast<double>(index), nullptr},
                               {"data_format", static_cast<double>(kBufferS16), nullptr},
                               {"sample_rate", static_cast<double>(kRecordingRate), nullptr},
                               {"channels", 0.0, nullptr}};
    return DS_CreateMapFromPairs(pairs, 5);
}

int32_t Audio_StartRecording(int32_t index) {
    if (!DeviceListed(index, "audio_start_recording: device %d out of range\n",
                      "audio_start_recording: device %d not available\n"))
        return -1;
    const std::string& name = Recording().devices[static_cast<size_t>(index)];
    // Looked up by name because the device list may have been read again since, which can move a
    // device to another index. This also keeps one device from being opened twice.
    int32_t slot = Audio_FindRecorderByName(name);
    if (slot < 0) {
        slot = OpenRecorder(name);
        if (slot < 0) return -1;
    } else if (Recording().recorders[static_cast<size_t>(slot)]->recording) {
        DebugConsole().Output("audio_start_recording: device %d already recording\n", index);
        return -1;
    }
    CAudioRecorder& recorder = *Recording().recorders[static_cast<size_t>(slot)];
    alcCaptureStart(recorder.device);
    Audio_CheckALError("alcCaptureStart");
    recorder.recording = true;
    // The recorder's slot, not the device index passed in; Audio_StopRecording and the event's
    // channel_index use this number.
    return slot;
}

int32_t Audio_StopRecording(int32_t recorder) {
    auto& recorders = Recording().recorders;
    // The order matters: range first, then the empty slot, then the flag, each test making the
    // next one valid.
    if (recorder < 0 || recorder >= static_cast<int32_t>(recorders.size()) ||
        !recorders[static_cast<size_t>(recorder)] || !recorders[static_cast<size_t>(recorder)]->recording) {
        DebugConsole().Output("audio_stop_recording : recorder %d is not currently recording\n", recorder);
        return -1;
    }
    // Samples that the update pass has not yet read are dropped with the device, and no last event
    // is posted.
    CloseRecorder(recorders[static_cast<size_t>(recorder)]);
    return 0;
}

void Audio_UpdateRecorders() {
    const auto& recorders = Recording().recorders;
    for (size_t i = 0; i < recorders.size(); ++i) {
        if (!recorders[i] || !recorders[i]->recording) continue;
        const CAudioRecorder& recorder = *recorders[i];
        // If the query leaves the value untouched, -1 gives a negative duration and the recorder
        // is passed over.
        int32_t samples = -1;
        alcGetIntegerv(recorder.device, ALC_CAPTURE_SAMPLES, 1, &samples);
        // At 16000 samples a second, 1600 waiting samples are exactly a tenth and stay for a later
        // tick, while 1601 are read.
        if (static_cast<float>(samples) / static_cast<float>(recorder.sampleRate) <= 0.1f) continue;
        // Two bytes for each 16-bit mono sample, so 1601 samples make 3202 bytes, the figure sent
        // as data_len.
        std::vector<uint8_t> bytes(static_cast<size_t>(samples) * 2);
        alcCaptureSamples(recorder.device, bytes.data(), samples);
        const int32_t bufferId = Buffer_Add(IBuffer::OnData(std::move(bytes), buffer_fast, 0));
        PostRecording(static_cast<int32_t>(i), bufferId, samples * 2);
    }
}

void Audio_FreeRecorders() {
    for (std::unique_ptr<CAudioRecorder>& recorder : Recording().recorders)
        if (recorder) CloseRecorder(recorder);
    Recording().recorders.clear();
    Recording().devices.clear();
}

} // namespace vornak
