#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/platform_result.h"

/// The platform gamepad contract: the attached game controllers, read once per step. Devices whose
/// layout the platform knows are read in the fixed standard layout; all others as raw buttons, axes
/// and hats for the engine's own mappings. Backends: sdl2/ (SDL's game controller and joystick
/// interfaces; virtual joysticks in tests) and null/ (no devices). Main thread only.
namespace vornak {

/// One attached controller.
struct GamepadDeviceInfo {
    int32_t id = -1;             ///< stays the same while the device is attached
    bool standardLayout = false; ///< read it with ReadStandard, else with ReadRaw
    std::array<uint8_t, 16> productGuid{};
    std::string name;
};

/// The fixed layout: button bits of the standard pad (0 up, 1 down, 2 left, 3 right, 4 start,
/// 5 back, 6 left stick, 7 right stick, 8 left shoulder, 9 right shoulder, 12 A, 13 B, 14 X,
/// 15 Y) as 0 or 1, except 10 and 11, which hold the left and right trigger as n / 256 for
/// n = 0..255; axes are left x, left y, right x, right y in -1..1 with y positive upwards.
struct GamepadStandardState {
    std::array<float, 16> buttons{};
    std::array<float, 4> axes{};
};

/// Raw controls: buttons 0 or 1, axes -1..1, hats as direction bits (1 up, 2 right, 4 down, 8 left).
struct GamepadRawState {
    std::vector<float> buttons;
    std::vector<float> axes;
    std::vector<int32_t> hats;
};

class PlatformGamepads {
  public:
    virtual ~PlatformGamepads() = default;

    /// Reads the devices' current states and notices arrivals and removals.
    virtual void Update() = 0;
    /// The attached devices in the order they arrived.
    virtual const std::vector<GamepadDeviceInfo>& Devices() const = 0;
    /// False when the device is gone or cannot be read.
    virtual bool ReadStandard(int32_t id, GamepadStandardState& out) = 0;
    virtual bool ReadRaw(int32_t id, GamepadRawState& out) = 0;
    /// Motor strengths 0..1; devices without motors ignore it.
    virtual void Rumble(int32_t id, float left, float right) = 0;
};

enum class GamepadBackend : uint8_t { Sdl2, Null };

/// Makes the gamepad layer of the given backend. The SDL backend starts SDL's joystick and game
/// controller subsystems here and can fail.
PlatformResult<std::unique_ptr<PlatformGamepads>> PlatformGamepads_Make(GamepadBackend backend);

} // namespace vornak
