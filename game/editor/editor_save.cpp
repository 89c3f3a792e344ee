#include <vector>

#include "game/editor/editor_shared.h"
#include "game/editor/format/editor_file_entries.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The editor level file writer: the records into data-store slot 3 (their entries made by the
// routine the level writer shares), the previous file kept as
// the next free numbered backup, the slot's JSON text queued for saving in "EditMode".
namespace vornak::game {
namespace {

/// Map comment markers: not part of the level.
constexpr int32_t kCommentSprite = spr::spr_1699;
constexpr int32_t kReportSprite = spr::spr_1700;

EditorPoint PositionOf(const GameCode& code, int32_t instance) {
    return {code.On(instance, var::x).Get().real(), code.On(instance, var::y).Get().real()};
}

/// The current holder as the file's record.
EditorRecord HolderRecord(const GameCode& code) {
    EditorRecord record;
    record.sprite = code.Call(builtin::sprite_get_name, code.Self(var::sprite_index)).text();
    record.object = code.Call(builtin::object_get_name, code.Self(var::my_object)).text();
    record.xscale = code.Self(var::image_xscale).Get().real();
    record.x = code.Self(var::x).Get().real();
    record.y = code.Self(var::y).Get().real();
    const Value attached = code.Self(var::connected_child);
    if (code.Self(var::modifier) && attached != kNoone) record.attached = PositionOf(code, attached.int32());
    const Value extra = code.Self(var::extra_data);
    if (extra != -1) record.extraData = code.Call(builtin::ds_list_write, extra).text();
    const Value links = code.Self(var::linked_with);
    const int32_t count = code.Call(builtin::ds_list_size, links).int32();
    for (int32_t i = 0; i < count; ++i) {
        record.links.push_back(PositionOf(code, code.Call(builtin::ds_list_find_value, links, i).int32()));
    }
    return record;
}

/// Copies the level's editor file, when there is one, to the next free numbered backup.
void KeepBackup(const GameCode& code, const Value& level) {
    const Value folder = code.Self(var::working_directory) + "/EditMode";
    const Value file = folder + "/" + level + ".VEdit";
    if (!code.Call(builtin::file_exists, file)) return;
    code.Call(builtin::directory_create, folder + "/Backup");
    const auto backup = [&](int32_t k) {
        return folder + "/Backup/" + level + " (" + code.Call(builtin::string, k) + ").VEdit";
    };
    int32_t k = 0;
    while (code.Call(builtin::file_exists, backup(k))) {
        ++k;
    }
    code.Call(builtin::file_copy, file, backup(k));
}

} // namespace

// scr_editor_save(): writes the level's records as its editor file in the save group "EditMode"
RValue& scr_editor_save(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_editor_save", self, other, argc, args);
    code.Line(1);
    std::vector<EditorRecord> records;
    code.Line(2);
    code.With(obj::obj_editor_data_holder, [&] {
        const Value sprite = code.Self(var::sprite_index);
        if (sprite == kCommentSprite || sprite == kReportSprite) return;
        records.push_back(HolderRecord(code));
    });
    code.Line(3);
    code.Script(scr_data_clear_all, kEditorSlot);
    for (const EditorEntry& entry : EditorFile_Entries(records)) {
        code.Script(scr_data_write, Value(entry.section), Value(entry.key), Value(entry.value), kEditorSlot);
    }
    code.Line(4);
    const Value level = code.Call(builtin::string, code.On(obj::obj_game_handler, var::current_level));
    KeepBackup(code, level);
    code.Line(5);
    code.Script(scr_file_save, level + ".VEdit", code.Script(scr_data_to_json, kEditorSlot), "EditMode");
    code.Line(6);
    code.Call(builtin::show_debug_message, "Edit saved");
    return result;
}

} // namespace vornak::game
