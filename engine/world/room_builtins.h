#pragma once

namespace vornak {

/// Registers room_goto, room_goto_next, room_goto_previous, room_restart, room_next and
/// room_previous.
void Builtins_RegisterRooms();

} // namespace vornak
