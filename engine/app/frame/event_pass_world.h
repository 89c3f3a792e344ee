#pragma once

#include "engine/app/frame/runner_world.h"
#include "engine/input/gamepad_joysticks.h"
#include "engine/input/input_events.h"
#include "engine/world/objects/event_room.h"

/// The event side of the world the step calls: begin step, timelines, alarms, the keyboard,
/// joystick and mouse passes, step, the other events and end step run the event passes over the
/// object table, and the deferred work after each pass is Event_ProcessDeferred. The pending room
/// code the dispatch guards read is the shell's. The room system derives from it (or installs its
/// own) for room entry, motion, collision, drawing and the rest. Main thread only.
namespace vornak {

class EventPassWorld : public RunnerWorld, public EventRoom {
  public:
    EventPassWorld();

    void RunPass(StepPass pass) override;
    void ApplyDeferred() override;
    void AsyncEvent(std::int32_t subtype) override;

    /// The step side of the keyboard and mouse as the input passes read it.
    static InputEventState StepInput();

  protected:
    /// The joysticks the joystick pass polls: the first two connected gamepads.
    virtual JoystickSource& Joysticks() { return m_joysticks; }

  private:
    GamepadJoysticks m_joysticks;
};

} // namespace vornak
