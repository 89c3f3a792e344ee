// A motion grid's precise pass over a level piece: every 16 x 16 cell of a 1024 x 1024 precise
// sprite, mostly clear with a few solid blobs, asked whether any solid pixel falls in it through
// SpriteMask_Rectangle, against a plain scan of the same cells over a std::vector<uint8_t> mask
// that stops at the first solid byte. /0 the sprite upright at scale 1, /2 at scale 2 (a cell
// covers 8 x 8 mask pixels), /90 a quarter turn (each pixel turned back through the rotation).
// Both sides count the blocked cells, which must agree. Target: the upright cases no slower than
// 1.5x the plain scan; none is filed for the turned case, which shows what the per-pixel
// transform costs.
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_services_impl.h"
#include "engine/gfx/sprites/sprite_table.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vornak {
namespace {

constexpr int32_t kSize = 1024, kCell = 16;

/// Row-major solid flags: three discs and a wall along the bottom, about a tenth of the piece.
std::vector<uint8_t> MakeSolids() {
    std::vector<uint8_t> solid(static_cast<size_t>(kSize) * kSize, 0);
    struct Disc {
        int32_t x, y, r;
    } discs[] = {{200, 300, 90}, {700, 250, 60}, {520, 700, 120}};
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            bool in = y >= kSize - 40;
            for (const Disc& d : discs)
                in = in || (x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) <= d.r * d.r;
            solid[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = in ? 1 : 0;
        }
    }
    return solid;
}

int32_t AddPiece(const std::vector<uint8_t>& solid) {
    RgbaImage image;
    image.width = image.height = kSize;
    image.pixels.assign(static_cast<size_t>(kSize) * kSize * 4, 255);
    for (size_t i = 0; i < solid.size(); ++i)
        image.pixels[i * 4 + 3] = solid[i] != 0 ? 255 : 0;
    auto sprite = std::make_unique<CSprite>();
    sprite->SetFromStrip(image, 1, true, true, false, false, 0, 0);
    return Sprite_Add(std::move(sprite));
}

/// The pose's placement: upright at scale 1 or 2, or turned a quarter anticlockwise (the box then
/// spans 1 - kSize .. 0 vertically).
MaskPose Pose(int32_t sprite, int64_t kind) {
    const float scale = kind == 2 ? 2.0f : 1.0f;
    const int32_t extent = static_cast<int32_t>(kSize * scale) - 1;
    if (kind == 90) return MaskPose{sprite, 0, {0, 1 - kSize, kSize - 1, 0}, 0, 0, 1, 1, 90};
    return MaskPose{sprite, 0, {0, 0, extent, extent}, 0, 0, scale, scale, 0};
}

/// The plain scan's answer for the cell at room (left, top) under the same placement.
bool PlainCell(const std::vector<uint8_t>& solid, int64_t kind, int32_t left, int32_t top) {
    for (int32_t y = top; y < top + kCell; ++y) {
        for (int32_t x = left; x < left + kCell; ++x) {
            // Upright: mask pixel (x, y) / scale; a quarter turn takes room (x, y) to (-y, x).
            const int32_t u = kind == 90 ? -y : kind == 2 ? x / 2 : x;
            const int32_t v = kind == 90 ? x : kind == 2 ? y / 2 : y;
            if (solid[static_cast<size_t>(v) * kSize + static_cast<size_t>(u)] != 0) return true;
        }
    }
    return false;
}

/// The cells' corners: the pose's box cut into kCell squares.
std::vector<BoundingBox> Cells(const MaskPose& pose) {
    std::vector<BoundingBox> cells;
    for (int32_t y = pose.box.top; y <= pose.box.bottom; y += kCell)
        for (int32_t x = pose.box.left; x <= pose.box.right; x += kCell)
            cells.push_back({x, y, x + kCell - 1, y + kCell - 1});
    return cells;
}

int64_t PlainCount(const std::vector<uint8_t>& solid, int64_t kind, const std::vector<BoundingBox>& cells) {
    int64_t blocked = 0;
    for (const BoundingBox& cell : cells)
        blocked += PlainCell(solid, kind, cell.left, cell.top) ? 1 : 0;
    return blocked;
}

void BM_SpriteMaskCells(benchmark::State& state) {
    Sprites_InstallServices();
    const std::vector<uint8_t> solid = MakeSolids();
    const MaskPose pose = Pose(AddPiece(solid), state.range(0));
    const std::vector<BoundingBox> cells = Cells(pose);
    const int64_t expected = PlainCount(solid, state.range(0), cells);
    int64_t blocked = 0;
    for (auto _ : state) {
        blocked = 0;
        for (const BoundingBox& cell : cells)
            blocked += Sprites().SpriteMask_Rectangle(pose, cell) ? 1 : 0;
        benchmark::DoNotOptimize(blocked);
    }
    if (blocked != expected) state.SkipWithError("the blocked cells differ from the plain scan's");
    state.counters["cells"] = static_cast<double>(cells.size());
    state.counters["blocked"] = static_cast<double>(blocked);
    Sprite_FreeAll();
    Sprite_SetServices(nullptr);
}
BENCHMARK(BM_SpriteMaskCells)->Arg(0)->Arg(2)->Arg(90)->Unit(benchmark::kMicrosecond);

void BM_PlainMaskCells(benchmark::State& state) {
    const std::vector<uint8_t> solid = MakeSolids();
    const std::vector<BoundingBox> cells = Cells(Pose(0, state.range(0)));
    int64_t blocked = 0;
    for (auto _ : state) {
        blocked = PlainCount(solid, state.range(0), cells);
        benchmark::DoNotOptimize(blocked);
    }
    state.counters["cells"] = static_cast<double>(cells.size());
    state.counters["blocked"] = static_cast<double>(blocked);
}
BENCHMARK(BM_PlainMaskCells)->Arg(0)->Arg(2)->Arg(90)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
