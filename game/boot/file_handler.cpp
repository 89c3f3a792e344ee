#include <algorithm>
#include <array>

#include "game/boot/file_queue.h"
#include "game/boot/player_notice.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The file handler serves the file request queue over the engine's asynchronous buffer saves
// and loads: once its timer runs out it sends every queued request, oldest first, each as a
// group of its own (the group is the save-area folder), and its save/load event files the
// answers. The engine writes each save to a temporary file and renames it into place, so a
// save cut short leaves the previous file whole.
namespace vornak::game {
namespace {

constexpr double kBufferGrow = 1;
constexpr double kBufferText = 13;
constexpr int32_t kNoRequest = -1;

VariableRef Slot(const GameCode& code, int32_t slot, int32_t variable) {
    return code.Self(variable, slot);
}

/// Sends the request of `slot` to the engine; the engine's request id, or -1 when refused.
Value Send(const GameCode& code, int32_t slot, bool isSave) {
    const Value group = Slot(code, slot, var::file_slot_group);
    const Value name = Slot(code, slot, var::file_slot_name);
    const Value buffer = code.Call(builtin::buffer_create, 1, kBufferGrow, 1);
    const bool grouped = group != "";
    if (grouped) code.Call(builtin::buffer_async_group_begin, group);
    Value request;
    if (isSave) {
        code.Call(builtin::buffer_write, buffer, kBufferText, Slot(code, slot, var::file_slot_text));
        request =
            code.Call(builtin::buffer_save_async, buffer, name, 0, code.Call(builtin::buffer_tell, buffer));
    } else {
        request = code.Call(builtin::buffer_load_async, buffer, name, 0, -1);
    }
    if (grouped) request = code.Call(builtin::buffer_async_group_end);
    // A save has its bytes copied when it is queued; a load fills the buffer on completion.
    if (isSave || request == kNoRequest) {
        code.Call(builtin::buffer_delete, buffer);
    } else {
        Slot(code, slot, var::file_slot_buffer) = buffer;
    }
    return request;
}

void LogFailure(const GameCode& code, int32_t slot, const Value& what) {
    code.Call(builtin::show_debug_message, "/////FILE HANDLER:  File " +
                                               Slot(code, slot, var::file_slot_name) + " with ID " +
                                               code.Call(builtin::string, slot) + what);
}

/// Differs from the script: a save that was not written is told as a failure, in the log with
/// why and to the player on screen; the script logs only "saved data status 0 error 0" and the
/// game goes on as if the file were written, so the player, told nothing, quits and loses what
/// was not saved (a failure reported as success). The slot is free again: the next save tries
/// anew.
void ReportFailedSave(const GameCode& code, int32_t slot, const Value& why) {
    LogFailure(code, slot, " could not be saved: " + why);
    PlayerNotice_Post(code, "save_failed_notice", why);
}

/// A load that cannot be read completes as an empty text, so its poller is never left waiting.
void AnswerLoad(const GameCode& code, int32_t slot, const Value& text) {
    Slot(code, slot, var::file_slot_text) = text;
    Slot(code, slot, var::file_slot_state) = static_cast<double>(kFileSlotAnswered);
}

void ServeSlot(const GameCode& code, int32_t slot) {
    const bool isSave = Slot(code, slot, var::file_slot_state) == kFileSlotSaveQueued;
    const Value request = Send(code, slot, isSave);
    if (request != kNoRequest) {
        Slot(code, slot, var::file_slot_request) = request;
        Slot(code, slot, var::file_slot_state) =
            static_cast<double>(isSave ? kFileSlotSaving : kFileSlotLoading);
        return;
    }
    if (isSave) {
        Slot(code, slot, var::file_slot_state) = static_cast<double>(kFileSlotFree);
        ReportFailedSave(code, slot, "the request was refused");
    } else {
        LogFailure(code, slot, " could not be read.");
        AnswerLoad(code, slot, Value(""));
    }
}

/// After a save: a console suspend that waited for it may go on, and the Steam handler hears
/// of it.
void AfterSave(GameCode& code) {
    code.With(obj::obj_xbox_handler, [&] {
        if (code.Self(var::xbox_suspended)) {
            code.Self(var::xbox_suspended) = 0;
            code.Call(builtin::xboxone_suspend);
        }
    });
    code.With(obj::obj_steam_handler, [&] { code.Call(builtin::event_user, 1); });
}

} // namespace

// Ten empty request slots, nothing waiting
void obj_file_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_file_handler_Create_0", self, other);
    code.Line(1);
    for (int32_t slot = 0; slot < kFileSlotCount; ++slot) {
        Slot(code, slot, var::file_slot_state) = static_cast<double>(kFileSlotFree);
        Slot(code, slot, var::file_slot_name) = "";
        Slot(code, slot, var::file_slot_group) = "";
        Slot(code, slot, var::file_slot_text) = "";
        Slot(code, slot, var::file_slot_saved_line) = "";
        Slot(code, slot, var::file_slot_order) = 0;
        Slot(code, slot, var::file_slot_buffer) = kNoRequest;
        Slot(code, slot, var::file_slot_request) = kNoRequest;
    }
    code.Line(2);
    code.Self(var::file_order_next) = 0;
    code.Self(var::file_timer) = 0;
}

// if (file_timer > 0 && --file_timer == 0) every queued request goes out, oldest first
void obj_file_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_file_handler_Step_0", self, other);
    code.Line(1);
    if (!(code.Self(var::file_timer) > 0)) return;
    code.Self(var::file_timer) -= 1;
    if (code.Self(var::file_timer) > 0) return;
    code.Line(2);
    std::array<int32_t, kFileSlotCount> queued{};
    size_t count = 0;
    for (int32_t slot = 0; slot < kFileSlotCount; ++slot) {
        const Value state = Slot(code, slot, var::file_slot_state);
        if (state == kFileSlotLoadQueued || state == kFileSlotSaveQueued) queued[count++] = slot;
    }
    std::sort(queued.begin(), queued.begin() + static_cast<std::ptrdiff_t>(count), [&](int32_t a, int32_t b) {
        return Slot(code, a, var::file_slot_order) < Slot(code, b, var::file_slot_order);
    });
    code.Line(3);
    for (size_t i = 0; i < count; ++i) {
        ServeSlot(code, queued[i]);
    }
}

// Async Save/Load: the answer of one request, matched to its slot by the engine's id
void obj_file_handler_Other_72(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_file_handler_Other_72", self, other);
    code.Line(1);
    const Value answer = code.Self(var::async_load);
    const Value request = code.Call(builtin::ds_map_find_value, answer, "id");
    const Value status = code.Call(builtin::ds_map_find_value, answer, "status");
    const Value error = code.Call(builtin::ds_map_find_value, answer, "error");
    for (int32_t slot = 0; slot < kFileSlotCount; ++slot) {
        const Value state = Slot(code, slot, var::file_slot_state);
        if (Slot(code, slot, var::file_slot_request) != request) continue;
        if (state == kFileSlotLoading) {
            code.Line(2);
            const Value buffer = Slot(code, slot, var::file_slot_buffer);
            Value text = code.Call(builtin::buffer_read, buffer, kBufferText);
            code.Call(builtin::buffer_delete, buffer);
            Slot(code, slot, var::file_slot_buffer) = kNoRequest;
            Slot(code, slot, var::file_slot_request) = kNoRequest;
            if (status == 0 || text.kind() != KIND_STRING) {
                LogFailure(code, slot, " could not be read.");
                text = "";
            }
            AnswerLoad(code, slot, text);
            return;
        }
        if (state == kFileSlotSaving) {
            code.Line(3);
            Slot(code, slot, var::file_slot_request) = kNoRequest;
            Slot(code, slot, var::file_slot_state) = static_cast<double>(kFileSlotFree);
            code.Call(builtin::show_debug_message, "saved data status " + code.Call(builtin::string, status) +
                                                       " error " + code.Call(builtin::string, error));
            if (status == 1) {
                const Value line = Slot(code, slot, var::file_slot_saved_line);
                if (line != "") code.Call(builtin::show_debug_message, line);
            } else {
                ReportFailedSave(code, slot,
                                 code.Call(builtin::string,
                                           code.Call(builtin::ds_map_find_value, answer, "error_message")));
            }
            AfterSave(code);
            return;
        }
    }
}

} // namespace vornak::game
