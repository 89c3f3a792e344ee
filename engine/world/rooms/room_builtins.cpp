/*
 * Gives game scripts their room functions. The goto and restart ones only leave a request for the
 * room change, while the two neighbour queries read the room order and write their answer to
 * `result`.
 */
#include "engine/world/rooms/room_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_table.h"

namespace vornak {

VORNAK_BUILTIN(room_goto) {
    const BuiltinArgs args(argc, argv);
    Room_GotoChecked(args.Int32(0));
}
VORNAK_BUILTIN(room_goto_next) {
    Room_RequestNext();
}
VORNAK_BUILTIN(room_goto_previous) {
    Room_RequestPrevious();
}
VORNAK_BUILTIN(room_restart) {
    Room_RequestRestart();
}

VORNAK_BUILTIN(room_next) {
    const BuiltinArgs args(argc, argv);
    const int32_t room = args.Int32(0);
    // Room_Next is asked only about an existing room that isn't the last, so the last room and an
    // unknown index both give -1.
    const bool has = Room_Exists(room) && room != Room_Last();
    result = RValue_MakeReal(has ? Room_Next(room) : -1);
}

VORNAK_BUILTIN(room_previous) {
    const BuiltinArgs args(argc, argv);
    const int32_t room = args.Int32(0);
    const bool has = Room_Exists(room) && room != Room_First();
    result = RValue_MakeReal(has ? Room_Previous(room) : -1);
}

} // namespace vornak
