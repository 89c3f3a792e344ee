#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/data/audio_chunks.h"
#include "platform/audio/offline/offline_audio.h"

namespace vornak::test {

/// The audio engine started on an offline output device, with sound assets of the test's making.
class AudioEngineTest : public ::testing::Test {
  protected:
    /// Device: an offline output that the test pumps; Stepped: the one the audio ticks mix.
    explicit AudioEngineTest(AudioOutputKind output = AudioOutputKind::Device) : m_outputKind(output) {}
    void SetUp() override;
    void TearDown() override;

    /// Loads and prepares sounds: each a WAVE image (empty for none) with its SOND kind and group.
    struct TestSound {
        std::string name;
        std::string wave;
        int32_t kind = 0;
        int32_t group = 0;
    };
    void LoadSounds(std::vector<TestSound> sounds, std::vector<std::string_view> groups = {});

    /// One mixer update of `frames` frames on the offline device.
    void Pump(int32_t frames) { m_output->Pump(frames); }
    int32_t SourceState(int32_t sourceIndex);

  private:
    AudioOutputKind m_outputKind;
    OfflineAudioOutput* m_output = nullptr;
    std::vector<std::string> m_images;
    std::vector<std::string> m_names;
};

} // namespace vornak::test
