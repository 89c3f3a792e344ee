#pragma once

namespace vornak {

/// The audio engine's life in the runner, all on the main thread.
///
/// Start-up: the switches are set, the game data's sounds are read (Audio_Load, AudioGroup_Load,
/// Audio_WAVs), then Audio_Init opens the device and makes the sources, and Audio_PrepareSounds
/// makes the sounds playable. Audio_Tick runs once per frame after the frame's wait and before the
/// step; the game end stops every voice; Audio_Shutdown closes the device at exit.

/// Where the mix goes: the platform's device, the silent device (headless runs: nothing drives a
/// sound card there) or the offline device that the ticks mix step by step (unpaced runs,
/// engine/audio/audio_steps.h).
enum class AudioOutputKind { Device, Silent, Stepped };
void Audio_Configure(bool noAudio, bool enabledByOptions, AudioOutputKind output);
/// Opens the output device (never fails: the silent device takes over) and makes the sources.
void Audio_Init();
void Audio_PrepareSounds();
void Audio_Tick();
/// Stops every voice, deletes sources and sounds, closes the device.
void Audio_Shutdown();
bool Audio_IsEnabled();
/// Tells game code, once the first room has started, that audio is available (a system event),
/// whether or not audio is switched off.
void Audio_PostSystemStatus();

} // namespace vornak
