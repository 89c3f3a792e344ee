#pragma once

#include <memory>
#include <vector>

#include "platform/gamepad/gamepad.h"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace vornak {

/// Controllers through SDL: devices SDL has a game-controller mapping for are standard-layout
/// devices; every other joystick is read raw. SDL's own joystick events are switched off and the
/// devices are updated explicitly, so nothing piles up in the window's event queue.
class Sdl2Gamepads final : public PlatformGamepads {
  public:
    /// Starts SDL's joystick and game controller subsystems, which can fail.
    static PlatformResult<std::unique_ptr<PlatformGamepads>> Make();
    ~Sdl2Gamepads() override;

    void Update() override;
    const std::vector<GamepadDeviceInfo>& Devices() const override { return m_devices; }
    bool ReadStandard(int32_t id, GamepadStandardState& out) override;
    bool ReadRaw(int32_t id, GamepadRawState& out) override;
    void Rumble(int32_t id, float left, float right) override;

  private:
    struct Open {
        int32_t id = -1;
        _SDL_GameController* controller = nullptr; ///< set for standard-layout devices
        _SDL_Joystick* joystick = nullptr; ///< the device's joystick (owned by the controller when set)
    };

    Sdl2Gamepads() = default;
    void OpenNew();
    void CloseGone();
    const Open* Find(int32_t id) const;
    static void Close(Open& open);

    std::vector<Open> m_open;
    std::vector<GamepadDeviceInfo> m_devices;
};

} // namespace vornak
