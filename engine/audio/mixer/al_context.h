#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/mixer/al_objects.h"
#include "engine/core/threads/mutex.h"

namespace vornak {

class ALCdevice_struct;

/// The one context of the audio layer: the listener, the sources and buffers it owns and the
/// re-entrant mutex "ALC" that every call and every mixer update holds.
class ALCcontext {
  public:
    explicit ALCcontext(ALCdevice_struct* device) : m_device(device) {}
    /// Frees the sources and buffers with the samples the buffers own.
    ~ALCcontext();
    ALCcontext(const ALCcontext&) = delete;
    ALCcontext& operator=(const ALCcontext&) = delete;

    Mutex& Lock() { return m_mutex; }
    ALCdevice_struct* Device() const { return m_device; }

    /// Live sources in list order (generation order, deleted ones removed).
    const std::vector<ALSource*>& Sources() const { return m_sources; }
    ALSource* FindSource(ALuint name) const;
    /// A record from the free list (last deleted first) or a new one.
    ALSource* GenerateSource();
    void DeleteSource(ALuint name);

    /// Live buffers by name (so in generation order).
    const std::map<ALuint, std::unique_ptr<ALBuffer>>& Buffers() const { return m_buffers; }
    ALBuffer* FindBuffer(ALuint name) const;
    ALBuffer* GenerateBuffer();
    /// Detaches the buffer from every source that holds it, then frees it.
    void DeleteBuffer(ALuint name);

    ALListener listener;
    ALenum distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
    float dopplerFactor = 1.0f;
    float dopplerVelocity = 1.0f;
    float speedOfSound = 343.3f;
    std::atomic<uint32_t> playMask{1};

  private:
    ALCdevice_struct* m_device;
    Mutex m_mutex{"ALC"};
    std::vector<std::unique_ptr<ALSource>> m_sourceStore;
    std::vector<ALSource*> m_sources;
    std::vector<ALSource*> m_freeSources;
    ALuint m_nextSourceName = 1;
    std::map<ALuint, std::unique_ptr<ALBuffer>> m_buffers;
    ALuint m_nextBufferName = 1;
};

/// The queue of a source: unlinks `buffer` from it (the buffer must be queued on `source`).
void ALSource_Unqueue(ALSource& source, ALBuffer& buffer);

} // namespace vornak
