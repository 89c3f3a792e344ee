#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Two services of objects that offer or hand out items: the interaction glow on the caller,
// and a pick-up message with an item icon queued on the heads-up display.
namespace vornak::game {

// scr_loot_glow_create(): the glow, sized from the caller's sprite (unscaled)
RValue& scr_loot_glow_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_loot_glow_create", self, other, argc, args);
    code.Line(1);
    const Value icon = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                 "Asset_instances", obj::obj_interactable_icon);
    const int32_t glow = icon.int32();
    code.Line(2);
    code.On(glow, var::parent_id) = code.Self(var::id);
    code.Line(3);
    code.On(glow, var::parent_width) = code.Call(builtin::sprite_get_width, code.Self(var::sprite_index));
    code.Line(4);
    return code.Return(result, icon);
}

// scr_popup_text(text, name, sprite, subimage): "[ICON]" becomes the name and "[NAME]" the
// inline icon code of the sub-image, in that order, as the texts expect
RValue& scr_popup_text(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_popup_text", self, other, argc, args);
    code.Line(1);
    Value icon = code.Call(builtin::string, code.Argument(3));
    if (code.Call(builtin::string_length, icon) == 1) icon = "0" + icon;
    code.Line(2);
    Value text = code.Call(builtin::string_replace_all, code.Argument(0), "[ICON]", code.Argument(1));
    code.Line(3);
    text = code.Call(builtin::string_replace_all, text, "[NAME]", "#icon" + icon);
    code.Line(4);
    // The message lists belong to the heads-up display; with none there is nowhere to queue
    // (reading them from no instance would name list 0, someone else's).
    if (!code.Call(builtin::instance_exists, obj::obj_UI)) return result;
    code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::popup_texts), text);
    code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::popup_icons), code.Argument(2));
    return result;
}

} // namespace vornak::game
