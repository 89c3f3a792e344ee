#pragma once

#include <cstdint>

/// The built-in effects: twelve ready-made particle effects in three sizes, made on one of two
/// engine-owned particle systems (one drawn above everything, one below) from a fixed set of
/// particle types, with speeds, size increments and lifetimes scaled so that an effect looks the
/// same at any room speed. Main thread only.
namespace vornak {

enum EffectKind : int32_t {
    kEffectExplosion = 0,
    kEffectRing,
    kEffectEllipse,
    kEffectFirework,
    kEffectSmoke,
    kEffectSmokeUp,
    kEffectStar,
    kEffectSpark,
    kEffectFlare,
    kEffectCloud,
    kEffectRain,
    kEffectSnow,
};

/// The frame scale s: 30 / speed when both the room speed and the measured rate are above 30
/// and the speed is less than 1.2 times the rate, 30 / rate when they are above 30 otherwise,
/// else 1.
float Effect_FrameScale(double roomSpeed, double fps);
/// The frame scale of the running game (room_speed and fps as game code reads them).
float Effect_CurrentFrameScale();

/// Makes the effect `kind` of `size` (0 small, 2 large, other medium) at (x, y) in `colour`,
/// on the below or the above system, with frame scale `s`. Other kinds only make sure the
/// systems and types exist.
void Effect_CreateScaled(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour, float s);
/// Effect_CreateScaled with the running game's frame scale.
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour);

/// The two effect systems, -1 before their first use.
int32_t Effect_AboveSystem();
int32_t Effect_BelowSystem();

/// Removes every particle of both effect systems (effect_clear; every room start).
void Effect_ClearAll();
/// The types were freed: the next effect makes them again.
void Effect_ForgetResources();

} // namespace vornak
