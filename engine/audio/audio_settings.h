#pragma once

namespace vornak {

/// The two switches of the audio engine, set at start-up on the main thread.
struct AudioSettings {
    bool noAudio = false; ///< "-noaudio": no device is opened and every operation does nothing
    bool enabled = true;  ///< the game options' audio switch; forced off under noAudio
};

AudioSettings& Audio_Settings();
/// True when audio operations must do nothing.
inline bool Audio_Off() {
    return Audio_Settings().noAudio || !Audio_Settings().enabled;
}

} // namespace vornak
