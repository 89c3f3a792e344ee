/*
 * Tests draw_tile and draw_tilemap without real graphics, by putting a recorder in place of the
 * drawing services. Each test creates its recorder first, calls the built-ins, and then compares
 * the recorded calls, the console text or the runtime error. The elements live on the fixture's
 * ground layer in the stored room.
 */
#include "tests/engine/world/layer_element_fixture.h"

#include "engine/world/layers/layer_draw_services.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/tilemaps/tile_word.h"

#include <vector>

namespace vornak::test {
namespace {

/// Records what the draw built-ins ask the graphics to draw.
class RecordingDraw final : public LayerDrawServices {
  public:
    // Keeps the tile set by address, so a test can check that it is the very entry of the
    // background table.
    struct Tile {
        const CBackground* tileSet;
        uint32_t word;
        float frame, x, y, depth;
    };
    // Installing the recorder returns the services active before it, and the destructor puts those
    // back. Nested recorders must therefore end in reverse order, and a copy would restore them a
    // second time.
    RecordingDraw() : m_previous(LayerDraw_SetServices(this)) {}
    ~RecordingDraw() override { LayerDraw_SetServices(m_previous); }
    RecordingDraw(const RecordingDraw&) = delete;
    RecordingDraw& operator=(const RecordingDraw&) = delete;

    void DrawTile(const CBackground& tileSet, uint32_t word, float frame, float x, float y,
                  float depth) override {
        tiles.push_back({&tileSet, word, frame, x, y, depth});
    }
    // The depth is not recorded for maps, so these tests cannot check it.
    void DrawTilemap(const CLayerTilemapElement& map, float x, float y, float) override {
        maps.push_back({&map, x, y});
    }

    std::vector<Tile> tiles;
    struct Map {
        const CLayerTilemapElement* map;
        float x, y;
    };
    std::vector<Map> maps;

  private:
    LayerDrawServices* m_previous;
};

using LayerDrawBuiltinTest = LayerElementTest;

TEST_F(LayerDrawBuiltinTest, DrawTileChecksTheTileSetAndTheIndex) {
    RecordingDraw draw;
    EXPECT_EQ(ConsoleOf([] {
                  Call("draw_tile", {1, 1, 0, 0, 0});
              }),
              "draw_tile() - couldn't find specified tilemap\n");
    EXPECT_EQ(ConsoleOf([] {
                  Call("draw_tile", {0, 10, 0, 0, 0});
              }),
              "draw_tile() - tile index outside tile set count\n");
    EXPECT_TRUE(draw.tiles.empty());
    // The range check looks at the tile index alone: 10 is the first index outside the 10 tiles,
    // while 9 passes with the rotate bit set, and the whole word reaches the services. A double
    // holds a 32-bit word exactly.
    const double word = kTileRotateBit | 9;
    // The result is -1 even though the tile is drawn, so only the recorder proves success.
    EXPECT_EQ(Call("draw_tile", {0, word, 2.5, 30, -4}).real(), -1);
    ASSERT_EQ(draw.tiles.size(), 1u);
    EXPECT_EQ(draw.tiles[0].tileSet, Background_GetOrNull(0));
    EXPECT_EQ(draw.tiles[0].word, kTileRotateBit | 9);
    EXPECT_EQ(draw.tiles[0].frame, 2.5f);
    EXPECT_EQ(draw.tiles[0].x, 30);
    EXPECT_EQ(draw.tiles[0].y, -4);
    EXPECT_EQ(draw.tiles[0].depth, 0) << "no calling instance";
}

TEST_F(LayerDrawBuiltinTest, DrawTilemapNeedsAMapWithCells) {
    RecordingDraw draw;
    // An element of another kind counts as not found and gives a console line. A tilemap whose
    // last two arguments are 0 is found but has no cells, which is a runtime error.
    const Value sprite = Call("layer_sprite_create", {groundId, 0, 0, 0});
    EXPECT_EQ(ConsoleOf([&] {
                  Call("draw_tilemap", {sprite, 0, 0});
              }),
              "draw_tilemap() - couldn't find specified tilemap\n");
    const Value empty = Call("layer_tilemap_create", {groundId, 0, 0, 0, 0, 0});
    EXPECT_EQ(ErrorOf([&] {
                  Call("draw_tilemap", {empty, 0, 0});
              }),
              "draw_tilemap() - tilemap element corrupted");
    const Value map = Call("layer_tilemap_create", {groundId, 0, 0, 0, 2, 2});
    Call("draw_tilemap", {map, 7, 8});
    ASSERT_EQ(draw.maps.size(), 1u);
    EXPECT_EQ(draw.maps[0].map, Layer_FindElement(room, map.int32()));
    EXPECT_EQ(draw.maps[0].x, 7);
    EXPECT_EQ(draw.maps[0].y, 8);
    EXPECT_EQ(ErrorOf([] { Call("draw_tile", {0}); }), "draw_tile() - wrong number of arguments");
}

} // namespace
} // namespace vornak::test
