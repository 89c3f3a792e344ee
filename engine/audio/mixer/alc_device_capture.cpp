#include "engine/audio/mixer/alc_device_capture.h"

#include <algorithm>

namespace vornak {

namespace {

constexpr int16_t kSilence[1024] = {};

} // namespace

ALCdevice_capture::ALCdevice_capture(std::unique_ptr<PlatformAudioCapture> capture, std::string name)
    : m_capture(std::move(capture)), m_name(std::move(name)) {}

ALCdevice_capture::~ALCdevice_capture() {
    CloseCapture();
}

void ALCdevice_capture::OpenCapture(int32_t frequency, int32_t ringSamples) {
    m_ring.emplace(static_cast<uint32_t>(ringSamples) * 2u);
    if (!m_capture->OpenCapture(m_name, frequency, *this) || !m_capture->StartCapture()) {
        m_capture->CloseCapture();
        m_ring.reset();
    }
}

void ALCdevice_capture::CloseCapture() {
    // Closing waits for a delivery in progress, so the ring is never freed under the writer.
    m_capture->StopCapture();
    m_capture->CloseCapture();
}

void ALCdevice_capture::CaptureSamples(void* destination, int32_t samples) {
    if (m_ring && samples > 0) m_ring->Read(destination, static_cast<uint32_t>(samples) * 2u);
}

int32_t ALCdevice_capture::AvailableSamples() {
    return m_ring ? static_cast<int32_t>(m_ring->Available() / 2) : 0;
}

void ALCdevice_capture::Captured(const int16_t* samples, int32_t count) {
    if (count <= 0) return;
    if (m_recording.load()) {
        m_ring->Write(samples, static_cast<uint32_t>(count) * 2u);
        return;
    }
    // While not recording the device still runs and the ring fills with silence.
    for (int32_t done = 0; done < count;) {
        const int32_t chunk = std::min<int32_t>(count - done, static_cast<int32_t>(std::size(kSilence)));
        if (m_ring->Write(kSilence, static_cast<uint32_t>(chunk) * 2u) == 0) return;
        done += chunk;
    }
}

} // namespace vornak
