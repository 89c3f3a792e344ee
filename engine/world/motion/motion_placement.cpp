#include "engine/world/motion/motion_placement.h"

#include <cmath>
#include <cstdint>

#include "engine/core/builtins/random.h"
#include "engine/world/collision/collision_queries.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_room.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

constexpr int kRandomTries = 100;

/// A half-open range [start, start + width) of positions to draw from.
struct DrawRange {
    std::int64_t start;
    std::int64_t width;
};

/// Random_Int's rule: the next value modulo |width| (0 for an empty range), plus the start,
/// then snapped down to a multiple of `snap` when it is positive.
double Draw(const DrawRange& range, int snap) {
    const std::int64_t width = std::llabs(range.width);
    // Widths past the 32-bit range cannot come from a room; they are drawn as the largest one.
    const std::int32_t bounded = width > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(width);
    double value = static_cast<double>(Random_Int(bounded)) + static_cast<double>(range.start);
    if (snap > 0) value = snap * std::floor(value / snap);
    return value;
}

std::int64_t RoundEven(double value) {
    return static_cast<std::int64_t>(std::nearbyint(value));
}

/// The value after wrapping around [0, size] with `margin` on either side.
float Wrap(float value, float size, float margin) {
    if (value < -margin) value = size + value + 2 * margin;
    if (value > size + margin) value = value - size - 2 * margin;
    return value;
}

} // namespace

void Move_Random(CInstance* instance, int hsnap, int vsnap) {
    const EventRoom& room = Event_Room();
    DrawRange xs{0, room.RoomWidth()};
    DrawRange ys{0, room.RoomHeight()};
    if (instance->GetMaskSpriteIndex() >= 0) {
        Rooms().CInstance_ComputeBoundingBox(instance);
        const BoundingBox& box = instance->GetBoundingBox();
        const double x = instance->GetX();
        const double y = instance->GetY();
        xs.start = RoundEven(x - box.left);
        xs.width = RoundEven(room.RoomWidth() + x - box.right) - xs.start;
        ys.start = RoundEven(y - box.top);
        ys.width = RoundEven(room.RoomHeight() + y - box.bottom) - ys.start;
    }
    for (int i = 0; i < kRandomTries; ++i) {
        const float x = static_cast<float>(Draw(xs, hsnap));
        const float y = static_cast<float>(Draw(ys, vsnap));
        if (Place_FreeWorker(instance, x, y)) {
            instance->SetPosition(x, y);
            return;
        }
    }
}

void Move_Wrap(CInstance* instance, bool horizontal, bool vertical, float margin) {
    const EventRoom& room = Event_Room();
    if (horizontal) {
        const float x = Wrap(instance->GetX(), static_cast<float>(room.RoomWidth()), margin);
        if (x != instance->GetX()) instance->SetPosition(x, instance->GetY());
    }
    if (vertical) {
        const float y = Wrap(instance->GetY(), static_cast<float>(room.RoomHeight()), margin);
        if (y != instance->GetY()) instance->SetPosition(instance->GetX(), y);
    }
}

} // namespace vornak
