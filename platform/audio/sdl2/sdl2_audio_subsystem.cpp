/*
 * Gives each holder at most one counted reference to SDL's audio subsystem; m_held pairs a
 * successful init with one quit, so repeated Acquire or Release calls leave SDL's count unchanged.
 */
#include "platform/audio/sdl2/sdl2_audio_subsystem.h"

#include <SDL.h>

#include <string>

namespace vornak {

PlatformStatus Sdl2AudioSubsystem::Acquire() {
    if (m_held) return PlatformStatus::Success();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return PlatformStatus::Failure(std::string("SDL audio: ") + SDL_GetError());
    m_held = true;
    return PlatformStatus::Success();
}

void Sdl2AudioSubsystem::Release() {
    if (!m_held) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_held = false;
}

} // namespace vornak
