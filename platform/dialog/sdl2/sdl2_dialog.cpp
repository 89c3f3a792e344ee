/*
 * Shows messages, questions and errors as blocking SDL message boxes. Make checks for a display
 * once; after that each call builds its buttons, passes them to ShowBox and translates the
 * returned button id. The dialogs not overridden here keep the base class's cancelled answer.
 */
#include "platform/dialog/sdl2/sdl2_dialog.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace vornak {
namespace {

// The ids must stay clear of -1 (closed without a button) and kFailed, which come back through the
// same int.
enum ButtonId { kAbort = 3, kIgnore = 4, kOk = 1, kYes = 1066, kNo = 1067, kCopy = 1063 };

constexpr int kFailed = -2;

/// Shows one box: the id of the pressed button, -1 when it was closed without one, kFailed when
/// SDL could not show it.
int ShowBox(Uint32 kind, const std::string& caption, const std::string& text,
            const SDL_MessageBoxButtonData* buttons, int count) {
    const SDL_MessageBoxData box = {kind, nullptr, caption.c_str(), text.c_str(), count, buttons, nullptr};
    int pressed = -1;
    return SDL_ShowMessageBox(&box, &pressed) != 0 ? kFailed : pressed;
}

} // namespace

PlatformResult<std::unique_ptr<DialogProvider>> Sdl2DialogProvider::Make() {
    if (!Sdl2_DisplayPresent()) return PlatformStatus::Failure("No display to show SDL message boxes on");
    return std::unique_ptr<DialogProvider>(std::make_unique<Sdl2DialogProvider>());
}

bool Sdl2DialogProvider::ShowMessage(const std::string& caption, const std::string& text) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kOk, "OK"}};
    // A box closed without pressing OK still counts as shown: only kFailed gives false.
    return ShowBox(SDL_MESSAGEBOX_INFORMATION, caption, text, buttons, 1) != kFailed;
}

std::optional<bool> Sdl2DialogProvider::ShowQuestion(const std::string& caption, const std::string& text) {
    const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
                                                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"}};
    const int pressed = ShowBox(SDL_MESSAGEBOX_INFORMATION, caption, text, buttons, 2);
    if (pressed == kFailed) return std::nullopt;
    // Closing the box gives -1 and so counts as "No"; only a box that never appeared gives no
    // answer.
    return pressed == kYes;
}

DialogChoice Sdl2DialogProvider::ShowError(const std::string& caption, const std::string& text,
                                           bool allowIgnore) {
    // Room for all three buttons; without Ignore only two slots are filled and `count` is 2.
    SDL_MessageBoxButtonData buttons[3];
    int count = 0;
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAbort, "Abort"};
    if (allowIgnore) {
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIgnore, "Ignore"};
    }
    // No default-key flag, so neither Return nor Escape triggers a copy.
    buttons[count++] = {0, kCopy, "Copy"};
    for (;;) {
        switch (ShowBox(SDL_MESSAGEBOX_ERROR, caption, text, buttons, count)) {
        case kFailed:
            return DialogChoice::Cancelled;
        case kAbort:
            return DialogChoice::Abort;
        case kIgnore:
            return DialogChoice::Ignore;
        case kCopy:
            SDL_SetClipboardText(text.c_str());
            // Leaves the switch, not the loop: SDL closes the box on any button, so it is shown
            // again after a copy.
            break;
        default: // closed without a button
            // Closing the box may not get round a missing Ignore button, so it then means Abort.
            return allowIgnore ? DialogChoice::Ignore : DialogChoice::Abort;
        }
    }
}

bool Sdl2_DisplayPresent() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These drivers draw to no screen, so they rule out a display even when DISPLAY is set.
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return false;
    }
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

} // namespace vornak
