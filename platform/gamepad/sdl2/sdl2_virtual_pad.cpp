/*
 * Plugs a scripted game controller into SDL's virtual joystick driver and sets its controls.
 * m_joystick is both the handle and the plugged-in flag: Attach sets it, Detach clears it, and the
 * setters do nothing while it is null.
 */
#include "platform/gamepad/sdl2/sdl2_virtual_pad.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace vornak {

namespace {

constexpr Uint32 kVirtualPadSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

// The enums are cast straight to SDL's indices, so their sizes must match; the order of the
// entries is not checked here.
static_assert(static_cast<int>(VirtualPadButton::Count) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);
static_assert(static_cast<int>(VirtualPadAxis::Count) == SDL_CONTROLLER_AXIS_MAX);

Sint16 AxisValue(VirtualPadAxis axis, float value) {
    const bool trigger = axis == VirtualPadAxis::LeftTrigger || axis == VirtualPadAxis::RightTrigger;
    const float clamped = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    return static_cast<Sint16>(clamped < 0 ? clamped * 32768.0f : clamped * 32767.0f);
}

} // namespace

PlatformResult<std::unique_ptr<VirtualPad>> Sdl2VirtualPad::Make() {
    if (SDL_InitSubSystem(kVirtualPadSubsystems) != 0)
        return PlatformStatus::Failure(std::string("SDL game controllers: ") + SDL_GetError());
    return std::unique_ptr<VirtualPad>(new Sdl2VirtualPad());
}

Sdl2VirtualPad::~Sdl2VirtualPad() {
    // The pad must be unplugged while the joystick subsystem still runs.
    Detach();
    SDL_QuitSubSystem(kVirtualPadSubsystems);
}

PlatformStatus Sdl2VirtualPad::Attach() {
    if (m_joystick != nullptr) return PlatformStatus::Success();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // SDL maps a virtual game controller's controls in its own button and axis order.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = static_cast<Uint16>(VirtualPadButton::Count);
    desc.name = "Vornak virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return PlatformStatus::Failure(std::string("SDL virtual joystick: ") + SDL_GetError());
    m_joystick = SDL_JoystickOpen(index);
    if (m_joystick == nullptr) {
        // The text is fetched before the detach, which could replace SDL's last error.
        std::string message = std::string("SDL virtual joystick: ") + SDL_GetError();
        SDL_JoystickDetachVirtual(index);
        return PlatformStatus::Failure(std::move(message));
    }
    return PlatformStatus::Success();
}

void Sdl2VirtualPad::Detach() {
    if (m_joystick == nullptr) return;
    // Read while the handle is still open. The index from Attach may have shifted since, so the
    // loop looks the device up by this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

void Sdl2VirtualPad::SetButton(VirtualPadButton button, bool down) {
    if (m_joystick != nullptr)
        SDL_JoystickSetVirtualButton(m_joystick, static_cast<int>(button), down ? 1 : 0);
}

void Sdl2VirtualPad::SetAxis(VirtualPadAxis axis, float value) {
    if (m_joystick != nullptr)
        SDL_JoystickSetVirtualAxis(m_joystick, static_cast<int>(axis), AxisValue(axis, value));
}

} // namespace vornak
