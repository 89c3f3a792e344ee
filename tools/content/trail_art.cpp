#include "tools/content/trail_art.h"

#include <numbers>

namespace vornak::content {

namespace {

constexpr Rgba kEdge = Colour(0xF6FAFF);
constexpr Rgba kWake = Colour(0x9CB8E0);
/// Half the sweep's arc, either side of straight ahead.
constexpr double kHalfArc = 50 * std::numbers::pi / 180;

/// The stretch of the arc a frame shows, from 0 (its top end) to 1 (its bottom end): the blade's
/// place and the end of the wake it leaves behind it.
struct Sweep {
    double head, tail;
};

/// A single frame shows the whole arc; frames of an animation follow the blade down it, its wake
/// catching up at the end.
Sweep SweepOf(int32_t frame, int32_t frames) {
    if (frames == 1) return {1, 0};
    const double u = static_cast<double>(frame) / (frames - 1);
    return {std::min(1.0, 0.45 + u), std::max(0.0, 1.2 * u - 0.6)};
}

} // namespace

void TrailArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    const double w = canvas.Width(), h = canvas.Height(), side = std::min(w, h);
    const Point pivot{w / 2 - side * 0.34, h / 2};
    const double outer = side * 0.62, thickness = side * 0.26;
    const Sweep sweep = SweepOf(frame, sprite.frames);
    const double strength = 1 - 0.4 * frame / sprite.frames;
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            const double dx = x + 0.5 - pivot.x, dy = y + 0.5 - pivot.y;
            const double angle = std::atan2(dy, dx), r = std::hypot(dx, dy);
            const double along = (angle + kHalfArc) / (2 * kHalfArc);
            if (along <= sweep.tail || along >= sweep.head || r >= outer + 0.5) continue;
            // 1 straight ahead, falling to 0 at the sweep's ends.
            const double taper = std::cos(angle / kHalfArc * std::numbers::pi / 2);
            const double depth = (outer - r) / (thickness * taper); // 0 on the outer edge, 1 inside
            if (depth >= 1) continue;
            const double behind = (sweep.head - along) / (sweep.head - sweep.tail); // 0 at the blade
            const double fade = (1 - std::max(depth, 0.0)) * (0.4 + 0.6 * taper) * (1 - 0.6 * behind);
            const double t = std::clamp(depth, 0.0, 1.0);
            const Rgba c{static_cast<uint8_t>(kEdge.r + (kWake.r - kEdge.r) * t),
                         static_cast<uint8_t>(kEdge.g + (kWake.g - kEdge.g) * t),
                         static_cast<uint8_t>(kEdge.b + (kWake.b - kEdge.b) * t), 255};
            canvas.Blend(x, y, c, std::min(1.0, outer + 0.5 - r) * fade * strength);
        }
}

} // namespace vornak::content
