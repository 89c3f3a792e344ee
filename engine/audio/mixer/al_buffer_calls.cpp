/*
 * Backs the al* buffer calls: it makes and deletes buffer records, points them at sample bytes and
 * answers questions about them. A call takes an ALContextLock first and looks the name up in the
 * context's buffer map while that lock is held. alBufferData stores a pointer and derives the
 * frame count, which describe the sound from then on; deleting is left to the context, which also
 * unhooks the buffer from sources.
 */
#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/al_state.h"

// Buffer generation, data and queries.
namespace vornak {

namespace {

// Name 0 is not looked up, since generated names start at 1. With no current context the result is
// null and no error is recorded.
ALBuffer* NamedBuffer(const ALContextLock& lock, ALuint name) {
    if (lock.Context() == nullptr) return nullptr;
    ALBuffer* buffer = name != 0 ? lock.Context()->FindBuffer(name) : nullptr;
    if (buffer == nullptr) WZOpenAL_SetError(AL_INVALID_NAME);
    return buffer;
}

// A narrower set than the format helpers know: quad and larger layouts have a sample size there
// but are refused as buffer data.
bool AcceptedDataFormat(ALenum format) {
    switch (format) {
    case AL_FORMAT_MONO8:
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8:
    case AL_FORMAT_STEREO16:
    case AL_FORMAT_MONO_FLOAT32:
    case AL_FORMAT_STEREO_FLOAT32:
    case AL_FORMAT_MONO_DOUBLE_EXT:
    case AL_FORMAT_STEREO_DOUBLE_EXT:
        return true;
    default:
        return false;
    }
}

} // namespace

void alGenBuffers(ALsizei n, ALuint* names) {
    ALContextLock lock;
    if (lock.Context() == nullptr || names == nullptr) return;
    for (ALsizei i = 0; i < n; ++i)
        names[i] = lock.Context()->GenerateBuffer()->name;
}

// A name that is not in the map is skipped without an error, so deleting 0 or the same name twice
// does nothing.
void alDeleteBuffers(ALsizei n, const ALuint* names) {
    ALContextLock lock;
    if (lock.Context() == nullptr || names == nullptr) return;
    for (ALsizei i = 0; i < n; ++i)
        lock.Context()->DeleteBuffer(names[i]);
}

void alBufferData(ALuint name, ALenum format, const void* data, ALsizei size, ALsizei frequency) {
    ALContextLock lock;
    ALBuffer* buffer = NamedBuffer(lock, name);
    if (buffer == nullptr) return;
    if (size <= 0) return WZOpenAL_SetError(AL_INVALID_VALUE);
    if (!AcceptedDataFormat(format)) return WZOpenAL_SetError(AL_INVALID_ENUM);
    // The format check above has to come first: an unknown format gives 0 here, and the remainder
    // below would divide by zero. AL_FORMAT_STEREO16 gives 2 * 2 = 4 bytes, so 4408 bytes make
    // 1102 frames while 4410 are refused. A refused call leaves the buffer's earlier data in
    // place.
    const int32_t frameBytes = WZOpenAL_BytesFromFormat(format) * WZOpenAL_ChannelsFromFormat(format);
    if (size % frameBytes != 0) return WZOpenAL_SetError(AL_INVALID_VALUE);
    buffer->data = static_cast<const uint8_t*>(data);
    buffer->size = size;
    buffer->format = format;
    buffer->frequency = frequency;
    buffer->frames = size / frameBytes;
    buffer->loopStart = 0;
}

void alGetBufferi(ALuint name, ALenum param, ALint* value) {
    ALContextLock lock;
    if (lock.Context() == nullptr) return;
    // On an error *value stays as the caller left it.
    if (value == nullptr) return WZOpenAL_SetError(AL_INVALID_VALUE);
    const ALBuffer* buffer = NamedBuffer(lock, name);
    if (buffer == nullptr) return;
    switch (param) {
    case AL_FREQUENCY:
        *value = buffer->frequency;
        return;
    case AL_BITS:
        *value = WZOpenAL_BytesFromFormat(buffer->format) * 8;
        return;
    case AL_CHANNELS:
        *value = WZOpenAL_ChannelsFromFormat(buffer->format);
        return;
    case AL_SIZE:
        *value = buffer->size;
        return;
    default:
        WZOpenAL_SetError(AL_INVALID_ENUM);
    }
}

// A plain question: an unknown name answers false and records no error.
bool alIsBuffer(ALuint name) {
    ALContextLock lock;
    return lock.Context() != nullptr && name != 0 && lock.Context()->FindBuffer(name) != nullptr;
}

void WZOpenAL_SetBufferName(ALuint name, const char* text) {
    ALContextLock lock;
    ALBuffer* buffer = lock.Context() != nullptr && name != 0 ? lock.Context()->FindBuffer(name) : nullptr;
    if (buffer != nullptr && text != nullptr) buffer->textName = text;
}

void WZOpenAL_SetBufferOwnsData(ALuint name) {
    ALContextLock lock;
    ALBuffer* buffer = lock.Context() != nullptr && name != 0 ? lock.Context()->FindBuffer(name) : nullptr;
    // From here on DeleteBuffer and the context's destructor pass the bytes to MemoryManager_Free,
    // so the caller must not free them as well.
    if (buffer != nullptr) buffer->ownsData = true;
}

} // namespace vornak
