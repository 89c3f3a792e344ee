/*
 * Tests the conversion from a room pixel to a tilemap cell, which works on a plain placement of
 * corner, tile size and cell counts, with no room or layer needed. Tables of points go through
 * Check, which compares the inside flag first and the cell only when there is one.
 */
#include "engine/world/tilemaps/tilemap_pixel.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

struct PixelCase {
    float x, y;
    bool inside;
    int32_t cx, cy;
};

void Check(const TilemapPlacement& map, const PixelCase& c) {
    const TilemapPixelCell cell = Tilemap_PixelToCell(map, c.x, c.y);
    EXPECT_EQ(cell.inside, c.inside) << c.x << ", " << c.y;
    // Outside the map the cell numbers carry no expectation, so the zeros in those rows are
    // fillers.
    if (!c.inside || !cell.inside) return;
    EXPECT_EQ(cell.cx, c.cx) << c.x << ", " << c.y;
    EXPECT_EQ(cell.cy, c.cy) << c.x << ", " << c.y;
}

TEST(TilemapPixelTest, EdgesOfAMapOnAnOffsetLayer) {
    // A map at (100, 50) on a layer offset by (10, 0): 4 x 4 cells of 16 x 16.
    const TilemapPlacement map{110, 50, 16, 16, 4, 4};
    const PixelCase cases[] = {
        {110, 50, true, 0, 0},        {125.99f, 65.99f, true, 0, 0}, {126, 66, true, 1, 1},
        {173.9f, 113.9f, true, 3, 3}, {174, 50, false, 0, 0},        {110, 114, false, 0, 0},
        {109.5f, 60, false, 0, 0},    {110, 49.99f, false, 0, 0},
    };
    for (const PixelCase& c : cases)
        Check(map, c);
}

// Rounding must go down, not toward zero. The pixel x = -40.01 is 0.01 left of the corner; cutting
// the fraction off -0.00125 would place it in column 0.
TEST(TilemapPixelTest, NegativeCoordinatesFloorTowardMinusInfinity) {
    // A map whose corner lies left of and above the room origin.
    const TilemapPlacement map{-40, -24, 8, 8, 10, 6};
    const PixelCase cases[] = {
        {-40, -24, true, 0, 0},       {-33, -17, true, 0, 0}, {-32, -16, true, 1, 1},
        {-0.5f, -0.5f, true, 4, 2},   {0, 0, true, 5, 3},     {-40.01f, -20, false, 0, 0},
        {39.99f, 23.99f, true, 9, 5}, {40, 0, false, 0, 0},
    };
    for (const PixelCase& c : cases)
        Check(map, c);
}

// Division by 0 has no cell, and with size -16 the point (-5, -5) would give 0.31 and seem to lie
// in cell 0, so the size itself must be tested.
TEST(TilemapPixelTest, ZeroOrNegativeTileSizesFindNothing) {
    for (int32_t size : {0, -16}) {
        const TilemapPlacement map{0, 0, size, size, 4, 4};
        EXPECT_FALSE(Tilemap_PixelToCell(map, 0, 0).inside) << size;
        EXPECT_FALSE(Tilemap_PixelToCell(map, 5, 5).inside) << size;
        EXPECT_FALSE(Tilemap_PixelToCell(map, -5, -5).inside) << size;
    }
}

// Clamping limits to 0 and count - 1, and a count of 0 gives 0 instead of -1.
TEST(TilemapPixelTest, ClampingKeepsACellInsideTheMap) {
    const TilemapPixelCell far{true, 4, -1};
    EXPECT_EQ(far.ClampedX(4), 3);
    EXPECT_EQ(far.ClampedY(4), 0);
    EXPECT_EQ(far.ClampedX(0), 0);
}

} // namespace
} // namespace vornak
