/*
 * Turns an AudioBackend value into a newly made output or capture object that the caller owns and
 * still has to open; the two factories choose independently of each other.
 */
#include "platform/audio/audio.h"

#include "platform/audio/null/null_audio.h"
#include "platform/audio/offline/offline_audio.h"
#include "platform/audio/sdl2/sdl2_audio_capture.h"
#include "platform/audio/sdl2/sdl2_audio_output.h"

namespace vornak {

std::unique_ptr<PlatformAudioOutput> PlatformAudioOutput_Make(AudioBackend backend) {
    switch (backend) {
    case AudioBackend::Sdl2:
        return std::make_unique<Sdl2AudioOutput>();
    case AudioBackend::Offline:
        return std::make_unique<OfflineAudioOutput>();
    case AudioBackend::Null:
        break;
    }
    // Null leaves the switch to land here, and so would a value outside the enum, so the caller
    // gets an object and not a null pointer.
    return std::make_unique<NullAudioOutput>();
}

std::unique_ptr<PlatformAudioCapture> PlatformAudioCapture_Make(AudioBackend backend) {
    switch (backend) {
    case AudioBackend::Sdl2:
        return std::make_unique<Sdl2AudioCapture>();
    case AudioBackend::Offline:
        return std::make_unique<OfflineAudioCapture>();
    case AudioBackend::Null:
        break;
    }
    return std::make_unique<NullAudioCapture>();
}

} // namespace vornak
