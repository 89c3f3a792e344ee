#pragma once

#include "platform/base/platform_result.h"

namespace vornak {

/// Holds one reference on SDL's audio subsystem (SDL counts them): started by Acquire, released
/// with the holder.
class Sdl2AudioSubsystem {
  public:
    Sdl2AudioSubsystem() = default;
    ~Sdl2AudioSubsystem() { Release(); }
    Sdl2AudioSubsystem(const Sdl2AudioSubsystem&) = delete;
    Sdl2AudioSubsystem& operator=(const Sdl2AudioSubsystem&) = delete;

    /// Does nothing when this holder already has its reference.
    PlatformStatus Acquire();
    void Release();

  private:
    bool m_held = false;
};

} // namespace vornak
