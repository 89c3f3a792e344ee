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
/// The size the surface last had with pixels, which it is made at again after losing them (a
/// display reset frees every surface); 0 x 0 before it was first made.
void AppSurface_RememberSize(int32_t width, int32_t height);
void AppSurface_RememberedSize(int32_t* width, int32_t* height);
/// Game start: on, drawn automatically, no size kept or remembered.
void AppSurface_ResetSettings();

} // namespace vornak
