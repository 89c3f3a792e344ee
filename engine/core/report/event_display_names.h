#pragma once

#include <cstdint>

/// The names that the error report's header gives events, keys and mouse buttons. A formatted
/// name lives in a static buffer that the next call overwrites (main thread only).
namespace vornak {

/// Asks the object name of an index ("Step Event" of type 4 names an object).
using ObjectNameFn = const char* (*)(int32_t index);

const char* Event_DisplayName(int32_t type, int32_t number, ObjectNameFn objectName);
/// Windows virtual-key codes.
const char* Key_DisplayName(int32_t code);
const char* MouseEvent_DisplayName(int32_t number);
const char* OtherEvent_DisplayName(int32_t number);
const char* AsyncEvent_DisplayName(int32_t number);

} // namespace vornak
