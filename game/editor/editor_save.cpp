#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The editor level file writer: the records into data-store slot 3, the previous file kept as
// the next free numbered backup, the slot's JSON text queued for saving in "EditMode".
namespace vornak::game {
namespace {

constexpr int32_t kEditorSlot = 3;
constexpr double kNoInstance = -4;
/// Map comment markers: not part of the level.
constexpr double kCommentSprite = 1699;
constexpr double kReportSprite = 1700;

/// The position of `name` in `list`, appended when it is not there yet.
Value PositionOf(const GameCode& code, const Value& list, const Value& name) {
    Value position = code.Call(builtin::ds_list_find_index, list, name);
    if (position == Value(-1)) {
        position = code.Call(builtin::ds_list_size, list);
        code.Call(builtin::ds_list_add, list, name);
    }
    return position;
}

Value PositionText(const GameCode& code, const Value& x, const Value& y) {
    return code.Call(builtin::string, x) + Value(".") + code.Call(builtin::string, y);
}

void Write(const GameCode& code, const Value& section, const Value& key, const Value& value) {
    code.Script(scr_data_write, section, key, value, kEditorSlot);
}

/// Writes the current holder as record `section`.
void WriteRecord(const GameCode& code, const Value& section, const Value& sprites, const Value& objects) {
    const Value si =
        PositionOf(code, sprites, code.Call(builtin::sprite_get_name, code.Self(var::sprite_index)));
    const Value oi =
        PositionOf(code, objects, code.Call(builtin::object_get_name, code.Self(var::my_object)));
    Write(code, section, "D",
          code.Call(builtin::string, (si + Value(1)) * code.Self(var::image_xscale).Get()) + Value(".") +
              code.Call(builtin::string, oi + Value(1)));
    Write(code, section, "P", PositionText(code, code.Self(var::x), code.Self(var::y)));
    const Value attached = code.Self(var::connected_child);
    if (static_cast<bool>(code.Self(var::modifier).Get()) && attached != Value(kNoInstance)) {
        const int32_t target = attached.int32();
        Write(code, section, "CP", PositionText(code, code.On(target, var::x), code.On(target, var::y)));
    }
    const Value extra = code.Self(var::extra_data);
    if (extra != Value(-1)) Write(code, section, "ED", code.Call(builtin::ds_list_write, extra));
    const Value links = code.Self(var::linked_with);
    const Value count = code.Call(builtin::ds_list_size, links);
    if (count > Value(0)) {
        Write(code, section, "LA", code.Call(builtin::string, count));
        for (int32_t i = 0; Value(i) < count; ++i) {
            const int32_t target = code.Call(builtin::ds_list_find_value, links, i).int32();
            Write(code, section, Value("LP") + code.Call(builtin::string, i),
                  PositionText(code, code.On(target, var::x), code.On(target, var::y)));
        }
    }
}

/// Copies the level's editor file, when there is one, to the next free numbered backup.
void KeepBackup(const GameCode& code, const Value& level) {
    const Value folder = code.Self(var::working_directory).Get() + Value("/EditMode");
    const Value file = folder + Value("/") + level + Value(".VEdit");
    if (!static_cast<bool>(code.Call(builtin::file_exists, file))) return;
    code.Call(builtin::directory_create, folder + Value("/Backup"));
    const auto backup = [&](int32_t k) {
        return folder + Value("/Backup/") + level + Value(" (") + code.Call(builtin::string, k) +
               Value(").VEdit");
    };
    int32_t k = 0;
    while (static_cast<bool>(code.Call(builtin::file_exists, backup(k)))) {
        ++k;
    }
    code.Call(builtin::file_copy, file, backup(k));
}

} // namespace

// scr_editor_save(): writes the level's records as its editor file in the save group "EditMode"
RValue& scr_editor_save(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_editor_save", self, other, argc, args);
    code.Line(1);
    const Value sprites = code.Call(builtin::ds_list_create);
    const Value objects = code.Call(builtin::ds_list_create);
    code.Script(scr_data_clear_all, kEditorSlot);
    int32_t n = 0;
    code.Line(2);
    code.With(obj::obj_editor_data_holder, [&] {
        const Value sprite = code.Self(var::sprite_index);
        if (sprite == Value(kCommentSprite) || sprite == Value(kReportSprite)) return;
        WriteRecord(code, code.Call(builtin::string, n), sprites, objects);
        ++n;
    });
    code.Line(3);
    code.Script(scr_data_write, "Data", "Spr", code.Call(builtin::ds_list_write, sprites), kEditorSlot);
    code.Script(scr_data_write, "Data", "Obj", code.Call(builtin::ds_list_write, objects), kEditorSlot);
    code.Call(builtin::ds_list_destroy, sprites);
    code.Call(builtin::ds_list_destroy, objects);
    code.Line(4);
    const Value level = code.Call(builtin::string, code.On(obj::obj_game_handler, var::current_level));
    KeepBackup(code, level);
    code.Line(5);
    code.Script(scr_file_save, level + Value(".VEdit"), code.Script(scr_data_to_json, kEditorSlot),
                "EditMode");
    code.Line(6);
    code.Call(builtin::show_debug_message, "Edit saved");
    return result;
}

} // namespace vornak::game
