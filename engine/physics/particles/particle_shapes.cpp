/*
 * Supplies the image for each particle shape from two sources: textures computed here from
 * formulas, and entries found by name in the game data. ShapeAlpha gives the opacity at a point,
 * ParticleShape_Alpha samples it at pixel centres, and Particle_CreateShapeTextures uploads the
 * result. The two tables are independent, both indexed by shape number, and a lookup outside the
 * range yields -1 or null. Freeing empties both, after which they can be filled again.
 */
#include "engine/physics/particles/particle_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/gfx/device/texture_table.h"

namespace vornak {

namespace {

// Starts at -1 because 0 already counts as an existing texture.
std::array<int32_t, kParticleShapeCount> g_textures = [] {
    std::array<int32_t, kParticleShapeCount> none{};
    none.fill(-1);
    return none;
}();
std::array<std::optional<TexturePageEntry>, kParticleShapeCount> g_gameData;

constexpr float kPi = 3.14159265f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
/// 1 inside radius r, fading to 0 over one pixel (1/32 of the half size).
float Inside(float d, float r) {
    // The edge lies halfway up the ramp: d = r gives 0.5, while 1/64 further in gives 1 and 1/64
    // further out gives 0.
    return Clamp01((r - d) * 32.0f + 0.5f);
}
/// A repeatable value in [0, 1) for a lattice point: the clouds' and explosions' roughness.
float Hash(int32_t x, int32_t y) {
    // Unsigned arithmetic wraps by definition, so large products and negative coordinates are well
    // defined.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits give at most 65535 / 65536, which keeps the value below 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65536.0f;
}
/// Smooth value noise on a grid of `cells` cells across the image.
float Noise(float u, float v, float cells) {
    const float x = (u + 1.0f) * 0.5f * cells, y = (v + 1.0f) * 0.5f * cells;
    const auto ix = static_cast<int32_t>(std::floor(x)), iy = static_cast<int32_t>(std::floor(y));
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // The curve is flat at both ends of a cell, so neighbouring cells join without a crease. A
    // fraction of 0.25 becomes 0.0625 * 2.5 = 0.15625.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = Hash(ix, iy) + (Hash(ix + 1, iy) - Hash(ix, iy)) * sx;
    const float bottom = Hash(ix, iy + 1) + (Hash(ix + 1, iy + 1) - Hash(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}
/// Distance from the centre to a five-pointed star's edge in the direction `a`.
float StarRadius(float a) {
    const float sector = 2.0f * kPi / 5.0f;
    // Adding a full turn keeps fmod's argument positive for the angles passed in. At a = 0, t is 1
    // and the radius 0.96; half a sector on, t is 0 and the radius falls to 0.38.
    const float t = std::fabs(std::fmod(a + 2.0f * kPi, sector) / sector - 0.5f) * 2.0f; // 1 at a point
    return 0.38f + 0.58f * t * t;
}

/// Alpha 0..1 of each shape at (u, v) in [-1, 1]^2, y down.
float ShapeAlpha(int32_t shape, float u, float v) {
    const float d = std::sqrt(u * u + v * v);
    // Turned from straight up, so that the star stands on two points with one at the top.
    const float a = std::atan2(-v, u) - kPi / 2.0f;
    switch (shape) {
    case 0:
        return Inside(d, 0.06f);
    case 1:
        return Inside(d, 0.94f);
    case 2:
        return 1.0f;
    case 3:
        return Inside(std::fabs(v), 0.08f) * Clamp01((1.0f - std::fabs(u)) * 8.0f);
    case 4:
        return Inside(d, StarRadius(a));
    case 5:
        // A ring: the disc of radius 0.94 minus the one of radius 0.82.
        return Inside(d, 0.94f) * (1.0f - Inside(d, 0.82f));
    case 6:
        // A soft band that peaks at d = 0.7. At d = 1 it is exp(-6.25), about 0.002, which rounds
        // to alpha 0, so no hard edge shows at the image border.
        return std::exp(-std::pow((d - 0.7f) / 0.12f, 2.0f));
    case 7:
        return Inside(d, 0.94f) * Clamp01(1.2f - d * d);
    case 8:
        return Clamp01(std::pow(Clamp01(1.0f - d), 2.0f) * 1.6f +
                       (1.0f - d) * 0.4f *
                           std::max(Inside(std::fabs(u), 0.04f), Inside(std::fabs(v), 0.04f)));
    case 9:
        // u * v is 0 on both axes, so the light stays along them and falls off quickly between
        // them.
        return Clamp01(std::pow(Clamp01(1.0f - std::sqrt(std::fabs(u * v)) * 6.0f - d * 0.3f), 2.0f));
    case 10:
        return Clamp01((1.0f - d) * 1.8f * (0.55f + 0.45f * Noise(u, v, 6.0f)));
    case 11:
        return Clamp01((1.0f - d) * 1.5f * (0.3f + 0.7f * Noise(u, v, 4.0f)));
    case 12:
        return Clamp01((1.0f - d) * (0.5f + 0.5f * Noise(u, v, 8.0f)));
    case 13: {
        const float arm = std::fabs(std::sin(3.0f * std::atan2(v, u))); // 0 on the six arms
        // The sum exceeds 1 near the centre; ParticleShape_Alpha clamps it.
        return Inside(d, 0.94f) * Clamp01(1.0f - arm * d * 6.0f) + Inside(d, 0.15f);
    }
    default:
        return 0.0f;
    }
}

} // namespace

uint8_t ParticleShape_Alpha(int32_t shape, int32_t x, int32_t y) {
    constexpr float half = kShapeTextureSize / 2.0f;
    // The half-pixel shift samples pixel centres, so the first and last columns lie equally far
    // from the middle.
    const float u = (static_cast<float>(x) + 0.5f - half) / half,
                v = (static_cast<float>(y) + 0.5f - half) / half;
    return static_cast<uint8_t>(std::lround(Clamp01(ShapeAlpha(shape, u, v)) * 255.0f));
}

void Particle_CreateShapeTextures() {
    // Filled with 255 so that the colour stays white; the loops below write just the alpha byte.
    // One buffer serves all shapes because each pass overwrites every alpha.
    std::vector<uint8_t> pixels(kShapeTextureSize * kShapeTextureSize * 4, 255);
    for (int32_t shape = 0; shape < kParticleShapeCount; ++shape) {
        // Existing textures are kept, so a repeated call fills the gaps without creating
        // duplicates.
        if (g_textures[static_cast<size_t>(shape)] >= 0) continue;
        for (int32_t y = 0; y < kShapeTextureSize; ++y)
            for (int32_t x = 0; x < kShapeTextureSize; ++x)
                pixels[static_cast<size_t>((y * kShapeTextureSize + x) * 4 + 3)] =
                    ParticleShape_Alpha(shape, x, y);
        g_textures[static_cast<size_t>(shape)] =
            Texture_Create(kShapeTextureSize, kShapeTextureSize, pixels.data());
    }
}

int32_t ParticleShape_Texture(int32_t shape) {
    return shape >= 0 && shape < kParticleShapeCount ? g_textures[static_cast<size_t>(shape)] : -1;
}

void Particle_LoadShapeTextures(std::span<const EmbeddedImage> images,
                                std::span<const TexturePageEntry> entries,
                                std::span<const int32_t> pageTextures) {
    for (int32_t shape = 0; shape < kParticleShapeCount; ++shape) {
        std::optional<TexturePageEntry>& bound = g_gameData[static_cast<size_t>(shape)];
        // Cleared first, so a shape absent from the new data doesn't keep the entry of an earlier
        // load.
        bound.reset();
        const EmbeddedImage* image = EmbeddedImage_Find(images, kParticleShapeNames[shape], true);
        if (image == nullptr || image->entry >= entries.size()) continue;
        TexturePageEntry entry = entries[image->entry];
        const auto page = static_cast<size_t>(entry.texture);
        if (entry.texture < 0 || page >= pageTextures.size() || pageTextures[page] < 0) continue;
        // The entry arrives with a page index and is stored with that page's texture id: if page 2
        // has texture 17, the copy holds 17. The caller's entries stay unchanged.
        entry.texture = static_cast<int16_t>(pageTextures[page]);
        bound = entry;
    }
}

const TexturePageEntry* ParticleShape_GameDataEntry(int32_t shape) {
    if (shape < 0 || shape >= kParticleShapeCount) return nullptr;
    const std::optional<TexturePageEntry>& bound = g_gameData[static_cast<size_t>(shape)];
    // Points into the table, so it holds until the next load or free.
    return bound ? &*bound : nullptr;
}

void ParticleShapes_Free() {
    for (int32_t& texture : g_textures) {
        Texture_Free(texture);
        // Back to -1 so that Particle_CreateShapeTextures builds the texture again instead of
        // taking it as present.
        texture = -1;
    }
    for (auto& bound : g_gameData)
        bound.reset();
}

} // namespace vornak
