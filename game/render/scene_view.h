#pragma once

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"

namespace vornak::game {

/// View 0's top-left corner in whole room pixels and its size, as the frame's composition uses them.
struct SceneView {
    Value cx, cy, cw, ch;
};

/// Blend modes the composition passes use.
namespace scene {
constexpr double kBmNormal = 0;
constexpr double kBmSubtract = 3;
constexpr double kBmOne = 2;
constexpr double kBmInvSrcColour = 4;
constexpr double kBmSrcAlpha = 5;
constexpr double kBmInvDestAlpha = 8;
constexpr double kBmDestColour = 9;

/// How far past the view's edges the glow copies reach into a layer.
constexpr double kGlowFringe = 2;

/// The part of a layer that reaches the view: the view and the glow fringe, within the layer.
/// Layers are drawn into one another only as far as that, so their pixels beyond it are left
/// cleared rather than filled again in every frame.
struct LayerPart {
    LayerPart(const GameCode& code, const Value& layer, const SceneView& view)
        : width(Side(code, view.cw, code.Call(builtin::surface_get_width, layer))),
          height(Side(code, view.ch, code.Call(builtin::surface_get_height, layer))) {}

    Value width, height;

  private:
    static Value Side(const GameCode& code, const Value& viewSide, const Value& layerSide) {
        return code.Call(builtin::min, code.Call(builtin::ceil, viewSide) + kGlowFringe, layerSide);
    }
};

/// Makes `layer` the target with drawing limited to its part that reaches the view: what lies
/// beyond is never shown, so it is neither filled nor cleared again.
inline void SetLayerTarget(const GameCode& code, const Value& layer, const SceneView& view) {
    code.Call(builtin::surface_set_target, layer);
    const LayerPart part(code, layer, view);
    code.Call(builtin::gpu_set_scissor, 0, 0, part.width, part.height);
}

/// Draws that part of `layer` at the corner of the layer being built, as draw_surface would.
inline void DrawLayerPart(const GameCode& code, const Value& layer, const SceneView& view) {
    const LayerPart part(code, layer, view);
    code.Call(builtin::draw_surface_part, layer, 0, 0, part.width, part.height, 0, 0);
}

/// Sets which channels the following draws may write.
inline void ColourWrite(const GameCode& code, bool colour, bool alpha) {
    code.Call(builtin::gpu_set_colorwriteenable, Value::Bool(colour), Value::Bool(colour),
              Value::Bool(colour), Value::Bool(alpha));
}
} // namespace scene

/// Lays the layer surfaces into the view and draws the screen effects over them; runs as the
/// draw handler right after the layers are built (or kept, while paused).
void SceneComposition_ViewPass(GameCode& code, const SceneView& view);

/// The effect pool's rows in use, up to the first free one; the view pass draws them over the
/// player's screen effects.
void SceneComposition_DrawPoolEffects(GameCode& code);

} // namespace vornak::game
