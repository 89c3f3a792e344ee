/*
 * Runs the audio contract without a thread: Pump and Feed call straight into the renderer or sink
 * on the caller's own thread. Both classes go through open, start, then transfer. Starting fails
 * before opening and closing clears flag and pointer together, so a set m_started implies a valid
 * pointer, which Pump and Feed rely on without testing it.
 */
#include "platform/audio/offline/offline_audio.h"

#include <algorithm>
#include <cstring>

namespace vornak {

PlatformResult<AudioOutputFormat> OfflineAudioOutput::OpenPlayback(AudioRenderer& renderer) {
    m_renderer = &renderer;
    return m_format;
}

PlatformStatus OfflineAudioOutput::ResetPlayback() {
    if (m_renderer == nullptr) return PlatformStatus::Failure("Offline audio output is not open");
    return PlatformStatus::Success();
}

PlatformStatus OfflineAudioOutput::StartPlayback() {
    if (m_renderer == nullptr) return PlatformStatus::Failure("Offline audio output is not open");
    m_started = true;
    return PlatformStatus::Success();
}

void OfflineAudioOutput::ClosePlayback() {
    m_started = false;
    m_renderer = nullptr;
}

const std::vector<uint8_t>& OfflineAudioOutput::Pump(int32_t frames) {
    // The default format gives 2 channels * (32 / 8) = 8 bytes a frame, so Pump(480) fills 3840
    // bytes.
    const size_t frameBytes = static_cast<size_t>(m_format.channels) * (m_format.bitsPerSample / 8);
    // Zeroing first makes a stopped device yield silence. A negative count is clamped to 0, as the
    // cast to size_t would otherwise ask for a huge block.
    m_block.assign(static_cast<size_t>(std::max(frames, 0)) * frameBytes, 0);
    if (m_started && frames > 0) m_renderer->Render(m_block.data(), frames);
    return m_block;
}

PlatformStatus OfflineAudioCapture::OpenCapture(const std::string& name, int32_t frequency,
                                                AudioCaptureSink& sink) {
    // Tested before anything is stored, so an unknown name leaves an earlier open as it was.
    if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
        return PlatformStatus::Failure("No capture device named " + name);
    m_sink = &sink;
    // Kept only for Frequency(); Feed passes samples on without resampling.
    m_frequency = frequency;
    return PlatformStatus::Success();
}

PlatformStatus OfflineAudioCapture::StartCapture() {
    if (m_sink == nullptr) return PlatformStatus::Failure("Offline capture is not open");
    m_started = true;
    return PlatformStatus::Success();
}

void OfflineAudioCapture::CloseCapture() {
    m_started = false;
    m_sink = nullptr;
}

bool OfflineAudioCapture::Feed(const std::vector<int16_t>& samples) {
    if (!m_started) return false;
    m_sink->Captured(samples.data(), static_cast<int32_t>(samples.size()));
    return true;
}

} // namespace vornak
