#include "game/boot/data_slots.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The trophy table: one row per trophy (row 0 a placeholder) with its name and its progress in
// percent, saved with the profile under "trophy" in the game-state slot. A trophy whose progress
// reaches 100 is unlocked on the platform's achievement service.
namespace vornak::game {
namespace {

constexpr int32_t kName = 0;
constexpr int32_t kProgress = 1;
constexpr double kUnlocked = 100;

VariableRef TrophyCell(const GameCode& code, int32_t row, int32_t column) {
    return code.On(obj::obj_trophy_handler, var::trophy_data, ElementIndex(row, column));
}

Value Os(const GameCode& code) {
    return code.Self(var::os_type);
}

bool OnSteamPlatform(const Value& os) {
    return os == kOsWindows || os == kOsMac;
}

/// Steam is up and has sent the user's statistics (the second is asked only after the first).
bool SteamStatsReady(const GameCode& code) {
    return code.Call(builtin::steam_initialised) && code.Call(builtin::steam_stats_ready);
}

/// The Steam achievement of a trophy: its name with letters and digits only.
Value SteamAchievement(const GameCode& code, const Value& name) {
    return code.Call(builtin::string_lettersdigits, name);
}

void UnlockOnPsn(const GameCode& code, int32_t row) {
    const int32_t pads = code.Call(builtin::gamepad_get_device_count).int32();
    for (int32_t pad = 0; pad < pads; ++pad) {
        if (code.Call(builtin::gamepad_is_connected, pad)) code.Call(builtin::psn_unlock_trophy, pad, row);
    }
}

/// Every change of progress goes to the save-data user's achievements; false when that user is
/// not signed in.
bool SendToXbox(const GameCode& code, int32_t row, const Value& name, const Value& progress) {
    const Value user = code.Call(builtin::xboxone_get_savedata_user);
    if (!code.Call(builtin::xboxone_user_is_signed_in, user)) {
        code.Call(builtin::show_debug_message, "Trophy progression: Fail :)");
        return false;
    }
    const Value id = code.Call(builtin::string, row);
    code.Call(builtin::xboxone_achievements_set_progress, user, id, progress);
    code.Call(builtin::show_debug_message,
              "(Xbox user: " + code.Call(builtin::string, user) + ") Trophy progression: " + id + "/" +
                  code.Call(builtin::string, name) + " = " + code.Call(builtin::string, progress));
    return true;
}

} // namespace

// event_inherited()
void obj_trophy_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_trophy_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// trophy_data[0, 0] = "NULL"; trophy_data[0, 1] = 0
void obj_trophy_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_trophy_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::trophy_data, ElementIndex(0, kName)) = "NULL";
    code.Self(var::trophy_data, ElementIndex(0, kProgress)) = 0;
}

// A new row for trophy argument0 with its saved progress; returns the row number.
RValue& scr_trophy_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_trophy_create", self, other, argc, args);
    code.Line(1);
    if (!code.Call(builtin::instance_exists, obj::obj_trophy_handler))
        code.Call(builtin::instance_create_layer, 0, 0, "Important_instances", obj::obj_trophy_handler);
    code.Line(2);
    const int32_t row =
        code.Call(builtin::array_height_2d, code.On(obj::obj_trophy_handler, var::trophy_data)).int32();
    const Value name = code.Argument(0);
    code.Line(3);
    TrophyCell(code, row, kName) = name;
    code.Line(4);
    TrophyCell(code, row, kProgress) = code.Script(scr_data_read, "trophy", name, 0, kGameStateSlot);
    return code.Return(result, row);
}

// scr_trophy_unlock(row [, amount]): progress 100, or the saved progress plus amount; stored,
// logged and sent to the platform. 0 when the platform could not take it.
RValue& scr_trophy_unlock(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_trophy_unlock", self, other, argc, args);
    code.Line(1);
    const int32_t row = code.Argument(0).int32();
    const Value name = TrophyCell(code, row, kName);
    code.Line(2);
    Value progress(kUnlocked);
    bool sent = true;
    code.Line(3);
    if (code.ArgumentCount() > 1)
        progress = code.Script(scr_data_read, "trophy", name, 0, kGameStateSlot) + code.Argument(1);
    code.Line(4);
    TrophyCell(code, row, kProgress) = progress;
    code.Line(5);
    code.Script(scr_data_write, "trophy", name, progress, kGameStateSlot);
    code.Line(6);
    code.Call(builtin::show_debug_message, "->Trophy " + code.Call(builtin::string, name) + " (" +
                                               code.Call(builtin::string, row) +
                                               ") progression: " + code.Call(builtin::string, progress));
    code.Line(7);
    const Value os = Os(code);
    const bool unlocked = progress >= kUnlocked;
    if (OnSteamPlatform(os)) {
        if (unlocked) {
            sent = SteamStatsReady(code);
            if (sent) code.Call(builtin::steam_set_achievement, SteamAchievement(code, name));
        }
    } else if (os == kOsPs4) {
        if (unlocked) UnlockOnPsn(code, row);
    } else if (os == kOsXboxOne) {
        sent = SendToXbox(code, row, name, progress);
    }
    return code.Return(result, sent ? 1 : 0);
}

// The trophy's state: Steam's answer where Steam has the statistics, the PSN's on the PS4, else
// its progress.
RValue& scr_trophy_check_state(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_trophy_check_state", self, other, argc, args);
    code.Line(1);
    const int32_t row = code.Argument(0).int32();
    const Value name = TrophyCell(code, row, kName);
    Value state = TrophyCell(code, row, kProgress);
    code.Line(2);
    const Value os = Os(code);
    if (OnSteamPlatform(os)) {
        if (SteamStatsReady(code))
            state = code.Call(builtin::steam_get_achievement, SteamAchievement(code, name));
    } else if (os == kOsPs4) {
        state = code.Call(builtin::psn_get_trophy_unlock_state, 0);
    }
    return code.Return(result, state);
}

} // namespace vornak::game
