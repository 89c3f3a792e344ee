/*
 * Owns the source and buffer records behind the names that callers hold, and keeps the links
 * between them valid. Buffers form a doubly linked queue threaded through the ALBuffer records, so
 * taking one out needs no allocation or search. Deleted sources go to a free list and are handed
 * out again, while deleted buffers are destroyed. No lock is taken here; the al* calls hold the
 * context mutex around these methods.
 */
#include "engine/audio/mixer/al_context.h"

#include <algorithm>

#include "engine/core/memory/memory_manager.h"

namespace vornak {

namespace {

/// Position of `buffer` in the source's queue (0 at the head).
int32_t QueueIndex(const ALSource& source, const ALBuffer& buffer) {
    // Walks from the head, so three buffers A, B, C give 0, 1, 2.
    int32_t index = 0;
    for (const ALBuffer* b = source.queueHead; b != nullptr && b != &buffer; b = b->queueNext)
        ++index;
    return index;
}

// Unqueueing moves queueHead on, which ends the loop. currentBuffer is cleared as well because it
// may have been set through AL_BUFFER without being queued.
void ClearQueue(ALSource& source) {
    while (source.queueHead != nullptr)
        ALSource_Unqueue(source, *source.queueHead);
    source.buffersProcessed = 0;
    source.currentBuffer = nullptr;
}

} // namespace

// Leaves buffersProcessed alone; callers correct it themselves, because they know whether the
// buffer was already played.
void ALSource_Unqueue(ALSource& source, ALBuffer& buffer) {
    if (buffer.queuePrev != nullptr)
        buffer.queuePrev->queueNext = buffer.queueNext;
    else
        source.queueHead = buffer.queueNext;
    if (buffer.queueNext != nullptr)
        buffer.queueNext->queuePrev = buffer.queuePrev;
    else
        source.queueTail = buffer.queuePrev;
    buffer.queueNext = nullptr;
    buffer.queuePrev = nullptr;
    buffer.queuedOn = nullptr;
    --source.buffersQueued;
    if (source.currentBuffer == &buffer) source.currentBuffer = nullptr;
}

ALCcontext::~ALCcontext() {
    // Just the sample bytes need freeing by hand; the records go with their unique_ptr containers.
    for (auto& [name, buffer] : m_buffers)
        if (buffer->ownsData) MemoryManager_Free(const_cast<uint8_t*>(buffer->data));
}

ALSource* ALCcontext::FindSource(ALuint name) const {
    for (ALSource* source : m_sources)
        if (source->name == name) return source;
    return nullptr;
}

ALSource* ALCcontext::GenerateSource() {
    ALSource* source = nullptr;
    if (!m_freeSources.empty()) {
        // A reused record keeps its name and parameters; its playing state starts over.
        source = m_freeSources.back();
        m_freeSources.pop_back();
        source->state = AL_INITIAL;
        source->readPosition = 0;
        source->positionFraction = 0;
        source->firstMixPending = false;
        source->framesMixedThisUpdate = 0;
    } else {
        // The store holds pointers, so a record keeps its address when the vector grows and the
        // raw pointers in m_sources stay valid.
        m_sourceStore.push_back(std::make_unique<ALSource>());
        source = m_sourceStore.back().get();
        source->name = m_nextSourceName++;
    }
    m_sources.push_back(source);
    return source;
}

void ALCcontext::DeleteSource(ALuint name) {
    auto found = std::find_if(m_sources.begin(), m_sources.end(),
                              [name](const ALSource* source) { return source->name == name; });
    if (found == m_sources.end()) return;
    // Its buffers are let go now, so none stays tied to a source nobody can name.
    ClearQueue(**found);
    // The iterator is read before erase invalidates it. The record itself stays in m_sourceStore,
    // waiting for GenerateSource.
    m_freeSources.push_back(*found);
    m_sources.erase(found);
}

ALBuffer* ALCcontext::FindBuffer(ALuint name) const {
    auto found = m_buffers.find(name);
    return found != m_buffers.end() ? found->second.get() : nullptr;
}

ALBuffer* ALCcontext::GenerateBuffer() {
    auto buffer = std::make_unique<ALBuffer>();
    buffer->name = m_nextBufferName++;
    // Taken before the move below, which empties the unique_ptr.
    ALBuffer* raw = buffer.get();
    m_buffers.emplace(raw->name, std::move(buffer));
    return raw;
}

void ALCcontext::DeleteBuffer(ALuint name) {
    auto found = m_buffers.find(name);
    if (found == m_buffers.end()) return;
    ALBuffer& buffer = *found->second;
    // No source may keep reading a freed buffer: detach it from every holder first.
    if (ALSource* holder = buffer.queuedOn) {
        // Runs before the unlink, while the position can still be counted. With 2 processed,
        // deleting index 1 leaves 1 processed; deleting index 2 leaves 2.
        if (QueueIndex(*holder, buffer) < holder->buffersProcessed) --holder->buffersProcessed;
        ALSource_Unqueue(*holder, buffer);
    }
    // A buffer set through AL_BUFFER can be current on several sources without being queued, so
    // the whole store is searched, free records included.
    for (const std::unique_ptr<ALSource>& source : m_sourceStore)
        if (source->currentBuffer == &buffer) source->currentBuffer = nullptr;
    if (buffer.ownsData) MemoryManager_Free(const_cast<uint8_t*>(buffer.data));
    m_buffers.erase(found);
}

} // namespace vornak
