/*
 * Fills the shared pass with scales and camera values, then draws full-screen effects from it.
 * SetUpScales and SetUpCamera have to run before BeatHeart and DrawLootSparkles, which place their
 * sprites with those factors. The heartbeat keeps its state in the display's own variables, so it
 * carries over from frame to frame, and its effects are redrawn copies of the application surface
 * and sprites laid over the picture. Code that changes the blend mode puts it back to normal,
 * since later drawing in the pass inherits it.
 */
#include "game/facade/array_element.h"
#include "game/hud/hud_gui_pass.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The start of the GUI pass: its scales and camera values, the brightness of the rendered
// world, the heartbeat with its low-health and low-sanity overlays, and the loot sparkles.
namespace vornak::game::hud {
namespace {

constexpr double kMagenta = 16711935;
constexpr int32_t kSanityOverlay = spr::spr_1688;
// At exactly this setting nothing is drawn; above it the world is lightened, below it darkened.
constexpr double kNeutralBrightness = 50;

Value Max(GameCode& code, const Value& a, const Value& b) {
    return code.Call(builtin::max, a, b);
}

// Lowers the pulse; the second beat (with the heartbeat sound at low sanity) is tested before
// the first, so one frame never takes both.
void AdvancePulse(GuiPass& pass, const Value& strength) {
    GameCode& code = pass.code;
    // Strength counts twice, as a factor and in the choice of rate. With delta 1 the pulse falls
    // by 0.1 at strength 1, by 0.035 at 0.5 and not at all at 0, where the heart stands still in
    // whatever phase it had.
    code.Self(var::sanity_pulse) -= pass.delta * strength * code.Call(builtin::lerp, 0.04, 0.1, strength);
    // Phase 1 is the short beat, from 1 down to 0.45; the pulse then jumps to 1.6 for the long
    // fall to below 0 in phase 0, after which the cycle starts again.
    if (code.Self(var::sanity_pulse) < 0.45 && code.Self(var::sanity_pulse_phase) == 1) {
        code.Self(var::sanity_pulse_phase) -= 1;
        code.Self(var::sanity_pulse) = 1.6;
        // Strength is above 0.5 whenever this holds. A heartbeat caused by low health alone stays
        // silent.
        if (code.Self(var::player_sanity) < 20) {
            code.Script(scr_audio_sfx_play_centered, snd::snd_445, 1, strength);
        }
    }
    if (code.Self(var::sanity_pulse) < 0 && code.Self(var::sanity_pulse_phase) == 0) {
        code.Self(var::sanity_pulse_phase) += 1;
        code.Self(var::sanity_pulse) = 1;
    }
}

void DrawHeartbeatOverlays(GuiPass& pass, const Value& distress) {
    GameCode& code = pass.code;
    const Value surface = code.Self(var::application_surface);
    const Value pulse = code.Self(var::sanity_pulse);
    const Value damage = code.Self(var::sanity_damage_taken);
    const Value hp = code.Self(var::player_hp);
    // 0 down to a quarter of the maximum, then rising to 1 at none left: with a maximum of 100, a
    // sanity of 25 gives 0 and 10 gives 0.6.
    const Value lowSanity =
        Max(code, 1 - code.Self(var::player_sanity) / (code.Self(var::player_sanity_max) * 0.25), 0);
    code.Call(builtin::gpu_set_blendmode, 1);
    // Adds the world over itself 5% larger; moving it back by 2.5% of each side keeps the enlarged
    // copy centred. Sanity 10 at pulse 1 gives an alpha of 0.27. The damage term is not multiplied
    // by the pulse, so a hit shows between beats too.
    code.Call(builtin::draw_surface_ext, surface, -code.Call(builtin::surface_get_width, surface) * 0.025,
              -code.Call(builtin::surface_get_height, surface) * 0.025, 1.05, 1.05, 0, kMagenta,
              (lowSanity * pulse * 0.3 + damage * 0.5) * 1.5);
    code.Call(builtin::gpu_set_blendmode, 0);
    const Value lowHealth = Max(code, 1 - hp / (code.Self(var::player_hp_max) * 0.25), 0);
    code.Call(builtin::draw_surface_ext, surface, 0, 0, 1, 1, 0, kRed, lowHealth * pulse * 0.3);
    // The vignette goes by a fixed 20 health, whatever the maximum, unlike the red tint above:
    // health 10 at pulse 1 gives an alpha of 0.125.
    code.Call(builtin::draw_sprite_ext, spr::spr_vignette, 0, 0, 0,
              pass.world_to_gui_x * pass.cam_zoom * pass.port_xscale,
              pass.world_to_gui_y * pass.cam_zoom * pass.port_yscale, 0, kRed,
              Max(code, 1 - hp / 20, 0) * pulse * 0.25);
    // The overlay shakes around the middle of the view port by up to 3 pixels per axis at distress
    // 1, drawn anew each frame; at distress 0 it stays still.
    const Value x =
        code.Call(builtin::view_get_wport, 0) * 0.5 + code.Call(builtin::random_range, -3, 3) * distress;
    const Value y =
        code.Call(builtin::view_get_hport, 0) * 0.5 + code.Call(builtin::random_range, -3, 3) * distress;
    const Value scale = code.Self(var::sanity_scale_current);
    code.Call(builtin::draw_sprite_ext, kSanityOverlay, 1, x, y, scale * pass.port_xscale,
              scale * pass.port_yscale, 0, kWhite, lowSanity * pulse * 0.8 + damage * 0.5);
}

} // namespace

// The port factors are relative to 1920 by 1080. A 1280 by 720 port gives 2/3 on both axes, and
// with a hud_scale of 2 one panel unit covers 4/3 pixels.
void SetUpScales(GuiPass& pass) {
    GameCode& code = pass.code;
    pass.hud_xscale = code.Self(var::hud_scale);
    pass.hud_yscale = pass.hud_xscale;
    pass.port_xscale = code.Call(builtin::view_get_wport, 0) / 1920;
    pass.port_yscale = code.Call(builtin::view_get_hport, 0) / 1080;
    pass.hud_gui_xscale = pass.hud_xscale * pass.port_xscale;
    pass.hud_gui_yscale = pass.hud_yscale * pass.port_yscale;
}

void AdjustWorldBrightness(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value brightness = code.Global(var::brightness);
    if (brightness > kNeutralBrightness) {
        code.Call(builtin::gpu_set_blendmode, 1);
        // Additive drawing of the world over itself: a brightness of 75 adds half of the picture
        // again, 100 all of it.
        code.Call(builtin::draw_surface_ext, code.Self(var::application_surface), 0, 0, 1, 1, 0, kWhite,
                  (brightness - kNeutralBrightness) * 0.02);
        code.Call(builtin::gpu_set_blendmode, 0);
    } else if (brightness < kNeutralBrightness) {
        // A brightness of 20 lays black over the world at alpha 0.45, and 0 at 0.75, so the
        // picture never goes fully black at that end.
        code.Call(builtin::draw_set_alpha, (kNeutralBrightness - brightness) * 0.015);
        code.Call(builtin::draw_set_colour, kBlack);
        code.Call(builtin::draw_rectangle, 0, 0, code.Call(builtin::view_get_wport, 0),
                  code.Call(builtin::view_get_hport, 0), Value::Bool(false));
        // Draw colour and alpha are global state; left as they are, they would tint and fade later
        // drawing that relies on them.
        code.Call(builtin::draw_set_colour, kWhite);
        code.Call(builtin::draw_set_alpha, 1);
    }
}

// Without a camera the view itself says where the world is.
void SetUpCamera(GuiPass& pass) {
    GameCode& code = pass.code;
    if (code.Call(builtin::instance_exists, obj::obj_camera)) {
        pass.cam_x = code.Global(var::camera_draw_x);
        pass.cam_y = code.Global(var::camera_draw_y);
    } else {
        const Value camera = code.Call(builtin::view_get_camera, 0);
        pass.cam_x = code.Call(builtin::camera_get_view_x, camera);
        pass.cam_y = code.Call(builtin::camera_get_view_y, camera);
    }
    // Refreshed on both paths, before the vignette and the sparkles use the factors.
    RefreshWorldToGui(pass);
}

// Runs while paused too: only the sparkles and later sections stop with the game.
void BeatHeart(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value sanity = code.Self(var::player_sanity);
    const Value hp = code.Self(var::player_hp);
    // The worse of the two values sets the beat, which starts below 40 sanity or 20 health: sanity
    // 20 with full health gives 0.5. The clamp stops values below zero from pushing it past 1.
    const Value strength = code.Call(builtin::clamp, Max(code, 1 - sanity / 40, 1 - hp / 20), 0, 1);
    // Has no upper limit, as the damage is added on top, and starts at 30 sanity rather than 40,
    // so a slow beat comes before any shaking. It is taken before the damage decays below, so a
    // hit shakes at full force in its first frame.
    const Value distress =
        Max(code, Max(code, 1 - sanity / 30, 1 - hp / 20), 0) + code.Self(var::sanity_damage_taken);
    // A new random target each frame, at most 1.5% above normal size at distress 1; the easing
    // below turns the jumps into a tremble.
    code.Self(var::sanity_scale_target) = 1 + code.Call(builtin::random, 0.015) * distress;
    code.Self(var::sanity_damage_taken) =
        code.Call(builtin::lerp, code.Self(var::sanity_damage_taken), 0, 0.15 * pass.delta);
    AdvancePulse(pass, strength);
    code.Self(var::sanity_scale_current) = code.Call(builtin::lerp, code.Self(var::sanity_scale_current),
                                                     code.Self(var::sanity_scale_target), 0.15 * pass.delta);
    DrawHeartbeatOverlays(pass, distress);
}

// Every icon's sparkles, on screen or not, in the order the with visits them.
void DrawLootSparkles(GuiPass& pass) {
    GameCode& code = pass.code;
    code.Call(builtin::gpu_set_blendmode, 1);
    // Inside the with, Self means the icon being visited, not the display, so its sparkle table
    // and sprite are read there while the camera and scales still come from the pass.
    code.With(obj::obj_interactable_icon, [&] {
        const Value count = code.Self(var::glow_amount);
        for (int32_t i = 0; Value(i) < count; ++i) {
            const auto cell = [&](int32_t column) {
                return code.Self(var::loot_effect, ElementIndex(i, column)).Get();
            };
            // World position to screen: with the camera at 100, a factor of 2 and a port scale of
            // 1, a sparkle at 150 lands at 100.
            const Value x = (cell(0) - pass.cam_x) * pass.world_to_gui_x * pass.port_xscale;
            const Value y = (cell(1) - pass.cam_y) * pass.world_to_gui_y * pass.port_yscale;
            const Value scale = cell(7);
            code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), cell(5), x, y,
                      scale * pass.port_xscale, scale * pass.port_yscale, cell(6), kWhite, cell(2) * 0.6);
        }
    });
    code.Call(builtin::gpu_set_blendmode, 0);
}

} // namespace vornak::game::hud
