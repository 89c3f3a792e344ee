/*
 * Drives the tilemap script functions through Call, then checks both what scripts see and the
 * cells, size and name stored in the element. A typical test creates a map on the ground layer,
 * keeps the returned id, and passes that id to the later calls. Failures come in two forms: some
 * end in an error, caught by ErrorOf, while others write a console line and return a default,
 * caught by ConsoleOf. Tile set 0 exists in the fixture, with 16 x 16 tiles and indices up to 9
 * accepted; tile set 1 does not.
 */
#include "tests/engine/world/layer_element_fixture.h"

#include "engine/world/layers/layer_manager.h"

namespace vornak::test {
namespace {

class TilemapBuiltinTest : public LayerElementTest {
  protected:
    /// A w x h map of tile set `tileSet` at (x, y) on Ground.
    int32_t Create(double x, double y, int32_t tileSet, int32_t w, int32_t h) {
        return Call("layer_tilemap_create", {groundId, x, y, tileSet, w, h}).int32();
    }
    // Looks the element up on each call instead of keeping a pointer. The cast is by kind, so call
    // it with the id of a live tilemap before dereferencing the result.
    CLayerTilemapElement* Map(int32_t id) {
        return LayerElement_As<CLayerTilemapElement>(Layer_FindElement(room, id));
    }
};

TEST_F(TilemapBuiltinTest, CreateGivesAnElementWithTheGivenFieldsAndDefaults) {
    const int32_t id = Call("layer_tilemap_create", {"gROUND", 12.5, -3, 0, 4, 3}).int32();
    ASSERT_GE(id, 0) << "the layer name is matched without regard to case";
    EXPECT_EQ(Call("tilemap_get_x", {id}).real(), 12.5);
    EXPECT_EQ(Call("tilemap_get_y", {id}).real(), -3);
    EXPECT_EQ(Call("tilemap_get_tileset", {id}).real(), 0);
    EXPECT_EQ(Call("tilemap_get_width", {id}).real(), 4);
    EXPECT_EQ(Call("tilemap_get_height", {id}).real(), 3);
    EXPECT_EQ(Call("tilemap_get_tile_width", {id}).real(), 16);
    EXPECT_EQ(Call("tilemap_get_tile_height", {id}).real(), 16);
    // A 4 x 3 map gets 12 cells, all of them the zero word.
    EXPECT_EQ(Map(id)->cells, std::vector<uint32_t>(12, 0));
    EXPECT_EQ(Call("layer_tilemap_exists", {groundId, id}).real(), 1);
    EXPECT_EQ(Call("layer_tilemap_exists", {"ground", id + 1}).real(), 0);
    Call("tilemap_x", {id, 7});
    // Setting a tile set that does not exist is accepted. The map only fails later, when a
    // function needs the tile size.
    Call("tilemap_tileset", {id, 1});
    EXPECT_EQ(Call("tilemap_get_x", {id}).real(), 7);
    EXPECT_EQ(Call("tilemap_get_tileset", {id}).real(), 1);
    EXPECT_EQ(ErrorOf([&] { Call("tilemap_get_tile_width", {id}); }),
              "tilemap_get_tile_width() - could not find tileset for this map");
}

TEST_F(TilemapBuiltinTest, CreateOnAMissingLayerOrWithAnUnboundedSizeMakesNothing) {
    EXPECT_EQ(ConsoleOf([] {
                  EXPECT_EQ(Call("layer_tilemap_create", {"sky", 0, 0, 0, 2, 2}).real(), -1);
              }),
              "layer_tilemap_create() - could not find specified layer in current room\n");
    // A negative side is refused, and so are products above the cell bound: 100000 x 1000 is 100
    // million cells, while 4096 x 4096, about 16.8 million, is the largest accepted.
    for (const std::pair<int, int>& size : {std::pair{-1, 4}, {32768, 32768}, {100000, 1000}}) {
        const auto [w, h] = size;
        EXPECT_EQ(ConsoleOf([&] { EXPECT_EQ(Create(0, 0, 0, size.first, size.second), -1); }),
                  "layer_tilemap_create() - tilemap size out of range\n")
            << w << " x " << h;
    }
    // The refusal has to come before an element is added to the layer, or an empty map would be
    // left behind.
    EXPECT_EQ(ground->elements.count, 0);
}

// 2147483651 is 0x80000003: index 3 with bit 31 set. Reading it through a signed type would give a
// negative number, which could be confused with the -1 returned for cells outside the map.
TEST_F(TilemapBuiltinTest, WordsWithBitThirtyOneReadBackUnsigned) {
    const int32_t id = Create(0, 0, 0, 2, 2);
    EXPECT_EQ(Call("tilemap_set", {id, 2147483651.0, 1, 1}).kind(), KIND_BOOL);
    EXPECT_EQ(Call("tilemap_get", {id, 1, 1}).real(), 2147483651.0);
    EXPECT_EQ(Call("tilemap_get", {id, 2, 0}).real(), -1) << "outside the map";
    EXPECT_EQ(Call("tilemap_get", {id, 0, -1}).real(), -1);
}

// Only an index that is too large writes a message; a cell outside the map is refused silently. In
// both cases the function returns false and leaves the cells alone.
TEST_F(TilemapBuiltinTest, SettingACellChecksTheMapTheCellAndTheIndex) {
    const int32_t id = Create(0, 0, 0, 3, 2);
    struct Case {
        double data;
        int32_t cx, cy;
        bool stored;
        const char* console;
    } cases[] = {
        {9, 2, 1, true, ""},
        {10, 0, 0, false, "tilemap_set() - tile index outside tile set size\n"},
        {9 | 0x70000000u, 1, 0, true, ""}, // flags do not count against the tile count
        {1, 3, 0, false, ""},
        {1, 0, 2, false, ""},
        {1, -1, 0, false, ""},
    };
    for (const Case& c : cases) {
        Value result;
        EXPECT_EQ(ConsoleOf([&] {
                      result = Call("tilemap_set", {id, c.data, c.cx, c.cy});
                  }),
                  c.console)
            << c.data;
        EXPECT_EQ(result.real(), c.stored ? 1 : 0) << c.data << " at " << c.cx << ", " << c.cy;
    }
    // Cells are stored row by row. In this 3 x 2 map cell (1, 0) is entry 1 and cell (2, 1) is
    // entry 1 * 3 + 2 = 5.
    EXPECT_EQ(Map(id)->cells, (std::vector<uint32_t>{0, 0x70000009, 0, 0, 0, 9}));
}

// The word is combined with the masks before its index is compared with the tile count, so a mask
// can let through an index the tile set does not have. The masks affect the check and not what is
// written.
TEST_F(TilemapBuiltinTest, MasksDecideWhichIndexIsChecked) {
    const int32_t id = Create(0, 0, 0, 1, 1);
    Call("tilemap_set_global_mask", {0});
    EXPECT_EQ(Call("tilemap_set", {id, 0x7FFFF, 0, 0}).real(), 1) << "every index passes as 0";
    EXPECT_EQ(Map(id)->cells[0], 0x7FFFFu) << "the raw word is stored";
    // Restoring the global mask first makes the next check depend on the map's own mask alone.
    Call("tilemap_set_global_mask", {2147483647.0});
    Call("tilemap_set_mask", {id, 0x7});
    EXPECT_EQ(Call("tilemap_set", {id, 0x1F, 0, 0}).real(), 1) << "index 0x1F is 7 under the map's mask";
    // A missing tile set skips the check.
    Call("tilemap_tileset", {id, 1});
    EXPECT_EQ(Call("tilemap_set", {id, 0x7FFFF, 0, 0}).real(), 1);
}

// A 0 x 0 map is valid to create but has no cell array. Setting a cell only logs and returns
// false, whereas reading or clearing raises an error.
TEST_F(TilemapBuiltinTest, AMapWithoutCells) {
    const int32_t id = Create(0, 0, 0, 0, 0);
    EXPECT_EQ(ConsoleOf([&] {
                  EXPECT_EQ(Call("tilemap_set", {id, 1, 0, 0}).real(), 0);
              }),
              "tilemap_set() - tilemap is 0 by 0, not setting anything\n");
    EXPECT_EQ(ErrorOf([&] { Call("tilemap_get", {id, 0, 0}); }), "tilemap_get() - tilemap element corrupted");
    EXPECT_EQ(ErrorOf([&] {
                  Call("tilemap_clear", {id, 1});
              }),
              "tilemap_clear() - tilemap element corrupted");
    // Resizing gives such a map cells again: 3 x 1 here, which is why cell (2, 0) can be set
    // afterwards.
    Call("tilemap_set_width", {id, 3});
    EXPECT_EQ(Call("tilemap_get_width", {id}).real(), 3);
    EXPECT_EQ(Call("tilemap_get_height", {id}).real(), 1) << "a height of 0 becomes 1";
    EXPECT_EQ(Call("tilemap_set", {id, 1, 2, 0}).real(), 1);
}

// Elements of different kinds are found through the same id lookup, so each tilemap function must
// also check the kind. A sprite's id has to behave exactly like an id that nothing uses.
TEST_F(TilemapBuiltinTest, MissingMapsLogAndElementsOfOtherKindsAreNotMaps) {
    const int32_t sprite = Call("layer_sprite_create", {groundId, 0, 0, 0}).int32();
    for (double id : {99.0, static_cast<double>(sprite)}) {
        EXPECT_EQ(ConsoleOf([&] {
                      EXPECT_EQ(Call("tilemap_get", {id, 0, 0}).real(), -1);
                  }),
                  "tilemap_get() - couldn't find specified tilemap\n");
        EXPECT_EQ(ConsoleOf([&] {
                      EXPECT_EQ(Call("tilemap_set", {id, 1, 0, 0}).real(), 0);
                  }),
                  "tilemap_set() - couldn't find specified tilemap\n");
        EXPECT_EQ(Call("tilemap_get_width", {id}).real(), -1);
        EXPECT_EQ(Call("layer_tilemap_exists", {groundId, id}).real(), 0);
    }
    Call("layer_tilemap_destroy", {sprite});
    EXPECT_NE(Layer_FindElement(room, sprite), nullptr) << "a tilemap destroy leaves other kinds alone";
}

TEST_F(TilemapBuiltinTest, ResizeKeepsTheContents) {
    const int32_t id = Create(0, 0, 0, 3, 2);
    // Distinct values in row order show where each cell ends up after a resize.
    Map(id)->cells = {1, 2, 3, 4, 5, 6};
    Call("tilemap_set_height", {id, 3});
    EXPECT_EQ(Map(id)->cells, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 0, 0, 0}));
    Call("tilemap_set_width", {id, 0});
    EXPECT_EQ(Map(id)->cells, (std::vector<uint32_t>{1, 4, 0})) << "width 0 keeps column 0";
    EXPECT_EQ(ConsoleOf([&] {
                  // The map is 1 x 3 by now, so this asks for 3 * 2^23 cells, about 25 million,
                  // which is over the bound. The old width must survive.
                  Call("tilemap_set_width", {id, 1 << 23});
              }),
              "tilemap_set_width() - tilemap size out of range\n");
    EXPECT_EQ(Map(id)->width, 1);
    Call("tilemap_clear", {id, 4294967295.0});
    EXPECT_EQ(Map(id)->cells, (std::vector<uint32_t>(3, 0xFFFFFFFF)));
}

// The layer offset is added to the map position, so the map starts at x = 100 + 10 = 110 and
// covers 110 to 174 by 50 to 114. The left and top edges belong to it, the right and bottom edges
// do not.
TEST_F(TilemapBuiltinTest, PixelsToCellsOnAnOffsetLayer) {
    ground->x = 10;
    const int32_t id = Create(100, 50, 0, 4, 4);
    // Row 1, column 2 of a map four cells wide. The pixel (142, 66) lands there: (142 - 110) / 16
    // = 2 and (66 - 50) / 16 = 1.
    Map(id)->cells[1 * 4 + 2] = 7;
    struct Case {
        double x, y, cx, cy, word;
    } cases[] = {
        {110, 50, 0, 0, 0},    {142, 66, 2, 1, 7},      {173.9, 113.9, 3, 3, 0},
        {174, 50, -1, -1, -1}, {109.5, 60, -1, -1, -1}, {110, 114, -1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call("tilemap_get_cell_x_at_pixel", {id, c.x, c.y}).real(), c.cx) << c.x << ", " << c.y;
        EXPECT_EQ(Call("tilemap_get_cell_y_at_pixel", {id, c.x, c.y}).real(), c.cy) << c.x << ", " << c.y;
        EXPECT_EQ(Call("tilemap_get_at_pixel", {id, c.x, c.y}).real(), c.word) << c.x << ", " << c.y;
    }
    // The word comes before the pixel in the arguments. Pixel (126, 66) is cell (1, 1), which the
    // next line reads back by cell.
    EXPECT_EQ(Call("tilemap_set_at_pixel", {id, 3, 126, 66}).real(), 1);
    EXPECT_EQ(Call("tilemap_get", {id, 1, 1}).real(), 3);
    EXPECT_EQ(Call("tilemap_set_at_pixel", {id, 3, 174, 66}).real(), 0);
    EXPECT_EQ(ConsoleOf([&] {
                  EXPECT_EQ(Call("tilemap_set_at_pixel", {id, 10, 126, 66}).real(), 0);
              }),
              "tilemap_set_at_pixel() - tile index outside tile set count\n");
}

// The pixel functions must name themselves in every report. The order of the cases follows what
// can be lacking: the map, its cells, then its tile set.
TEST_F(TilemapBuiltinTest, PixelFunctionsReportTheirOwnNames) {
    EXPECT_EQ(ConsoleOf([] {
                  Call("tilemap_get_cell_y_at_pixel", {99, 0, 0});
              }),
              "tilemap_get_cell_y_at_pixel() - couldn't find specified tilemap\n");
    EXPECT_EQ(ConsoleOf([] {
                  Call("tilemap_set_at_pixel", {99, 0, 0, 0});
              }),
              "tilemap_set_at_pixel() - couldn't find specified tilemap\n");
    const int32_t empty = Create(0, 0, 0, 0, 0);
    EXPECT_EQ(ErrorOf([&] {
                  Call("tilemap_get_cell_x_at_pixel", {empty, 0, 0});
              }),
              "tilemap_get_cell_x_at_pixel() - tilemap element corrupted");
    // Creation does not look the tile set up, so this map has cells but no tile size with which to
    // turn a pixel into a cell.
    const int32_t noSet = Create(0, 0, 1, 2, 2);
    EXPECT_EQ(ErrorOf([&] {
                  Call("tilemap_get_at_pixel", {noSet, 0, 0});
              }),
              "tilemap_get_at_pixel() - could not find tileset for this map");
    EXPECT_EQ(ErrorOf([&] {
                  Call("tilemap_set_at_pixel", {noSet, 1, 0, 0});
              }),
              "tilemap_set_at_pixel() - could not find tileset for this map\n");
}

// The lookup compares element names with the layer's name. A layer that holds a map therefore
// still gives -1 until the names match, and a layer that does not exist also logs a line.
TEST_F(TilemapBuiltinTest, GetIdFindsTheElementNamedAfterItsLayer) {
    const int32_t id = Create(0, 0, 0, 1, 1);
    EXPECT_EQ(Call("layer_tilemap_get_id", {groundId}).real(), -1) << "created elements have no name";
    Map(id)->name = ground->name;
    EXPECT_EQ(Call("layer_tilemap_get_id", {"ground"}).real(), id);
    EXPECT_EQ(ConsoleOf([] { Call("layer_tilemap_get_id", {"sky"}); }),
              "layer_tilemap_get_id() - specified tilemap not found\n");
}

// Destroying the last element of a dynamic layer removes the layer too, while a named layer may
// stay empty.
TEST_F(TilemapBuiltinTest, DestroyDropsAnEmptiedDynamicLayer) {
    CLayer* dynamic = Layer_CreateDynamic(room, 300);
    // The id is copied because the layer is gone after the destroy, and reading it through the
    // pointer would then be invalid.
    const int32_t dynamicId = dynamic->id;
    const int32_t id = Call("layer_tilemap_create", {dynamicId, 0, 0, 0, 1, 1}).int32();
    const int32_t kept = Create(0, 0, 0, 1, 1);
    Call("layer_tilemap_destroy", {id});
    EXPECT_EQ(Layer_FindElement(room, id), nullptr);
    EXPECT_EQ(Layer_FindById(room, dynamicId), nullptr);
    Call("layer_tilemap_destroy", {kept});
    EXPECT_EQ(Layer_FindById(room, groundId), ground) << "a named layer stays";
}

TEST_F(TilemapBuiltinTest, WrongArgumentCounts) {
    EXPECT_EQ(ErrorOf([] { Call("tilemap_set", {1, 2, 3}); }), "tilemap_set() - wrong number of arguments\n");
    EXPECT_EQ(ErrorOf([] { Call("tilemap_get", {1, 2}); }), "tilemap_get() - wrong number of arguments");
    EXPECT_EQ(ErrorOf([] { Call("layer_tilemap_create", {1}); }),
              "layer_tilemap_create() - wrong number of arguments");
    // With errors made soft the calls return, and a wrong count still gives a result of the usual
    // kind: false here rather than undefined.
    SoftErrorScope soft;
    EXPECT_EQ(Call("tilemap_set", {1}).kind(), KIND_BOOL);
    EXPECT_EQ(Call("layer_tilemap_exists", {1}).real(), 0);
}

} // namespace
} // namespace vornak::test
