/*
 * Turns the gradient stops and decoded bitmaps of vector sprite data into device textures.
 * VectorData_MakeTextures walks items, groups and fills, has Gradient_BuildImage paint each
 * gradient into a pixel buffer, and uploads what comes back before uploading the item's own
 * bitmap. Both gradient shapes get their texels from ColourAt, so they share one interpolation
 * rule.
 */
#include "engine/gfx/sprites/vector_textures.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

/// The colour at `ratio` (0..255) of stops in their stored order, as RGBA bytes: between the
/// last stop below the ratio and the first at or above it.
void ColourAt(const std::vector<GradientStop>& stops, float ratio, uint8_t* out) {
    // Stops are not sorted here. With stops at 0, 100 and 200, ratio 150 stops at index 2 and
    // blends halfway from the stop at 100.
    size_t next = 0;
    while (next < stops.size() && static_cast<float>(stops[next].ratio) < ratio)
        ++next;
    const bool inside = next > 0 && next < stops.size();
    // Outside the stops both ends are the same stop and t is 0, giving a flat colour. The list
    // must not be empty, or size() - 1 would wrap.
    const GradientStop& from = stops[inside ? next - 1 : std::min(next, stops.size() - 1)];
    const GradientStop& to = stops[std::min(next, stops.size() - 1)];
    // Inside, from.ratio < ratio <= to.ratio, so the span is above 0.
    const float t = inside ? (ratio - static_cast<float>(from.ratio)) /
                                 (static_cast<float>(to.ratio) - static_cast<float>(from.ratio))
                           : 0.0f;
    for (int c = 0; c < 4; ++c) {
        const float a = static_cast<float>((from.colour >> (8 * c)) & 0xFF);
        const float b = static_cast<float>((to.colour >> (8 * c)) & 0xFF);
        out[c] = static_cast<uint8_t>(std::lround(a + (b - a) * t));
    }
}

} // namespace

RgbaImage Gradient_BuildImage(const FillStyle& fill) {
    // This also upholds ColourAt's need for at least one stop.
    if (fill.kind != FillKind::Gradient || fill.stops.empty()) return {};
    if (fill.gradientKind == 0) {
        RgbaImage ramp{kGradientRampWidth, 1, std::vector<uint8_t>(size_t{kGradientRampWidth} * 4)};
        for (uint32_t x = 0; x < kGradientRampWidth; ++x) {
            // Texel centres span 0..255 exactly, so the first and last texels are the end colours.
            ColourAt(fill.stops, static_cast<float>(x) * 255.0f / (kGradientRampWidth - 1),
                     &ramp.pixels[x * 4]);
        }
        return ramp;
    }
    if (fill.gradientKind != 1) return {};
    constexpr uint32_t n = kGradientRadialSide;
    RgbaImage disc{n, n, std::vector<uint8_t>(size_t{n} * n * 4)};
    for (uint32_t y = 0; y < n; ++y) {
        for (uint32_t x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / n - 0.5f,
                        dy = (static_cast<float>(y) + 0.5f) / n - 0.5f;
            // Doubling maps distance 0.5 to 1, and the clamp keeps the corners, about 0.7 from the
            // centre, at ratio 255.
            const float ratio = std::min(std::sqrt(dx * dx + dy * dy) * 2.0f, 1.0f) * 255.0f;
            ColourAt(fill.stops, ratio, &disc.pixels[(size_t{y} * n + x) * 4]);
        }
    }
    return disc;
}

void VectorData_MakeTextures(VectorData& data) {
    for (VectorItem& item : data.items) {
        for (StyleGroup& group : item.groups) {
            for (FillStyle& fill : group.fills) {
                const RgbaImage image = Gradient_BuildImage(fill);
                // Solid and bitmap fills come back empty too, so they are skipped here.
                if (image.Empty()) continue;
                fill.gradientTexture =
                    OwnedTexture(Texture_Create(static_cast<int32_t>(image.width),
                                                static_cast<int32_t>(image.height), image.pixels.data()));
            }
        }
        if (item.image.Empty()) continue;
        item.texture =
            OwnedTexture(Texture_Create(static_cast<int32_t>(item.image.width),
                                        static_cast<int32_t>(item.image.height), item.image.pixels.data()));
        // With the pixels gone, a later call skips this bitmap, but would build the gradients
        // again.
        item.image = {};
    }
}

} // namespace vornak
