#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// An item's picture: its icon, an outline that marks it, and its rune sockets. Only drawing:
// no item changes and nothing is kept between calls. Amounts, names and cell frames are the
// callers' to draw.
namespace vornak::game {
namespace {

constexpr int32_t kSocketSprite = spr::spr_1831;
constexpr double kSocketSpacing = 24;
constexpr double kSocketHalfStep = 12;
constexpr double kOutlineColour = 12632256;
constexpr double kDefaultSocketAlpha = 0.4;
constexpr double kRuneFrameProperty = 6;
constexpr double kSocketOffsetsProperty = 5;

// The four copies of the outline: one pixel right, left, down and up.
constexpr double kOutlineOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

} // namespace

// scr_item_draw(item, x, y, [socket_alpha], [highlight]): the icon (with a silver outline when
// highlighted), then the sockets along the item's long axis, each holding its rune or empty
RValue& scr_item_draw(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_draw", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    const Value x = code.Argument(1);
    const Value y = code.Argument(2);
    const Value socketAlpha = code.ArgumentCount() > 3 ? code.Argument(3) : Value(kDefaultSocketAlpha);
    const bool highlight = code.ArgumentCount() > 4 && code.Argument(4);
    code.Line(2);
    const Value icon = code.Script(scr_item_get_icon, item);
    const Value frame =
        code.Script(scr_item_get_subproperty, item, item_key::kRecord, item_property::kIconSubimage, 0);
    if (code.Call(builtin::sprite_exists, icon)) {
        if (highlight) {
            code.Line(3);
            code.Call(builtin::gpu_set_fog, 1, kOutlineColour, 0, 1);
            for (const auto& offset : kOutlineOffsets) {
                code.Call(builtin::draw_sprite, icon, frame, x + Value(offset[0]), y + Value(offset[1]));
            }
            code.Call(builtin::gpu_set_fog, 0, kOutlineColour, 0, 1);
        }
        code.Line(4);
        code.Call(builtin::draw_sprite, icon, frame, x, y);
    }
    code.Line(5);
    const bool wide = code.Script(scr_item_get_width, item) > code.Script(scr_item_get_height, item);
    const Value sockets = code.Script(scr_item_get_runeslots, item);
    if (sockets <= 0) return result;
    code.Line(6);
    const Value runes = code.Script(scr_item_get_property, item, item_key::kRunes, -1);
    const Value offsets = code.Script(scr_item_get_subproperty, item, item_key::kRecord,
                                      kSocketOffsetsProperty, code.Call(builtin::array_create, 0));
    code.Line(7);
    const Value firstShift = kSocketHalfStep * sockets - kSocketHalfStep;
    Value sx = wide ? x - firstShift : x;
    Value sy = wide ? y : y - firstShift;
    const int32_t offsetCount = code.Call(builtin::array_length_1d, offsets).int32();
    for (int32_t i = 0; Value(i) < sockets; ++i) {
        code.Line(8);
        if (offsetCount > i) {
            const Value offset = Element(offsets, i);
            sx = x + Element(offset, 0);
            sy = y + Element(offset, 1);
        }
        code.Line(9);
        if (i < code.Call(builtin::ds_list_size, runes).int32()) {
            code.Script(scr_item_draw_rune, code.Call(builtin::ds_list_find_value, runes, i), sx, sy,
                        socketAlpha * 2);
        } else {
            code.Call(builtin::draw_sprite_ext, kSocketSprite, 0, sx, sy, 1, 1, 0, kWhite, socketAlpha);
        }
        code.Line(10);
        if (wide) {
            sx += kSocketSpacing;
        } else {
            sy += kSocketSpacing;
        }
    }
    return result;
}

// scr_item_draw_rune(rune_id, x, y, alpha): the socket frame of the rune's record; an id of no
// record shows the empty socket
RValue& scr_item_draw_rune(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_draw_rune", self, other, argc, args);
    code.Line(1);
    const Value record = code.Script(scr_item_find_id, code.Argument(0));
    const Value frame = code.Script(scr_item_get_property, record, kRuneFrameProperty, 0);
    code.Line(2);
    if (code.Call(builtin::sprite_exists, kSocketSprite)) {
        code.Call(builtin::draw_sprite_ext, kSocketSprite, frame, code.Argument(1), code.Argument(2), 1, 1, 0,
                  kWhite, code.Argument(3));
    }
    return result;
}

// scr_item_draw_shadow(item, x, y, alpha): frame 0 of the icon, flat black
RValue& scr_item_draw_shadow(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_draw_shadow", self, other, argc, args);
    code.Line(1);
    const Value icon = code.Script(scr_item_get_icon, code.Argument(0));
    code.Line(2);
    if (code.Call(builtin::sprite_exists, icon)) {
        code.Call(builtin::draw_sprite_ext, icon, 0, code.Argument(1), code.Argument(2), 1, 1, 0, kBlack,
                  code.Argument(3));
    }
    return result;
}

} // namespace vornak::game
