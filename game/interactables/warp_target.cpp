#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/interactables/travel_register.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Warp targets: the doors between levels. Each leads to the level its object is named after; the
// player warps by crossing one of its lines (from the target to each linked line marker), and on
// arrival the target that leads back places the level loader at its linked spawn marker.
namespace vornak::game {
namespace {

constexpr double kLineOffset = 4;

/// The two ends of warp line `row`'s far end.
Value LineEnd(const GameCode& code, int32_t row, int32_t column) {
    return code.Self(var::warp_line, ElementIndex(row, column));
}

/// The offset of the two tested copies of warp line `row`: 4 pixels at right angles to it.
std::pair<Value, Value> LineOffset(const GameCode& code, int32_t row) {
    const Value d = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                              LineEnd(code, row, 0), LineEnd(code, row, 1));
    return {code.Call(builtin::lengthdir_x, kLineOffset, d + 90),
            code.Call(builtin::lengthdir_y, kLineOffset, d + 90)};
}

/// Whether the player's box touches warp line `row` shifted by (ox, oy).
bool PlayerOnLine(const GameCode& code, int32_t row, const Value& ox, const Value& oy) {
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    return code.Call(builtin::collision_line, x + ox, y + oy, LineEnd(code, row, 0) + ox,
                     LineEnd(code, row, 1) + oy, obj::obj_player, false, true) != kNoone;
}

/// Reads the linked markers: the spawn marker's position, every other one a warp line's far end.
/// Whether a spawn marker was linked.
/// Differs from the script: a linked record that is gone (one that removes itself, such as a
/// default spawn standing where the link points) is no line; a line without ends would stop the
/// touch test.
bool ConsumeLinks(GameCode& code) {
    const Value links = code.Self(var::linked_with);
    bool spawn = false;
    if (links == -1) return spawn;
    const Value n = code.Call(builtin::ds_list_size, links);
    for (int32_t i = 0; Value(i) < n; ++i) {
        const int32_t marker = code.Call(builtin::ds_list_find_value, links, i).int32();
        if (!code.Call(builtin::instance_exists, marker)) continue;
        if (code.On(marker, var::object_index) == obj::obj_player_spawn) {
            code.Self(var::my_spawn_x) = code.On(marker, var::x);
            code.Self(var::my_spawn_y) = code.On(marker, var::y);
            spawn = true;
        } else {
            const int32_t row = code.Self(var::warp_lines).Get().int32();
            code.Self(var::warp_line, ElementIndex(row, 0)) = code.On(marker, var::x);
            code.Self(var::warp_line, ElementIndex(row, 1)) = code.On(marker, var::y);
            code.Self(var::warp_lines) += 1;
        }
        code.With(marker, [&] { code.Call(builtin::instance_destroy); });
    }
    code.Call(builtin::ds_list_destroy, links);
    code.Self(var::linked_with) = -1;
    return spawn;
}

} // namespace

#define VORNAK_WARP_PRE_CREATE(object)                                                                       \
    void object##_PreCreate_0(CInstance* self, CInstance* other) {                                           \
        WorldObject_InheritPreCreate("wzl_Object_" #object "_PreCreate_0", self, other);                     \
    }
VORNAK_WARP_PRE_CREATE(obj_warp_line)
VORNAK_WARP_PRE_CREATE(obj_warpto_parent)
VORNAK_WARP_PRE_CREATE(obj_warpto_Shore)
VORNAK_WARP_PRE_CREATE(obj_warpto_FishingVillage)
VORNAK_WARP_PRE_CREATE(obj_warpto_LornArena)
VORNAK_WARP_PRE_CREATE(obj_warpto_DeprivedVillage)
VORNAK_WARP_PRE_CREATE(obj_warpto_SuicideForest)
VORNAK_WARP_PRE_CREATE(obj_warpto_TristanasGarden)
VORNAK_WARP_PRE_CREATE(obj_warpto_Dazaziv)
VORNAK_WARP_PRE_CREATE(obj_warpto_Theatre)
VORNAK_WARP_PRE_CREATE(obj_warpto_Reformatory)
VORNAK_WARP_PRE_CREATE(obj_warpto_Felfields)
VORNAK_WARP_PRE_CREATE(obj_warpto_Necropolis)
VORNAK_WARP_PRE_CREATE(obj_warpto_Cathedral)
#undef VORNAK_WARP_PRE_CREATE

void obj_warpto_parent_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_warpto_parent_Create_0", self, other);
    code.Line(1);
    code.Self(var::my_id) = "";
    code.Line(2);
    code.Self(var::my_level) =
        code.Call(builtin::string_replace, code.Call(builtin::object_get_name, code.Self(var::object_index)),
                  "obj_warpto_", "");
    code.Line(3);
    code.Self(var::alarm, 0) = 1;
    code.Self(var::warped) = 0;
    code.Self(var::warp_lines) = 0;
    code.Self(var::warp_line, ElementIndex(0, 0)) = 0;
    code.Self(var::warp_line, ElementIndex(0, 1)) = 0;
    code.Self(var::my_spawn_x) = 0;
    code.Self(var::my_spawn_y) = 0;
}

// Links, registration and arrival. A target with no spawn marker has no place to offer: the
// loader then stays where the level's own spawn rules put it.
void obj_warpto_parent_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_warpto_parent_Alarm_0", self, other);
    code.Line(1);
    const bool spawn = ConsumeLinks(code);
    code.Line(2);
    TravelRegister_Add(code, "From", code.Self(var::my_level));
    code.Line(4);
    if (!WorldObject_InLoadingScreen(code)) return;
    if (code.Script(scr_data_read, "level", "previous", "", 2) != code.Self(var::my_level)) return;
    TravelRegister_MarkUsed(code);
    if (!spawn) return;
    const Value x = code.Self(var::my_spawn_x);
    const Value y = code.Self(var::my_spawn_y);
    code.With(obj::obj_level_loader, [&] {
        code.Self(var::x) = x;
        code.Self(var::y) = y;
    });
}

// The touch test: each warp line as two parallel lines 8 pixels apart; the first hit warps.
void obj_warpto_parent_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_warpto_parent_Step_0", self, other);
    code.Line(1);
    if (WorldObject_InLoadingScreen(code) || code.Self(var::warped)) return;
    code.Line(2);
    if (code.Global(var::show_mask)) code.Script(scr_draw, code.Self(var::y) + 100, 1);
    code.Line(3);
    for (int32_t i = 0; Value(i) < code.Self(var::warp_lines); ++i) {
        const auto [ox, oy] = LineOffset(code, i);
        if (PlayerOnLine(code, i, ox, oy) || PlayerOnLine(code, i, -ox, -oy)) {
            code.Call(builtin::event_user, 0);
            return;
        }
    }
}

// The warp: the move goes into the game state and the black fade restarts the level room, which
// then loads the target level.
void obj_warpto_parent_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_warpto_parent_Other_10", self, other);
    code.Line(1);
    TravelRegister_MarkUsed(code);
    code.Line(2);
    const Value level = code.Self(var::my_level);
    code.Script(scr_data_write, "level", "current", level, 2);
    code.Line(3);
    code.Script(scr_data_write, "level", "previous", TravelRegister_CurrentLevel(code), 2);
    code.Line(4);
    code.Script(scr_data_clear, "level", "spawn_x", 2);
    code.Script(scr_data_clear, "level", "spawn_y", 2);
    code.Line(5);
    code.Script(scr_data_write, "player", "clear_buffs", 0, 0);
    code.Line(6);
    code.On(obj::obj_game_handler, var::current_level) = level;
    code.Line(7);
    code.Script(scr_game_save);
    code.Line(8);
    code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "important_instances",
              obj::obj_fadein_black);
    code.Line(9);
    code.Self(var::warped) = 1;
}

// The warp lines as the touch test sees them, with the collision masks shown.
void obj_warpto_parent_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_warpto_parent_Draw_0", self, other);
    code.Line(1);
    const Value cx = code.Global(var::camera_draw_x);
    const Value cy = code.Global(var::camera_draw_y);
    code.Call(builtin::draw_set_colour, kYellow);
    code.Line(2);
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    for (int32_t i = 0; Value(i) < code.Self(var::warp_lines); ++i) {
        const auto [ox, oy] = LineOffset(code, i);
        for (const Value& side : {Value(1), Value(-1)}) {
            code.Call(builtin::draw_line, x + ox * side - cx, y + oy * side - cy,
                      LineEnd(code, i, 0) + ox * side - cx, LineEnd(code, i, 1) + oy * side - cy);
        }
    }
    code.Line(3);
    code.Call(builtin::draw_set_colour, kWhite);
}

} // namespace vornak::game
