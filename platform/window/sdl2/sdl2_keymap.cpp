#include "platform/window/sdl2/sdl2_keymap.h"

#include "platform/window/window.h"

namespace vornak {

namespace {

int32_t FromSymbol(SDL_Keycode symbol, bool& rightSide) {
    if (symbol >= SDLK_a && symbol <= SDLK_z) return 'A' + (symbol - SDLK_a);
    if (symbol >= SDLK_0 && symbol <= SDLK_9) return '0' + (symbol - SDLK_0);
    if (symbol >= SDLK_F1 && symbol <= SDLK_F12) return vk::kF1 + (symbol - SDLK_F1);
    if (symbol >= SDLK_F13 && symbol <= SDLK_F24) return vk::kF1 + 12 + (symbol - SDLK_F13);
    if (symbol >= SDLK_KP_1 && symbol <= SDLK_KP_9) return vk::kNumpad0 + 1 + (symbol - SDLK_KP_1);
    switch (symbol) {
    case SDLK_KP_0:
        return vk::kNumpad0;
    case SDLK_KP_MULTIPLY:
        return vk::kMultiply;
    case SDLK_KP_PLUS:
        return vk::kAdd;
    case SDLK_KP_MINUS:
        return vk::kSubtract;
    case SDLK_KP_PERIOD:
        return vk::kDecimal;
    case SDLK_KP_DIVIDE:
        return vk::kDivide;
    case SDLK_KP_ENTER:
        return vk::kReturn;
    case SDLK_KP_CLEAR:
        return vk::kClear;
    case SDLK_BACKSPACE:
        return vk::kBack;
    case SDLK_TAB:
        return vk::kTab;
    case SDLK_CLEAR:
        return vk::kClear;
    case SDLK_RETURN:
        return vk::kReturn;
    case SDLK_PAUSE:
        return vk::kPause;
    case SDLK_CAPSLOCK:
        return vk::kCapital;
    case SDLK_ESCAPE:
        return vk::kEscape;
    case SDLK_SPACE:
        return vk::kSpace;
    case SDLK_PAGEUP:
        return vk::kPrior;
    case SDLK_PAGEDOWN:
        return vk::kNext;
    case SDLK_END:
        return vk::kEnd;
    case SDLK_HOME:
        return vk::kHome;
    case SDLK_LEFT:
        return vk::kLeft;
    case SDLK_UP:
        return vk::kUp;
    case SDLK_RIGHT:
        return vk::kRight;
    case SDLK_DOWN:
        return vk::kDown;
    case SDLK_PRINTSCREEN:
        return vk::kSnapshot;
    case SDLK_INSERT:
        return vk::kInsert;
    case SDLK_DELETE:
        return vk::kDelete;
    case SDLK_LGUI:
        return vk::kLWin;
    case SDLK_RGUI:
        return vk::kRWin;
    case SDLK_APPLICATION:
        return vk::kApps;
    case SDLK_NUMLOCKCLEAR:
        return vk::kNumLock;
    case SDLK_SCROLLLOCK:
        return vk::kScroll;
    case SDLK_LSHIFT:
        return vk::kShift;
    case SDLK_LCTRL:
        return vk::kControl;
    case SDLK_LALT:
        return vk::kMenu;
    case SDLK_RSHIFT:
        rightSide = true;
        return vk::kShift;
    case SDLK_RCTRL:
        rightSide = true;
        return vk::kControl;
    case SDLK_RALT:
        rightSide = true;
        return vk::kMenu;
    case SDLK_SEMICOLON:
        return vk::kOem1;
    case SDLK_EQUALS:
        return vk::kOemPlus;
    case SDLK_COMMA:
        return vk::kOemComma;
    case SDLK_MINUS:
        return vk::kOemMinus;
    case SDLK_PERIOD:
        return vk::kOemPeriod;
    case SDLK_SLASH:
        return vk::kOem2;
    case SDLK_BACKQUOTE:
        return vk::kOem3;
    case SDLK_LEFTBRACKET:
        return vk::kOem4;
    case SDLK_BACKSLASH:
        return vk::kOem5;
    case SDLK_RIGHTBRACKET:
        return vk::kOem6;
    case SDLK_QUOTE:
        return vk::kOem7;
    default:
        return 0;
    }
}

int32_t FromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

} // namespace

int32_t Sdl2_VirtualKey(SDL_Keycode symbol, SDL_Scancode scancode, bool& rightSide) {
    rightSide = false;
    const int32_t key = FromSymbol(symbol, rightSide);
    return key != 0 ? key : FromScancode(scancode);
}

} // namespace vornak
