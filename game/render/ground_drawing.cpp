#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The level's ground drawn again into a pass's own surface: the ground tiles, their blood-eraser
// art, and an instance's collision box.
namespace vornak::game {
namespace {

constexpr double kTileSize = 2048;
constexpr int32_t kArrayRowStride = 32000;
constexpr double kNoSprite = -1;

/// Draws the sprite that `spriteOf` gives for each present tile of the ground handler, `times`
/// times over, with room position (0, 0) at (x, y); column by column, top to bottom.
template <typename SpriteOf> void DrawTiles(GameCode& code, SpriteOf spriteOf) {
    const Value x = code.Argument(0), y = code.Argument(1);
    const Value subimage = code.Call(builtin::floor, code.Argument(2));
    const Value alpha = code.Argument(3);
    const Value times = code.Call(builtin::floor, code.Argument(4));
    code.With(obj::obj_ground_handler, [&] {
        for (Value c = 0; c <= code.Self(var::ground_width); c += 1) {
            for (Value r = 0; r <= code.Self(var::ground_height); r += 1) {
                const int32_t cell = c.int32() * kArrayRowStride + r.int32();
                if (!code.Self(var::ground_visible, cell)) continue;
                const Value sprite = spriteOf(cell);
                if (sprite == kNoSprite) continue;
                for (Value i = 0; i < times; i += 1) {
                    code.Call(builtin::draw_sprite_ext, sprite, subimage, x + c * kTileSize,
                              y + r * kTileSize, 1, 1, 0, kWhite, alpha);
                }
            }
        }
    });
}

} // namespace

// scr_draw_ground(x, y, subimage, alpha, times)
RValue& scr_draw_ground(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_draw_ground", self, other, argc, args);
    code.Line(1);
    DrawTiles(code, [&](int32_t cell) { return code.Self(var::ground_sprite, cell).Get(); });
    return code.Return(result, 0);
}

// scr_draw_blood_eraser(x, y, subimage, alpha, times): tiles without eraser art are skipped
RValue& scr_draw_blood_eraser(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_draw_blood_eraser", self, other, argc, args);
    code.Line(1);
    DrawTiles(code, [&](int32_t cell) { return code.Self(var::blood_eraser, cell).Get(); });
    return code.Return(result, 0);
}

// scr_draw_mask(): the collision box, filled, in the current colour and alpha
RValue& scr_draw_mask(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_draw_mask", self, other, argc, args);
    code.Line(1);
    const Value sprite = code.Self(var::sprite_index);
    const Value xo = code.Call(builtin::sprite_get_xoffset, sprite);
    const Value yo = code.Call(builtin::sprite_get_yoffset, sprite);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value xscale = code.Self(var::image_xscale), yscale = code.Self(var::image_yscale);
    code.Line(2);
    const Value x1 = x + (code.Call(builtin::sprite_get_bbox_left, sprite) - xo) * xscale;
    const Value x2 = x + (code.Call(builtin::sprite_get_bbox_right, sprite) - xo) * xscale;
    const Value y1 = y + (code.Call(builtin::sprite_get_bbox_top, sprite) - yo) * yscale;
    const Value y2 = y + (code.Call(builtin::sprite_get_bbox_bottom, sprite) - yo) * yscale;
    code.Line(3);
    code.Call(builtin::draw_rectangle, x1, y1, x2, y2, Value::Bool(false));
    return code.Return(result, 0);
}

} // namespace vornak::game
