#pragma once

#include <cstdint>

/// What game code switches of the application surface: whether the views draw into it, and
/// whether the frame draws it into the back buffer by itself. Main thread only.
namespace vornak {

/// Switching off while on keeps the surface's current size, which the next frame drawn with the
/// surface on gives it back (game code may have resized it in between).
void AppSurface_Enable(bool on);
bool AppSurface_IsEnabled();
/// Off: the frame leaves the surface undrawn and game code draws it where it likes.
void AppSurface_SetAutoDraw(bool on);
bool AppSurface_AutoDraws();
/// Takes the size kept by switching the surface off, once; false when there is none.
bool AppSurface_TakeRestoreSize(int32_t* width, int32_t* height);
/// Game start: on, drawn automatically, no size kept.
void AppSurface_ResetSettings();

} // namespace vornak
