#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/alc_device_playback.h"
#include "platform/audio/offline/offline_audio.h"

namespace vornak::test {

/// A current context on an offline output device that the test pumps by hand.
class AudioLayerTest : public ::testing::Test {
  protected:
    explicit AudioLayerTest(AudioOutputFormat format = {48000, 2, 32, true});
    void SetUp() override;
    void TearDown() override;

    ALuint MakeSource();
    /// A buffer over samples the fixture keeps alive.
    ALuint MakeBuffer16(std::vector<int16_t> samples, ALenum format, int32_t frequency);
    ALuint MakeBufferFloat(std::vector<float> samples, ALenum format, int32_t frequency);
    /// A source whose gains are exactly its gain on every output (no panning, no distance).
    ALuint MakeUnpannedSource(ALuint buffer);

    /// One update of `frames` frames: mix then advance; the frames as floats or 16-bit samples.
    std::vector<float> PumpFloat(int32_t frames);
    std::vector<int16_t> Pump16(int32_t frames);
    ALint SourceInt(ALuint source, ALenum param);

    ALCdevice_playback& Device() { return *m_device; }

  private:
    template <typename Sample>
    ALuint MakeBuffer(std::deque<std::vector<Sample>>& kept, std::vector<Sample> samples, ALenum format,
                      int32_t frequency);

    AudioOutputFormat m_format;
    OfflineAudioOutput* m_output = nullptr;
    std::unique_ptr<ALCdevice_playback> m_device;
    ALCcontext* m_context = nullptr;
    std::deque<std::vector<int16_t>> m_samples16;
    std::deque<std::vector<float>> m_samplesFloat;
};

} // namespace vornak::test
