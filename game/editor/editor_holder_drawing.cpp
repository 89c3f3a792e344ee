/*
 * Draws one record per frame from back to front: silhouette, mask box and origin cross, drag
 * ghost, arrows, then the bubble on top. Colour, alpha and text alignment are shared drawing
 * state, so each step sets the colour it needs and the changed settings are put back afterwards.
 * Drawing also repairs the record: an attachment or link whose target no longer exists is removed
 * when its arrow would be drawn.
 */
#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A record in edit mode: its faded silhouette, its collision box and origin, the ghost under the
// mouse while it is dragged, the arrows to the record it is attached to and to its links, and the
// speech bubble with its text. Attachments and links to records that have gone are dropped here.
namespace vornak::game {
namespace {

constexpr double kSilhouetteAlpha = 0.5;
constexpr double kArrowHead = 8;
constexpr double kOriginCross = 2;
constexpr double kBubbleWrap = 320;
// Share of the text width on each side of the record: text 200 wide gets a box from x - 120 to x +
// 120, a margin of 20 at either end.
constexpr double kBubbleHalfWidth = 0.6;
constexpr double kBubbleGap = 32;
constexpr double kCommentBorder = -256;
constexpr const char* kTypingHint = "|\n[Press enter when you're done]";

void Outline(const GameCode& code, const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
    code.Call(builtin::draw_rectangle, x1, y1, x2, y2, true);
}

// The arrow points from the attached record to this one, the opposite direction to the link
// arrows.
void Attachment(GameCode& code, const Value& x, const Value& y) {
    const Value child = code.Self(var::connected_child);
    if (child == kNoone) return;
    if (code.Call(builtin::instance_exists, child)) {
        code.Call(builtin::draw_set_colour, kLime);
        code.Call(builtin::draw_arrow, code.On(child.int32(), var::x), code.On(child.int32(), var::y), x, y,
                  kArrowHead);
        return;
    }
    // Cleared before user event 1 runs, because that event writes this field only when a modifier
    // finds a new neighbour; otherwise the dead reference would remain. A new attachment gets its
    // arrow on the next draw.
    code.Self(var::connected_child) = kNoone;
    code.Call(builtin::event_user, 1);
}

void Links(const GameCode& code, const Value& x, const Value& y) {
    const Value links = code.Self(var::linked_with);
    int32_t count = code.Call(builtin::ds_list_size, links).int32();
    for (int32_t i = 0; i < count; ++i) {
        const Value target = code.Call(builtin::ds_list_find_value, links, i);
        if (code.Call(builtin::instance_exists, target)) {
            code.Call(builtin::draw_set_colour, kFuchsia);
            code.Call(builtin::draw_arrow, x, y, code.On(target.int32(), var::x),
                      code.On(target.int32(), var::y), kArrowHead);
            continue;
        }
        // Deleting moves later entries down one place, so index and count both step back. With
        // three links and the one at 1 gone, the former entry 2 is read at 1 next.
        code.Call(builtin::ds_list_delete, links, i);
        --i;
        --count;
    }
}

// A sprite with no case of its own keeps the lime border.
Value BubbleBorder(const Value& sprite) {
    Value colour(kLime);
    if (sprite == spr::spr_1699) colour = kCommentBorder;
    if (sprite == spr::spr_1700) colour = kOrange;
    if (sprite == spr::spr_1702) colour = kLime;
    return colour;
}

void Bubble(const GameCode& code, const Value& x, const Value& y) {
    Value text = code.Self(var::my_message);
    const bool typing{code.Self(var::get_message)};
    if (text == "" && !typing) return;
    // The hint joins only the local text; my_message stays exactly as typed, since it is what gets
    // uploaded or parsed as a preset number.
    if (typing) text = text + Value(kTypingHint);
    // The same spacing and wrap width serve both the measuring and the final text call, so the box
    // matches the wrapped lines.
    const Value spacing = code.Call(builtin::string_height, "A");
    const Value width = code.Call(builtin::string_width_ext, text, spacing, kBubbleWrap);
    const Value height = code.Call(builtin::string_height_ext, text, spacing, kBubbleWrap);
    code.Call(builtin::draw_set_halign, kAlignCentre);
    code.Call(builtin::draw_set_valign, kAlignBottom);
    const Value left = x - width * kBubbleHalfWidth;
    const Value right = x + width * kBubbleHalfWidth;
    // The text is bottom-aligned on this edge and grows upward. For y = 300 and a height of 40,
    // the box spans 228 to 268.
    const Value bottom = y - kBubbleGap;
    const Value top = bottom - height;
    code.Call(builtin::draw_set_colour, kDarkGray);
    code.Call(builtin::draw_set_alpha, 0.5);
    code.Call(builtin::draw_rectangle, left, bottom, right, top, false);
    // Only the backing is translucent; without this reset the border, pointer and text would be
    // too.
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_colour, BubbleBorder(code.Self(var::sprite_index)));
    Outline(code, left, bottom, right, top);
    // Two lines from the lower corners meet at the record's origin and form the bubble's pointer.
    code.Call(builtin::draw_line, x, y, left, bottom);
    code.Call(builtin::draw_line, x, y, right, bottom);
    code.Call(builtin::draw_set_colour, kYellow);
    code.Call(builtin::draw_text_ext, x, bottom, text, spacing, kBubbleWrap);
    // Alignment persists between draw calls, so text drawn later would otherwise stay centred and
    // bottom-aligned.
    code.Call(builtin::draw_set_valign, kAlignTop);
    code.Call(builtin::draw_set_halign, kAlignLeft);
}

} // namespace

void obj_editor_data_holder_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Draw_0", self, other);
    code.Line(1);
    // Leaving here also postpones the removal of dead attachments and links until loading has
    // ended.
    if (Boot_FlagIsTrue(code.Global(var::in_loading_screen))) return;
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    const Value sprite = code.Self(var::sprite_index);
    const Value frame = code.Self(var::image_index);
    const Value xscale = code.Self(var::image_xscale);
    const bool selected{code.Self(var::selected)};
    code.Line(2);
    code.Call(builtin::draw_sprite_ext, sprite, frame, x, y, xscale, 1, 0, kSilver,
              kSilhouetteAlpha + (selected ? 1 : 0));
    code.Line(3);
    // An error outranks the colour of the record's kind.
    code.Call(builtin::draw_set_colour,
              code.Self(var::in_error) ? Value(kOrange) : code.Self(var::rectangle_color).Get());
    code.Line(4);
    // The mask's reach from the origin, as scr_return_mask gives it, read in place: a record's
    // box is drawn every frame, and the script's array would be made and freed for each.
    const Value xo = code.Call(builtin::sprite_get_xoffset, sprite);
    const Value yo = code.Call(builtin::sprite_get_yoffset, sprite);
    // With x = 100, an x offset of 16 and mask edges 4 and 27, the box runs from 88 to 111.
    Outline(code, x - (xo - code.Call(builtin::sprite_get_bbox_left, sprite)),
            y - (yo - code.Call(builtin::sprite_get_bbox_top, sprite)),
            x + (code.Call(builtin::sprite_get_bbox_right, sprite) - xo),
            y + (code.Call(builtin::sprite_get_bbox_bottom, sprite) - yo));
    code.Line(5);
    code.Call(builtin::draw_line, x - kOriginCross, y, x + kOriginCross, y);
    code.Call(builtin::draw_line, x, y - kOriginCross, x, y + kOriginCross);
    code.Line(6);
    if (selected) {
        code.Call(builtin::draw_sprite_ext, sprite, frame, code.Self(var::mouse_x), code.Self(var::mouse_y),
                  xscale, 1, 0, kWhite, 1);
        // While the ghost follows the mouse, this second outline stays at the record's stored
        // place and covers the full sprite, not just its mask.
        const Value left = x - code.Call(builtin::sprite_get_xoffset, sprite);
        const Value top = y - code.Call(builtin::sprite_get_yoffset, sprite);
        Outline(code, left, top, left + code.Call(builtin::sprite_get_width, sprite),
                top + code.Call(builtin::sprite_get_height, sprite));
    }
    code.Line(7);
    Attachment(code, x, y);
    code.Line(8);
    Links(code, x, y);
    code.Line(9);
    Bubble(code, x, y);
    code.Line(10);
    code.Call(builtin::draw_set_colour, kWhite);
}

} // namespace vornak::game
