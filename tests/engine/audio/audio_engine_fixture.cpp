/*
 * Starts the engine on an offline output for each test and afterwards puts the process-wide
 * settings back, so that tests do not affect one another. The output maker must be installed
 * before Audio_Init, and sounds are loaded after it. The engine owns the output, while the fixture
 * keeps a plain pointer to it for pumping.
 */
#include "tests/engine/audio/audio_engine_fixture.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/audio_clock.h"
#include "engine/audio/mixer/wzopenal.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"

namespace vornak::test {

void AudioEngineTest::SetUp() {
    // The audio clocks are process-wide: a tick or mix of an earlier test must not place this
    // test's first plays.
    Audio_SetTickTime(0);
    ALu_SetLastMixTime(0);
    WZOpenAL_SetOutputMaker([this] {
        auto output = std::make_unique<OfflineAudioOutput>();
        // The pointer is taken before ownership leaves with the return value. It is valid only as
        // long as the engine keeps the output.
        m_output = output.get();
        return output;
    });
    Audio_Configure(false, true, m_outputKind);
    Audio_Init();
    if (m_outputKind == AudioOutputKind::Device) {
        // Pump dereferences this pointer, so a device test must not go on without it.
        ASSERT_NE(m_output, nullptr);
    }
}

void AudioEngineTest::TearDown() {
    Audio_Shutdown();
    // The table is emptied after the shutdown, which may still need the sources listed in it.
    Audio_Voices() = VoiceTable{};
    Audio_Configure(false, true, AudioOutputKind::Device);
    OggAudio().SetPassesDrivenByCaller(false);
    // The maker from SetUp captures this fixture and must not outlive it.
    WZOpenAL_SetOutputMaker([] { return PlatformAudioOutput_Make(AudioBackend::Sdl2); });
}

void AudioEngineTest::LoadSounds(std::vector<TestSound> sounds, std::vector<std::string_view> groups) {
    m_images.clear();
    m_names.clear();
    // All strings are stored before the second loop takes spans into them, because a growing
    // vector moves its strings and would leave earlier spans dangling.
    for (const TestSound& sound : sounds) {
        m_images.push_back(sound.wave);
        m_names.push_back(sound.name);
    }
    std::vector<std::optional<SoundRecord>> records;
    std::vector<std::span<const uint8_t>> entries;
    for (size_t i = 0; i < sounds.size(); ++i) {
        SoundRecord record;
        record.name = m_names[i];
        record.storage = sounds[i].kind;
        record.group = sounds[i].group;
        // Ties record i to entry i, so both lists must keep the same order.
        record.dataIndex = static_cast<int32_t>(i);
        records.push_back(record);
        entries.emplace_back(reinterpret_cast<const uint8_t*>(m_images[i].data()), m_images[i].size());
    }
    testing::internal::CaptureStdout();
    Audio_Load(records);
    AudioGroup_Load(groups);
    Audio_WAVs(entries, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Audio_Load()\nAudioGroup_Load()\nAudio_WAVs()\n");
    Audio_PrepareSounds();
}

int32_t AudioEngineTest::SourceState(int32_t sourceIndex) {
    ALint state = 0;
    alGetSourcei(Audio_Voices().sources[static_cast<size_t>(sourceIndex)], AL_SOURCE_STATE, &state);
    return state;
}

} // namespace vornak::test
