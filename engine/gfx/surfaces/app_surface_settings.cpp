/*
 * Keeps the application surface's switches and sizes in one static record that the functions here
 * share through Current(). Switching the surface off captures its live size, and
 * AppSurface_TakeRestoreSize hands that size out once.
 */
#include "engine/gfx/surfaces/app_surface_settings.h"

#include "engine/gfx/surfaces/app_surface.h"

namespace vornak {
namespace {

struct Settings {
    bool enabled = true;
    bool autoDraw = true;
    bool restorePending = false;
    int32_t restoreWidth = 0, restoreHeight = 0;
    int32_t rememberedWidth = 0, rememberedHeight = 0;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

} // namespace

void AppSurface_Enable(bool on) {
    Settings& settings = Current();
    // Tests the state before this call, so a second switch-off leaves the kept size alone, while a
    // call that finds the surface on captures the size again.
    if (settings.enabled) {
        settings.restoreWidth = AppSurface_Width();
        settings.restoreHeight = AppSurface_Height();
        // A surface not made yet measures 0 x 0, which leaves nothing to restore.
        settings.restorePending = settings.restoreWidth > 0 && settings.restoreHeight > 0;
    }
    settings.enabled = on;
}

bool AppSurface_IsEnabled() {
    return Current().enabled;
}

void AppSurface_SetAutoDraw(bool on) {
    Current().autoDraw = on;
}

bool AppSurface_AutoDraws() {
    return Current().autoDraw;
}

bool AppSurface_TakeRestoreSize(int32_t* width, int32_t* height) {
    Settings& settings = Current();
    if (!settings.restorePending) return false;
    settings.restorePending = false;
    *width = settings.restoreWidth;
    *height = settings.restoreHeight;
    return true;
}

void AppSurface_RememberSize(int32_t width, int32_t height) {
    Current().rememberedWidth = width;
    Current().rememberedHeight = height;
}

void AppSurface_RememberedSize(int32_t* width, int32_t* height) {
    *width = Current().rememberedWidth;
    *height = Current().rememberedHeight;
}

void AppSurface_ResetSettings() {
    Current() = Settings{};
}

} // namespace vornak
