/*
 * Draws the ground straight into the view, then rebuilds a chain of surfaces that share one
 * rounded view corner and passes that corner to SceneComposition_ViewPass, which lays them out.
 * Later builders read what earlier ones made: the light and object layers feed both the lit layers
 * and the cut-out, so the order matters. Alpha threshold, blend mode and colour mask are engine
 * state that carries over from draw to draw, and some passes rely on what the previous one left
 * set.
 */
#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game/render/scene_view.h"
#include "game_content.h"

// The draw handler's draw event composes view 0's world picture: the ground, the shadows and
// the layer surfaces built here, then laid into the view with the screen effects. While paused
// the layers keep the last unpaused frame.
namespace vornak::game {
namespace {

constexpr double kMenuRoom = 2;
// Thresholds are on the 0 to 255 alpha scale: 240 and 245 keep nearly opaque pixels, while 51, one
// fifth, drops just the faint ones.
constexpr double kQueueAlphaRef = 240;
constexpr double kLayerAlphaRef = 245;
constexpr double kPausedShadowAlphaRef = 51;
constexpr double kPausedBlurAlpha = 0.5;

bool PassesGate(const GameCode& code) {
    return code.Self(var::active) && !Boot_FlagIsTrue(code.Global(var::in_loading_screen)) &&
           code.Self(var::room) != kMenuRoom;
}

/// The blood handler makes its layers when its level starts; until then it has none to draw.
bool BloodLayersMade(const GameCode& code) {
    // Checks the kind of the value, so a handler whose surfaces are not made yet is never passed
    // to a surface draw.
    const uint32_t kind = code.Self(var::blood_surface).Get().kind();
    return kind != KIND_UNDEFINED && kind != KIND_UNSET;
}

// Rounds the corner but not the size, so layer offsets are whole pixels: 100.6 becomes 101. The
// material overlay also takes its first cell from the two globals.
SceneView TakeViewCorner(const GameCode& code) {
    const Value camera = code.Call(builtin::view_get_camera, 0);
    SceneView view{code.Call(builtin::round, code.Call(builtin::camera_get_view_x, camera)),
                   code.Call(builtin::round, code.Call(builtin::camera_get_view_y, camera)),
                   code.Call(builtin::camera_get_view_width, camera),
                   code.Call(builtin::camera_get_view_height, camera)};
    code.Global(var::camera_draw_x) = view.cx;
    code.Global(var::camera_draw_y) = view.cy;
    return view;
}

/// Draws the ground's sub-image `subimage` with blending off, where it passes the alpha test.
void DrawGroundUnblended(GameCode& code, const Value& x, const Value& y, double subimage) {
    // With blending off a pixel overwrites both colour and alpha; it goes back on because the
    // draws that follow mix with their target.
    code.Call(builtin::gpu_set_blendenable, Value::Bool(false));
    code.Script(scr_draw_ground, x, y, subimage, 1, 1);
    code.Call(builtin::gpu_set_blendenable, Value::Bool(true));
}

/// Draws `layer` at (0, 0) with blending off, so its pixels replace the target's.
void CopySurface(const GameCode& code, const Value& layer, const SceneView& view) {
    code.Call(builtin::gpu_set_blendenable, Value::Bool(false));
    scene::DrawLayerPart(code, layer, view);
    code.Call(builtin::gpu_set_blendenable, Value::Bool(true));
}

void BlendMode(const GameCode& code, double source, double destination) {
    code.Call(builtin::gpu_set_blendmode_ext, source, destination);
}

/// The last unpaused frame's shadows, blurred and darkened as the pass would draw them.
void DrawPausedShadows(const GameCode& code, const SceneView& view, const Value& shadows) {
    for (const auto& [ox, oy] : {std::pair{-1, -1}, std::pair{1, 1}, std::pair{1, -1}, std::pair{-1, 1}}) {
        code.Call(builtin::draw_surface_ext, shadows, view.cx + ox, view.cy + oy, 1, 1, 0, kWhite,
                  kPausedBlurAlpha);
    }
    code.Call(builtin::draw_surface, shadows, view.cx, view.cy);
    // Thickens the darker parts: a black pixel of alpha 0.4 is 102 of 255, passes, and with the
    // draw above leaves 0.6 x 0.6 x 0.6 = 0.216 of what lay beneath. One of alpha 0.1 fails here
    // and gets no further darkening.
    code.Call(builtin::gpu_set_alphatestref, kPausedShadowAlphaRef);
    code.Call(builtin::draw_surface, shadows, view.cx, view.cy);
    code.Call(builtin::draw_surface, shadows, view.cx, view.cy);
    code.Call(builtin::gpu_set_alphatestref, 0);
}

void BuildGroundLayers(GameCode& code, const SceneView& view) {
    scene::SetLayerTarget(code, code.Self(var::asset_shadow_surf), view);
    code.Call(builtin::draw_clear_alpha, kWhite, 0);
    code.Call(builtin::gpu_set_alphatestref, kLayerAlphaRef);
    // The negative corner turns room positions into surface positions: room x 500 with the corner
    // at 460 lands at 40.
    DrawGroundUnblended(code, -view.cx, -view.cy, 2);
    code.Call(builtin::gpu_set_alphatestref, 0);
    code.Call(builtin::surface_reset_target);
    scene::SetLayerTarget(code, code.Self(var::light_surf), view);
    code.Call(builtin::draw_clear_alpha, kWhite, 0);
    code.Script(scr_draw_ground, -view.cx, -view.cy, 1, 1, 1);
    code.Call(builtin::surface_reset_target);
}

void BuildObjectLayer(GameCode& code, const SceneView& view, const Value& shadows) {
    scene::SetLayerTarget(code, code.Self(var::object_surface), view);
    code.Call(builtin::draw_clear_alpha, kBlack, 0);
    code.With(obj::obj_blood_handler, [&] {
        // Ends the turn of this handler instance only; the shadows and the queue below are still
        // drawn.
        if (!BloodLayersMade(code)) return;
        const Value x = code.Self(var::surface_x) - view.cx, y = code.Self(var::surface_y) - view.cy;
        code.Call(builtin::draw_surface_ext, code.Self(var::blood_surface), x + 1, y + 1, 1, 1, 0, kSilver,
                  1);
        code.Call(builtin::draw_surface_ext, code.Self(var::asset_surface), x, y, 1, 1, 0, kWhite, 1);
    });
    // Scales the layer by shadow colour plus shadow alpha: black at alpha 0.4 leaves 0.4 of the
    // blood colour. The queue is drained afterwards, so these shadows darken the blood and not the
    // queued objects.
    BlendMode(code, scene::kBmDestColour, scene::kBmSrcAlpha);
    const scene::LayerPart part(code, shadows, view);
    code.Call(builtin::draw_surface_part_ext, shadows, 0, 0, part.width, part.height, 0, 0, 1, 1, kWhite,
              code.Global(var::alpha_depth_value));
    code.Call(builtin::gpu_set_blendmode, scene::kBmNormal);
    code.Call(builtin::gpu_set_alphatestref, kQueueAlphaRef);
    DrawQueue_Drain(code, view.cx, view.cy);
    code.Call(builtin::gpu_set_alphatestref, 0);
    code.Call(builtin::surface_reset_target);
}

/// The object layer lit by the light layer, into test2_surf and object_surface_light.
void BuildLitLayers(const GameCode& code, const SceneView& view) {
    const Value objects = code.Self(var::object_surface), light = code.Self(var::light_surf);
    scene::SetLayerTarget(code, code.Self(var::test2_surf), view);
    code.Call(builtin::draw_clear_alpha, kFuchsia, 0);
    CopySurface(code, objects, view);
    code.Call(builtin::gpu_set_alphatestref, 0);
    BlendMode(code, scene::kBmDestColour, scene::kBmSrcAlpha);
    // Each of the two light draws brightens: with light colour 0.5 and alpha 1, an object value of
    // 0.4 becomes 0.4 x 0.5 + 0.4 = 0.6, then 0.9.
    scene::DrawLayerPart(code, light, view);
    BlendMode(code, scene::kBmDestColour, scene::kBmOne);
    scene::DrawLayerPart(code, light, view);
    scene::ColourWrite(code, true, true);
    // Where the layer is opaque this multiplies it by one minus the object colour, so the 0.9
    // above over an object value of 0.4 ends at 0.9 x 0.6 = 0.54.
    BlendMode(code, scene::kBmInvDestAlpha, scene::kBmInvSrcColour);
    code.Call(builtin::gpu_set_alphatestref, kLayerAlphaRef);
    scene::DrawLayerPart(code, objects, view);
    code.Call(builtin::surface_reset_target);

    scene::SetLayerTarget(code, code.Self(var::object_surface_light), view);
    code.Call(builtin::draw_clear_alpha, kFuchsia, 0);
    // The threshold of 245 from the pass above still holds during this copy, so only nearly opaque
    // object pixels enter this layer. The blend mode left over has no effect while blending is
    // off.
    CopySurface(code, objects, view);
    code.Call(builtin::gpu_set_alphatestref, 0);
    BlendMode(code, scene::kBmDestColour, scene::kBmSrcAlpha);
    // Splits the two light draws by channel: the first changes colour only, the second alpha only.
    // Colour is thus lit once, 0.4 to 0.6 in the example above, not twice.
    scene::ColourWrite(code, true, false);
    scene::DrawLayerPart(code, light, view);
    BlendMode(code, scene::kBmDestColour, scene::kBmOne);
    scene::ColourWrite(code, false, true);
    scene::DrawLayerPart(code, light, view);
    scene::ColourWrite(code, true, true);
    code.Call(builtin::gpu_set_blendmode, scene::kBmNormal);
    code.Call(builtin::gpu_set_alphatestref, 0);
    code.Call(builtin::surface_reset_target);
}

/// Takes the light layer's opaque parts out of the alpha of test_surf and the asset-shadow layer.
void CutOutLight(const GameCode& code, const SceneView& view) {
    const Value light = code.Self(var::light_surf);
    scene::SetLayerTarget(code, code.Self(var::test_surf), view);
    code.Call(builtin::draw_clear_alpha, kWhite, 0);
    code.Call(builtin::gpu_set_alphatestref, kLayerAlphaRef);
    scene::DrawLayerPart(code, code.Self(var::object_surface), view);
    code.Call(builtin::gpu_set_alphatestref, 0);
    code.Call(builtin::gpu_set_blendmode, scene::kBmSubtract);
    // Only alpha is written, so the object colours survive: from alpha 1, light of alpha 1 leaves
    // 0 and light of 0.25 leaves 0.75. DrawLayers later lays what remains over the view in dark
    // grey, which darkens objects outside the light.
    scene::ColourWrite(code, false, true);
    scene::DrawLayerPart(code, light, view);
    code.Call(builtin::surface_reset_target);
    // The subtract mode and the alpha-only mask set for test_surf are still in force and do the
    // same cut here; restoring them before this draw would paint the light into the layer.
    scene::SetLayerTarget(code, code.Self(var::asset_shadow_surf), view);
    scene::DrawLayerPart(code, light, view);
    scene::ColourWrite(code, true, true);
    code.Call(builtin::gpu_set_blendmode, scene::kBmNormal);
    code.Call(builtin::surface_reset_target);
}

} // namespace

void obj_draw_handler_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_draw_handler_Draw_0", self, other);
    code.Line(1);
    // Leaving here also skips TakeViewCorner, so the camera_draw globals keep their previous
    // values.
    if (!PassesGate(code)) return;
    code.Line(2);
    const SceneView view = TakeViewCorner(code);
    code.Line(3);
    // The thresholds set by the passes below act only while the alpha test is enabled.
    code.Call(builtin::gpu_set_alphatestenable, Value::Bool(true));
    DrawGroundUnblended(code, 0, 0, 0);
    code.Line(4);
    const Value shadows = code.On(obj::obj_shadow_handler, var::pause_screen);
    if (Boot_FlagIsTrue(code.Global(var::pause))) {
        DrawPausedShadows(code, view, shadows);
    } else {
        code.Line(5);
        // Has to run before BuildObjectLayer, which lays the shadow surface over the blood.
        code.Script(scr_shadows_draw);
        code.Line(6);
        BuildGroundLayers(code, view);
        code.Line(8);
        BuildObjectLayer(code, view, shadows);
        code.Line(9);
        if (code.Self(var::advanced_lights)) BuildLitLayers(code, view);
        code.Line(10);
        CutOutLight(code, view);
    }
    code.Line(11);
    // Runs when paused as well, on the surfaces kept from before the pause.
    SceneComposition_ViewPass(code, view);
}

} // namespace vornak::game
