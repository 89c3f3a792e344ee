/*
 * Plays the renderer's frames on SDL's default output device. OpenPlayback settles a format with
 * SDL and stores it with the frame size; StartPlayback unpauses the device, and SDL's audio thread
 * then enters Callback, which asks the renderer for frames. The renderer and m_frameBytes are set
 * before unpausing, and the renderer is cleared only after the device closes, so Callback reads
 * both without a lock of its own.
 */
#include "platform/audio/sdl2/sdl2_audio_output.h"

#include <SDL.h>

#include <string>

namespace vornak {

namespace {

constexpr int kWantedFrequency = 48000;
constexpr int kChannels = 2;
constexpr Uint16 kCallbackFrames = 1024;

} // namespace

PlatformResult<AudioOutputFormat> Sdl2AudioOutput::OpenPlayback(AudioRenderer& renderer) {
    ClosePlayback();
    if (PlatformStatus status = m_subsystem.Acquire(); !status) return status;
    m_renderer = &renderer;
    // The first try accepts the device's own sample format. A 16-bit integer device is kept as it
    // is, while a 32-bit integer one matches neither accepted format and is reopened below.
    if (PlatformStatus status = Open(true); !status) return status;
    // The mixer writes float or signed 16-bit frames only; any other format SDL offers is refused
    // and SDL converts from float instead.
    if (!(m_format.isFloat && m_format.bitsPerSample == 32) &&
        !(!m_format.isFloat && m_format.bitsPerSample == 16)) {
        // Closes the device alone and not through ClosePlayback, which would also drop the
        // renderer and the subsystem that the second Open needs.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
        if (PlatformStatus status = Open(false); !status) return status;
    }
    return m_format;
}

PlatformStatus Sdl2AudioOutput::Open(bool allowFormatChange) {
    SDL_AudioSpec want{};
    want.freq = kWantedFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kCallbackFrames;
    want.callback = &Sdl2AudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The rate may change in both tries, so a 44100 Hz device can be opened at its own rate and
    // callers must read m_format.frequency. The channel count may not change and stays 2.
    const int allowed =
        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | (allowFormatChange ? SDL_AUDIO_ALLOW_FORMAT_CHANGE : 0);
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowed);
    if (m_device == 0) {
        // Copied first, since ClosePlayback makes SDL calls that could replace the error text.
        std::string message = std::string("SDL audio output: ") + SDL_GetError();
        ClosePlayback();
        return PlatformStatus::Failure(std::move(message));
    }
    m_format.frequency = have.freq;
    m_format.channels = have.channels;
    m_format.bitsPerSample = SDL_AUDIO_BITSIZE(have.format);
    m_format.isFloat = SDL_AUDIO_ISFLOAT(have.format);
    // Float stereo gives 2 * (32 / 8) = 8 bytes a frame, 16-bit stereo gives 4.
    m_frameBytes = have.channels * (m_format.bitsPerSample / 8);
    return PlatformStatus::Success();
}

PlatformStatus Sdl2AudioOutput::ResetPlayback() {
    // Only checks that a device is open; no playback state changes here.
    if (m_device == 0) return PlatformStatus::Failure("SDL audio output is not open");
    return PlatformStatus::Success();
}

PlatformStatus Sdl2AudioOutput::StartPlayback() {
    if (m_device == 0) return PlatformStatus::Failure("SDL audio output is not open");
    SDL_PauseAudioDevice(m_device, 0);
    return PlatformStatus::Success();
}

void Sdl2AudioOutput::StopPlayback() {
    // Pausing takes the lock SDL holds during a callback, so no Render call is still running when
    // this returns.
    if (m_device != 0) SDL_PauseAudioDevice(m_device, 1);
}

void Sdl2AudioOutput::ClosePlayback() {
    // Must come before m_renderer is cleared, because a callback may still be using it until SDL
    // has closed the device.
    if (m_device != 0) SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_renderer = nullptr;
    m_subsystem.Release();
}

bool Sdl2AudioOutput::PlaybackLost() {
    // SDL reports a disconnected device as stopped.
    return m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED;
}

void Sdl2AudioOutput::Callback(void* self, uint8_t* stream, int length) {
    auto* output = static_cast<Sdl2AudioOutput*>(self);
    // SDL counts bytes and the renderer counts frames: 8192 bytes at 8 bytes a frame ask for 1024
    // frames.
    output->m_renderer->Render(stream, length / output->m_frameBytes);
}

} // namespace vornak
