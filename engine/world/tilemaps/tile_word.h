#pragma once

#include <cstdint>

/// The 32-bit tile-data word of a tilemap cell: the tile index in bits 0-18 (0: the cell is
/// empty), mirror (left-right) in bit 28, flip (top-bottom) in bit 29, rotate (a quarter turn)
/// in bit 30. Bits 19-27 and 31 are carried along unchanged.
namespace vornak {

constexpr uint32_t kTileIndexMask = 0x7FFFF;
constexpr uint32_t kTileMirrorBit = 0x10000000;
constexpr uint32_t kTileFlipBit = 0x20000000;
constexpr uint32_t kTileRotateBit = 0x40000000;
/// The tile mask of a new map and the global mask after every start of the layer system: every
/// bit but 31.
constexpr uint32_t kTileDefaultMask = 0x7FFFFFFF;

constexpr uint32_t TileWord_Index(uint32_t word) {
    return word & kTileIndexMask;
}
constexpr bool TileWord_IsEmpty(uint32_t word) {
    return TileWord_Index(word) == 0;
}
constexpr bool TileWord_Has(uint32_t word, uint32_t bit) {
    return (word & bit) != 0;
}

/// The word with its index bits cleared.
constexpr uint32_t TileWord_SetEmpty(uint32_t word) {
    return word & ~kTileIndexMask;
}
/// The word with its index bits replaced by `index`, which is not masked: index bits above 18
/// land in the flag bits.
constexpr uint32_t TileWord_SetIndex(uint32_t word, uint32_t index) {
    return TileWord_SetEmpty(word) | index;
}
/// The word with `bit` set or cleared.
constexpr uint32_t TileWord_SetBit(uint32_t word, uint32_t bit, bool on) {
    return on ? word | bit : word & ~bit;
}

} // namespace vornak
