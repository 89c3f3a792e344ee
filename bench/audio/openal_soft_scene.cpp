/*
 * Plays the scene on a loopback device, which yields samples only when asked for them. The
 * constructor works through device, context, buffers and sources, and returns early when a step
 * fails, leaving ready false. The destructor therefore releases only what was reached. Ready must
 * be checked before Render, since the device may be null.
 */
#include "bench/audio/openal_soft_scene.h"

#define AL_ALEXT_PROTOTYPES
#include <al.h>
#include <alc.h>
#include <alext.h>

#include <vector>

#include "bench/audio/comparison_scene.h"

namespace vornak {

// Defined here so that OpenAL's types stay out of the header; the destructor is in this file too
// because unique_ptr needs the complete type to delete it.
struct OpenALSoftScene::Library {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool ready = false;
    std::vector<std::vector<int16_t>> tones = comparison_scene::Tones();
    std::vector<ALuint> buffers;
    std::vector<ALuint> sources;
};

OpenALSoftScene::OpenALSoftScene(int32_t voices) : library_(std::make_unique<Library>()) {
    Library& al = *library_;
    al.device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (al.device == nullptr) return;
    // Every voice is a mono source; HRTF stays off so both sides pan plainly into two channels.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 comparison_scene::kRate,
                                 ALC_MONO_SOURCES,
                                 voices,
                                 ALC_STEREO_SOURCES,
                                 0,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    al.context = alcCreateContext(al.device, attributes);
    // A context that was created but could not be made current stays in the struct, and the
    // destructor still destroys it.
    if (al.context == nullptr || !alcMakeContextCurrent(al.context)) return;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    al.buffers.resize(al.tones.size());
    alGenBuffers(static_cast<ALsizei>(al.buffers.size()), al.buffers.data());
    for (size_t b = 0; b < al.buffers.size(); ++b)
        alBufferData(al.buffers[b], AL_FORMAT_MONO16, al.tones[b].data(), comparison_scene::kToneFrames * 2,
                     comparison_scene::kRate);
    al.sources.resize(static_cast<size_t>(voices));
    alGenSources(voices, al.sources.data());
    // One check covers every al call so far, as OpenAL keeps the first error until it is read.
    // Reading also clears it, so the check after the loop reports on the voices' setup alone.
    if (alGetError() != AL_NO_ERROR) return;
    for (int32_t s = 0; s < voices; ++s) {
        const ALuint name = al.sources[static_cast<size_t>(s)];
        const auto position = comparison_scene::SourcePosition(s);
        alSourcei(name, AL_BUFFER,
                  static_cast<ALint>(al.buffers[static_cast<size_t>(s) % al.buffers.size()]));
        alSourcei(name, AL_LOOPING, AL_TRUE);
        alSourcef(name, AL_GAIN, comparison_scene::SourceGain(s));
        alSource3f(name, AL_POSITION, position[0], position[1], position[2]);
        alSourcePlay(name);
    }
    al.ready = alGetError() == AL_NO_ERROR;
}

OpenALSoftScene::~OpenALSoftScene() {
    Library& al = *library_;
    if (al.context != nullptr) {
        // Sources go before buffers: a buffer still attached to a source cannot be deleted.
        if (!al.sources.empty()) alDeleteSources(static_cast<ALsizei>(al.sources.size()), al.sources.data());
        if (!al.buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(al.buffers.size()), al.buffers.data());
        // The context is released from current before it is destroyed, and the device closes only
        // after its context is gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(al.context);
    }
    if (al.device != nullptr) alcCloseDevice(al.device);
}

bool OpenALSoftScene::Ready() const {
    return library_->ready;
}

void OpenALSoftScene::Render(int16_t* destination, int32_t frames) {
    // The context's attributes fix the format at two 16-bit channels, so 1024 frames fill 2048
    // samples, or 4096 bytes.
    alcRenderSamplesSOFT(library_->device, destination, frames);
}

} // namespace vornak
