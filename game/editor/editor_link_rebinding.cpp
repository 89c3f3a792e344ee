#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// User event 1 of an editor record: relations stored by position are found again after a load.
// A modifier attaches to the nearest other record; stored links bind to the record standing
// exactly at each stored position.
namespace vornak::game {
namespace {

constexpr int32_t kRecordMask = spr::spr_1126;

void AttachModifier(const GameCode& code) {
    if (code.Self(var::modifier) == -1)
        code.Self(var::modifier) = code.Call(builtin::string_count, "obj_mod_",
                                             code.Call(builtin::object_get_name, code.Self(var::my_object)));
    if (code.Self(var::modifier) == 0) return;
    code.Self(var::x) = 0;
    code.Self(var::y) = 0;
    Value searchX = code.Self(var::xprevious);
    Value searchY = code.Self(var::yprevious);
    if (code.Self(var::child_x) != 0 && code.Self(var::child_y) != 0) {
        searchX = code.Self(var::child_x);
        searchY = code.Self(var::child_y);
        code.Self(var::child_x) = 0;
        code.Self(var::child_y) = 0;
    }
    const Value nearest = code.Call(builtin::instance_nearest, searchX, searchY, obj::obj_editor_data_holder);
    const Value me = code.Self(var::id);
    if (nearest != kNoone && nearest != me && code.On(nearest.int32(), var::connected_child) != me)
        code.Self(var::connected_child) = nearest;
    code.Self(var::x) = code.Self(var::xprevious);
    code.Self(var::y) = code.Self(var::yprevious);
}

/// The stored position of link `i`: the file's index-first keys ("0X"), or the index-last ones
/// ("X0") when those are the keys present. Undefined when neither is stored.
Value StoredCoordinate(const GameCode& code, const Value& links, const Value& index, const char* axis) {
    const Value indexFirst = index + Value(axis);
    if (code.Call(builtin::ds_map_exists, links, indexFirst))
        return code.Call(builtin::ds_map_find_value, links, indexFirst);
    return code.Call(builtin::ds_map_find_value, links, Value(axis) + index);
}

void RebindLinks(const GameCode& code) {
    const Value links = code.Self(var::loaded_links);
    if (code.Self(var::mask_index) == -1) code.Self(var::mask_index) = kRecordMask;
    const Value count = code.Call(builtin::ds_map_find_value, links, "LA");
    for (int32_t i = 0; Value(i) < count; ++i) {
        const Value index = code.Call(builtin::string, i);
        const Value lx = StoredCoordinate(code, links, index, "X");
        const Value ly = StoredCoordinate(code, links, index, "Y");
        bool bound = false;
        if (lx.kind() != KIND_UNDEFINED && ly.kind() != KIND_UNDEFINED) {
            const Value found = code.Call(builtin::instance_place, lx, ly, obj::obj_editor_data_holder);
            if (found != kNoone && code.On(found.int32(), var::x) == lx &&
                code.On(found.int32(), var::y) == ly) {
                code.Call(builtin::ds_list_add, code.Self(var::linked_with), found);
                bound = true;
            }
        }
        if (!bound) code.Script(scr_editor_error, "Loaded link wasn't found!");
    }
    code.Call(builtin::ds_map_destroy, links);
    code.Self(var::loaded_links) = -1;
}

} // namespace

void obj_editor_data_holder_Other_11(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Other_11", self, other);
    code.Line(1);
    AttachModifier(code);
    code.Line(2);
    if (code.Self(var::loaded_links) != -1) RebindLinks(code);
}

// scr_editor_update_paths(): the linkers, path stops and paths find their records again, each
// pass over every instance before the next
RValue& scr_editor_update_paths(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_editor_update_paths", self, other, argc, args);
    const auto pass = [&](int32_t object, int32_t event) {
        code.With(object, [&] { code.Call(builtin::event_user, event); });
    };
    code.Line(1);
    pass(obj::obj_mod_linker, 0);
    pass(obj::obj_mod_linker, 2);
    pass(obj::obj_mod_linker, 1);
    code.Line(2);
    pass(obj::obj_mod_path_stop, 0);
    pass(obj::obj_mod_path, 0);
    pass(obj::obj_mod_path, 1);
    return result;
}

} // namespace vornak::game
