#include "platform/dialog/sdl2/sdl2_dialog.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace vornak {
namespace {

enum ButtonId { kAbort = 3, kIgnore = 4, kCopy = 1063 };

} // namespace

DialogChoice Sdl2DialogProvider::ShowError(const std::string& caption, const std::string& text,
                                           bool allowIgnore) {
    SDL_MessageBoxButtonData buttons[3];
    int count = 0;
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAbort, "Abort"};
    if (allowIgnore) {
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIgnore, "Ignore"};
    }
    buttons[count++] = {0, kCopy, "Copy"};
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_ERROR, nullptr, caption.c_str(), text.c_str(), count, buttons, nullptr};
    for (;;) {
        int pressed = -1;
        if (SDL_ShowMessageBox(&box, &pressed) != 0) {
            return DialogChoice::Cancelled;
        }
        switch (pressed) {
        case kAbort:
            return DialogChoice::Abort;
        case kIgnore:
            return DialogChoice::Ignore;
        case kCopy:
            SDL_SetClipboardText(text.c_str());
            break;
        default: // closed without a button
            return allowIgnore ? DialogChoice::Ignore : DialogChoice::Abort;
        }
    }
}

bool Sdl2_DisplayPresent() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return false;
    }
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

} // namespace vornak
