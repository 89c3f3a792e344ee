#pragma once

#include "platform/gamepad/gamepad.h"

namespace vornak {

/// No controllers at all: for -headless and for engine tests that need no device.
class NullGamepads final : public PlatformGamepads {
  public:
    void Update() override {}
    const std::vector<GamepadDeviceInfo>& Devices() const override { return m_devices; }
    bool ReadStandard(int32_t, GamepadStandardState&) override { return false; }
    bool ReadRaw(int32_t, GamepadRawState&) override { return false; }
    void Rumble(int32_t, float, float) override {}

  private:
    std::vector<GamepadDeviceInfo> m_devices;
};

} // namespace vornak
