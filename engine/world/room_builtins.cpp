#include "engine/world/room_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/function_table.h"
#include "engine/world/room_requests.h"
#include "engine/world/room_table.h"

namespace vornak {
namespace {

void F_RoomGoto(RValue&, CInstance*, CInstance*, int32_t, RValue* args) { Room_GotoChecked(Arg_GetInt32(args, 0)); }
void F_RoomGotoNext(RValue&, CInstance*, CInstance*, int32_t, RValue*) { Room_RequestNext(); }
void F_RoomGotoPrevious(RValue&, CInstance*, CInstance*, int32_t, RValue*) { Room_RequestPrevious(); }
void F_RoomRestart(RValue&, CInstance*, CInstance*, int32_t, RValue*) { Room_RequestRestart(); }

void F_RoomNext(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    const int32_t room = Arg_GetInt32(args, 0);
    const bool has = Room_Exists(room) && room != Room_Last();
    result = RValue_MakeReal(has ? Room_Next(room) : -1);
}

void F_RoomPrevious(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    const int32_t room = Arg_GetInt32(args, 0);
    const bool has = Room_Exists(room) && room != Room_First();
    result = RValue_MakeReal(has ? Room_Previous(room) : -1);
}

} // namespace

void Builtins_RegisterRooms() {
    Function_Add("room_goto", F_RoomGoto, 1, true);
    Function_Add("room_goto_next", F_RoomGotoNext, 0, true);
    Function_Add("room_goto_previous", F_RoomGotoPrevious, 0, true);
    Function_Add("room_restart", F_RoomRestart, 0, true);
    Function_Add("room_next", F_RoomNext, 1, true);
    Function_Add("room_previous", F_RoomPrevious, 1, true);
}

} // namespace vornak
