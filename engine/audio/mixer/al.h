#pragma once

#include <cstdint>

#include "engine/audio/mixer/al_enums.h"

/// The entry points of the engine's OpenAL-style audio layer. Every al* call except alGetError
/// and WZOpenAL_SetPlayMask holds the current context's mutex "ALC" for its whole body; without a
/// current context the calls do nothing. Errors go to one code that alGetError returns and clears.
/// Calls on a name that no generator returned record AL_INVALID_NAME.
namespace vornak {

class ALCcontext;
class ALCdevice_struct;

ALenum alGetError();
/// Stores `error` as the layer's error code (the last one wins).
void WZOpenAL_SetError(ALenum error);

ALCcontext* alcCreateContext(ALCdevice_struct* device, const int32_t* attributes);
/// Frees the context with its sources and buffers; it must not be current.
void alcDestroyContext(ALCcontext* context);
bool alcMakeContextCurrent(ALCcontext* context);
ALCcontext* alcGetCurrentContext();

void alGenSources(ALsizei n, ALuint* names);
void alDeleteSources(ALsizei n, const ALuint* names);
void alSourcef(ALuint source, ALenum param, ALfloat value);
void alSource3f(ALuint source, ALenum param, ALfloat x, ALfloat y, ALfloat z);
void alSourcei(ALuint source, ALenum param, ALint value);
void alGetSourcef(ALuint source, ALenum param, ALfloat* value);
void alGetSourcei(ALuint source, ALenum param, ALint* value);
void alSourcePlay(ALuint source);
void alSourcePause(ALuint source);
void alSourceStop(ALuint source);
void alSourceQueueBuffers(ALuint source, ALsizei n, const ALuint* names);
void alSourceUnqueueBuffers(ALuint source, ALsizei n, ALuint* names);
/// The listener mask the next alSourcePlay gives its source. Callers that pair it with
/// alSourcePlay hold the context mutex across both, so another thread cannot swap the mask.
void WZOpenAL_SetPlayMask(uint32_t mask);
void WZOpenAL_SetSourceMask(ALuint source, uint32_t mask);

void alGenBuffers(ALsizei n, ALuint* names);
/// Detaches each buffer from every source that plays or queues it, then frees it (and its bytes
/// when it owns them).
void alDeleteBuffers(ALsizei n, const ALuint* names);
/// The buffer keeps `data` itself (not a copy); the caller keeps it alive, or hands it over with
/// WZOpenAL_SetBufferOwnsData when it came from MemoryManager_Alloc.
void alBufferData(ALuint buffer, ALenum format, const void* data, ALsizei size, ALsizei frequency);
void alGetBufferi(ALuint buffer, ALenum param, ALint* value);
bool alIsBuffer(ALuint buffer);
void WZOpenAL_SetBufferName(ALuint buffer, const char* text);
void WZOpenAL_SetBufferOwnsData(ALuint buffer);
/// A buffer over the PCM bytes of an in-memory RIFF/WAVE image (not copied: the image must live
/// as long as the buffer); 0 when the image is not 8- or 16-bit mono or stereo PCM or is cut short.
ALuint WZOpenAL_CreateBufferFromWave(const void* image, int32_t size);

void alListener3f(ALenum param, ALfloat x, ALfloat y, ALfloat z);
void alListenerf(ALenum param, ALfloat value);
void alListenerfv(ALenum param, const ALfloat* values);
void alDistanceModel(ALenum model);

} // namespace vornak
