#pragma once

#include <cstdint>
#include <span>

/// The scrambling of the JSON and atlas texts of skeleton sprites in the game data, shared by the
/// loader and the writer. Each text is scrambled on its own: a key byte starts at the seed, each
/// byte is shifted by the key and the key then becomes k (k + 1) modulo 256.
namespace vornak {

inline constexpr uint8_t kSkeletonTextSeed = 0x6B;

/// In place: every byte b becomes (b - k) mod 256.
void SkeletonText_Unscramble(std::span<uint8_t> text);
/// The inverse: every byte b becomes (b + k) mod 256.
void SkeletonText_Scramble(std::span<uint8_t> text);

} // namespace vornak
