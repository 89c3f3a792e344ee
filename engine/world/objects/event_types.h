#pragma once

#include <cstdint>

/// Event types and the subtypes the engine itself raises. Game code sees them as the ev_*
/// constants.
namespace vornak {

enum EventType : int32_t {
    EV_CREATE = 0,
    EV_DESTROY = 1,
    EV_ALARM = 2,
    EV_STEP = 3,
    EV_COLLISION = 4,
    EV_KEYBOARD = 5,
    EV_MOUSE = 6,
    EV_OTHER = 7,
    EV_DRAW = 8,
    EV_KEYPRESS = 9,
    EV_KEYRELEASE = 10,
    EV_TRIGGER = 11,
    EV_CLEANUP = 12,
    EV_GESTURE = 13,
    EV_PRE_CREATE = 14,
};
constexpr int32_t kEventTypeCount = 15;
/// Timeline moments run under this type (see error_context.h).
constexpr int32_t kEventTypeMoment = 100000;

constexpr int32_t EV_STEP_NORMAL = 0;
constexpr int32_t EV_STEP_BEGIN = 1;
constexpr int32_t EV_STEP_END = 2;

// Draw subtypes: the room's views, then the GUI over the window.
constexpr int32_t EV_DRAW_NORMAL = 0;
constexpr int32_t EV_DRAW_GUI = 64;
constexpr int32_t EV_DRAW_BEGIN = 72;
constexpr int32_t EV_DRAW_END = 73;
constexpr int32_t EV_DRAW_GUI_BEGIN = 74;
constexpr int32_t EV_DRAW_GUI_END = 75;
constexpr int32_t EV_DRAW_PRE = 76;
constexpr int32_t EV_DRAW_POST = 77;

// Mouse subtypes.
constexpr int32_t EV_NO_BUTTON = 3;
constexpr int32_t EV_MOUSE_ENTER = 10;
constexpr int32_t EV_MOUSE_LEAVE = 11;
constexpr int32_t EV_GLOBAL_PRESS = 12;
constexpr int32_t EV_GLOBAL_RELEASE = 13;
constexpr int32_t EV_JOYSTICK1_LEFT = 16;
constexpr int32_t EV_JOYSTICK1_BUTTON1 = 21;
constexpr int32_t EV_JOYSTICK2_LEFT = 31;
constexpr int32_t EV_JOYSTICK2_BUTTON1 = 36;
constexpr int32_t EV_MOUSE_WHEEL_UP = 60;
constexpr int32_t EV_MOUSE_WHEEL_DOWN = 61;

// Other subtypes.
constexpr int32_t EV_OUTSIDE = 0;
constexpr int32_t EV_BOUNDARY = 1;
constexpr int32_t EV_USER0 = 10;
constexpr int32_t EV_OUTSIDE_VIEW0 = 40;
constexpr int32_t EV_BOUNDARY_VIEW0 = 50;

} // namespace vornak
