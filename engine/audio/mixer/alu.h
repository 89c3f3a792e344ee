#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/mixer/al_objects.h"

/// The mixer: turns the current context's sources into frames of a device's output format.
/// ALu_Mix and ALu_Advance each hold the context mutex for their whole run.
namespace vornak {

class ALCcontext;
class ALCdevice_struct;

/// Channel count, speaker order and panning table for the device's output format.
void ALu_SetupSpeakers(ALCdevice_struct& device);
/// Radians of a pan index: 0 ahead, 128 right, 256 behind, 384 left.
float ALu_PanIndexToAngle(int32_t index);

/// Writes `frames` frames of every playing source into `destination` in the output format.
/// Without a current context the frames are silence.
void ALu_Mix(ALCdevice_struct& device, void* destination, int32_t frames);
/// Moves every playing source on by `frames` output frames.
void ALu_Advance(ALCdevice_struct& device, int32_t frames);

/// Gains per output position (0..8) and the pitch factor (9) of one source at `gain`.
void ALu_ComputeGains(const ALSource& source, const ALCcontext& context, const ALCdevice_struct& device,
                      float gain, std::array<float, 10>& out);
/// Adds `frames` frames of the source samples into the mix from `firstFrame` on, sliding each gain
/// from `previous` to `target` over `rampLength` frames (none when 0).
void ALu_MixRamped(int32_t sourceChannels, const float* sourceSamples, int32_t outputChannels, float* mix,
                   std::array<float, 10>& previous, const std::array<float, 10>& target, int32_t rampLength,
                   int32_t firstFrame, int32_t frames);
float ALu_StereoWeight(int32_t outputChannels, int32_t sourceChannel, int32_t outputPosition);

/// Resample `frames` frames of the source from its read position into `destination`; each answers
/// the frames produced (fewer when a non-looping source runs out of data).
using ALuReader = int32_t (*)(float* destination, int32_t frames, const ALBuffer& buffer,
                              const ALSource& source, const ALCdevice_struct& device);
int32_t ALu_ReadMono8(float*, int32_t, const ALBuffer&, const ALSource&, const ALCdevice_struct&);
int32_t ALu_ReadMono16(float*, int32_t, const ALBuffer&, const ALSource&, const ALCdevice_struct&);
int32_t ALu_ReadMonoFloat(float*, int32_t, const ALBuffer&, const ALSource&, const ALCdevice_struct&);
int32_t ALu_ReadStereo8(float*, int32_t, const ALBuffer&, const ALSource&, const ALCdevice_struct&);
int32_t ALu_ReadStereo16(float*, int32_t, const ALBuffer&, const ALSource&, const ALCdevice_struct&);
int32_t ALu_ReadStereoFloat(float*, int32_t, const ALBuffer&, const ALSource&, const ALCdevice_struct&);

/// The 14-bit fixed-point step per output frame of a source reading `buffer`.
uint32_t ALu_Step(const ALSource& source, const ALBuffer& buffer, const ALCdevice_struct& device);
/// Brings a frame index that ran past the end of `buffer` back inside the data: a looping source
/// wraps, a queued one moves into the queue successor (counted in `successorsEntered`). False when
/// the data ends. A successor of another format or without frames ends the data too, so a reader
/// never reads it with the wrong frame width.
bool ALu_WrapPosition(const ALSource& source, const ALBuffer*& buffer, uint32_t& index,
                      int32_t& successorsEntered);

} // namespace vornak
