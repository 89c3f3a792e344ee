/*
 * Turns particle state into quads. A system's particles are walked forwards or backwards through
 * its array; each is wiggled, offset by the system position and sent down one of three paths:
 * sprite frame, game-data image or built-in shape texture. The draw pass enters through the
 * ParticleDrawServices object, which forwards to the by-layer and by-depth functions. The blend
 * mode is shared by all the particles of a system, so it has to be normal when a system starts and
 * is put back when it ends.
 */
#include "engine/physics/particles/particle_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/particle_draw_services.h"
#include "engine/gfx/sprites/sprite_draw.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/particles/particle_shapes.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/physics/particles/particle_trig.h"
#include "engine/physics/particles/particle_type.h"
#include "engine/physics/particles/particle_update.h"

namespace vornak {

namespace {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr float kHalfShape = kShapeTextureSize / 2.0f;

/// Where and how one particle is drawn.
struct ParticleDrawPlacement {
    float x, y, xscale, yscale, angle;
    uint32_t colour;
    float alpha;
};

void DrawBuiltinShape(int32_t texture, const ParticleDrawPlacement& at) {
    // The quad sits on whole pixels; a turned quad keeps its corners about that centre.
    const float cx = std::trunc(at.x), cy = std::trunc(at.y);
    // A negative scale makes the half extent negative, which swaps the corners and so mirrors the
    // image.
    const float hx = kHalfShape * at.xscale, hy = kHalfShape * at.yscale;
    float c = 1.0f, s = 0.0f;
    // An unturned quad skips the trigonometry: c = 1 and s = 0 leave the corner offsets exactly as
    // they are.
    if (std::fabs(at.angle) >= 0.0001f) {
        const float radians = at.angle * kDegreesToRadians;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    const uint32_t colour = Colour_WithAlphaFloat(at.colour, at.alpha);
    const auto corner = [&](float dx, float dy, float u, float v) {
        // At 90 degrees c = 0 and s = 1, so the offset (10, 0) lands at (0, -10): positive angles
        // turn counter-clockwise where y grows downwards.
        return gpu::SpriteVertex{u, v, colour, cx + c * dx + s * dy, cy - s * dx + c * dy, GR_Depth};
    };
    VertexBatch_AddQuad(texture, corner(-hx, -hy, 0, 0), corner(hx, -hy, 1, 0), corner(hx, hy, 1, 1),
                        corner(-hx, hy, 0, 1));
}

// Picks the frame from the particle's age. A stretched animation spreads the frames over the
// lifetime: 8 frames at age 15 of 30 give 8 * 15 / 30 = 4, plus the offset. Otherwise the frame
// advances by one per unit of age. The result is not wrapped to frameCount here.
int32_t SpriteFrame(const CParticleType& type, const Particle& p, int32_t frameCount) {
    if (!type.animate) return p.frameOffset;
    // The product is formed in 64 bits because frameCount times age could exceed the 32-bit range.
    if (type.stretch) return static_cast<int32_t>(int64_t{frameCount} * p.age / p.lifetime) + p.frameOffset;
    return p.frameOffset + p.age;
}

void DrawParticle(const CParticleSystem& system, const Particle& p, bool& additive) {
    const CParticleType* type = ParticleType_Get(p.type);
    // A lifetime below 1 must stop here, since SpriteFrame divides by it.
    if (type == nullptr || p.lifetime < 1) return;
    const CSprite* sprite = type->sprite >= 0 ? Sprite_Data(type->sprite) : nullptr;
    // A sprite that can't be found falls back to the type's shape; the particle is dropped when
    // the shape number is out of range too.
    if (sprite == nullptr && (type->shape < 0 || type->shape >= kParticleShapeCount)) return;
    if (sprite != nullptr && sprite->frameCount <= 0) return;
    // Both waves repeat every 16 units of age and are shifted by the particle's own phase, so
    // particles of one age need not wiggle together. With age 5 and phase 3 the angle reads step
    // 11 and the size step 8.
    const float angleWave = Particle_Wave((p.age + 2 * p.wigglePhase) % 16, 4.0f);
    const float sizeWave = Particle_Wave((p.age + p.wigglePhase) % 16, 4.0f);
    const float angle = p.angle + (type->angleRelative ? p.direction : 0.0f) + type->angleWiggle * angleWave;
    const float size = p.size + type->sizeWiggle * sizeWave;
    // `additive` mirrors the mode set last, so a run of particles with the same blending causes no
    // state change.
    if (type->additive != additive) {
        additive = type->additive;
        GR_SetBlendMode(additive ? kBlendAdditive : kBlendNormal);
    }
    const ParticleDrawPlacement at{
        p.x + system.x, p.y + system.y, type->xscale * size, type->yscale * size, angle, p.colour, p.alpha};
    if (sprite != nullptr) {
        Sprite_DrawFrame(*sprite, static_cast<float>(SpriteFrame(*type, p, sprite->frameCount)), at.x, at.y,
                         at.xscale, at.yscale, at.angle, at.colour, at.alpha);
    } else if (const TexturePageEntry* entry = ParticleShape_GameDataEntry(type->shape)) {
        // This call takes radians, while the sprite call above is given degrees. The origin is
        // half the shape size on both axes, as for the built-in quads.
        Sprite_DrawEntryPart(*entry, 0, 0, entry->frameWidth, entry->frameHeight, kHalfShape, kHalfShape,
                             at.x, at.y, at.xscale, at.yscale, at.angle * kDegreesToRadians, at.colour,
                             at.alpha);
    } else {
        DrawBuiltinShape(ParticleShape_Texture(type->shape), at);
    }
}

void DrawSystem(const CParticleSystem& system) {
    // Matches the normal blending that the reset after the loop leaves behind for the next system.
    bool additive = false;
    if (system.oldToNew) {
        for (int32_t i = 0; i < system.count; ++i)
            DrawParticle(system, system.particles[static_cast<size_t>(i)], additive);
    } else {
        for (int32_t i = system.count - 1; i >= 0; --i)
            DrawParticle(system, system.particles[static_cast<size_t>(i)], additive);
    }
    GR_SetBlendMode(kBlendNormal);
}

template <typename Fn> void ForEachDrawn(Fn&& fn) {
    // Shared by the depth functions so that they agree on which systems count: occupied slots with
    // automatic draw on, in slot order.
    for (int32_t index = 0; index < ParticleSystem_SlotCount(); ++index) {
        const CParticleSystem* system = ParticleSystem_Get(index);
        if (system != nullptr && system->automaticDraw) fn(*system);
    }
}

class SystemDrawServices final : public ParticleDrawServices {
  public:
    void DrawOnLayer(int32_t system) override { Particle_SystemDrawOnLayer(system); }
    float MaxDepth() override { return Particle_MaxDepth(); }
    float NextDepthBelow(float depth) override { return Particle_NextDepthBelow(depth); }
    void DrawAtDepth(float depth) override { Particle_DrawAtDepth(depth); }
};

// Has static storage because the draw pass is handed its address.
SystemDrawServices g_drawServices;

} // namespace

void ParticleSystem_DrawInOrder(int32_t index) {
    if (const CParticleSystem* system = ParticleSystem_Get(index)) DrawSystem(*system);
}

void Particle_SystemDrawOnLayer(int32_t index) {
    const CParticleSystem* system = ParticleSystem_Get(index);
    if (system != nullptr && system->automaticDraw) DrawSystem(*system);
}

// Starts the depth walk. With systems at depths 100, 0 and -50 this gives 100,
// Particle_NextDepthBelow(100) gives 0, then -50, then kNoParticleDepth because nothing lower is
// left.
float Particle_MaxDepth() {
    float best = kNoParticleDepth;
    ForEachDrawn([&](const CParticleSystem& system) { best = std::max(best, system.depth); });
    return best;
}

void Particle_DrawAtDepth(float depth) {
    ForEachDrawn([&](const CParticleSystem& system) {
        if (std::fabs(system.depth - depth) < 0.01f) DrawSystem(system);
    });
}

float Particle_NextDepthBelow(float depth) {
    float best = kNoParticleDepth;
    ForEachDrawn([&](const CParticleSystem& system) {
        if (system.depth < depth) best = std::max(best, system.depth);
    });
    return best;
}

void Particle_InstallDrawServices() {
    ParticleDraw_SetServices(&g_drawServices);
}

} // namespace vornak
