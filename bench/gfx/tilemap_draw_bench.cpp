// A 1280x720 view over a 200x200 tilemap of 16x16 tiles (3,600 visible tiles, every fourth one
// empty, a quarter of the rest mirrored, flipped or turned): the map drawn by the tilemap code
// (culling to the view, masking, decoding the tile words, animation frames), against a
// hand-written loop that draws the same visible tiles' quads, unturned, with one
// Sprite_DrawEntryPart call each. On the null device: the CPU cost of building the vertices is
// what is measured. Target: the tilemap within 1.3x the loop.
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/draw/layer_element_draw.h"
#include "engine/gfx/sprites/sprite_draw.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/tilemaps/tile_word.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vornak {
namespace {

constexpr int kWidth = 1280, kHeight = 720, kTile = 16, kMapSize = 200, kColumns = 8, kTiles = 64;

struct Scene {
    CLayerTilemapElement map;
    const CBackground* tileSet = nullptr;
};

Scene& SharedScene() {
    static Scene scene = [] {
        Scene s;
        GR_SetDisplayMaximum(kWidth, kHeight);
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Null, {}, kWidth, kHeight};
        if (!GR_InitDisplay(config)) {
            std::fprintf(stderr, "No null device\n");
            std::exit(1);
        }
        GR_SetViewProjection(0, 0, kWidth, kHeight, 0);
        constexpr int kImageWidth = kColumns * kTile, kImageHeight = kTiles / kColumns * kTile;
        std::vector<uint8_t> pixels(kImageWidth * kImageHeight * 4, 255);
        const int32_t texture = Texture_Create(kImageWidth, kImageHeight, pixels.data());
        auto tiles = std::make_unique<CBackground>();
        tiles->hasEntry = true;
        tiles->entry = {0,
                        0,
                        kImageWidth,
                        kImageHeight,
                        0,
                        0,
                        kImageWidth,
                        kImageHeight,
                        kImageWidth,
                        kImageHeight,
                        static_cast<int16_t>(texture)};
        tiles->tileWidth = tiles->tileHeight = kTile;
        tiles->columns = kColumns;
        tiles->tileCount = kTiles;
        Background_FreeAll();
        Background_Add(std::move(tiles));
        s.tileSet = Background_GetOrNull(0);
        s.map.tileSet = 0;
        s.map.width = s.map.height = kMapSize;
        const uint32_t flags[] = {0, 0, 0, kTileMirrorBit, kTileFlipBit, kTileRotateBit};
        for (uint32_t i = 0; i < kMapSize * kMapSize; ++i)
            s.map.cells.push_back(i % 4 == 0 ? 0 : (i % (kTiles - 1) + 1) | flags[i % 6]);
        return s;
    }();
    return scene;
}

void BM_TilemapDraw(benchmark::State& state) {
    Scene& s = SharedScene();
    for (auto _ : state) {
        Tilemap_Draw(s.map, 0, 0);
        VertexBatch_Flush();
    }
    state.SetItemsProcessed(state.iterations() * (kWidth / kTile) * (kHeight / kTile));
}
BENCHMARK(BM_TilemapDraw)->Unit(benchmark::kMicrosecond);

void BM_HandWrittenVisibleTiles(benchmark::State& state) {
    Scene& s = SharedScene();
    const TexturePageEntry& entry = s.tileSet->entry;
    for (auto _ : state) {
        for (int cy = 0; cy < kHeight / kTile; ++cy) {
            for (int cx = 0; cx < kWidth / kTile; ++cx) {
                const uint32_t word = s.map.cells[static_cast<size_t>(cy) * kMapSize + cx];
                const uint32_t index = TileWord_Index(word);
                if (index == 0) continue;
                Sprite_DrawEntryPart(entry, static_cast<float>(index % kColumns * kTile),
                                     static_cast<float>(index / kColumns * kTile), kTile, kTile, 0, 0,
                                     static_cast<float>(cx * kTile), static_cast<float>(cy * kTile), 1, 1, 0,
                                     0xFFFFFF, 1);
            }
        }
        VertexBatch_Flush();
    }
    state.SetItemsProcessed(state.iterations() * (kWidth / kTile) * (kHeight / kTile));
}
BENCHMARK(BM_HandWrittenVisibleTiles)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
