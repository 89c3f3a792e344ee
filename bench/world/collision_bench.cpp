// Instance shape tests against brute-force baselines: the rotated-box point test (which builds
// the box per query) against undoing the rotation directly in double precision, and a
// bounding-box point query against a bare rectangle comparison. No target is filed for them:
// they show what the shape code costs over the bare arithmetic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/world/collision/instance_collision.h"
#include "engine/world/collision/rotated_box.h"
#include "engine/world/instances/instance.h"
#include "engine/world/rooms/sprite_services.h"

namespace {

using namespace vornak;

class OneSprite : public SpriteServices {
  public:
    bool Sprite_Get(std::int32_t index, SpriteShape* shape) const override {
        if (index != 0) return false;
        *shape = m_shape;
        return true;
    }
    SpriteShape m_shape{32, 32, 16, 16, 1, 0, kCollisionKindRotatedRectangle, BoundingBox{0, 0, 31, 31}};
};

std::vector<float> Points() {
    std::vector<float> points;
    for (int i = 0; i < 256; ++i)
        points.push_back(static_cast<float>((i * 37) % 64) - 32);
    return points;
}

void BM_RotatedBoxVsPoint(benchmark::State& state) {
    OneSprite sprites;
    CInstance instance(0, 0, 100001, -1, false);
    instance.SetImageAngle(30);
    const auto points = Points();
    for (auto _ : state) {
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            benchmark::DoNotOptimize(RotatedBox_VsPoint(instance, sprites.m_shape, points[i], points[i + 1]));
        }
    }
}
BENCHMARK(BM_RotatedBoxVsPoint);

void BM_InverseRotationPoint(benchmark::State& state) {
    const auto points = Points();
    double angle = 30;
    for (auto _ : state) {
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            benchmark::DoNotOptimize(angle); // the angle is read per query, as an instance's is
            const double a = angle * -M_PI / 180;
            const double dx = points[i] + 0.5, dy = points[i + 1] + 0.5;
            const double lx = std::cos(a) * dx + std::sin(a) * dy, ly = -std::sin(a) * dx + std::cos(a) * dy;
            benchmark::DoNotOptimize(lx > -16 && lx < 16 && ly > -16 && ly < 16);
        }
    }
}
BENCHMARK(BM_InverseRotationPoint);

void BM_CollisionPointBoundingBox(benchmark::State& state) {
    OneSprite sprites;
    sprites.m_shape.collisionKind = 0;
    Sprite_SetServices(&sprites);
    CInstance instance(0, 0, 100001, -1, false);
    instance.SetSpriteIndex(0);
    instance.SetBoundingBox(BoundingBox{-16, -16, 15, 15});
    instance.instanceFlags &= ~kInstanceBoxOutOfDate;
    const auto points = Points();
    for (auto _ : state) {
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            benchmark::DoNotOptimize(CInstance_CollisionPoint(&instance, points[i], points[i + 1], false));
        }
    }
    Sprite_SetServices(nullptr);
}
BENCHMARK(BM_CollisionPointBoundingBox);

void BM_BareRectangle(benchmark::State& state) {
    const BoundingBox box{-16, -16, 15, 15};
    const auto points = Points();
    for (auto _ : state) {
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            const float x = points[i], y = points[i + 1];
            benchmark::DoNotOptimize(x >= box.left && x < box.right + 1 && y >= box.top &&
                                     y < box.bottom + 1);
        }
    }
}
BENCHMARK(BM_BareRectangle);

} // namespace
