#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/level/loader_phases.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Phases 10 to 12: the editor layer read into data slot 3 and its records made in batches.
// The records stay inert until the player confirms the end of the load.
namespace vornak::game::loader {
namespace {

Value LevelFolderFile(const GameCode& code, const char* folder, const char* ending) {
    return code.Self(var::working_directory) + Value(folder) + code.Self(var::current_level) + Value(ending);
}

/// The editor's working copy first, then the file beside the level file; a demo build has its own.
Value EditorFilePath(const GameCode& code) {
    if (code.Global(var::demo_mode)) return LevelFolderFile(code, "/", "_demo.VEdit");
    const Value copy = LevelFolderFile(code, "/EditMode/", ".VEdit");
    if (code.Self(var::os_type) == kOsWindows && code.Call(builtin::file_exists, copy)) return copy;
    return LevelFolderFile(code, "/", ".VEdit");
}

bool EditorFileExists(const GameCode& code) {
    return static_cast<bool>(code.Call(builtin::file_exists, EditorFilePath(code)));
}

} // namespace

void RequestEditorFile(GameCode& code) {
    code.Self(var::load_state) = "Requesting file load..";
    const Value path = EditorFilePath(code);
    const Value request = RequestFile(code, path);
    if (request == -1) return;
    // Without its file the level loads with no records, as an empty file gives.
    if (!EditorFileExists(code)) code.Script(scr_debug_message, "[Warning] No editor file: " + path);
    code.Self(var::load_edit_file) = request;
    code.Self(var::current_load_phase) = kPhaseEditorOpen;
}

void OpenEditorFile(GameCode& code) {
    code.Self(var::load_state) = "Opening the edit-file..";
    const Value text = code.Script(scr_file_open, code.Self(var::load_edit_file));
    if (text == "") return;
    const Value started = code.Call(builtin::get_timer);
    Row(code, kOpenEditRow) = 100;
    // The decoder keeps a text that is no JSON object as the value of "default", a key no editor
    // file holds; such a text must not leave its wrapper, or the previous level's records, behind.
    const bool decoded = code.Script(scr_data_from_json, text, kEditorSlot) &&
                         !code.Call(builtin::ds_map_exists, DataSlot(code, kEditorSlot), "default");
    if (!decoded) {
        code.Call(builtin::ds_map_clear, DataSlot(code, kEditorSlot));
        if (EditorFileExists(code))
            code.Script(scr_debug_message, "[Warning] Editor file unreadable: " + EditorFilePath(code));
    }
    code.Self(var::editmode_load_size) =
        code.Call(builtin::floor, code.Call(builtin::ds_map_size, DataSlot(code, kEditorSlot)) * 0.5);
    code.Self(var::current_load_phase) = kPhaseEditorRecords;
    code.Call(builtin::show_debug_message,
              "Load in time: " + code.Call(builtin::string, code.Call(builtin::get_timer) - started));
    code.Self(var::editmode_time) = code.Call(builtin::get_timer);
}

void CreateEditorRecords(GameCode& code) {
    code.Self(var::load_state) = "Loading the edit-data..";
    const Value next =
        code.Script(scr_editor_load, code.Self(var::previous_load_slot), code.Self(var::load_loop));
    if (next != -1) {
        code.Self(var::previous_load_slot) = next;
        Row(code, kLoadEditRow) = next / code.Self(var::editmode_load_size) * 100;
        return;
    }
    Row(code, kLoadEditRow) = 100;
    NextPhase(code);
    code.Call(builtin::show_debug_message,
              "Loading EditMode took: " +
                  code.Call(builtin::string, code.Call(builtin::get_timer) - code.Self(var::editmode_time)));
}

} // namespace vornak::game::loader
