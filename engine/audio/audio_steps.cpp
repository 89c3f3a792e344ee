/*
 * Drives sound from the engine clock instead of a real device. AudioSteps_Set registers a maker
 * that notes each offline output it creates, and AudioSteps_Advance then runs the stream passes
 * and pumps that output up to the given time.
 */
#include "engine/audio/audio_steps.h"

#include <memory>

#include "engine/audio/mixer/wzopenal.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/ogg/ogg_sync_thread.h"
#include "engine/audio/ogg/ogg_thread.h"
#include "platform/audio/offline/offline_audio.h"

namespace vornak {
namespace {

constexpr AudioOutputFormat kSteppedFormat{48000, 2, 32, true};
constexpr int64_t kMicrosecondsInASecond = 1000000;

struct SteppedSound {
    bool enabled = false;
    OfflineAudioOutput* output = nullptr; ///< the open device's; null while none is open
    int64_t start = -1;                   ///< the clock's time at the first tick of the device
    int64_t framesMixed = 0;
};

SteppedSound& Stepped() {
    static SteppedSound state;
    return state;
}

void RunStreamPasses() {
    COggAudio& ogg = OggAudio();
    for (int32_t t = 0; t < ogg.StreamThreadCount(); ++t)
        if (COggThread& thread = ogg.StreamThread(t); thread.IsRunning()) thread.RunPass();
    for (int32_t id = 0; id < ogg.SyncGroupsUsed(); ++id) {
        COggSyncThread* group = ogg.SyncGroup(id);
        if (group == nullptr || !group->IsStarted()) continue;
        // A sync group may ask for another pass at once, whereas a stream thread gets one per
        // tick.
        while (group->RunPass() == COggSyncThread::Pass::Again) {
        }
    }
}

} // namespace

void AudioSteps_Set(bool stepped) {
    Stepped() = SteppedSound{stepped};
    if (!stepped) return;
    WZOpenAL_SetOutputMaker([] {
        auto output = std::make_unique<OfflineAudioOutput>(kSteppedFormat);
        SteppedSound& state = Stepped();
        // The layer owns the output and only a plain pointer stays here. A new device also
        // restarts the clock and the frame count.
        state = SteppedSound{true, output.get()};
        return output;
    });
    OggAudio().SetPassesDrivenByCaller(true);
}

bool AudioSteps_Enabled() {
    return Stepped().enabled;
}

void AudioSteps_Advance(int64_t now) {
    SteppedSound& state = Stepped();
    RunStreamPasses();
    if (state.output == nullptr) return;
    if (state.start < 0) state.start = now;
    // Counted from the start, so that periods of a fractional number of frames add up exactly.
    const int64_t due = (now - state.start) * kSteppedFormat.frequency / kMicrosecondsInASecond;
    // With ticks 16660 microseconds apart at 48000 frames a second, 799.68 frames come to 799,
    // then 1599.36 to 1599, so the second tick mixes 800.
    if (due > state.framesMixed) state.output->Pump(static_cast<int32_t>(due - state.framesMixed));
    state.framesMixed = due;
}

void AudioSteps_DeviceClosed() {
    // Keeps later ticks from pumping an output that the layer no longer holds.
    Stepped().output = nullptr;
}

} // namespace vornak
