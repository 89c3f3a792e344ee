#pragma once

#include "tests/engine/data/game_fixture.h"

#include <vector>

namespace vornak::test {

/// A frame of w x h pixels with a transparent margin of `margin` and a pattern seeded by `seed`.
RgbaImage PatternImage(uint32_t w, uint32_t h, uint32_t margin, uint8_t seed);

/// The small game with one of everything the resource chunks hold: a packed three-frame
/// sprite with masks, a plain sprite, a skeleton sprite and a vector sprite, a background and a
/// tile set, a font with kerning, a shader, sounds in the main file and in audio group 1, a
/// language table and an extension package; pages in PNG, raw 32-bit and raw 16-bit form.
pack::GameDescription ResourceGame(uint8_t bytecodeVersion = 17, int32_t majorVersion = 2);
/// The resource game with its skeleton sprite (sprite 3) in the older form: one 64 x 32 image.
pack::GameDescription ResourceGameWithOlderSkeleton();

/// The full frame that `entry` draws from `page`: the cropped pixels at their offset,
/// transparent elsewhere.
RgbaImage FrameFromPage(const TexturePageEntry& entry, const RgbaImage& page);

} // namespace vornak::test
