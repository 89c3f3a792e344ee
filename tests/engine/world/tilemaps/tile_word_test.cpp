/*
 * Checks the helpers that take a 32-bit tile word apart: an index in bits 0 to 18, carried bits 19
 * to 27, and the mirror, flip and rotate flags in bits 28, 29 and 30. The setters return a new
 * word, so results are compared directly with no map or room set up.
 */
#include "engine/world/tilemaps/tile_word.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

struct BitCase {
    uint32_t bit;
    uint32_t word;
    bool set;
};

// Each flag is tried on a word holding it alone and on a word holding all the others, which would
// expose a helper that touches a neighbouring bit.
TEST(TileWordTest, EachFlagIsItsOwnBitAndLeavesTheRestAlone) {
    const BitCase cases[] = {
        {kTileMirrorBit, 0x10000000, true}, {kTileFlipBit, 0x20000000, true},
        {kTileRotateBit, 0x40000000, true}, {kTileMirrorBit, 0xEFFFFFFF, false},
        {kTileFlipBit, 0xDFFFFFFF, false},  {kTileRotateBit, 0xBFFFFFFF, false},
    };
    for (const BitCase& c : cases) {
        EXPECT_EQ(TileWord_Has(c.word, c.bit), c.set) << std::hex << c.word;
        const uint32_t on = TileWord_SetBit(c.word, c.bit, true), off = TileWord_SetBit(c.word, c.bit, false);
        EXPECT_EQ(on, c.word | c.bit);
        EXPECT_EQ(off, c.word & ~c.bit);
        EXPECT_EQ(on ^ off, c.bit) << "only the one bit changes";
    }
}

// The mask 0x7FFFF is 2^19 - 1, so 0x80000 has index 0 and counts as empty although the word
// itself is not zero.
TEST(TileWordTest, IndexIsTheLowNineteenBits) {
    const struct {
        uint32_t word, index;
        bool empty;
    } cases[] = {
        {0, 0, true},
        {0x7FFFF, 0x7FFFF, false},
        {0x80000, 0, true},    // bit 19 is not part of the index
        {0xF0000000, 0, true}, // flags only
        {kTileFlipBit | 5, 5, false},
        {0xFFFFFFFF, 0x7FFFF, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TileWord_Index(c.word), c.index) << std::hex << c.word;
        EXPECT_EQ(TileWord_IsEmpty(c.word), c.empty) << std::hex << c.word;
    }
}

TEST(TileWordTest, SettingTheIndexKeepsFlagsAndDoesNotMaskTheIndex) {
    const uint32_t word = kTileFlipBit | 5;
    EXPECT_EQ(TileWord_SetIndex(word, 7), kTileFlipBit | 7);
    EXPECT_EQ(TileWord_SetEmpty(word), kTileFlipBit);
    EXPECT_TRUE(TileWord_IsEmpty(TileWord_SetEmpty(word)));
    EXPECT_EQ(TileWord_SetIndex(0, 0x80001), 0x80001u) << "an index past bit 18 reaches the carried bits";
    EXPECT_EQ(TileWord_SetIndex(0x00F80000 | 3, 9), 0x00F80009u) << "bits 19-27 are carried along";
}

} // namespace
} // namespace vornak
