#pragma once

#include <cstdint>

/// Physics particles drawn as quads of a sprite frame, one per particle, into the vertex batch in
/// runs that fit it. Main thread only.
namespace vornak {

class PhysicsParticleSystem;

/// Which particles are drawn with which frame: flags 0 or sharing a bit with the type mask, of
/// the category (any for 0); the frame index wraps into the sprite's frames.
struct PhysicsParticleSelection {
    std::uint32_t typeMask;
    std::int32_t category;
    std::int32_t sprite;
    std::int32_t frame;
};

/// Each particle at its own colour and alpha, the frame unscaled about the sprite's origin.
void PhysicsParticles_Draw(const PhysicsParticleSystem& system, float scale,
                           const PhysicsParticleSelection& which);

/// Every particle in one colour (24-bit) and alpha, the frame scaled and turned counter-clockwise
/// by `angle` degrees (angles under a thousandth of a radian draw unturned).
void PhysicsParticles_DrawExt(const PhysicsParticleSystem& system, float scale,
                              const PhysicsParticleSelection& which, float xScale, float yScale, float angle,
                              std::uint32_t colour, float alpha);

} // namespace vornak
