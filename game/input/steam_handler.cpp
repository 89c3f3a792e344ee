#include "game/boot/data_text.h"
#include "game/facade/game_code.h"
#include "game/input/debug_log.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The Steam handler: copies each saved profile into the Steam cloud once the file queue is idle,
// takes the cloud's profiles at boot, and saves the screenshots the overlay asks for. Without a
// Steam client every Steam built-in answers -1, so the handler stays silent and a pending copy
// stays pending.
namespace vornak::game {
namespace {

constexpr int32_t kReconciledSlots = 5;
constexpr int32_t kScreenshotsPerDay = 500;

bool CloudEnabled(const GameCode& code) {
    return code.Call(builtin::steam_is_cloud_enabled_for_app) &&
           code.Call(builtin::steam_is_cloud_enabled_for_account);
}

void EnsureDirectory(const GameCode& code, const Value& path) {
    if (!code.Call(builtin::directory_exists, path)) code.Call(builtin::directory_create, path);
}

/// The pending profile's save goes to the cloud once no queued save or load is outstanding.
void CopyPendingProfile(GameCode& code) {
    const Value profile = code.Self(var::profile_save);
    if (profile == "") return;
    if (!code.Script(scr_steam_check)) return;
    if (!CloudEnabled(code)) {
        input::DebugLog(code, "Steam -> Cloud saving not allowed");
        code.Self(var::profile_save) = "";
        return;
    }
    if (code.Script(scr_file_used)) return;
    const Value name = code.Call(builtin::string, profile);
    input::DebugLog(code, "Steam -> " + name + " saved into the cloud");
    code.Call(builtin::steam_file_write_file, profile + ".vsav", "savegame/" + profile + ".vsav");
    code.Self(var::profile_save) = "";
}

/// The screen into the first free "Screenshot <k>.png" of today's folder, handed to Steam.
void SaveRequestedScreenshot(GameCode& code) {
    if (!code.Call(builtin::steam_is_screenshot_requested)) return;
    const Value date = code.Call(builtin::string, code.Self(var::current_day)) + "." +
                       code.Call(builtin::string, code.Self(var::current_month)) + "." +
                       code.Call(builtin::string, code.Self(var::current_year));
    EnsureDirectory(code, "Screenshots");
    const Value folder = "Screenshots/" + date;
    EnsureDirectory(code, folder);
    for (int32_t k = 0; k < kScreenshotsPerDay; ++k) {
        const Value name = folder + "/Screenshot " + code.Call(builtin::string, k) + ".png";
        if (code.Call(builtin::file_exists, name)) continue;
        input::DebugLog(code, "Steam screenshot requested: " + name);
        code.Call(builtin::screen_save, name);
        code.Call(builtin::steam_send_screenshot, name, code.Call(builtin::window_get_width),
                  code.Call(builtin::window_get_height));
        return;
    }
}

/// Logs that the cloud's copy of profile `file` is not taken, for `why`, and the local one stays.
void KeepLocalProfile(const GameCode& code, const Value& file, const char* why) {
    input::DebugLog(code, "Steam -> Cloud profile (" + file + ") " + Value(why) + ", the local one is kept");
}

/// Whether the text `text` is a profile the data store can load: one JSON object.
bool IsProfileText(const GameCode& code, const Value& text) {
    const DataText decoded = DataText_Decode(code, text);
    if (decoded.map == kDataTextNotDecoded) return false;
    code.Call(builtin::ds_map_destroy, decoded.map);
    return true;
}

/// Writes `text` to `path` and reads the file's size back: false when the file cannot be opened
/// or holds less than the text (a full disk), with the partial file deleted.
bool WriteWhole(const GameCode& code, const Value& path, const Value& text) {
    const Value handle = code.Call(builtin::file_text_open_write, path);
    if (handle < 0) return false;
    code.Call(builtin::file_text_write_string, handle, text);
    code.Call(builtin::file_text_close, handle);
    const Value written = code.Call(builtin::buffer_load, path);
    const bool whole = written >= 0 && code.Call(builtin::buffer_get_size, written) ==
                                           code.Call(builtin::string_byte_length, text);
    if (written >= 0) code.Call(builtin::buffer_delete, written);
    if (!whole && code.Call(builtin::file_exists, path)) code.Call(builtin::file_delete, path);
    return whole;
}

/// Replaces the local profile `file` by its cloud text. The cloud text must be a profile the game
/// can load, and is written whole under a temporary name first: an empty, unreadable or damaged
/// cloud file, or a local file that cannot be written, leaves the local profile as it was. The
/// local file it replaces becomes the backup, in place of an older one.
void TakeCloudProfile(const GameCode& code, const Value& file) {
    const Value local = "savegame/" + file;
    const Value text = code.Call(builtin::steam_file_read, file);
    if (!code.Call(builtin::is_string, text) || text == "") return KeepLocalProfile(code, file, "is empty");
    if (!IsProfileText(code, text)) return KeepLocalProfile(code, file, "is no profile");
    const Value incoming = local + ".cloud";
    if (!WriteWhole(code, incoming, text)) return KeepLocalProfile(code, file, "could not be written");
    if (code.Call(builtin::file_exists, local)) {
        EnsureDirectory(code, "backup");
        const Value backup = "backup/" + file;
        if (code.Call(builtin::file_exists, backup)) code.Call(builtin::file_delete, backup);
        code.Call(builtin::file_rename, local, backup);
    }
    code.Call(builtin::file_rename, incoming, local);
    input::DebugLog(code, "Steam -> Cloud profile (" + file + ") found, and loaded");
}

} // namespace

// return steam_initialised()
RValue& scr_steam_check(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_steam_check", self, other, argc, args);
    code.Line(1);
    return code.Return(result, code.Call(builtin::steam_initialised));
}

// event_inherited()
void obj_steam_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_steam_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// profile_save = ""
void obj_steam_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_steam_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::profile_save) = "";
}

// The cloud copy of a saved profile, then the overlay's screenshot
void obj_steam_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_steam_handler_Step_0", self, other);
    code.Line(1);
    CopyPendingProfile(code);
    code.Line(2);
    SaveRequestedScreenshot(code);
}

// The boot's reconciliation of profile0.vsav to profile4.vsav: a cloud copy replaces the local
// file, a local file the cloud lacks is uploaded; then the cloud's quota.
void obj_steam_handler_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_steam_handler_Other_10", self, other);
    code.Line(1);
    if (!code.Script(scr_steam_check) || !CloudEnabled(code)) return;
    for (int32_t slot = 0; slot < kReconciledSlots; ++slot) {
        code.Line(2);
        const Value file = "profile" + code.Call(builtin::string, slot) + ".vsav";
        const Value local = "savegame/" + file;
        if (code.Call(builtin::steam_file_exists, file)) {
            TakeCloudProfile(code, file);
        } else if (code.Call(builtin::file_exists, local)) {
            input::DebugLog(code, "Steam -> Cloud profile saved " + file);
            code.Call(builtin::steam_file_write_file, file, local);
        }
    }
    code.Line(3);
    const Value total = code.Call(builtin::steam_get_quota_total);
    input::DebugLog(code, "Steam -> Cloud quota: " +
                              code.Call(builtin::string, total - code.Call(builtin::steam_get_quota_free)) +
                              "/" + code.Call(builtin::string, total));
}

} // namespace vornak::game
