#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

/// SDL virtual joysticks for the gamepad tests: SDL's own device list with no hardware. A pad is
/// attached on construction and detached on destruction (or by `unplug`); its controls are set
/// through an open handle and reach readers at the next joystick update.
namespace vornak::test {

/// Starts SDL's joystick and game controller subsystems for the test's lifetime, with the
/// hardware drivers that could find real devices switched off.
class SdlJoystickScope {
  public:
    SdlJoystickScope() {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        m_started = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
        EXPECT_TRUE(m_started) << SDL_GetError();
    }
    ~SdlJoystickScope() {
        if (m_started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }

  private:
    bool m_started = false;
};

struct VirtualPadDesc {
    bool standardLayout = false; ///< a game controller SDL has a mapping for
    int axes = 2, buttons = 4, hats = 1;
    uint16_t vendor = 0x1234, product = 0x5678;
    const char* name = "Test Pad";
};

class VirtualPad {
  public:
    explicit VirtualPad(const VirtualPadDesc& desc) {
        SDL_VirtualJoystickDesc sdl{};
        sdl.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        sdl.type = desc.standardLayout ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_ARCADE_PAD;
        sdl.naxes = static_cast<Uint16>(desc.axes);
        sdl.nbuttons = static_cast<Uint16>(desc.buttons);
        sdl.nhats = static_cast<Uint16>(desc.hats);
        sdl.vendor_id = desc.vendor;
        sdl.product_id = desc.product;
        sdl.name = desc.name;
        m_index = SDL_JoystickAttachVirtualEx(&sdl);
        EXPECT_GE(m_index, 0) << SDL_GetError();
        m_handle = SDL_JoystickOpen(m_index);
        EXPECT_NE(m_handle, nullptr) << SDL_GetError();
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(int index, bool down) { SDL_JoystickSetVirtualButton(m_handle, index, down ? 1 : 0); }
    void axis(int index, int16_t value) { SDL_JoystickSetVirtualAxis(m_handle, index, value); }
    void hat(int index, uint8_t bits) { SDL_JoystickSetVirtualHat(m_handle, index, bits); }

    void unplug() {
        if (!m_handle) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_handle);
        SDL_JoystickClose(m_handle);
        m_handle = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

  private:
    int m_index = -1;
    SDL_Joystick* m_handle = nullptr;
};

} // namespace vornak::test
