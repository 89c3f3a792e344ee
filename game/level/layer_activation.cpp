#include <array>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Freezing and thawing the world by layer. The handlers on "important_instances" are never
// touched, so they go on running while the world stands still; a thaw brings back only what the
// activation window would have kept alive, plus what must run wherever it is.
namespace vornak::game {
namespace {

/// The world's layers, frozen in this order.
constexpr std::array<const char*, 5> kWorldLayers{"Asset_instances", "Instances", "Enemy_instances",
                                                  "Boss_instances", "inventory"};
/// How far beyond the window instances come back: left and right, up and down.
constexpr double kMarginX = 160;
constexpr double kMarginY = 120;

} // namespace

// scr_deactivate_instances(): every world layer deactivated
RValue& scr_deactivate_instances(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_deactivate_instances", self, other, argc, args);
    code.Line(1);
    for (const char* layer : kWorldLayers)
        code.Call(builtin::instance_deactivate_layer, layer);
    return result;
}

// scr_force_activate_instances(): the grown activation window, the bosses, the handler's list,
// the enemies the enemy handler keeps, the inventory and the player
RValue& scr_force_activate_instances(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_force_activate_instances", self, other, argc, args);
    code.Line(1);
    code.With(obj::obj_deactivation_handler, [&] {
        code.Call(builtin::instance_activate_region, code.Self(var::activation_x) - kMarginX,
                  code.Self(var::activation_y) - kMarginY,
                  code.Self(var::activation_width) + Value(2 * kMarginX),
                  code.Self(var::activation_height) + Value(2 * kMarginY), 1);
        code.Call(builtin::instance_activate_layer, "Boss_instances");
        const Value list = code.Self(var::active_list);
        const int32_t count = code.Call(builtin::ds_list_size, list).int32();
        for (int32_t i = 0; i < count; ++i)
            code.Call(builtin::instance_activate_object, code.Call(builtin::ds_list_find_value, list, i));
    });
    code.Line(2);
    code.With(obj::obj_enemy_deactivation_handler, [&] { code.Call(builtin::event_user, 1); });
    code.Line(3);
    code.Call(builtin::instance_activate_layer, "inventory");
    code.Line(4);
    code.Call(builtin::instance_activate_object, obj::obj_player);
    return result;
}

} // namespace vornak::game
