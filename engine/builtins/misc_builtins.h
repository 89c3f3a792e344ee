#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The built-ins that belong to no larger family: alarms, events run from script code, debug
/// output and switches, DLL calls, the game speed and the variable_* family, with the date and
/// GIF built-ins registered among them. Main thread only.
namespace vornak {

class CInstance;

/// Registers the family in its fixed order. External calls are left out while
/// ExternalCallsDisabled() is set and the GIF built-ins while the game data is older than
/// version 2, so game code that names them does not resolve. The window and clipboard
/// built-ins of that order are registered with the window family, debug_get_callstack with the
/// interpreter.
void RegisterMiscFunctions();

/// The direct forms compiled code calls; they behave as event_inherited, event_perform,
/// event_user and show_debug_message.
void Misc_EventInherited(CInstance* self, CInstance* other);
void Misc_EventPerform(CInstance* self, CInstance* other, std::int32_t type, std::int32_t subtype);
void Misc_EventUser(CInstance* self, CInstance* other, std::int32_t n);
void Misc_ShowDebugMessage(const RValue* value);

} // namespace vornak
