/*
 * Calls the script functions that pack tile words and hold tilemap masks by name, and compares the
 * numbers, error texts and console lines they produce. Arguments travel as script numbers, which
 * are doubles, so a word with high bits set goes in as a large positive value and may come back
 * signed or unsigned depending on the function. ErrorOf and ConsoleOf capture the two kinds of
 * report, and tests that need a real map create one on the fixture's ground layer.
 */
#include "tests/engine/world/layer_element_fixture.h"

#include "engine/world/tilemaps/tile_word.h"

namespace vornak::test {
namespace {

using TileDataBuiltinTest = LayerElementTest;

// One call and its exact result. A row needs one or two arguments, because the loop reads args[1]
// whenever the size is not 1 and nothing past it.
struct WordCase {
    const char* name;
    std::vector<double> args;
    double expected;
};

TEST_F(TileDataBuiltinTest, TileWordFunctions) {
    // A double holds a 32-bit word exactly, so packing flags into one loses nothing: this is
    // 536870917, or 0x20000005.
    const double flipFive = kTileFlipBit | 5;
    // Flag arguments switch between 0.5, which clears the bit, and 0.6, which sets it. Signed
    // results follow from the word: -1 is 0xFFFFFFFF, and clearing the mirror bit leaves
    // 0xEFFFFFFF, read back as -268435457.
    const WordCase cases[] = {
        {"tile_set_index", {flipFive, 7}, kTileFlipBit | 7},
        {"tile_set_empty", {flipFive}, kTileFlipBit},
        {"tile_get_empty", {kTileFlipBit}, 1},
        {"tile_get_empty", {flipFive}, 0},
        {"tile_get_index", {flipFive}, 5},
        {"tile_get_index", {4294967295.0}, 0x7FFFF},
        {"tile_set_flip", {0, 0.6}, kTileFlipBit},
        {"tile_set_flip", {flipFive, 0.5}, 5},
        {"tile_set_mirror", {5, 1}, kTileMirrorBit | 5},
        {"tile_set_rotate", {5, 1}, kTileRotateBit | 5},
        {"tile_set_rotate", {kTileRotateBit, 0}, 0},
        {"tile_get_flip", {flipFive}, 1},
        {"tile_get_mirror", {flipFive}, 0},
        {"tile_get_mirror", {kTileMirrorBit}, 1},
        {"tile_get_rotate", {kTileRotateBit | kTileMirrorBit}, 1},
        // Results of tile_set_* are signed: bit 31 gives a negative number.
        {"tile_set_index", {2147483648.0, 3}, -2147483645.0},
        {"tile_set_mirror", {-1, 0}, static_cast<int32_t>(0xEFFFFFFF)},
        // The index is not masked: a large index runs into the flag bits.
        {"tile_set_index", {0, 0x10000001}, 0x10000001},
    };
    for (const WordCase& c : cases) {
        Value result;
        if (c.args.size() == 1)
            result = Call(c.name, {c.args[0]});
        else
            result = Call(c.name, {c.args[0], c.args[1]});
        EXPECT_EQ(result.real(), c.expected) << c.name << "(" << c.args[0] << ")";
    }
}

// Three arguments are wrong both for the getters, which take one, and for the setters, which take
// two, so one call shape serves the whole table.
TEST_F(TileDataBuiltinTest, WrongCountsReportTheGettersUnderTheirTilemapNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"tile_get_flip", "tilemap_tile_get_flip() - wrong number of arguments"},
        {"tile_get_empty", "tilemap_tile_get_empty() - wrong number of arguments"},
        {"tile_get_index", "tilemap_tile_get_index() - wrong number of arguments"},
        {"tile_get_mirror", "tilemap_tile_get_mirror() - wrong number of arguments"},
        {"tile_get_rotate", "tilemap_tile_get_rotate() - wrong number of arguments"},
        {"tile_set_flip", "tile_set_flip() - wrong number of arguments"},
        {"tile_set_index", "tile_set_index() - wrong number of arguments"},
    };
    for (const auto& [name, message] : cases) {
        const char* called = name; // lambdas capture variables, not structured bindings
        EXPECT_EQ(ErrorOf([&] { Call(called, {1, 2, 3}); }), message);
    }
    // Within this scope the call comes back after reporting its error, which lets the test look at
    // the result.
    SoftErrorScope soft;
    EXPECT_EQ(Call("tile_get_flip").real(), -1) << "the initial result after a wrong count";
}

TEST_F(TileDataBuiltinTest, GlobalAndMapMasks) {
    EXPECT_EQ(Call("tilemap_get_global_mask").real(), 2147483647.0);
    Call("tilemap_set_global_mask", {4294967295.0});
    EXPECT_EQ(Call("tilemap_get_global_mask").real(), 4294967295.0) << "unsigned";
    // The map is created after the global mask has changed, yet starts with its own default, so
    // the two masks are independent.
    const Value map = Call("layer_tilemap_create", {groundId, 0, 0, 0, 2, 2});
    EXPECT_EQ(Call("tilemap_get_mask", {map}).real(), 2147483647.0);
    Call("tilemap_set_mask", {map, 0xFF});
    EXPECT_EQ(Call("tilemap_get_mask", {map}).real(), 255);
    EXPECT_EQ(Call("tilemap_get_frame", {map}).real(), 0);
}

// No map has the id 99 here. Each function logs a line instead of raising an error, and the
// getters return -1.
TEST_F(TileDataBuiltinTest, MissingMapsLogAndKeepTheInitialResult) {
    EXPECT_EQ(ConsoleOf([] { EXPECT_EQ(Call("tilemap_get_mask", {99}).real(), -1); }),
              "tilemap_set_mask() - couldn't find specified tilemap\n")
        << "the getter reports under the setter's name";
    EXPECT_EQ(ConsoleOf([] {
                  Call("tilemap_set_mask", {99, 1});
              }),
              "tilemap_set_mask() - couldn't find specified tilemap\n");
    EXPECT_EQ(ConsoleOf([] { EXPECT_EQ(Call("tilemap_get_frame", {99}).real(), -1); }),
              "tilemap_get_frame() - couldn't find specified tilemap\n");
}

} // namespace
} // namespace vornak::test
