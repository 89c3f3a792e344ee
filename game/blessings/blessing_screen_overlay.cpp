/*
 * Composes the finished screen on the display from the surface that the draw event filled.
 * Positions are mostly worked out in the 1920 by 1080 layout and multiplied by the display's scale
 * only when drawn. The card under the cursor decides the effect's place and colour, the texts and
 * the cost shown in the point row. Drawing goes from back to front and relies on font, alignment,
 * colour and alpha set by earlier steps, so the order of the calls in `Run` matters.
 */
#include "game/blessings/blessing_keys.h"
#include "game/blessings/blessing_screen.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// The blessing screen on the display: the backdrop, the effect behind the card under the cursor,
// the card areas' surface, the card's texts, the level-point row and the control prompts.
namespace vornak::game {
namespace {

using namespace blessing_screen;

constexpr int32_t kPointIcon = spr::spr_1682;
// One more than the top level 5: the cost computed for a card that can't rise further, which the
// row turns into 0.
constexpr double kTopLevelCost = 6;
/// The row shows no more points than this: at its closest spacing, half an icon apart, more would
/// reach past the screen's edges.
constexpr double kMostShownPoints = 60;
constexpr double kHaloDirections = 16;
constexpr double kHaloRadius = 4;
/// The upgrade button's glyph in the prompt sprite.
constexpr double kUpgradeGlyph = 2;

// Display pixels per layout pixel, kept apart for each axis; a 1280 by 720 view gives 0.667 for
// both, while another aspect ratio stretches the picture.
struct Scale {
    Value x;
    Value y;
};

class BlessingScreenOverlay {
  public:
    // Built anew for each draw event, so a changed view size takes effect on the next frame. The
    // text line lies at 48% of the layout's height, 518.4 of 1080.
    BlessingScreenOverlay(CInstance* self, CInstance* other)
        : m_code("wzl_Object_obj_blessings_Draw_75", self, other),
          m_scale{m_code.Call(builtin::view_get_wport, 0) / kLayoutWidth,
                  m_code.Call(builtin::view_get_hport, 0) / kLayoutHeight},
          m_textY(Value(m_code.Self(var::view_height)) * 0.48) {}

    void Run() {
        m_code.Line(2);
        const bool inRow = m_code.Self(var::selected_card_section) == kSlotRow;
        const Value card = ShownCard(m_code);
        // Both branches repeat the positions used when the cards were drawn: the recorded x and
        // eased lift for a slot, the ellipse's lowest point (180 below its centre) for the wheel.
        // A change to either layout has to be made in both places.
        const Value cardX =
            inRow ? Value(m_code.Self(var::card_offset_x)) : m_code.Self(var::view_width) * 0.5;
        const Value cardY =
            inRow ? m_code.Self(var::view_height) - kRowAboveBottom +
                        m_code.Self(var::card_offset_y, Value(m_code.Self(var::selected_card_slot)).int32()) +
                        m_code.Self(var::card_section_off)
                  : m_code.Self(var::card_section_off) + 180;
        m_code.Line(3);
        m_code.Call(builtin::draw_set_font, m_code.Global(var::font_loading));
        m_code.Line(4);
        m_code.Call(builtin::draw_sprite_ext, spr::spr_1666, 0, 0, 0, m_scale.x * 3, m_scale.y * 3, 0, kWhite,
                    0.75);
        m_code.Line(5);
        // Must come before the surface, or the effect would cover the cards instead of glowing
        // behind them.
        DrawEffect(card, cardX, cardY);
        m_code.Line(6);
        m_code.Call(builtin::draw_surface_ext, m_code.Self(var::blessings_surface), 0, 0, m_scale.x,
                    m_scale.y, 0, kWhite, 1);
        m_code.Line(7);
        DrawTexts(card);
        m_code.Line(8);
        DrawPointRow(card);
        m_code.Line(12);
        if (!m_code.Call(builtin::instance_exists, obj::obj_debugger)) DrawPrompts(inRow);
        m_code.Line(13);
        // Draw settings outlive the event, so these three are put back for whatever is drawn next.
        m_code.Call(builtin::draw_set_valign, kAlignTop);
        m_code.Call(builtin::draw_set_colour, kWhite);
        m_code.Call(builtin::draw_set_alpha, 1);
    }

  private:
    // Advances the animation by 0.4 frames per unit of delta and tints both sprites with the
    // card's class colour. The counter only grows here; a frame number past the sprite's end wraps
    // around. The first sprite is capped at half alpha, the second follows the fade in full.
    void DrawEffect(const Value& card, const Value& cardX, const Value& cardY) {
        m_code.Self(var::background_effect_image) += Value(m_code.Global(var::delta)) * 0.4;
        const Value frame = m_code.Call(builtin::floor, m_code.Self(var::background_effect_image));
        const Value colour = CardField(m_code, card, blessing_property::kColour);
        const Value alpha = m_code.Self(var::background_effect_alpha);
        const Value x = cardX * m_scale.x;
        const Value y = (cardY + 16) * m_scale.y;
        m_code.Call(builtin::draw_sprite_ext, spr::spr_1667, frame, x, y, m_scale.x * 3, m_scale.y * 3, 0,
                    colour, m_code.Call(builtin::min, alpha, 0.5));
        m_code.Call(builtin::draw_sprite_ext, spr::spr_1668, frame, x, y, m_scale.x * 3, m_scale.y * 3, 0,
                    colour, alpha);
    }

    // `layoutY` counts from the text line, not from the top of the screen.
    void DrawText(const Value& text, double colour, double layoutY, double size) {
        m_code.Call(builtin::draw_set_colour, colour);
        m_code.Call(builtin::draw_text_transformed, m_code.Self(var::view_width) * 0.5 * m_scale.x,
                    (m_textY + layoutY) * m_scale.y, text, m_scale.x * size, m_scale.y * size, 0);
    }

    void DrawTexts(const Value& card) {
        const Value name = CardField(m_code, card, blessing_property::kName);
        const Value flavour = CardField(m_code, card, blessing_property::kFlavour);
        m_code.Call(builtin::draw_set_halign, kAlignCentre);
        m_code.Call(builtin::draw_set_alpha, m_code.Self(var::background_effect_alpha));
        // The black copies go first and 4 layout pixels lower, so they show as a drop shadow under
        // the silver text.
        DrawText(name, kBlack, 4, 1.25);
        DrawText(flavour, kBlack, 66, 0.75);
        DrawText(name, kSilver, 0, 1.25);
        DrawText(flavour, kSilver, 62, 0.75);
        m_code.Call(builtin::draw_set_alpha, 1);
    }

    // `rowX` is measured from the layout's centre, and the shake in `point_error_x` is added here
    // so that icons and halos move together.
    void Icon(double frame, const Value& rowX, const Value& ox, const Value& oy, double colour,
              const Value& alpha) {
        const Value x = m_code.Self(var::view_width) * 0.5 + rowX + m_code.Self(var::point_error_x) + ox;
        m_code.Call(builtin::draw_sprite_ext, kPointIcon, frame, x * m_scale.x,
                    (m_textY - 42 + oy) * m_scale.y, m_scale.x * 2, m_scale.y * 2, 0, colour, alpha);
    }

    // Sixteen directions, 22.5 degrees apart, each get a faint copy at radius 8 and a stronger one
    // at radius 4. The caller sets additive blending, which makes the overlapping copies add up to
    // a glow.
    void DrawHalo(const Value& rowX) {
        for (double step = 0; step < kHaloDirections; ++step) {
            const double d = step * 360 / kHaloDirections;
            const Value ox = m_code.Call(builtin::lengthdir_x, kHaloRadius, d);
            const Value oy = m_code.Call(builtin::lengthdir_y, kHaloRadius, d);
            Icon(0, rowX, ox * 2, oy * 2, kSilver, 0.25);
            Icon(0, rowX, ox, oy, kSilver, 0.5);
        }
    }

    // Splits the row into spare points, points that cover the next level's cost, and missing ones.
    // A level 2 card costs 3: with 5 points held, 2 are spare and 3 covered; with 2 held, 2 are
    // covered and 1 is missing. The empty card and a card at the top level cost 0, so all held
    // points count as spare.
    void DrawPointRow(const Value& card) {
        Value cost = CardLevel(m_code, card) + 1;
        if (cost == kTopLevelCost || CardField(m_code, card, blessing_property::kNumber) == 0) cost = 0;
        m_code.Line(9);
        // Differs from the script: the points are drawn as many as the row shows; a damaged
        // profile's 10^9 (or -10^9, drawn as as many missing) would hold the game for ever on
        // every frame.
        const Value held =
            m_code.Call(builtin::clamp, m_code.On(obj::obj_levelup_handler, var::player_level_points), 0,
                        kMostShownPoints);
        const Value missing = held < cost ? cost - held : Value(0);
        const Value covered = cost - missing;
        const Value count = held + missing;
        m_code.Line(10);
        const Value iconWidth = m_code.Call(builtin::sprite_get_width, kPointIcon) * 2;
        // The gap sets the groups apart; it is 0 when there is no cost or the points match it
        // exactly, as one group then fills the row.
        const Value gap = cost != 0 && cost != held ? iconWidth * 0.45 : Value(0);
        // Icons close up as the row grows: 5 points stand 0.83 of an icon apart, 15 stand half an
        // icon apart. Beyond 15 the lerp would go on shrinking, so the clamp below holds it there.
        const Value spread = m_code.Call(builtin::lerp, iconWidth, iconWidth * 0.5, count / 15);
        const Value step =
            m_code.Call(builtin::clamp, spread, iconWidth * 0.5, iconWidth) * m_code.Self(var::point_lerp_x);
        Value rowX = -(gap + step * count) * 0.5;
        // Starts at 0 when the screen is created, so the icons fan out from one spot and then
        // settle at full spacing.
        m_code.Self(var::point_lerp_x) = m_code.Call(builtin::lerp, m_code.Self(var::point_lerp_x), 1,
                                                     Value(m_code.Global(var::delta)) * 0.2);
        m_code.Line(11);
        for (int32_t i = 0; held - covered > i; ++i, rowX += step)
            Icon(0, rowX, 0, 0, kSilver, 1);
        if (covered > 0) {
            rowX += gap;
            // All halos are drawn before any covered icon, or a neighbour's glow would wash over
            // icons already drawn. The blend mode has to return to normal before the icons.
            m_code.Call(builtin::gpu_set_blendmode, kBlendAdd);
            for (int32_t i = 0; covered > i; ++i, rowX += step)
                DrawHalo(rowX);
            m_code.Call(builtin::gpu_set_blendmode, kBlendNormal);
            // Steps back to the first covered point for the second pass over the same positions.
            rowX -= step * covered;
            for (int32_t i = 0; covered > i; ++i, rowX += step)
                Icon(0, rowX, 0, 0, kWhite, 1);
        }
        rowX += gap;
        for (int32_t i = 0; missing > i; ++i, rowX += step) {
            // A missing point is a dark icon with a faint red second frame laid over it.
            Icon(0, rowX, 0, 0, kDarkGray, 1);
            Icon(1, rowX, 0, 0, kRed, 0.1);
        }
    }

    // Works in display pixels, unlike the rest: y starts at 70% of the view's height. A gamepad
    // gets a button glyph beside each text, any other input the key's name in front of it.
    void DrawPrompts(bool inRow) {
        m_code.Call(builtin::draw_set_font, m_code.Global(var::font_inventory_new));
        m_code.Call(builtin::draw_set_halign, kAlignLeft);
        m_code.Call(builtin::draw_set_valign, kAlignMiddle);
        m_code.Call(builtin::draw_set_colour, kSilver);
        const double x = 64;
        Value y = m_code.Call(builtin::view_get_hport, 0) * 0.7;
        const struct {
            const char* key;
            Value glyph;
            const char* prefix;
        } prompts[] = {
            {inRow ? "blessingscreen_unequip" : "blessingscreen_equip", m_code.Global(var::button_a_ico),
             "[SPACE] "},
            {"blessingscreen_upgrade", Value(kUpgradeGlyph), "[E] "},
            {"blessingscreen_leave", m_code.Global(var::button_b_ico), "[ESC] "},
        };
        const bool pad = m_code.Global(var::input_type) == 1;
        for (const auto& prompt : prompts) {
            Value text = m_code.Script(scr_localization_get_text, "BATCH2", prompt.key);
            if (pad) {
                m_code.Call(builtin::draw_sprite_ext, m_code.Global(var::button_prompts), prompt.glyph, x, y,
                            m_scale.x, m_scale.y, 0, kWhite, 1);
            } else {
                text = Value(prompt.prefix) + text;
            }
            m_code.Call(builtin::draw_text_transformed, m_scale.x * 32 + x, y, text, m_scale.x, m_scale.y, 0);
            // The height is measured in the current font before scaling, so the font must be set
            // first; a text of several lines pushes the next prompt further down.
            y += (m_code.Call(builtin::string_height, text) + 16) * m_scale.y;
        }
    }

    // Has to stay the first member: members are initialised in order of declaration, and the two
    // below are computed through it.
    GameCode m_code;
    Scale m_scale;
    Value m_textY;
};

} // namespace

void obj_blessings_Draw_75(CInstance* self, CInstance* other) {
    BlessingScreenOverlay(self, other).Run();
}

} // namespace vornak::game
