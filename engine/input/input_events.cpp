/*
 * Turns one step's input into object events, in separate keyboard, mouse and joystick passes. Each
 * event goes out through Event_PerformListed with a fresh stamp, either to the listed handlers at
 * large or, for mouse events on an instance, filtered by whether the instance lies under the
 * mouse. The order of events within a pass is visible to game code, so moving a block changes
 * behaviour. Joystick events are raised as mouse-type events, and whether anything handles them is
 * worked out once and kept until Input_ResetJoystickUse.
 */
#include "engine/input/input_events.h"

#include "engine/world/collision/instance_collision.h"
#include "engine/world/objects/event_dispatch.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/event_walk.h"

namespace vornak {
namespace {

/// Key codes from here up carry keyboard events (lower ones are the mouse buttons).
constexpr std::int32_t kFirstKeyCode = 8;
// An axis counts as pushed only strictly outside these limits, so readings from 20000 to 44000
// raise nothing.
constexpr std::uint32_t kAxisLow = 20000;
constexpr std::uint32_t kAxisHigh = 44000;
constexpr std::int32_t kJoystickButtons = 8;
constexpr std::int16_t kMouseOver = 1;
constexpr std::int16_t kMouseNotOver = 2;

// Until known is set, any means nothing; the first joystick pass fills in both.
struct JoystickUse {
    bool known = false;
    bool any = false;
};
JoystickUse g_joystickUse;

void KeyEvent(std::int32_t type, std::int32_t key) {
    Event_PerformListed(type, key, Event_NextStamp());
}

void MouseGlobalEvent(std::int32_t subtype) {
    KeyEvent(EV_MOUSE, subtype);
}

bool UnderMouse(CInstance* instance, const InputEventState& input) {
    return CInstance_CollisionPoint(instance, static_cast<float>(input.mouseX),
                                    static_cast<float>(input.mouseY), true);
}

void MouseInstanceEvent(std::int32_t subtype, const InputEventState& input) {
    Event_PerformListed(EV_MOUSE, subtype, Event_NextStamp(),
                        [&](CInstance* instance) { return UnderMouse(instance, input); });
}

void HeldButtons(const InputEventState& input) {
    bool any = false;
    for (std::int32_t b = 1; b <= kInputMouseButtons; ++b) {
        // A button pressed this step counts as held even if its held flag is already off, so a
        // quick click still gets a held event.
        if (!input.mouseHeld[b] && !input.mousePressed[b]) continue;
        any = true;
        // The left button (b = 1) raises instance subtype 0 and global subtype 50, the middle one
        // 2 and 52.
        MouseInstanceEvent(b - 1, input);
        MouseGlobalEvent(49 + b);
    }
    // Raised once, and only to instances under the mouse, when no button is held or pressed; it
    // has no global counterpart.
    if (!any) MouseInstanceEvent(EV_NO_BUTTON, input);
}

void MouseEnterLeave(const InputEventState& input) {
    // One update per instance, even when its object handles both enter and leave: the updated
    // ones carry the counter's new value, which no instance had before and the walks below visit.
    const std::uint64_t update = Event_NextStamp() + 1;
    for (const std::int32_t subtype : {EV_MOUSE_ENTER, EV_MOUSE_LEAVE}) {
        for (const std::int32_t objectIndex : ObjectLists_Get(EV_MOUSE, subtype)) {
            const CObject* object = Object_Get(objectIndex);
            if (object == nullptr) continue;
            for (CInstance* instance : object->ownInstances) {
                // An instance reached through both lists is skipped the second time. Updating it
                // twice would compare the new state with itself, clear the change bits and lose
                // the event.
                if (!Instance_IsActive(instance) || instance->creationPass >= update) continue;
                instance->creationPass = update;
                const std::int16_t now = UnderMouse(instance, input) ? kMouseOver : kMouseNotOver;
                // The low two bits hold the present state and the two above them what changed.
                // Going from not over (2) to over (1) gives (3 << 2) | 1 = 13, which passes the
                // enter test (bits 4 and 1); the way back gives 14, which passes the leave test
                // (bits 8 and 2). Staying over gives 1, which passes neither.
                instance->mouseOverState =
                    static_cast<std::int16_t>((((instance->mouseOverState & 3) ^ now) << 2) | now);
            }
        }
    }
    Event_PerformListed(EV_MOUSE, EV_MOUSE_ENTER, Event_NextStamp(), [](const CInstance* instance) {
        return (instance->mouseOverState & 0x4) != 0 && (instance->mouseOverState & 0x1) != 0;
    });
    Event_PerformListed(EV_MOUSE, EV_MOUSE_LEAVE, Event_NextStamp(), [](const CInstance* instance) {
        return (instance->mouseOverState & 0x8) != 0 && (instance->mouseOverState & 0x2) != 0;
    });
}

bool AnyJoystickHandler() {
    struct Range {
        std::int32_t first;
        std::int32_t count;
    };
    constexpr Range kRanges[] = {{EV_JOYSTICK1_LEFT, 4},
                                 {EV_JOYSTICK1_BUTTON1, kJoystickButtons},
                                 {EV_JOYSTICK2_LEFT, 4},
                                 {EV_JOYSTICK2_BUTTON1, kJoystickButtons}};
    for (const Range& range : kRanges) {
        for (std::int32_t s = range.first; s < range.first + range.count; ++s) {
            if (!ObjectLists_Get(EV_MOUSE, s).empty()) return true;
        }
    }
    return false;
}

void JoystickEvents(JoystickSource& joysticks, std::int32_t device, std::int32_t firstAxis,
                    std::int32_t firstButton) {
    JoystickPoll poll;
    if (!joysticks.Poll(device, &poll)) return;
    if (poll.x < kAxisLow) MouseGlobalEvent(firstAxis);
    if (poll.x > kAxisHigh) MouseGlobalEvent(firstAxis + 1);
    if (poll.y < kAxisLow) MouseGlobalEvent(firstAxis + 2);
    if (poll.y > kAxisHigh) MouseGlobalEvent(firstAxis + 3);
    // Stops once no higher button is set: with buttons = 5 it raises buttons 0 and 2 and ends at b
    // = 3.
    for (std::int32_t b = 0; b < kJoystickButtons && (poll.buttons >> b) != 0; ++b) {
        if ((poll.buttons & (1u << b)) != 0) MouseGlobalEvent(firstButton + b);
    }
}

} // namespace

void Input_DoKeyboardEvents(const InputEventState& input) {
    bool anyHeld = input.anyKeyHeld || input.anyKeyPressed;
    bool anyPressed = input.anyKeyPressed;
    bool anyReleased = input.anyKeyReleased;
    for (std::int32_t k = kFirstKeyCode; k < kInputKeyCount; ++k) {
        // A key pressed this step gets its keyboard event first and its key press event second,
        // even when the held flag is off.
        if (input.keyHeld[k] || input.keyPressed[k]) {
            KeyEvent(EV_KEYBOARD, k);
            anyHeld = true;
            if (input.keyPressed[k]) {
                KeyEvent(EV_KEYPRESS, k);
                anyPressed = true;
            }
        }
        if (input.keyReleased[k]) {
            KeyEvent(EV_KEYRELEASE, k);
            anyReleased = true;
        }
    }
    // These three go out on every call, after the single keys: subtype 1 when any key qualified,
    // otherwise 0 for no key. The flags start from the input's own any-key fields, so keys below 8
    // can count as well.
    KeyEvent(EV_KEYBOARD, anyHeld ? 1 : 0);
    KeyEvent(EV_KEYPRESS, anyPressed ? 1 : 0);
    KeyEvent(EV_KEYRELEASE, anyReleased ? 1 : 0);
}

void Input_DoMouseEvents(const InputEventState& input) {
    // Returning here also leaves the mouse-over states as they were, so a change is noticed when
    // the window shows again.
    if (!input.windowVisible) return;
    if (!input.versionTwo) HeldButtons(input);
    for (std::int32_t b = 1; b <= kInputMouseButtons; ++b) {
        if (!input.mousePressed[b]) continue;
        // For the right button (b = 2) this raises instance subtype 5, the global press and then
        // global subtype 54. The global press is repeated for each button pressed.
        MouseInstanceEvent(b + 3, input);
        MouseGlobalEvent(EV_GLOBAL_PRESS);
        MouseGlobalEvent(52 + b);
    }
    if (input.versionTwo) HeldButtons(input);
    for (std::int32_t b = 1; b <= kInputMouseButtons; ++b) {
        if (!input.mouseReleased[b]) continue;
        // The same pattern for releases: the right button gives instance subtype 8 and global
        // subtype 57.
        MouseInstanceEvent(b + 6, input);
        MouseGlobalEvent(EV_GLOBAL_RELEASE);
        MouseGlobalEvent(55 + b);
    }
    MouseEnterLeave(input);
    if (input.wheelUp) MouseGlobalEvent(EV_MOUSE_WHEEL_UP);
    if (input.wheelDown) MouseGlobalEvent(EV_MOUSE_WHEEL_DOWN);
}

void Input_DoJoystickEvents(JoystickSource& joysticks) {
    if (!g_joystickUse.known) {
        g_joystickUse = {true, AnyJoystickHandler()};
    }
    if (!g_joystickUse.any) return;
    std::uint32_t& flags = joysticks.Flags();
    if ((flags & kJoystickRedetect) != 0) {
        // The request is cleared before detecting, so it is served once. flags is a reference into
        // the source, so the presence tests below already see what Redetect wrote.
        flags &= ~kJoystickRedetect;
        joysticks.Redetect();
    }
    if ((flags & 0x2) != 0) JoystickEvents(joysticks, 0, EV_JOYSTICK1_LEFT, EV_JOYSTICK1_BUTTON1);
    if ((flags & 0x4) != 0) JoystickEvents(joysticks, 1, EV_JOYSTICK2_LEFT, EV_JOYSTICK2_BUTTON1);
}

void Input_ResetJoystickUse() {
    g_joystickUse = {};
}

} // namespace vornak
