#include "game/boot/file_queue.h"

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The scripts through which game code queues file work and takes the answers. The file
// handler (file_handler.cpp) serves the queue; these only fill and empty its request slots.
namespace vornak::game {
namespace {

constexpr int32_t kHandler = obj::obj_file_handler;

Value SlotState(const GameCode& code, int32_t slot) {
    return code.On(kHandler, var::file_slot_state, slot);
}

/// Takes the first free slot for `file` in `group`, arms the handler's timer and answers the
/// slot's number, the request id; -1, with a line saying why, when all ten are in use (a
/// poller then asks again in a later step).
int32_t TakeSlot(const GameCode& code, FileSlotState state, const Value& file, const Value& group) {
    for (int32_t slot = 0; slot < kFileSlotCount; ++slot) {
        if (SlotState(code, slot) != Value(kFileSlotFree)) continue;
        code.On(kHandler, var::file_slot_state, slot) = static_cast<double>(state);
        code.On(kHandler, var::file_slot_name, slot) = file;
        code.On(kHandler, var::file_slot_group, slot) = group;
        code.On(kHandler, var::file_slot_text, slot) = "";
        code.On(kHandler, var::file_slot_saved_line, slot) = "";
        const Value order = code.On(kHandler, var::file_order_next);
        code.On(kHandler, var::file_slot_order, slot) = order;
        code.On(kHandler, var::file_order_next) = order + 1;
        code.On(kHandler, var::file_timer) = kFileTimerSteps;
        return slot;
    }
    code.Call(builtin::show_debug_message,
              "/////FILE HANDLER:  No free request slot for " + file + ", request refused.");
    return kFileRequestRefused;
}

} // namespace

void FileQueue_LogWhenSaved(const GameCode& code, const Value& request, const Value& line) {
    const int32_t slot = request.int32();
    if (slot < 0 || slot >= kFileSlotCount || SlotState(code, slot) != Value(kFileSlotSaveQueued)) return;
    code.On(kHandler, var::file_slot_saved_line, slot) = line;
}

// scr_file_load(file[, group]): queues a load of the file (group "" when not given); the
// request id, or -1 when the queue is full
RValue& scr_file_load(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_file_load", self, other, argc, args);
    code.Line(1);
    const Value group = code.ArgumentCount() > 1 ? code.Argument(1) : Value("");
    return code.Return(result, Value(TakeSlot(code, kFileSlotLoadQueued, code.Argument(0), group)));
}

// scr_file_save(file, text[, group]): queues a save of the text (group "savegame" when not
// given) and logs the request; the request id, or -1 when the queue is full
RValue& scr_file_save(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_file_save", self, other, argc, args);
    code.Line(1);
    const Value file = code.Argument(0);
    const Value group = code.ArgumentCount() > 2 ? code.Argument(2) : Value("savegame");
    const int32_t slot = TakeSlot(code, kFileSlotSaveQueued, file, group);
    if (slot == kFileRequestRefused) return code.Return(result, kFileRequestRefused);
    code.Line(2);
    code.On(kHandler, var::file_slot_text, slot) = code.Argument(1);
    code.Call(builtin::show_debug_message,
              "///////////// SAVE REQUESTED: " + file + " / ID: " + code.Call(builtin::string, slot));
    return code.Return(result, slot);
}

// scr_file_open(id): "" until the load's answer is there; then the text once (" " for an empty
// one), and the slot is free again
RValue& scr_file_open(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_file_open", self, other, argc, args);
    code.Line(1);
    const Value id = code.Argument(0);
    const int32_t slot = id.int32();
    if (slot < 0 || slot >= kFileSlotCount || SlotState(code, slot) != Value(kFileSlotAnswered))
        return code.Return(result, "");
    code.Line(2);
    const Value idText = code.Call(builtin::string, id);
    code.Call(builtin::show_debug_message, "/////FILE HANDLER:  File with ID " + idText + " was opened.");
    Value text = code.On(kHandler, var::file_slot_text, slot);
    code.On(kHandler, var::file_slot_state, slot) = static_cast<double>(kFileSlotFree);
    code.On(kHandler, var::file_slot_text, slot) = "";
    code.Line(3);
    if (text == "") {
        code.Call(builtin::show_debug_message, "/////FILE HANDLER:  File with ID " + idText + " was empty.");
        text = " ";
    }
    return code.Return(result, text);
}

// scr_file_used(): whether a queued save or load has not been written or read yet
RValue& scr_file_used(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_file_used", self, other, argc, args);
    code.Line(1);
    for (int32_t slot = 0; slot < kFileSlotCount; ++slot) {
        const Value state = SlotState(code, slot);
        if (state != kFileSlotFree && state != kFileSlotAnswered)
            return code.Return(result, Value::Bool(true));
    }
    return code.Return(result, Value::Bool(false));
}

} // namespace vornak::game
