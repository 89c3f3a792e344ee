#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The block of the player's numbers beside the inventory: level, experience, health, stamina
// and sanity, one rich-text string laid out for 1920 x 1080 and scaled to the port. Reads only.
namespace vornak::game {
namespace {

constexpr double kLayoutWidth = 1920;
constexpr double kLayoutHeight = 1080;
constexpr double kLevelIcon = 32;
constexpr double kExperienceIcon = 33;
constexpr double kHealthIcon = 34;
constexpr double kStaminaIcon = 35;
constexpr double kSanityIcon = 36;
/// A new line of the rich text: a line feed and a space.
constexpr const char* kNewLine = "\n ";

} // namespace

// scr_inventory_draw_player_info(x, y, width, height)
RValue& scr_inventory_draw_player_info(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                       RValue** args) {
    GameCode code("wzl_Script_scr_inventory_draw_player_info", self, other, argc, args);
    code.Line(1);
    if (code.Global(var::pause)) return result;
    code.Line(2);
    const Value gameWidth = code.Global(var::game_width);
    const Value gameHeight = code.Global(var::game_height);
    // A layout size of 0 (not set yet) has no scale to draw at.
    if (gameWidth == 0 || gameHeight == 0) return result;
    const Value fx = kLayoutWidth / gameWidth;
    const Value fy = kLayoutHeight / gameHeight;
    const Value gx = code.Call(builtin::view_get_wport, 0) / kLayoutWidth;
    const Value gy = code.Call(builtin::view_get_hport, 0) / kLayoutHeight;
    code.Line(3);
    if (!code.Call(builtin::instance_exists, obj::obj_player)) {
        code.Call(
            builtin::show_debug_message,
            "FATAL: scr_inventory_draw_player_info() -> Trying to refer to player while it doesn't exist");
        return result;
    }
    const auto icon = [&](double frame) { return code.Script(scr_get_default_icon_code, frame); };
    const auto text = [&](const Value& number) { return code.Call(builtin::string, number); };
    const auto ceil = [&](const VariableRef& number) { return text(code.Call(builtin::ceil, number)); };
    const auto player = [&](int32_t slot) { return code.On(obj::obj_player, slot); };
    const auto levels = [&](int32_t slot) { return code.On(obj::obj_levelup_handler, slot); };
    code.Line(4);
    Value block = icon(kLevelIcon) + text(levels(var::player_level));
    code.Line(5);
    block = block + Value(kNewLine) + icon(kExperienceIcon) +
            text(code.Call(builtin::floor, levels(var::player_xp))) + "/" +
            ceil(levels(var::player_next_level)) + Value(kNewLine);
    code.Line(6);
    block = block + Value(kNewLine) + icon(kHealthIcon) + ceil(player(var::player_hp)) + "/" +
            ceil(player(var::player_hp_max));
    code.Line(7);
    block = block + Value(kNewLine) + icon(kStaminaIcon) + ceil(player(var::player_stamina)) + "/" +
            ceil(player(var::player_stamina_max));
    code.Line(8);
    block = block + Value(kNewLine) + icon(kSanityIcon) + ceil(player(var::player_sanity)) + "/100";
    code.Line(9);
    // Differs from the script: the area's width and height are scaled to the port as its corner
    // and the text are; unscaled, a port smaller than 1920 x 1080 let the block run three times
    // past its area at 640 x 360, over the slots below it, where 1920 x 1080 cut it at its end.
    code.Script(scr_draw_text_colors, code.Argument(0) * fx * gx, code.Argument(1) * fy * gy, block, -1,
                code.Argument(2) * fx * gx, code.Argument(3) * fy * gy, code.Global(var::icon_sprite), gx,
                gy);
    return result;
}

} // namespace vornak::game
