#pragma once

#include <cstdint>

/// Drawing particle systems: sprite frames, the game data's shape images or the built-in shape
/// quads, with additive blending switched per particle type and normal blending after every
/// system; and the draw pass's two ways of reaching the systems (layer elements, or by depth in
/// rooms without layers). Main thread only.
namespace vornak {

/// Draws the system now in its draw order, whatever its automatic-draw flag.
void ParticleSystem_DrawInOrder(int32_t index);
/// The layer renderer's call: draws the system when it exists and draws automatically.
void Particle_SystemDrawOnLayer(int32_t index);

/// The depth walk of rooms without layers (systems with automatic draw on): the greatest depth
/// (-1e9 when none), every system within 0.01 of `depth` in slot order, the greatest depth
/// strictly below `depth`.
float Particle_MaxDepth();
void Particle_DrawAtDepth(float depth);
float Particle_NextDepthBelow(float depth);

/// Makes the draw pass reach the systems.
void Particle_InstallDrawServices();

} // namespace vornak
