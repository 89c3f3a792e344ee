#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Plain health bars over the awake enemies that have noticed the player: a black strip with a
// red fill for the health left, in the scene surface's camera-relative space.
namespace vornak::game {
namespace {

constexpr double kBarBottom = 16;
constexpr double kBarTop = 18;

void DrawBar(GameCode& code, const Value& cx, const Value& cy) {
    code.Line(4);
    if (!code.Self(var::seen_player)) return;
    const Value hp = code.Self(var::hp);
    const Value sprite = code.Self(var::health_sprite);
    if (!(hp > 0) || sprite == -1) return;
    code.Line(5);
    const Value bx = code.Self(var::x) - cx;
    const Value by = code.Self(var::y) - (cy + code.Call(builtin::sprite_get_yoffset, sprite));
    const Value width = code.Self(var::health_width);
    const Value half = width * 0.5;
    code.Line(6);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_rectangle, bx - half, by - kBarBottom, bx + half, by - kBarTop,
              Value::Bool(false));
    code.Line(7);
    // An enemy without full health has no share of it to show.
    const Value full = code.Self(var::full_hp);
    if (!(full > 0)) return;
    code.Call(builtin::draw_set_colour, kRed);
    const Value fill = code.Call(builtin::floor, width * (code.Call(builtin::max, hp, 0) / full));
    code.Call(builtin::draw_rectangle, bx - half, by - kBarBottom, bx - half + fill, by - kBarTop,
              Value::Bool(false));
}

} // namespace

// event_inherited()
void obj_enemy_health_drawer_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_health_drawer_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_health_drawer_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_health_drawer_Step_0", self, other);
}

// One bar per awake enemy, in the order of the deactivation handler's active list. Without a
// handler there is no list to walk, and nothing is drawn.
void obj_enemy_health_drawer_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_health_drawer_Draw_0", self, other);
    code.Line(1);
    if (code.Call(builtin::instance_exists, obj::obj_enemy_deactivation_handler)) {
        const Value list = code.On(obj::obj_enemy_deactivation_handler, var::enemy_list_active);
        const Value count = code.Call(builtin::ds_list_size, list);
        code.Line(2);
        const Value cx = code.Global(var::camera_draw_x), cy = code.Global(var::camera_draw_y);
        code.Line(3);
        for (Value i = 0; i < count; i += 1) {
            const Value enemy = code.Call(builtin::ds_list_find_value, list, i);
            code.With(enemy.int32(), [&] { DrawBar(code, cx, cy); });
        }
    }
    code.Line(8);
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_colour, kWhite);
}

} // namespace vornak::game
