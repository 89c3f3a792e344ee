/*
 * Each test gets a fresh stored room with one layer, made the target of the layer built-ins, plus
 * two background slots; the same shared state is cleared again afterwards. The two capture helpers
 * run a callable and hand back what it printed or the error it raised.
 */
#include "tests/engine/world/layer_element_fixture.h"

#include "engine/world/layers/layer_draw_builtins.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/legacy_tile_builtins.h"
#include "engine/world/layers/sprite_element_builtins.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/tilemaps/tile_word.h"
#include "engine/world/tilemaps/tile_word_builtins.h"
#include "engine/world/tilemaps/tilemap_builtins.h"

#include <memory>

namespace vornak::test {

void LayerElementTest::SetUp() {
    Room_FreeAll();
    Room_InitGlobals();
    const int32_t index = Room_Add();
    room = Room_Get(index);
    // The built-ins search the target room, so they can work on this stored room without one
    // running.
    Layer_System().targetRoom = index;
    Layer_System().globalTileMask = kTileDefaultMask;
    ground = Layer_Create(room, 100, "Ground");
    groundId = ground->id;
    Builtins_RegisterLayerSprites();
    Builtins_RegisterTilemaps();
    Builtins_RegisterLayerDraws();
    Builtins_RegisterTileData();
    Builtins_RegisterLayerTiles();
    Background_FreeAll();
    auto tiles = std::make_unique<CBackground>();
    tiles->tileWidth = 16;
    tiles->tileHeight = 16;
    tiles->tileCount = 10;
    // The order of adding fixes the slots: the tile set gets 0 and the null entry gets 1.
    Background_Add(std::move(tiles));
    Background_Add(nullptr);
}

void LayerElementTest::TearDown() {
    Layer_System().targetRoom = -1;
    Layer_System().globalTileMask = kTileDefaultMask;
    Room_FreeAll();
    Background_FreeAll();
}

std::string LayerElementTest::ConsoleOf(const std::function<void()>& call) {
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

std::string LayerElementTest::ErrorOf(const std::function<void()>& call) {
    // Starting from a clean error state lets one test provoke several errors in turn.
    Error_ResetState();
    EXPECT_THROW(call(), ProcessExited);
    return LastErrorMessage();
}

} // namespace vornak::test
