#pragma once

#include "engine/audio/mixer/al_context.h"

namespace vornak {

/// The current context, or null; safe from any thread.
ALCcontext* WZOpenAL_CurrentContext();

/// Holds the current context's mutex for a call's body; `Context()` is null when there is none.
class ALContextLock {
  public:
    ALContextLock();
    ~ALContextLock();
    ALContextLock(const ALContextLock&) = delete;
    ALContextLock& operator=(const ALContextLock&) = delete;

    ALCcontext* Context() const { return m_context; }

  private:
    ALCcontext* m_context;
};

} // namespace vornak
