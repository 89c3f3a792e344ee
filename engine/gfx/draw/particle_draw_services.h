#pragma once

#include <cstdint>

/// What the draw pass asks of the particle systems, which live in an area above the graphics
/// area and install themselves here. Without an installation no particle is drawn. Main thread
/// only.
namespace vornak {

/// No particle system at or below a depth.
inline constexpr float kNoParticleDepth = -1e9f;
/// Particle systems drawn between instances and tiles never take a drawing depth above this.
inline constexpr float kParticleDrawDepthCap = 11000.0f;

class ParticleDrawServices {
  public:
    virtual ~ParticleDrawServices() = default;
    /// The system of a particle-system layer element, when it exists and draws automatically.
    virtual void DrawOnLayer(int32_t system) = 0;
    /// For rooms without layers: the greatest depth of the automatically drawn systems, the
    /// greatest one strictly below `depth` (kNoParticleDepth when none), and the drawing of every
    /// such system at `depth`.
    virtual float MaxDepth() = 0;
    virtual float NextDepthBelow(float depth) = 0;
    virtual void DrawAtDepth(float depth) = 0;
};

/// The installed services, or null. Null uninstalls.
ParticleDrawServices* ParticleDraw_Services();
void ParticleDraw_SetServices(ParticleDrawServices* services);

/// Walks the systems of depth `depth` or more still waiting in a walk that started at
/// MaxDepth(): draws each group at its depth (capped) and answers the next waiting depth.
float ParticleDraw_DrawDownTo(float next, float depth);

} // namespace vornak
