/*
 * Draws each piece of a level as a ground picture, with masks for the materials, walls and fences
 * that reach into it. LevelImages_Render goes through the pieces row by row, and RenderPiece
 * paints an area twice, into the ground in a visible colour and into a mask in a plain one. Paint
 * overwrites what is there, so the order of the loops decides what the ground shows.
 */
#include "tools/level/level_images.h"

#include <algorithm>
#include <array>

namespace vornak::level {
namespace {

constexpr int32_t kTexelPixels = 4;

using Colour = std::array<uint8_t, 4>;
constexpr Colour kWallColour{72, 64, 60, 255};
constexpr Colour kFenceColour{140, 100, 56, 255};
constexpr Colour kRedMask{255, 0, 0, 255};
constexpr Colour kBlueMask{0, 0, 255, 255};

RgbaImage Blank(int32_t side) {
    return {static_cast<uint32_t>(side), static_cast<uint32_t>(side),
            std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 0)};
}

/// Paints the part of `area` (room pixels) that falls in the piece at (left, top), scaled down
/// by `scale`; answers whether anything was painted.
bool Paint(RgbaImage& image, const Area& area, int32_t left, int32_t top, int32_t scale,
           const Colour& colour) {
    // Clips in room pixels and scales afterwards. An area at x 2040 with width 16 gives the left
    // piece 2040 to 2048, which is mask columns 510 and 511 at scale 4, and the next piece columns
    // 0 and 1.
    const int32_t x0 = std::max(area.x, left), y0 = std::max(area.y, top);
    const int32_t x1 = std::min(area.x + area.width, left + kPiecePixels);
    const int32_t y1 = std::min(area.y + area.height, top + kPiecePixels);
    if (x0 >= x1 || y0 >= y1) return false;
    for (int32_t y = (y0 - top) / scale; y < (y1 - top) / scale; ++y) {
        uint8_t* row = image.pixels.data() + (static_cast<size_t>(y) * image.width) * 4;
        for (int32_t x = (x0 - left) / scale; x < (x1 - left) / scale; ++x)
            std::copy(colour.begin(), colour.end(), row + static_cast<size_t>(x) * 4);
    }
    return true;
}

/// A colour of its own per material code, mixed into the ground so materials can be told apart.
Colour MaterialTint(const std::array<uint8_t, 3>& ground, int32_t code) {
    // Starts from the level's ground colour and not from the painted pixel, so overlapping areas
    // of one material are not tinted twice. The shifts run from -24 to 23: code 1 gives 13, -19
    // and -1.
    const auto shift = [&](size_t channel, int32_t by) {
        return static_cast<uint8_t>(std::clamp(ground[channel] + by, 0, 255));
    };
    return {shift(0, (code * 37) % 48 - 24), shift(1, (code * 53) % 48 - 24), shift(2, (code * 71) % 48 - 24),
            255};
}

/// The pictures of one piece, appended to `images`.
void RenderPiece(const LevelDescription& level, int32_t gx, int32_t gy, std::vector<LevelImage>& images) {
    const std::string suffix = std::to_string(gx) + std::to_string(gy);
    const int32_t left = gx * kPiecePixels, top = gy * kPiecePixels;
    RgbaImage ground = Blank(kPiecePixels);
    Paint(ground, {left, top, kPiecePixels, kPiecePixels}, left, top, 1,
          {level.ground[0], level.ground[1], level.ground[2], 255});
    for (const Material& m : level.materials) {
        RgbaImage mask = Blank(kPiecePixels / kTexelPixels);
        bool any = false;
        for (const Area& a : m.areas) {
            Paint(ground, a, left, top, 1, MaterialTint(level.ground, m.code));
            // Paint has to stand first: the other way round, areas after the first hit would be
            // skipped.
            any = Paint(mask, a, left, top, kTexelPixels, kRedMask) || any;
        }
        if (any)
            images.push_back({"spr_" + level.name + "_material" + std::to_string(m.code) + "_" + suffix,
                              std::move(mask), true});
    }
    struct Solids {
        const std::vector<Area>* areas;
        Colour colour;
        Colour maskColour;
        const char* maskName;
    };
    // Fences are painted after walls, so where they overlap the ground shows the fence colour
    // while both masks keep their pixels.
    for (const auto& [areas, colour, maskColour, maskName] :
         {Solids{&level.walls, kWallColour, kRedMask, "_mask"},
          Solids{&level.fences, kFenceColour, kBlueMask, "_mask_blue"}}) {
        RgbaImage mask = Blank(kPiecePixels);
        bool any = false;
        for (const Area& a : *areas) {
            Paint(ground, a, left, top, 1, colour);
            any = Paint(mask, a, left, top, 1, maskColour) || any;
        }
        if (any) images.push_back({"spr_" + level.name + maskName + suffix, std::move(mask), true});
    }
    // Added last because the loops above still paint on the ground, and added even when no area
    // touches the piece.
    images.push_back({"spr_" + level.name + suffix, std::move(ground), false});
}

} // namespace

std::vector<LevelImage> LevelImages_Render(const LevelDescription& level) {
    std::vector<LevelImage> images;
    for (int32_t gy = 0; gy <= level.size.lastRow; ++gy)
        for (int32_t gx = 0; gx <= level.size.lastColumn; ++gx)
            RenderPiece(level, gx, gy, images);
    return images;
}

} // namespace vornak::level
