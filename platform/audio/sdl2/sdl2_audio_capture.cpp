/*
 * Lists SDL's recording devices and streams an opened one to a sink. OpenCapture takes the audio
 * subsystem and then the device, which SDL opens paused; StartCapture unpauses it, and SDL's audio
 * thread then enters Callback. CloseCapture undoes these steps in reverse and is also the cleanup
 * for a failed open.
 */
#include "platform/audio/sdl2/sdl2_audio_capture.h"

#include <SDL.h>

#include <string>

namespace vornak {

namespace {

constexpr Uint16 kCallbackSamples = 512;
constexpr int kCapture = 1;

} // namespace

std::vector<std::string> Sdl2AudioCapture::DeviceNames() {
    std::vector<std::string> names;
    // The subsystem stays held after the listing, until CloseCapture or destruction. If it cannot
    // start, the list is empty.
    if (!m_subsystem.Acquire()) return names;
    const int count = SDL_GetNumAudioDevices(kCapture);
    // SDL may answer -1 when it cannot count the devices; the loop then does not run.
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, kCapture);
        // Building a std::string from null is undefined, so a nameless device gets an empty entry,
        // which also keeps list positions equal to SDL's indices.
        names.emplace_back(name != nullptr ? name : "");
    }
    return names;
}

PlatformStatus Sdl2AudioCapture::OpenCapture(const std::string& name, int32_t frequency,
                                             AudioCaptureSink& sink) {
    // Allows reopening: otherwise the old device id would be overwritten and that device never
    // closed.
    CloseCapture();
    if (PlatformStatus status = m_subsystem.Acquire(); !status) return status;
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kCallbackSamples;
    want.callback = &Sdl2AudioCapture::Callback;
    want.userdata = this;
    // Set before the device exists, so the callback cannot find a null sink.
    m_sink = &sink;
    // No changes allowed: SDL converts the hardware's format to exactly this one.
    m_device = SDL_OpenAudioDevice(name.c_str(), kCapture, &want, nullptr, 0);
    if (m_device == 0) {
        // The error text is copied before CloseCapture makes further SDL calls that could replace
        // it.
        std::string message = std::string("SDL audio capture: ") + SDL_GetError();
        CloseCapture();
        return PlatformStatus::Failure(std::move(message));
    }
    return PlatformStatus::Success();
}

PlatformStatus Sdl2AudioCapture::StartCapture() {
    if (m_device == 0) return PlatformStatus::Failure("SDL audio capture is not open");
    SDL_PauseAudioDevice(m_device, 0);
    return PlatformStatus::Success();
}

void Sdl2AudioCapture::StopCapture() {
    if (m_device != 0) SDL_PauseAudioDevice(m_device, 1);
}

void Sdl2AudioCapture::CloseCapture() {
    // SDL waits here for a running callback, so m_sink may be cleared only after this.
    if (m_device != 0) SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_sink = nullptr;
    m_subsystem.Release();
}

void Sdl2AudioCapture::Callback(void* self, uint8_t* stream, int length) {
    auto* capture = static_cast<Sdl2AudioCapture*>(self);
    // Each mono sample is 2 bytes: a 1024-byte buffer holds 512 samples.
    capture->m_sink->Captured(reinterpret_cast<const int16_t*>(stream), length / 2);
}

} // namespace vornak
