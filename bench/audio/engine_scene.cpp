/*
 * Builds looping voices on the engine's mixer over a device held as a member, then hands out sound
 * block by block. The constructor makes its context current and leaves it so until the destructor.
 */
#include "bench/audio/engine_scene.h"

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/alu.h"

namespace vornak {

EngineScene::EngineScene(int32_t voices, ALenum outputFormat, int32_t sampleRate) {
    device_.outputFormat = outputFormat;
    device_.outputFrequency = comparison_scene::kRate;
    ALu_SetupSpeakers(device_);
    context_ = alcCreateContext(&device_, nullptr);
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    std::vector<ALuint> buffers(tones_.size());
    alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    // Only the buffers carry sampleRate; the output stays at 48000. At 44100 a voice moves 44100 /
    // 48000 = 0.91875 samples per output frame.
    for (size_t b = 0; b < buffers.size(); ++b)
        alBufferData(buffers[b], AL_FORMAT_MONO16, tones_[b].data(), comparison_scene::kToneFrames * 2,
                     sampleRate);
    std::vector<ALuint> names(static_cast<size_t>(voices));
    alGenSources(voices, names.data());
    for (int32_t s = 0; s < voices; ++s) {
        const ALuint name = names[static_cast<size_t>(s)];
        const auto position = comparison_scene::SourcePosition(s);
        // Voices share the four tones in turn, so voice 5 plays buffer 1.
        alSourcei(name, AL_BUFFER, static_cast<ALint>(buffers[static_cast<size_t>(s) % buffers.size()]));
        alSourcei(name, AL_LOOPING, 1);
        alSourcef(name, AL_GAIN, comparison_scene::SourceGain(s));
        alSource3f(name, AL_POSITION, position[0], position[1], position[2]);
        alSourcePlay(name);
    }
}

EngineScene::~EngineScene() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
}

void EngineScene::Render(void* destination, int32_t frames) {
    // Mix before advancing, or the block would miss the frames just passed over.
    ALu_Mix(device_, destination, frames);
    ALu_Advance(device_, frames);
}

} // namespace vornak
