/*
 * Plays a constant mono sound from its own samples and lets a test wait until the mixer has
 * finished it.
 */
#include "tests/engine/audio/mixer/playing_sound.h"

#include <chrono>
#include <thread>

#include "engine/audio/mixer/al.h"

namespace vornak::test {

PlayingSound::PlayingSound(int32_t frames, int32_t frequency) : m_samples(static_cast<size_t>(frames), 100) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes, two for each 16-bit mono frame.
    alBufferData(buffer, AL_FORMAT_MONO16, m_samples.data(), frames * 2, frequency);
    alGenSources(1, &m_source);
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(m_source);
}

ALint PlayingSound::State() const {
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state;
}

ALint PlayingSound::WaitWhilePlaying() const {
    // Measured in real time, because an engine clock faked by the test could stand still. When the
    // 20 seconds run out, the caller gets AL_PLAYING back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    ALint state = State();
    while (state == AL_PLAYING && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        state = State();
    }
    return state;
}

} // namespace vornak::test
