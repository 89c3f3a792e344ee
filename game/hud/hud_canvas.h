#pragma once

#include "game/facade/game_code.h"
#include "game/registry/game_variables.h"

/// The display's two surfaces. Each is laid out on a fixed canvas (the status panel in 960 x 540
/// HUD units, the health bars on 1920 x 1080) but made no larger than the screen shows it, so a
/// small screen fills a small surface: a camera of the canvas's size maps the layout onto the
/// surface, and the composition scales by what is left.
namespace vornak::game::hud {

struct Canvas {
    int32_t surface; ///< the display's variable holding the pooled surface
    int32_t camera;  ///< the global holding the camera of the layout
    const char* name;
    double width, height; ///< the layout
};

inline constexpr Canvas kPanelCanvas{var::new_ui, var::new_ui_camera, "new_ui", 960, 540};
inline constexpr Canvas kBarsCanvas{var::healthbar_surf, var::healthbar_camera, "healthbar_surf", 1920, 1080};

/// In the display's create event: the layout cameras, and the pool's requests for a screen of
/// the target resolution.
void Canvas_Create(GameCode& code);
/// For every display, as the resolution handler changes the port: the surfaces follow the
/// screen of `width` x `height` from the pool's next pass on.
void Canvas_FitAll(GameCode& code, const Value& width, const Value& height);
/// False while the surface does not exist; else it is the target, drawn in layout units.
bool Canvas_SetTarget(GameCode& code, const Canvas& canvas);
/// The scale that brings the surface to the screen, for a layout that reaches it at `layoutScale`.
Value Canvas_XScale(GameCode& code, const Canvas& canvas, const Value& layoutScale);
Value Canvas_YScale(GameCode& code, const Canvas& canvas, const Value& layoutScale);
/// The surface's height in layout units; the engine's answer for a missing surface while the
/// pool has not made it.
Value Canvas_Height(GameCode& code, const Canvas& canvas);

} // namespace vornak::game::hud
