/*
 * Connects the frame's step passes to the event and input systems. RunPass maps each pass to its
 * event runner, and the keyboard and mouse passes first gather the input state into one
 * InputEventState, so their handlers work from a fixed reading. Deferred work and asynchronous
 * events are handed straight on.
 */
#include "engine/app/frame/event_pass_world.h"

#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/window/window_coordinates.h"
#include "engine/input/device_mouse.h"
#include "engine/input/gesture_pass.h"
#include "engine/input/input.h"
#include "engine/world/objects/event_passes.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/rooms/room_requests.h"

namespace vornak {

// The shell's pending room code is the room requests' (Run_RoomCode).
EventPassWorld::EventPassWorld() : EventRoom(Room_PendingRoomCode()) {}

void EventPassWorld::RunPass(StepPass pass) {
    switch (pass) {
    case StepPass::BeginStep:
        Event_DoStep(EV_STEP_BEGIN);
        break;
    case StepPass::Timelines:
        Event_DoTimelines();
        break;
    case StepPass::Alarms:
        Event_DoAlarms();
        break;
    case StepPass::KeyboardEvents:
        Input_DoKeyboardEvents(StepInput());
        break;
    case StepPass::JoystickEvents:
        // With noDirectInput set the pass still comes round but raises no joystick events.
        if (!Runner_Settings().noDirectInput) Input_DoJoystickEvents(Joysticks());
        break;
    case StepPass::MouseEvents: {
        // Read before the gestures run, so the mouse events below use the state from before
        // Gesture_Pass.
        const InputEventState input = StepInput();
        if (input.windowVisible) Gesture_Pass();
        Input_DoMouseEvents(input);
        break;
    }
    case StepPass::Step:
        Event_DoStep(EV_STEP_NORMAL);
        break;
    case StepPass::OtherEvents:
        Event_DoOther();
        break;
    case StepPass::EndStep:
        Event_DoStep(EV_STEP_END);
        break;
    default:
        break; // the room system's passes
    }
}

void EventPassWorld::ApplyDeferred() {
    Event_ProcessDeferred();
}

void EventPassWorld::AsyncEvent(std::int32_t subtype) {
    Event_DoAsync(subtype);
}

// Built anew on each call, so key or button state changed during the keyboard events shows up in
// the mouse pass's reading.
InputEventState EventPassWorld::StepInput() {
    InputEventState input;
    for (std::int32_t k = 0; k < kInputKeyCount; ++k) {
        input.keyHeld[k] = IO_KeyDown(k);
        input.keyPressed[k] = IO_KeyPressed(k);
        input.keyReleased[k] = IO_KeyReleased(k);
    }
    input.anyKeyHeld = IO_CheckKey(InputEdge::Held, 1);
    input.anyKeyPressed = IO_CheckKey(InputEdge::Pressed, 1);
    input.anyKeyReleased = IO_CheckKey(InputEdge::Released, 1);
    // Buttons count from 1: entry 0 is not written here, and the arrays need kInputMouseButtons +
    // 1 entries.
    for (std::int32_t b = 1; b <= kInputMouseButtons; ++b) {
        input.mouseHeld[b] = IO_MouseHeld(b, 0);
        input.mousePressed[b] = IO_MousePressed(b, 0);
        input.mouseReleased[b] = IO_MouseReleased(b, 0);
    }
    input.wheelUp = IO_WheelUp(0);
    input.wheelDown = IO_WheelDown(0);
    input.mouseX = Window_GetDeviceMouseX(0);
    input.mouseY = Window_GetDeviceMouseY(0);
    input.versionTwo = Run_State().version2;
    return input;
}

} // namespace vornak
