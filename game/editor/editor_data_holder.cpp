#include "game/editor/editor_shared.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The record of one placed thing of the level's gameplay layer: its data, its caption from its
// object's name and extra data, the hand-over of its links to its live instance, and the lists
// it owns.
namespace vornak::game {
namespace {

bool NameHas(const GameCode& code, const Value& name, const char* part) {
    return code.Call(builtin::string_count, part, name) > 0;
}

bool ListExists(const GameCode& code, const Value& list) {
    return static_cast<bool>(code.Call(builtin::ds_exists, list, kDsTypeList));
}

/// Destroys the list in `variable` of `target` when it still exists and forgets it (-1) at once:
/// the data-structure table gives a freed number to the next list made, so a later clean-up would
/// otherwise destroy a list of another owner that had taken the number.
void FreeList(const GameCode& code, int32_t target, int32_t variable) {
    const Value list = code.On(target, variable);
    if (list != -1 && ListExists(code, list)) code.Call(builtin::ds_list_destroy, list);
    code.On(target, variable) = -1;
}

/// Runs user event 1 of the holder in `variable`, when it exists, and clears its back reference.
void Detach(GameCode& code, int32_t variable, int32_t backReference) {
    const Value holder = code.Self(variable);
    if (holder == kNoone || !code.Call(builtin::instance_exists, holder)) return;
    code.With(holder.int32(), [&] {
        code.Call(builtin::event_user, 1);
        code.Self(backReference) = kNoone;
    });
}

/// The extra data's preset, frame and text, as Alarm 1 applies them.
void ApplyExtraData(const GameCode& code, const Value& name) {
    const Value extra = code.Self(var::extra_data);
    if (!ListExists(code, extra)) {
        code.Script(scr_editor_error, "Link data list doesn't exist!");
        return;
    }
    const Value frame = code.Call(builtin::ds_list_find_value, extra, 2);
    const Value preset = code.Call(builtin::ds_list_find_value, extra, 0);
    const Value text = code.Call(builtin::ds_list_find_value, extra, 1);
    const bool loot = NameHas(code, name, "obj_editor_loot");
    if (frame.kind() != KIND_UNDEFINED && frame != -1) {
        code.Self(var::image_index) = frame;
        code.Self(var::image_speed) = 0;
    }
    if (preset.kind() != KIND_UNDEFINED) {
        code.Self(var::preset_id) = preset;
        if (!loot && preset != -1 && code.Self(var::my_message) == "")
            code.Self(var::my_message) = "Preset ID: " + code.Call(builtin::string, preset);
    }
    if (text.kind() != KIND_UNDEFINED && !loot) code.Self(var::my_message) = code.Call(builtin::string, text);
    if (frame.kind() == KIND_UNDEFINED && preset.kind() == KIND_UNDEFINED && text.kind() == KIND_UNDEFINED)
        code.Script(scr_editor_error, "Link data is undefined! (Corrupted?)");
}

} // namespace

void obj_editor_data_holder_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_editor_data_holder_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Create_0", self, other);
    code.Line(1);
    code.Self(var::alarm, 1) = 1;
    code.Line(2);
    code.Self(var::selected) = Value::Bool(false);
    code.Self(var::my_instance) = kNoone;
    code.Self(var::my_object) = kNoone;
    code.Self(var::modifier) = -1;
    code.Self(var::connected_parent) = kNoone;
    code.Self(var::connected_child) = kNoone;
    code.Self(var::child_x) = 0;
    code.Self(var::child_y) = 0;
    code.Self(var::my_message) = "";
    code.Self(var::get_message) = Value::Bool(false);
    code.Self(var::in_error) = Value::Bool(false);
    code.Self(var::get) = -1;
    code.Self(var::linked_with) = code.Call(builtin::ds_list_create);
    code.Self(var::loaded_links) = -1;
    code.Self(var::extra_data) = -1;
    code.Self(var::preset_id) = -1;
    code.Self(var::rectangle_color) = kYellow;
}

// Hands the record's links to its live instance as a list of the linked records' live instances.
void obj_editor_data_holder_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Alarm_0", self, other);
    code.Line(1);
    const Value live = code.Self(var::my_instance);
    if (!code.Call(builtin::instance_exists, live)) return;
    code.Line(2);
    const Value links = code.Self(var::linked_with);
    const Value count = code.Call(builtin::ds_list_size, links);
    if (count == 0) return;
    const Value handed = code.Call(builtin::ds_list_create);
    code.On(live.int32(), var::linked_with) = handed;
    code.Line(3);
    for (int32_t i = 0; Value(i) < count; ++i) {
        const Value record = code.Call(builtin::ds_list_find_value, links, i);
        if (!code.Call(builtin::instance_exists, record)) continue;
        const Value target = code.On(record.int32(), var::my_instance);
        if (code.Call(builtin::instance_exists, target)) code.Call(builtin::ds_list_add, handed, target);
    }
}

// The caption from the object's name, then the preset, frame and text of the extra data.
void obj_editor_data_holder_Alarm_1(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Alarm_1", self, other);
    code.Line(1);
    const Value name = code.Call(builtin::object_get_name, code.Self(var::my_object));
    if (editor::NameHasOnce(code, name, "obj_warpto_"))
        code.Self(var::my_message) = code.Call(builtin::string_replace, name, "obj_warpto_", "To: ");
    code.Line(2);
    const Value extra = code.Self(var::extra_data);
    if (editor::NameHasOnce(code, name, "obj_tutorial_text") && ListExists(code, extra))
        code.Self(var::my_message) = code.Call(builtin::ds_list_find_value, extra, 1);
    code.Line(3);
    if (extra == -1) return;
    ApplyExtraData(code, name);
}

// Records leave the played level after ten steps unless the developer console keeps them.
void obj_editor_data_holder_Alarm_2(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Alarm_2", self, other);
    code.Line(1);
    if (!code.Call(builtin::instance_exists, obj::obj_debugger)) code.Call(builtin::instance_destroy);
}

void obj_editor_data_holder_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Destroy_0", self, other);
    code.Line(1);
    FreeList(code, kTargetSelf, var::linked_with);
    code.Line(2);
    Detach(code, var::connected_child, var::connected_parent);
    code.Line(3);
    Detach(code, var::connected_parent, var::connected_child);
    code.Line(4);
    FreeList(code, kTargetSelf, var::extra_data);
}

void obj_editor_data_holder_Other_5(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Other_5", self, other);
    code.Line(1);
    FreeList(code, kTargetSelf, var::linked_with);
    code.Line(2);
    const Value live = code.Self(var::my_instance);
    if (code.Call(builtin::instance_exists, live) && code.On(live.int32(), var::linked_with) != -1)
        FreeList(code, live.int32(), var::linked_with);
}

void obj_editor_data_holder_CleanUp_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_CleanUp_0", self, other);
    code.Line(1);
    FreeList(code, kTargetSelf, var::linked_with);
    code.Line(2);
    FreeList(code, kTargetSelf, var::extra_data);
}

} // namespace vornak::game
