#include "engine/world/rooms/room_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_table.h"

namespace vornak {

VORNAK_WORLD_BUILTIN(room_goto) {
    Room_GotoChecked(Arg_GetInt32(args, 0));
}
VORNAK_WORLD_BUILTIN(room_goto_next) {
    Room_RequestNext();
}
VORNAK_WORLD_BUILTIN(room_goto_previous) {
    Room_RequestPrevious();
}
VORNAK_WORLD_BUILTIN(room_restart) {
    Room_RequestRestart();
}

VORNAK_WORLD_BUILTIN(room_next) {
    const int32_t room = Arg_GetInt32(args, 0);
    const bool has = Room_Exists(room) && room != Room_Last();
    result = RValue_MakeReal(has ? Room_Next(room) : -1);
}

VORNAK_WORLD_BUILTIN(room_previous) {
    const int32_t room = Arg_GetInt32(args, 0);
    const bool has = Room_Exists(room) && room != Room_First();
    result = RValue_MakeReal(has ? Room_Previous(room) : -1);
}

} // namespace vornak
