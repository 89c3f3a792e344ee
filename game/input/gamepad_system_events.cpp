#include "game/facade/script_constants.h"
#include "game/input/gamepad_handler.h"
#include "game/registry/game_functions.h"

// Pads that come and go, and console users who sign out, as the engine reports them: a new pad
// takes the first free row (and becomes the player's when the player has none), a lost pad
// frees its row and, when it was the player's, tells the game handler to pause.
namespace vornak::game {
namespace {

constexpr double kXboxPadDiscovered = 0;
constexpr double kXboxUserSignedOut = 1;

void RaiseXboxUserEvent(GameCode& code, double event) {
    code.With(obj::obj_xbox_handler, [&] { code.Call(builtin::event_user, event); });
}

/// The row the pad now holds, or the row count when every row was taken.
int32_t StorePad(GameCode& code, const Value& pad) {
    const int32_t rows = code.Self(var::gp_max_amount).Get().int32();
    for (int32_t row = 0; row < rows; ++row) {
        if (OwnPadCell(code, row, kPadIndex) != kNoPad) continue;
        OwnPadCell(code, row, kPadIndex) = pad;
        OwnPadCell(code, row, kPadTaken) = 0;
        if (code.Self(var::gp_players, 0) == kNoPad) code.Self(var::gp_players, 0) = pad;
        const Value os = code.Self(var::os_type);
        if (os == kOsPs4) {
            code.Call(builtin::psn_init_trophy, pad);
            OwnPadCell(code, row, kPadUser) = code.Call(builtin::psn_user_for_pad, pad);
        } else if (os == kOsXboxOne) {
            const Value user = code.Call(builtin::xboxone_user_for_pad, pad);
            OwnPadCell(code, row, kPadUser) = code.Call(builtin::xboxone_gamedisplayname_for_user, user);
            RaiseXboxUserEvent(code, kXboxPadDiscovered);
        }
        return row;
    }
    return rows;
}

/// The row the pad held, now free, or the row count when no row held it. The vibration timer
/// and fade of the row stay.
int32_t ForgetPad(GameCode& code, const Value& pad) {
    if (code.Self(var::gp_players, 0) == pad) {
        code.Global(var::controller_disconnected) = 1;
        code.Self(var::gp_players, 0) = kNoPad;
    }
    const int32_t rows = code.Self(var::gp_max_amount).Get().int32();
    for (int32_t row = 0; row < rows; ++row) {
        if (OwnPadCell(code, row, kPadIndex) != pad) continue;
        OwnPadCell(code, row, kPadIndex) = kNoPad;
        ReleasePadRow(code, row);
        return row;
    }
    return rows;
}

Value PadLine(const GameCode& code, const char* what, const Value& pad, int32_t row) {
    return Value(what) + code.Call(builtin::string, pad) + " / " + code.Call(builtin::string, row);
}

} // namespace

// switch (async_load[? "event_type"]): gamepad discovered / gamepad lost / user signed out /
// anything else is logged
void obj_gamepad_handler_Other_75(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_gamepad_handler_Other_75", self, other);
    code.Line(1);
    const Value load = code.Self(var::async_load);
    const Value type = code.Call(builtin::ds_map_find_value, load, "event_type");
    if (type == "gamepad discovered") {
        code.Line(2);
        const Value pad = code.Call(builtin::ds_map_find_value, load, "pad_index");
        const int32_t row = StorePad(code, pad);
        code.Script(scr_debug_message, PadLine(code, "Gamepad discovered: ", pad, row));
    } else if (type == "gamepad lost") {
        code.Line(3);
        const Value pad = code.Call(builtin::ds_map_find_value, load, "pad_index");
        const int32_t row = ForgetPad(code, pad);
        code.Script(scr_debug_message, PadLine(code, "Gamepad lost: ", pad, row));
    } else if (type == "user signed out") {
        code.Line(4);
        code.Call(builtin::show_debug_message, "User signed out");
        RaiseXboxUserEvent(code, kXboxUserSignedOut);
    } else {
        code.Line(5);
        code.Call(builtin::show_debug_message, "Async System: " + code.Call(builtin::string, type));
    }
}

} // namespace vornak::game
