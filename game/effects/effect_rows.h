#pragma once

#include <cstdint>

/// The effect pool's grid (`fx` of the effect handler): one row an effect, its columns in the
/// order of the arguments of scr_effect_create. The draw handler reads the same layout.
namespace vornak::game::effect_rows {

enum Column : int32_t {
    kX = 0,
    kY,
    kSprite,
    kFrame,
    kLife,
    kFrameSpeed,
    kEndWithAnimation,
    kXScale,
    kYScale,
    kAngle,
    kDirection,
    kLaunchSpeed,
    kTarget,
    kTargetDx,
    kTargetDy,
    kAlpha,
    kColour,
    kFade,
    kGrow,
    kSpin,
    kVx,
    kVy,
    kColumns,
};

/// Rows the handler keeps: its `max_fx`.
constexpr double kMaxEffects = 400;

} // namespace vornak::game::effect_rows
