#pragma once

#include "platform/gamepad/gamepad.h"

namespace vornak {

/// No controllers at all: for -headless and for engine tests that need no device.
class NullGamepads final : public PlatformGamepads {
  public:
    void update() override {}
    const std::vector<GamepadDeviceInfo>& devices() const override { return m_devices; }
    bool readStandard(int32_t, GamepadStandardState&) override { return false; }
    bool readRaw(int32_t, GamepadRawState&) override { return false; }
    void rumble(int32_t, float, float) override {}

  private:
    std::vector<GamepadDeviceInfo> m_devices;
};

} // namespace vornak
