#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/gfx/device/texture_page_entry.h"
#include "engine/physics/particles/particle_type.h"

/// The fourteen particle shapes: built-in 64 x 64 textures drawn at start-up (white on
/// transparent, origin at their centre), and the game data's images that replace them. Main
/// thread only.
namespace vornak {

/// The shape constants' names, in shape order; a game-data image whose name contains one
/// replaces that shape.
inline constexpr const char* kParticleShapeNames[] = {
    "pt_shape_pixel",     "pt_shape_disk",  "pt_shape_square", "pt_shape_line",  "pt_shape_star",
    "pt_shape_circle",    "pt_shape_ring",  "pt_shape_sphere", "pt_shape_flare", "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke",  "pt_shape_snow"};

inline constexpr int32_t kShapeTextureSize = 64;

/// The alpha (0..255) of the built-in image of `shape` at pixel (x, y).
uint8_t ParticleShape_Alpha(int32_t shape, int32_t x, int32_t y);

/// Uploads the built-in textures (none without a graphics device).
void Particle_CreateShapeTextures();
/// Engine texture of the built-in shape, -1 when not made.
int32_t ParticleShape_Texture(int32_t shape);
/// Binds the game data's replacement of each shape: the first embedded image whose name contains
/// the shape's name, its entry's page mapped to the engine texture it was uploaded as.
void Particle_LoadShapeTextures(std::span<const EmbeddedImage> images,
                                std::span<const TexturePageEntry> entries,
                                std::span<const int32_t> pageTextures);
/// The game data's image of the shape, or null.
const TexturePageEntry* ParticleShape_GameDataEntry(int32_t shape);
/// Frees the built-in textures and forgets the game data's images.
void ParticleShapes_Free();

} // namespace vornak
