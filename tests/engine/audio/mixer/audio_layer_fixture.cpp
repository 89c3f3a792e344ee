/*
 * Builds a complete playback stack on an offline output, so that tests decide when the mixer runs.
 * SetUp opens and starts the device and makes its context current; the helpers then create buffers
 * and sources, and each pump renders one block and returns it as typed samples. TearDown takes the
 * stack apart in reverse order and resets the global mixing times that a test may have changed.
 */
#include "tests/engine/audio/mixer/audio_layer_fixture.h"

#include <cstring>

#include "engine/audio/mixer/alu.h"
#include "engine/audio/mixer/audio_clock.h"

namespace vornak::test {

AudioLayerTest::AudioLayerTest(AudioOutputFormat format) : m_format(format) {}

void AudioLayerTest::SetUp() {
    auto output = std::make_unique<OfflineAudioOutput>(m_format);
    // Ownership moves to the device on the next line, so this pointer is good only while m_device
    // lives.
    m_output = output.get();
    m_device = std::make_unique<ALCdevice_playback>(std::move(output));
    m_device->OpenPlayback("null");
    ALu_SetupSpeakers(*m_device);
    m_device->ResetPlayback();
    m_device->StartPlayback();
    m_context = alcCreateContext(m_device.get(), nullptr);
    alcMakeContextCurrent(m_context);
    ASSERT_EQ(alGetError(), AL_NO_ERROR);
}

void AudioLayerTest::TearDown() {
    // The context was created on the device and has to go before it.
    alcDestroyContext(m_context);
    // Dropped here by hand because the sample stores are declared after m_device and would
    // otherwise be destroyed first, under buffers still using them.
    m_device.reset();
    ALu_SetLastMixTime(0);
    Audio_SetTickTime(0);
    alGetError();
}

ALuint AudioLayerTest::MakeSource() {
    ALuint name = 0;
    alGenSources(1, &name);
    return name;
}

template <typename Sample>
ALuint AudioLayerTest::MakeBuffer(std::deque<std::vector<Sample>>& kept, std::vector<Sample> samples,
                                  ALenum format, int32_t frequency) {
    // A deque does not move its elements when it grows at the end, so the data pointers given to
    // earlier buffers stay valid.
    kept.push_back(std::move(samples));
    ALuint name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, format, kept.back().data(), static_cast<ALsizei>(kept.back().size() * sizeof(Sample)),
                 frequency);
    return name;
}

ALuint AudioLayerTest::MakeBuffer16(std::vector<int16_t> samples, ALenum format, int32_t frequency) {
    return MakeBuffer(m_samples16, std::move(samples), format, frequency);
}

ALuint AudioLayerTest::MakeBufferFloat(std::vector<float> samples, ALenum format, int32_t frequency) {
    return MakeBuffer(m_samplesFloat, std::move(samples), format, frequency);
}

ALuint AudioLayerTest::MakeUnpannedSource(ALuint buffer) {
    const ALuint source = MakeSource();
    alSourcei(source, AL_UNPANNED_WZ, 1);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    return source;
}

std::vector<float> AudioLayerTest::PumpFloat(int32_t frames) {
    const std::vector<uint8_t>& block = m_output->Pump(frames);
    std::vector<float> out(block.size() / 4);
    // Copies the raw bytes, so the device must have been made with 32-bit float output. Six stereo
    // frames are 48 bytes and become 12 floats.
    std::memcpy(out.data(), block.data(), block.size());
    return out;
}

std::vector<int16_t> AudioLayerTest::Pump16(int32_t frames) {
    const std::vector<uint8_t>& block = m_output->Pump(frames);
    std::vector<int16_t> out(block.size() / 2);
    std::memcpy(out.data(), block.data(), block.size());
    return out;
}

ALint AudioLayerTest::SourceInt(ALuint source, ALenum param) {
    // A value the tests do not expect, so a query that writes nothing shows up as a failure.
    ALint value = -12345;
    alGetSourcei(source, param, &value);
    return value;
}

} // namespace vornak::test
