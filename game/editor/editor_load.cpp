#include <optional>

#include "game/editor/editor_fields.h"
#include "game/editor/editor_shared.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The editor level file reader: data-store slot 3 back into editor records, the whole file or a
// batch per call, so that the level loader can spread a large file over steps.
namespace vornak::game {
namespace {

constexpr double kNoAsset = -1;

Value ReadField(const GameCode& code, const Value& section, const Value& key, const Value& fallback) {
    return code.Script(scr_data_read, section, key, fallback, kEditorSlot);
}

std::optional<EditorPair> ReadPair(const GameCode& code, const Value& text) {
    return EditorField_ReadPair(code.Call(builtin::string, text).text());
}

Value ReadNameList(const GameCode& code, const char* key) {
    const Value list = code.Call(builtin::ds_list_create);
    code.Call(builtin::ds_list_read, list, code.Call(builtin::string, ReadField(code, "Data", key, "")));
    return list;
}

/// The stored link count: a whole number no larger than the slot's entry count (each link has
/// its own entry), else the record is taken to have no links.
double LinkCount(const GameCode& code, const Value& section) {
    const std::optional<double> count =
        EditorField_ReadCount(code.Call(builtin::string, ReadField(code, section, "LA", "0")).text());
    const Value slot = code.On(obj::obj_data_handler, var::datalist, kEditorSlot);
    if (!count || *count > code.Call(builtin::ds_map_size, slot).real()) return 0;
    return *count;
}

/// The record's stored link positions as its `loaded_links` map: "LA" and "<j>X"/"<j>Y". A
/// missing position reads as (0, 0); one that is damaged stays out of the map, so that rebinding
/// reports it as not found.
void ReadLinks(const GameCode& code, const Value& section, int32_t record) {
    const double count = LinkCount(code, section);
    if (count == 0) return;
    const Value links = code.Call(builtin::ds_map_create);
    code.On(record, var::loaded_links) = links;
    code.Call(builtin::ds_map_add, links, "LA", count);
    for (int32_t j = 0; j < count; ++j) {
        const Value index = code.Call(builtin::string, j);
        const std::optional<EditorPair> target =
            ReadPair(code, ReadField(code, section, "LP" + index, "0.0"));
        if (!target) continue;
        code.Call(builtin::ds_map_add, links, index + "X", target->first);
        code.Call(builtin::ds_map_add, links, index + "Y", target->second);
    }
}

bool SkipDamaged(const GameCode& code, const Value& section) {
    code.Script(scr_debug_message, "[Warning] Editor file: damaged record " + section + " skipped");
    return false;
}

/// The asset named at `position` of the name list `names`; -1 when there is none of that name.
Value NamedAsset(const GameCode& code, const Value& names, double position) {
    return code.Call(builtin::asset_get_index,
                     code.Call(builtin::string, code.Call(builtin::ds_list_find_value, names, position)));
}

/// Makes record `section`'s holder; false when the record is damaged (its fields unreadable, or
/// its object not one of the game's) and was skipped.
bool ReadRecord(const GameCode& code, const Value& section, const Value& names, const Value& sprites,
                const Value& objects) {
    const std::optional<EditorNames> shown = EditorField_ReadNames(code.Call(builtin::string, names).text());
    const std::optional<EditorPair> place = ReadPair(code, ReadField(code, section, "P", ""));
    if (!shown || !place) return SkipDamaged(code, section);
    const Value object = NamedAsset(code, objects, shown->objectPosition);
    if (object == kNoAsset) return SkipDamaged(code, section);
    const int32_t record = code.Call(builtin::instance_create_layer, place->first, place->second,
                                     "debug_instances", obj::obj_editor_data_holder)
                               .int32();
    code.On(record, var::my_object) = object;
    code.On(record, var::sprite_index) = NamedAsset(code, sprites, shown->spritePosition);
    code.On(record, var::image_xscale) = shown->xscale;
    const Value attachedText = ReadField(code, section, "CP", "");
    if (attachedText != "") {
        // a damaged attachment position reads as none stored: the modifier searches from its own place
        const std::optional<EditorPair> attached = ReadPair(code, attachedText);
        code.On(record, var::child_x) = attached ? attached->first : 0;
        code.On(record, var::child_y) = attached ? attached->second : 0;
    }
    ReadLinks(code, section, record);
    const Value extra = ReadField(code, section, "ED", "");
    if (extra != "") {
        const Value list = code.Call(builtin::ds_list_create);
        code.Call(builtin::ds_list_read, list, code.Call(builtin::string, extra));
        code.On(record, var::extra_data) = list;
    }
    return true;
}

} // namespace

// scr_editor_load([start, count]): makes the records from `start` on, count + 2 of them when
// asked for a batch; the next record number, or -1 once the file is done
RValue& scr_editor_load(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_editor_load", self, other, argc, args);
    code.Line(1);
    double start = 0;
    double end = -1;
    if (code.ArgumentCount() > 0) {
        start = code.Argument(0).real();
        end = start + code.Argument(1).real();
    }
    code.Line(2);
    const Value sprites = ReadNameList(code, "Spr");
    const Value objects = ReadNameList(code, "Obj");
    double next = -1;
    for (double i = start;; ++i) {
        code.Line(3);
        const Value section = code.Call(builtin::string, i);
        const Value names = ReadField(code, section, "D", "null");
        if (names == "null") break;
        ReadRecord(code, section, names, sprites, objects);
        code.Line(11);
        if (end != -1 && i > end) {
            next = i + 1;
            break;
        }
    }
    code.Call(builtin::ds_list_destroy, sprites);
    code.Call(builtin::ds_list_destroy, objects);
    return code.Return(result, next);
}

} // namespace vornak::game
