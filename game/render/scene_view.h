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

/// Sets which channels the following draws may write.
inline void ColourWrite(const GameCode& code, bool colour, bool alpha) {
    code.Call(builtin::gpu_set_colorwriteenable, Value::Bool(colour), Value::Bool(colour),
              Value::Bool(colour), Value::Bool(alpha));
}
} // namespace scene

/// Lays the layer surfaces into the view and draws the screen effects over them; runs as the
/// draw handler right after the layers are built (or kept, while paused).
void SceneComposition_ViewPass(GameCode& code, const SceneView& view);

} // namespace vornak::game
