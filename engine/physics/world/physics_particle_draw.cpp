/*
 * Turns the selected particles of a system into textured quads in the vertex batch. Both public
 * functions first resolve the sprite frame and its texture, then put the quad's corner offsets,
 * rotation and colour into one look shared by the whole call. A common routine counts the matching
 * particles, reserves vertices run by run and writes six for each particle. Nothing is reserved
 * when the frame can't be resolved or no particle matches. The particle system is only read, but
 * the sprite's frame entry may be written to.
 */
#include "engine/physics/world/physics_particle_draw.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/world/physics_particle_system.h"

namespace vornak {

namespace {

/// Particles per run: six vertices each, as many as the batch holds.
constexpr std::int32_t kParticlesPerRun = kVertexBatchCapacity / 6;
constexpr float kMinAngle = 0.001f;

/// The corner offsets of every quad from its particle, turned by (cos, sin); and its colour
/// (alpha in the high byte, red in the low), or per particle when `ownColours`.
struct QuadLook {
    float left, top, right, bottom;
    // The defaults are a rotation by zero, so a look that sets neither value is drawn unturned.
    float cos = 1, sin = 0;
    bool ownColours = true;
    std::uint32_t colour = 0;
};

// DrawQuads asks this once to count and again to write, so both passes must see the same flags and
// categories. With a type mask of 4, flags of 6 pass, flags of 2 fail and flags of 0 pass.
bool Selected(const PhysicsParticleSystem& system, std::size_t i, const PhysicsParticleSelection& which) {
    const std::uint32_t flags = system.Flags()[i];
    return (flags == 0 || (flags & which.typeMask) != 0) &&
           (which.category == 0 || which.category == system.Categories()[i]);
}

// Alpha 255, blue 0, green 128 and red 64 pack to 0xFF008040.
std::uint32_t PackedColour(const PhysicsParticleColour& c) {
    return std::uint32_t{c.a} << 24 | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
}

/// The frame's entry (crop sizes of 0 made 1) and its texture, or null when nothing can be drawn.
TexturePageEntry* FrameEntry(const PhysicsParticleSelection& which, const TextureRecord** page) {
    CSprite* sprite = Sprite_Data(which.sprite);
    if (sprite == nullptr || sprite->frameCount <= 0) return nullptr;
    // The remainder in C++ keeps the sign of the dividend, hence the second step: with 4 frames,
    // -1 becomes 3 and 5 becomes 1.
    const std::int32_t frame = (which.frame % sprite->frameCount + sprite->frameCount) % sprite->frameCount;
    if (static_cast<std::size_t>(frame) >= sprite->entries.size()) return nullptr;
    TexturePageEntry& entry = sprite->entries[static_cast<std::size_t>(frame)];
    *page = Texture_Get(entry.texture);
    if (*page == nullptr) return nullptr;
    // The entry is a reference into the sprite, so this change outlasts the call.
    if (entry.cropWidth == 0) entry.cropWidth = 1;
    if (entry.cropHeight == 0) entry.cropHeight = 1;
    return &entry;
}

/// The look's corners and the sprite's origin; `xScale`, `yScale` stretch the offsets.
QuadLook CornersOf(const TexturePageEntry& entry, const CSprite& sprite, float xScale, float yScale) {
    QuadLook look{};
    // With cropX 2, originX 16, cropWidth 10 and a scale of 2, left is -28 and right is -8. A
    // negative scale puts right before left, which mirrors the frame.
    look.left = static_cast<float>(entry.cropX - sprite.originX) * xScale;
    look.top = static_cast<float>(entry.cropY - sprite.originY) * yScale;
    look.right = look.left + static_cast<float>(entry.cropWidth) * xScale;
    look.bottom = look.top + static_cast<float>(entry.cropHeight) * yScale;
    return look;
}

void DrawQuads(const PhysicsParticleSystem& system, float scale, const PhysicsParticleSelection& which,
               const TexturePageEntry& entry, const TextureRecord& page, const QuadLook& look) {
    std::int32_t remaining = 0;
    for (std::size_t i = 0; i < system.Flags().size(); ++i)
        remaining += Selected(system, i, which) ? 1 : 0;
    if (remaining == 0) return;
    const float u0 = entry.x * page.inv_width, v0 = entry.y * page.inv_height;
    const float u1 = (entry.x + entry.width) * page.inv_width,
                v1 = (entry.y + entry.height) * page.inv_height;
    // Only positions are divided by the scale; the corner offsets are added afterwards as they
    // are. At a scale of 0.1, a position of 5 lands at 50.
    const float inverseScale = 1.0f / scale;
    // Kept outside the runs, so each run resumes at the particle after the last one written.
    std::size_t next = 0;
    while (remaining > 0) {
        const std::int32_t run = std::min(remaining, kParticlesPerRun);
        gpu::SpriteVertex* out =
            VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleList, entry.texture, run * 6);
        if (out == nullptr) return;
        // The index has no bound of its own: the earlier count guarantees that enough matching
        // particles are still ahead.
        for (std::int32_t drawn = 0; drawn < run; ++next) {
            if (!Selected(system, next, which)) continue;
            const b2Vec2 p = inverseScale * system.Positions()[next];
            const std::uint32_t colour = look.ownColours ? PackedColour(system.Colours()[next]) : look.colour;
            // At 90 degrees an offset of (1, 0) becomes (0, -1), which is counter-clockwise where
            // y grows downwards.
            const auto corner = [&](float dx, float dy, float u, float v) {
                return gpu::SpriteVertex{u,
                                         v,
                                         colour,
                                         p.x + look.cos * dx + look.sin * dy,
                                         p.y - look.sin * dx + look.cos * dy,
                                         GR_Depth};
            };
            // Two triangles: top-left, top-right, bottom-right, then bottom-right, bottom-left, top-left.
            const gpu::SpriteVertex tl = corner(look.left, look.top, u0, v0);
            const gpu::SpriteVertex br = corner(look.right, look.bottom, u1, v1);
            const gpu::SpriteVertex quad[] = {tl, corner(look.right, look.top, u1, v0),   br,
                                              br, corner(look.left, look.bottom, u0, v1), tl};
            std::copy(std::begin(quad), std::end(quad), out + 6 * drawn);
            ++drawn;
        }
        remaining -= run;
    }
}

} // namespace

void PhysicsParticles_Draw(const PhysicsParticleSystem& system, float scale,
                           const PhysicsParticleSelection& which) {
    const TextureRecord* page = nullptr;
    const TexturePageEntry* entry = FrameEntry(which, &page);
    if (entry == nullptr) return;
    // Sprite_Data can be dereferenced here because FrameEntry has already returned null for a
    // missing sprite.
    DrawQuads(system, scale, which, *entry, *page, CornersOf(*entry, *Sprite_Data(which.sprite), 1, 1));
}

void PhysicsParticles_DrawExt(const PhysicsParticleSystem& system, float scale,
                              const PhysicsParticleSelection& which, float xScale, float yScale, float angle,
                              std::uint32_t colour, float alpha) {
    const TextureRecord* page = nullptr;
    const TexturePageEntry* entry = FrameEntry(which, &page);
    if (entry == nullptr) return;
    QuadLook look = CornersOf(*entry, *Sprite_Data(which.sprite), xScale, yScale);
    const float radians = angle * 3.14159265f / 180.0f;
    if (std::fabs(radians) >= kMinAngle) {
        look.cos = std::cos(radians);
        look.sin = std::sin(radians);
    }
    // Clamped before the conversion, since casting a negative float to an unsigned type is
    // undefined. An alpha of 0.5 gives 127, and 2 gives 255.
    const auto alphaByte = static_cast<std::uint32_t>(std::clamp(std::trunc(alpha * 255.0f), 0.0f, 255.0f));
    look.ownColours = false;
    // The mask keeps any high bits of the given colour out of the alpha byte.
    look.colour = alphaByte << 24 | (colour & 0xFFFFFF);
    DrawQuads(system, scale, which, *entry, *page, look);
}

} // namespace vornak
