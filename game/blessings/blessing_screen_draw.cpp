/*
 * Renders both card areas in layout coordinates into `blessings_surface`, and steps the animation
 * that goes with them. The wheel is drawn first and the slot row over it. While drawing the row,
 * the code eases each slot's lift and records the lifted card's x; the overlay reads both to place
 * its effect, so these values must stay in step with what is drawn here.
 */
#include <algorithm>

#include "game/blessings/blessing_keys.h"
#include "game/blessings/blessing_screen.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// The blessing screen's draw: the card wheel on the lower half of an ellipse and the slot row
// below it, into the screen's own surface; the overlay puts that surface on the display.
namespace vornak::game {
namespace {

using namespace blessing_screen;

constexpr double kScale = 3;
// Five cards of 18 degrees make 90, so the outermost ones sit at the two ends of the ellipse.
constexpr int32_t kWheelReach = 5;
constexpr double kDegreesPerCard = 18;
constexpr double kTrimAboveRow = 24;
constexpr double kSlotLift = -52;
constexpr int32_t kTrim = spr::spr_1669;

// One sprite of a turned card. `face` takes the card's number as frame in place of `frame`, a
// negative `frame` stands for the level mark, and `tiltOffset` is the sideways shift in pixels at
// a tilt of 1.
struct Layer {
    int32_t sprite;
    bool face;
    double frame;
    double tiltOffset;
};

/// A turned card's thickness: the body layers fan towards the wheel's centre line, the faces out.
constexpr Layer kWheelLayers[] = {
    {kCardFrame, false, 0, 10}, {kCardFrame, false, 1, 9}, {kCardFrame, false, 1, 8},
    {kCardFrame, false, 2, 7},  {kCardFrame, false, 2, 6}, {kCardFrame, false, 2, 5},
    {kCardFrame, false, -1, 4}, {kCardFace, true, 0, -2},  {kCardFace, true, 0, -3},
    {kCardFace, true, 0, -4},   {kCardFace, true, 0, -5},  {kCardFace, true, 0, -6},
};

void Sprite(const GameCode& code, int32_t sprite, const Value& frame, const Value& x, const Value& y,
            const Value& xscale, const Value& yscale) {
    code.Call(builtin::draw_sprite_ext, sprite, frame, x, y, xscale, yscale, 0, kWhite, 1);
}

// Places a card `step` places from the wheel's middle; 270 degrees points straight down. At width
// 1920, step 0 gives x 960, tilt 0 and full scale 3. Step 1 gives x of about 1150, tilt -0.285 and
// scale 2.15. Step 5 gives tilt -0.92, where the 0.1 floor keeps a sliver of width (0.3) and the
// height stays at 2.
void DrawWheelCard(const GameCode& code, const Value& card, const Value& step) {
    const Value number = CardField(code, card, blessing_property::kNumber);
    const Value levelFrame = CardLevel(code, card) + kFirstLevelFrame;
    const Value direction = step * kDegreesPerCard + 270;
    const Value x = code.Self(var::view_width) * 0.5 +
                    code.Call(builtin::lengthdir_x, code.Self(var::view_width) * 0.32, direction);
    const Value y = code.Self(var::card_section_off) + code.Call(builtin::lengthdir_y, 180, direction);
    const Value tilt = (code.Self(var::view_width) * 0.5 - x) * 0.0015;
    const Value limited = code.Call(builtin::clamp, tilt, -1, 1);
    const Value squash = code.Call(builtin::max, 1 - code.Call(builtin::abs, limited), 0.1);
    const Value xscale = squash * kScale;
    const Value yscale = code.Call(builtin::max, squash * kScale, 2);
    for (const Layer& layer : kWheelLayers) {
        const Value frame = layer.face ? number : layer.frame < 0 ? levelFrame : Value(layer.frame);
        Sprite(code, layer.sprite, frame, x + tilt * layer.tiltOffset, y, xscale, yscale);
    }
}

void DrawWheel(const GameCode& code) {
    const Value wheel = code.Self(var::card_list);
    const int32_t current = Value(code.Self(var::card_i)).int32();
    // The window is cut to the list's ends: card 2 of 4 draws entries 0 to 3 at steps -2 to 1. An
    // empty wheel gives -1 here, so the loop doesn't run.
    const int32_t last = std::min(current + kWheelReach, ListSize(code, wheel) - 1);
    for (int32_t i = std::max(0, current - kWheelReach); i <= last; ++i)
        DrawWheelCard(code, ListAt(code, wheel, i), code.Self(var::card_switch_offset) + (i - current));
}

void DrawSlotRow(const GameCode& code) {
    const Value delta = code.Global(var::delta);
    const Value cardWidth = code.Call(builtin::sprite_get_width, kCardFrame);
    const Value halfWidth = cardWidth * 0.5 * kScale;
    const double gap = 4 * kScale;
    const Value rowY = code.Self(var::view_height) - kRowAboveBottom + code.Self(var::card_section_off);
    const Value slots = code.Self(var::available_card_slots);
    const Value rowWidth = (cardWidth * kScale + gap) * slots;
    const Value centre = code.Self(var::view_width) * 0.5;
    const Value trimY = rowY - kTrimAboveRow;
    Sprite(code, kTrim, 0, centre - (rowWidth * 0.5 + code.Call(builtin::sprite_get_xoffset, kTrim) * kScale),
           trimY, kScale, kScale);
    // The negative x scale mirrors the trim about its origin for the row's right end.
    Sprite(code, kTrim, 0, centre + rowWidth * 0.5, trimY, -kScale, kScale);
    Value x = centre - rowWidth * 0.5 + code.Call(builtin::sprite_get_xoffset, kCardFrame) * kScale;
    for (int32_t j = 0; slots > j; ++j) {
        if (j > 0) Sprite(code, kTrim, 1, x - halfWidth, trimY, kScale, kScale);
        // A free slot holds 0, the empty card's number, so it needs no case of its own.
        const Value card = CardOfNumber(code, ListAt(code, code.Self(var::card_slots), j));
        const bool lifted =
            code.Self(var::selected_card_slot) == j && code.Self(var::selected_card_section) == kSlotRow;
        // Eases towards the target by half the remaining way at a delta of 1: 0, -26, -39 and on
        // to -52. Negative is up.
        code.Self(var::card_offset_y, j) =
            code.Call(builtin::lerp, code.Self(var::card_offset_y, j), lifted ? kSlotLift : 0, delta * 0.5);
        // Kept for the overlay, which centres its effect on the selected slot's card.
        if (lifted) code.Self(var::card_offset_x) = x;
        const Value y = rowY + code.Self(var::card_offset_y, j);
        Sprite(code, kCardFrame, 0, x, y, kScale, kScale);
        // Level 0 shows frame 3 and level 5 frame 8, between the card's body and its face.
        Sprite(code, kCardFrame, CardLevel(code, card) + kFirstLevelFrame, x, y, kScale, kScale);
        Sprite(code, kCardFace, CardField(code, card, blessing_property::kNumber), x, y, kScale, kScale);
        x += cardWidth * kScale + gap;
    }
}

} // namespace

void obj_blessings_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blessings_Draw_0", self, other);
    code.Line(1);
    code.Call(builtin::surface_set_target, code.Self(var::blessings_surface));
    // Clearing to zero alpha leaves the surface see-through around the cards, so what the overlay
    // draws first stays visible.
    code.Call(builtin::draw_clear_alpha, 0, 0);
    code.Line(2);
    DrawWheel(code);
    code.Line(3);
    DrawSlotRow(code);
    code.Line(6);
    // Without this, later drawing would still land in the screen's surface.
    code.Call(builtin::surface_reset_target);
    code.Line(7);
    // Above a delta of about 1.18 the factor passes 1 and the shake would grow without end.
    const Value decay = code.Call(builtin::min, code.Global(var::delta), 1) * 0.85;
    // The sign flips on each draw, so the point row swings from side to side: at a delta of 1, an
    // error of 10 becomes -8, 7, -5 and so on. Rounding down still lets it come to rest at 0.
    code.Self(var::point_error_x) = -code.Call(builtin::floor, code.Self(var::point_error_x) * decay);
}

} // namespace vornak::game
