#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gamepad/virtual_pad.h"

/// The input script's pad lines: "<step> pad attach", "<step> pad detach", "<step> pad down|up
/// <button>" and "<step> pad axis <axis> <value>", played on a virtual pad that the gamepad layer
/// finds as it finds a real one. Buttons: a, b, x, y, back, guide, start, leftstick, rightstick,
/// leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright; axes: leftx, lefty (down is
/// positive), rightx, righty (-1..1), lefttrigger, righttrigger (0..1). Main thread only.
namespace vornak {

struct PadEvent {
    enum class Kind : uint8_t { Attach, Detach, Button, Axis };
    Kind kind = Kind::Attach;
    VirtualPadButton button = VirtualPadButton::A;
    bool down = false;
    VirtualPadAxis axis = VirtualPadAxis::LeftX;
    float value = 0;
};

/// The words after "pad" of a line; the complaint about them, or "" once `event` holds them.
std::string PadEvent_Parse(const std::vector<std::string_view>& words, PadEvent& event);

/// The pad the events play on, made by the first attach.
class ScriptedPad {
  public:
    /// Plays one event; an attach that fails is said on the release console, and the events
    /// after it find no pad.
    void Apply(const PadEvent& event);

  private:
    std::unique_ptr<VirtualPad> m_pad;
};

} // namespace vornak
