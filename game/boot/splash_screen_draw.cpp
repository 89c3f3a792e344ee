/*
 * Draws one frame of the splash from the instance's current alphas, zoom, sprite and text; the
 * caption's fade is the one instance value it changes. The draw handler reads the port once, hands
 * it to the layer helpers and paints from back to front, so the order of its calls is the order of
 * the layers. The halo and both glows come from RingPass, which repeats a draw at small offsets
 * around a centre. Fog, blend mode, alpha, colour and alignment are global draw settings, so each
 * is put back after the layer that needs it.
 */
#include <array>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The splash in GUI space: background, a dark halo behind the image, the image, a white-fogged
// copy and an additive glow for the title's pulse, and the caption with its own glow. Everything
// is laid out on a 1920 x 1080 reference and scaled to view 0's port.
namespace vornak::game {
namespace {

constexpr double kReferenceWidth = 1920;
constexpr double kReferenceHeight = 1080;
constexpr double kCaptionLift = 164;
// Count times step must stay 360 (16 x 22.5), or the ring has a gap or covers some directions
// twice.
constexpr int kRingAngles = 16;
constexpr double kRingAngleStep = 22.5;
constexpr std::array kRingRadii{2.0, 4.0, 6.0, 8.0};
// Indexed by a radius's position in kRingRadii, so both arrays need the same length: radius 2 is
// silver, radius 8 black.
constexpr std::array kHaloColours{kSilver, kGray, kDarkGray, kBlack};

struct Port {
    Value width;
    Value height;
    Value scaleX;
    Value scaleY;
};

// Each scale is the port's size over the reference's: a 1280 x 720 port gives 2/3 for both, while
// a port that is not 16:9 gives two different scales.
Port ReadPort(const GameCode& code) {
    Port port{code.Call(builtin::view_get_wport, 0), code.Call(builtin::view_get_hport, 0), 0, 0};
    port.scaleX = port.width / kReferenceWidth;
    port.scaleY = port.height / kReferenceHeight;
    return port;
}

/// Calls `draw(dx, dy, radiusIndex)` for every ring offset: 16 angles, each with radii 2 to 8.
template <typename Draw> void RingPass(const GameCode& code, const Draw& draw) {
    for (int angle = 0; angle < kRingAngles; ++angle) {
        for (size_t r = 0; r < kRingRadii.size(); ++r) {
            const double degrees = angle * kRingAngleStep;
            draw(code.Call(builtin::lengthdir_x, kRingRadii[r], degrees),
                 code.Call(builtin::lengthdir_y, kRingRadii[r], degrees), r);
        }
    }
}

// The reference size cancels out, leaving port size over game size: a port 1280 wide with a
// game_width of 640 gives 1280/1920 * 1920/640 = 2. Neither game size may be zero.
void DrawBackground(const GameCode& code, const Port& port, const Value& alpha) {
    const Value gameScaleX = kReferenceWidth / Value(code.Global(var::game_width));
    const Value gameScaleY = kReferenceHeight / Value(code.Global(var::game_height));
    code.Call(builtin::draw_sprite_ext, spr::spr_1666, 0, 0, 0, port.scaleX * gameScaleX,
              port.scaleY * gameScaleY, 0, kWhite, alpha);
}

void DrawImage(const GameCode& code, const Port& port, const Value& dx, const Value& dy, double colour,
               const Value& alpha) {
    // Zoom enlarges the sprite but not the offsets, so the ring keeps its width at any zoom.
    const Value zoom = code.Self(var::current_zoom);
    code.Call(builtin::draw_sprite_ext, code.Self(var::current_sprite), 0, port.width / 2 + dx * port.scaleX,
              port.height / 2 + dy * port.scaleX, port.scaleX * zoom, port.scaleY * zoom, 0, colour, alpha);
}

void FadeCaption(GameCode& code) {
    // Multiplying by delta ties the fade to elapsed time instead of the number of draws: delta 1
    // moves the alpha by 0.1, delta 2 by 0.2.
    const Value step = 0.1 * Value(code.Global(var::delta));
    const Value alpha = code.Self(var::text_alpha);
    // The caption does not start to appear until the image has reached half its opacity.
    if (Value(code.Self(var::current_alpha)) >= 0.5 && alpha < 1) {
        code.Self(var::text_alpha) += step;
    } else if (alpha > 0) {
        code.Self(var::text_alpha) -= step;
    }
}

void DrawCaption(GameCode& code, const Port& port) {
    const Value text = code.Self(var::current_text_draw);
    // The fade moves before the alpha is read, so this frame already shows the new value.
    FadeCaption(code);
    const Value alpha = code.Self(var::text_alpha);
    code.Call(builtin::draw_set_halign, kAlignCentre);
    code.Call(builtin::draw_set_font, code.Global(var::font_splash));
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::gpu_set_blendmode, kBlendAdd);
    // The ring adds 64 copies, so at full text alpha the glow sums to at most 0.64 where all of
    // them overlap.
    code.Call(builtin::draw_set_alpha, alpha * 0.01);
    RingPass(code, [&](const Value& dx, const Value& dy, size_t) {
        code.Call(builtin::draw_text_transformed, port.width / 2 + dx * port.scaleX,
                  port.height - (dy + kCaptionLift) * port.scaleY, text, port.scaleX, port.scaleY, 0);
    });
    code.Call(builtin::gpu_set_blendmode, kBlendNormal);
    code.Call(builtin::draw_set_alpha, alpha);
    code.Call(builtin::draw_set_colour, kWhite);
    // On a port 720 high the scale is 2/3, which puts the caption at 720 - 164 * 2/3, about y 611.
    code.Call(builtin::draw_text_transformed, port.width / 2, port.height - kCaptionLift * port.scaleY, text,
              port.scaleX, port.scaleY, 0);
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_halign, kAlignLeft);
}

} // namespace

void obj_SplashScreen_Draw_64(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_SplashScreen_Draw_64", self, other);
    code.Line(1);
    const Port port = ReadPort(code);
    const Value imageAlpha = code.Self(var::current_alpha);
    const Value pulse = code.Self(var::current_splash_alpha);
    code.Line(2);
    DrawBackground(code, port, Value(code.Self(var::bg_alpha)) * 0.5 + imageAlpha * 0.1);
    code.Line(3);
    // At 0.05 a single copy is barely visible, but the layers build up: with the image fully
    // opaque, 64 overlapping copies cover 1 - 0.95^64, about 96% of what lies behind.
    RingPass(code, [&](const Value& dx, const Value& dy, size_t radius) {
        DrawImage(code, port, dx, dy, kHaloColours[radius], imageAlpha * 0.05);
    });
    code.Line(4);
    DrawImage(code, port, 0, 0, kWhite, imageAlpha);
    code.Line(5);
    // Fog replaces the sprite's colours with white and keeps its alpha, giving a white silhouette;
    // the kWhite tint alone would leave the image's colours unchanged.
    code.Call(builtin::gpu_set_fog, Value::Bool(true), kWhite, 0, 1);
    DrawImage(code, port, 0, 0, kWhite, pulse);
    code.Call(builtin::gpu_set_fog, Value::Bool(false), kWhite, 0, 1);
    code.Line(6);
    code.Call(builtin::gpu_set_blendmode, kBlendAdd);
    RingPass(code, [&](const Value& dx, const Value& dy, size_t) {
        DrawImage(code, port, dx, dy, kWhite, pulse * 0.5);
    });
    code.Line(7);
    // Still in additive mode, so this pass brightens the background already drawn; the doubling
    // brings it to alpha 1 at a pulse of 0.5.
    DrawBackground(code, port, pulse * 2);
    code.Call(builtin::gpu_set_blendmode, kBlendNormal);
    code.Line(8);
    if (Value(code.Self(var::current_text_draw)) != "") DrawCaption(code, port);
}

} // namespace vornak::game
