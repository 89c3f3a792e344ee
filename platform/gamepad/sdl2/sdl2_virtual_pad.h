#pragma once

#include <memory>

#include "platform/gamepad/virtual_pad.h"

struct _SDL_Joystick;

namespace vornak {

/// The virtual pad on SDL's virtual joystick driver. Holds SDL's joystick and game controller
/// subsystems from Make to destruction.
class Sdl2VirtualPad final : public VirtualPad {
  public:
    static PlatformResult<std::unique_ptr<VirtualPad>> Make();
    ~Sdl2VirtualPad() override;

    PlatformStatus Attach() override;
    void Detach() override;
    bool Attached() const override { return m_joystick != nullptr; }
    void SetButton(VirtualPadButton button, bool down) override;
    void SetAxis(VirtualPadAxis axis, float value) override;

  private:
    Sdl2VirtualPad() = default;
    _SDL_Joystick* m_joystick = nullptr;
};

} // namespace vornak
