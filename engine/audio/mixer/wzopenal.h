#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/mixer/al_enums.h"
#include "platform/audio/audio.h"

/// Start-up of the audio layer, its output and capture devices, and the alc* calls. Main thread.
namespace vornak {

class ALCdevice_struct;

/// Where the layer's devices come from; set before WZOpenAL_Init. An empty output maker opens the
/// silent device directly (headless runs), with no fall-back line. Defaults: SDL output and capture.
using AudioOutputMaker = std::function<std::unique_ptr<PlatformAudioOutput>()>;
using AudioCaptureMaker = std::function<std::unique_ptr<PlatformAudioCapture>()>;
void WZOpenAL_SetOutputMaker(AudioOutputMaker maker);
void WZOpenAL_SetCaptureMaker(AudioCaptureMaker maker);

void WZOpenAL_PreInit();
/// Opens the output device, makes its context current and keeps both. False when already
/// initialised or when exactly one of the two pointers is null.
bool WZOpenAL_Init(const int32_t* attributes, const char* deviceName);
/// Stops and closes the output device, then frees the context with all its sources and buffers.
/// Nothing of the layer may be in use by another thread.
void WZOpenAL_Shutdown();
/// The output device, running: the platform's (its rate, channels and sample format said in one
/// line, "Audio output: ..."), or the silent device after a failed step (one fall-back line on
/// the debug console). Never null.
ALCdevice_struct* WZOpenAL_OpenDevice();

/// Stops, closes and deletes a device; must not be called while holding the context mutex (a
/// platform close waits for its callback, which takes that mutex).
bool alcCloseDevice(ALCdevice_struct* device);
const char* alcGetString(ALCdevice_struct* device, ALenum param);
void alcGetIntegerv(ALCdevice_struct* device, ALenum param, int32_t size, int32_t* destination);

/// The capture devices' names, each ending with a zero byte, the list ending with an empty name;
/// at most 1024 bytes of names. Valid until the next enumeration.
const char* WZOpenAL_EnumerateCaptureDevices();
/// The capture device of exactly that name, opened and started at 16000 Hz 16-bit mono with a
/// ring of 32000 samples; null when there is none or it cannot open.
ALCdevice_struct* WZOpenAL_OpenCaptureDevice(const char* name);
ALCdevice_struct* alcCaptureOpenDevice(const char* name, uint32_t frequency, ALenum format,
                                       int32_t bufferSize);
bool alcCaptureCloseDevice(ALCdevice_struct* device);
void alcCaptureStart(ALCdevice_struct* device);
void alcCaptureStop(ALCdevice_struct* device);
void alcCaptureSamples(ALCdevice_struct* device, void* destination, int32_t samples);

} // namespace vornak
