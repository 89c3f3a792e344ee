/*
 * Translates event types and numbers into the wording of the report header. Event_DisplayName
 * chooses the event family and, for keyboard, mouse and other events, asks a narrower function for
 * the inner name. That name comes from a table indexed by the number less its first value, from a
 * range that formats a running number, or from a direct comparison. A result may be a literal or a
 * static buffer, so a caller that needs it beyond the next call must copy it.
 */
#include "engine/core/report/event_display_names.h"

#include <cstdio>
#include <initializer_list>
#include <iterator>

namespace vornak {
namespace {

constexpr const char* kUnknown = "<unknown>";

// Three buffers, because g_eventName is formatted while its argument may still point into
// g_keyName or g_numberedName; snprintf must not read from the buffer it writes.
char g_eventName[512];
char g_keyName[64];
char g_numberedName[64];

struct NamedRange {
    int32_t first;
    int32_t last;
    const char* format; ///< "%d" receives number - first + base
    int32_t base;
};

// Numbered families ("Joystick 1 Button %d", "User Defined %d", ...) share one formatter.
const char* FromRanges(const NamedRange* ranges, size_t count, int32_t number) {
    for (size_t i = 0; i < count; ++i) {
        if (number >= ranges[i].first && number <= ranges[i].last) {
            // Both bounds are inclusive and the first matching range wins. For {21, 28, "Joystick
            // 1 Button %d", 1}, number 23 gives 23 - 21 + 1, so "Joystick 1 Button 3".
            std::snprintf(g_numberedName, sizeof g_numberedName, ranges[i].format,
                          number - ranges[i].first + ranges[i].base);
            return g_numberedName;
        }
    }
    return kUnknown;
}

// Answers null both outside the table and for a null entry, which lets callers try another table
// or fall back. N comes from the array, so adding a name at the end widens the accepted range.
template <size_t N> const char* FromList(const char* const (&names)[N], int32_t first, int32_t number) {
    const int32_t at = number - first;
    return at >= 0 && at < static_cast<int32_t>(N) ? names[at] : nullptr;
}

} // namespace

const char* Key_DisplayName(int32_t code) {
    struct Named {
        int32_t code;
        const char* name;
    };
    static constexpr Named kNamed[] = {
        {0, "<no key>"},   {1, "<any key>"},    {8, "<Backspace>"}, {9, "<Tab>"},      {13, "<Enter>"},
        {16, "<Shift>"},   {17, "<Ctrl>"},      {18, "<Alt>"},      {27, "<Escape>"},  {32, "<Space>"},
        {33, "<Page Up>"}, {34, "<Page Down>"}, {35, "<End>"},      {36, "<Home>"},    {37, "<Left>"},
        {38, "<Up>"},      {39, "<Right>"},     {40, "<Down>"},     {45, "<Insert>"},  {46, "<Delete>"},
        {106, "Keypad *"}, {107, "Keypad +"},   {109, "Keypad -"},  {110, "Keypad ."}, {111, "Keypad /"},
    };
    // Special keys are looked up first; digits, letters, keypad digits and function keys are
    // computed below.
    for (const Named& named : kNamed) {
        if (named.code == code) {
            return named.name;
        }
    }
    // Virtual-key codes of digits and capital letters equal their ASCII codes, so 65 prints as
    // "A-key". Lowercase letters are not key codes: 97, ASCII 'a', falls into the keypad range and
    // gives "Keypad-1".
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
        std::snprintf(g_keyName, sizeof g_keyName, "%c-key", static_cast<char>(code));
    } else if (code >= 96 && code <= 105) {
        std::snprintf(g_keyName, sizeof g_keyName, "Keypad-%d", code - 96);
    } else if (code >= 112 && code <= 123) {
        // Subtracting 111 makes the count start at 1: 112 is "F1" and 123 is "F12".
        std::snprintf(g_keyName, sizeof g_keyName, "F%d", code - 111);
    } else {
        return kUnknown;
    }
    return g_keyName;
}

const char* MouseEvent_DisplayName(int32_t number) {
    static constexpr const char* kButtons[] = {
        "Left Button",    "Right Button",    "Middle Button",  "No Button",
        "Left Pressed",   "Right Pressed",   "Middle Pressed", "Left Released",
        "Right Released", "Middle Released", "Mouse Enter",    "Mouse Leave",
    };
    static constexpr const char* kJoystick1[] = {"Joystick 1 Left", "Joystick 1 Right", "Joystick 1 Up",
                                                 "Joystick 1 Down"};
    static constexpr const char* kJoystick2[] = {"Joystick 2 Left", "Joystick 2 Right", "Joystick 2 Up",
                                                 "Joystick 2 Down"};
    static constexpr const char* kGlobal[] = {
        "Glob Left Button",   "Glob Right Button",   "Glob Middle Button",
        "Glob Left Pressed",  "Glob Right Pressed",  "Glob Middle Pressed",
        "Glob Left Released", "Glob Right Released", "Glob Middle Released",
    };
    static constexpr const char* kWheel[] = {"Mouse Wheel Up", "Mouse Wheel Down"};
    // The tables cover 0-11, 16-19, 31-34, 50-58 and 60-61 without overlap, so at most one lookup
    // succeeds and their order does not matter. Number 33 is entry 2 of the second joystick,
    // "Joystick 2 Up".
    for (const char* name :
         {FromList(kButtons, 0, number), FromList(kJoystick1, 16, number), FromList(kJoystick2, 31, number),
          FromList(kGlobal, 50, number), FromList(kWheel, 60, number)}) {
        if (name != nullptr) {
            return name;
        }
    }
    static constexpr NamedRange kJoystickButtons[] = {{21, 28, "Joystick 1 Button %d", 1},
                                                      {36, 43, "Joystick 2 Button %d", 1}};
    return FromRanges(kJoystickButtons, std::size(kJoystickButtons), number);
}

const char* OtherEvent_DisplayName(int32_t number) {
    static constexpr const char* kOther[] = {
        "Outside Room", "Intersect Boundary", "Game Start",    "Game End",    "Room Start",
        "Room End",     "No More Lives",      "Animation End", "End Of Path", "No More Health",
    };
    if (const char* name = FromList(kOther, 0, number)) {
        return name;
    }
    if (number == 30) {
        return "Close Button";
    }
    // Lies just past the "Boundary View" range, which ends at 57.
    if (number == 58) {
        return "Animation Update";
    }
    // Base 0 numbers these families from 0, unlike the joystick buttons: 10 is "User Defined 0"
    // and 12 is "User Defined 2".
    static constexpr NamedRange kNumbered[] = {
        {10, 25, "User Defined %d", 0}, {40, 47, "Outside View %d", 0}, {50, 57, "Boundary View %d", 0}};
    return FromRanges(kNumbered, std::size(kNumbered), number);
}

const char* AsyncEvent_DisplayName(int32_t number) {
    // The null entries hold the places of 64 and 65, so that "IAP" stays at 66; removing them
    // would shift every later name.
    static constexpr const char* kAsync[] = {
        "Image Loaded", "Sound Loaded",    "HTTP",           "Dialog",       nullptr,  nullptr,
        "IAP",          "Cloud",           "Networking",     "Steam",        "Social", "Push",
        "Save-Load",    "Audio Recording", "Audio Playback", "System Event",
    };
    const char* name = FromList(kAsync, 60, number);
    return name != nullptr ? name : kUnknown;
}

const char* Event_DisplayName(int32_t type, int32_t number, ObjectNameFn objectName) {
    // Fixed names return at once as literals; the cases that break have filled g_eventName, which
    // is returned at the end.
    switch (type) {
    case 0:
        return "Create Event";
    case 1:
        return "Destroy Event";
    case 2:
        std::snprintf(g_eventName, sizeof g_eventName, "Alarm Event for alarm %d", number);
        break;
    case 3:
        std::snprintf(g_eventName, sizeof g_eventName, " Step Event%d", number);
        break;
    case 4:
        // The one case that calls objectName, which therefore must not be null for type 4.
        std::snprintf(g_eventName, sizeof g_eventName, " Step Event%s", objectName(number));
        break;
    case 5:
        std::snprintf(g_eventName, sizeof g_eventName, "Keyboard Event for %s Key", Key_DisplayName(number));
        break;
    case 6:
        std::snprintf(g_eventName, sizeof g_eventName, "Mouse Event for %s", MouseEvent_DisplayName(number));
        break;
    case 7:
        // Type 7 covers two families, split at 60: number 7 gives "Other Event: Animation End" and
        // 62 gives "Async Event: HTTP".
        if (number >= 60) {
            std::snprintf(g_eventName, sizeof g_eventName, "Async Event: %s", AsyncEvent_DisplayName(number));
        } else {
            std::snprintf(g_eventName, sizeof g_eventName, "Other Event: %s", OtherEvent_DisplayName(number));
        }
        break;
    case 8:
        return "Draw Event";
    case 9:
        std::snprintf(g_eventName, sizeof g_eventName, "Key Press Event for %s Key", Key_DisplayName(number));
        break;
    case 10:
        std::snprintf(g_eventName, sizeof g_eventName, "Key Release Event for %s Key",
                      Key_DisplayName(number));
        break;
    case 14:
        return "PreCreate Event";
    default:
        return "<Unknown Event>";
    }
    return g_eventName;
}

} // namespace vornak
