/*
 * Keeps one current context and one last error for all threads, both atomic, so either can be read
 * without a mutex; ALContextLock adds the context's own mutex around a call's body.
 */
#include "engine/audio/mixer/al_state.h"

#include <atomic>

#include "engine/audio/mixer/al.h"

namespace vornak {

namespace {

// Written by every calling thread and read by alGetError without the mutex.
std::atomic<ALenum> g_error{AL_NO_ERROR};
std::atomic<ALCcontext*> g_current{nullptr};

} // namespace

ALCcontext* WZOpenAL_CurrentContext() {
    return g_current.load(std::memory_order_acquire);
}

// The pointer is read once and kept, so the destructor leaves the same mutex even if another
// context became current meanwhile.
ALContextLock::ALContextLock() : m_context(WZOpenAL_CurrentContext()) {
    if (m_context != nullptr) m_context->Lock().Enter();
}

ALContextLock::~ALContextLock() {
    if (m_context != nullptr) m_context->Lock().Leave();
}

ALenum alGetError() {
    return g_error.exchange(AL_NO_ERROR);
}

// A later error replaces one that has not been read yet.
void WZOpenAL_SetError(ALenum error) {
    g_error.store(error);
}

ALCcontext* alcCreateContext(ALCdevice_struct* device, const int32_t*) {
    return new ALCcontext(device);
}

void alcDestroyContext(ALCcontext* context) {
    if (context == nullptr) return;
    // A failed exchange overwrites `expected`, so the copy keeps `context` intact for the delete.
    // The current pointer is cleared first, and only if it is this context.
    ALCcontext* expected = context;
    g_current.compare_exchange_strong(expected, nullptr);
    delete context;
}

bool alcMakeContextCurrent(ALCcontext* context) {
    g_current.store(context, std::memory_order_release);
    return true;
}

ALCcontext* alcGetCurrentContext() {
    return WZOpenAL_CurrentContext();
}

void WZOpenAL_SetPlayMask(uint32_t mask) {
    if (ALCcontext* context = WZOpenAL_CurrentContext()) context->playMask.store(mask);
}

} // namespace vornak
