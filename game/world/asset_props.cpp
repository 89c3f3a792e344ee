/*
 * Gives a prop a still first frame and a draw depth when it is created, and later reports another
 * prop that matches it exactly.
 */
#include "game/world/asset_props.h"

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {

void AssetProps_Settle(GameCode& code) {
    code.Line(1);
    code.Self(var::image_speed) = 0;
    code.Self(var::image_index) = 0;
    code.Line(2);
    // Taken from the position at this moment; moving the prop afterwards does not update it.
    code.Self(var::my_depth) = DrawQueue_Key(code.Self(var::y), code.Self(var::x));
}

void AssetProps_WarnIfDuplicate(const GameCode& code) {
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    const Value sprite = code.Self(var::sprite_index);
    const Value twin = code.Call(builtin::instance_place, x, y, obj::obj_asset_parent);
    if (twin == kNoone) return;
    const int32_t target = twin.int32();
    // Overlap alone is normal between props, so sprite, x and y must all match before the warning
    // is sent.
    if (code.On(target, var::sprite_index) == sprite && code.On(target, var::x) == x &&
        code.On(target, var::y) == y) {
        code.Script(scr_debug_message,
                    "[Warning] Duplicate asset: " + code.Call(builtin::sprite_get_name, sprite) + " | " +
                        code.Call(builtin::string, x) + "/" + code.Call(builtin::string, y));
    }
}

} // namespace vornak::game
