/*
 * Answers existence, count, lookup, destruction, activation and distance requests by resolving a
 * target number to instances, mostly through Target_ForEachActive. A visitor's return value steers
 * that walk: false ends it, while a visitor that returns nothing sees the whole target. The
 * distance functions recompute bounding boxes before measuring and take the gap on each axis
 * before combining them.
 */
#include "engine/world/instances/instance_queries.h"

#include <algorithm>
#include <cmath>

#include "engine/world/collision/collision_queries.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/target_walk.h"
#include "engine/world/objects/event_services.h"
#include "engine/world/objects/event_types.h"

namespace vornak {
namespace {

// The starting minimum of the distance search, so an instance farther away than this also answers
// 1000000.
constexpr double kNoDistance = 1000000;

/// The gap between [a0, a1] and [b0, b1], 0 when they overlap.
double Gap(std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1) {
    // [0, 10] and [15, 20] give 15 - 10 = 5. The cast comes before the subtraction, so the
    // difference cannot overflow 32 bits.
    if (a1 < b0) return static_cast<double>(b0) - a1;
    if (b1 < a0) return static_cast<double>(a0) - b1;
    return 0;
}

const BoundingBox& RefreshedBox(CInstance* instance) {
    Rooms().CInstance_ComputeBoundingBox(instance);
    return instance->GetBoundingBox();
}

/// Clean Up only, then marked for removal.
void DestroyWithoutEvents(CInstance* instance) {
    // Clean Up runs before the mark is set, so queries made by its handler can still find the
    // instance.
    Events().Event_Perform(instance, instance, EV_CLEANUP, 0);
    Instance_MarkForRemoval(instance);
    Instance_Marked().activeListDirty = true;
}

} // namespace

bool Instance_Exists(CInstance* self, CInstance* other, std::int32_t target) {
    // Stops at the first active instance, so the walk answers 0 or 1 and never covers a long list.
    return Target_ForEachActive(self, other, target, [](CInstance*) { return false; }) > 0;
}

std::int32_t Instance_Number(CInstance* self, CInstance* other, std::int32_t target) {
    if (target == kTargetSelf || target == kTargetOther) {
        const CInstance* instance = target == kTargetSelf ? self : other;
        return instance != nullptr && Instance_IsActive(instance) ? 1 : 0;
    }
    return Instance_Count(target);
}

CInstance* Instance_Find(CInstance* self, CInstance* other, std::int32_t target, std::int32_t n) {
    if (n < 0) return nullptr;
    CInstance* found = nullptr;
    std::int32_t index = 0;
    Target_ForEachActive(self, other, target, [&](CInstance* instance) {
        // For n = 2 the instances at index 0 and 1 are passed over and the third is kept; with
        // fewer instances the result stays null.
        if (index++ < n) return true;
        found = instance;
        return false;
    });
    return found;
}

void Instance_Destroy(CInstance* self, CInstance* other, std::int32_t target, bool performEvents) {
    // The visitor returns nothing, so the walk goes on after each destruction; an instance that an
    // earlier handler already marked is skipped when its turn comes.
    Target_ForEachActive(self, other, target, [&](CInstance* instance) {
        if (performEvents) {
            Instance_DestroyWithEvents(instance);
        } else {
            DestroyWithoutEvents(instance);
        }
    });
}

void Instance_ActivateObject(CInstance* self, CInstance* other, std::int32_t target) {
    Instance_ActivateObject(Activation_CurrentRoomLists(), self, other, target);
}

bool Place_Free(CInstance* self, float x, float y) {
    return self != nullptr && Place_FreeWorker(self, x, y);
}

double Distance_ToPoint(CInstance* instance, double x, double y) {
    const BoundingBox& box = RefreshedBox(instance);
    // With left 10 and right 20, x = 4 gives 6, x = 25 gives 5 and x = 15 gives 0.
    const double gapX = x < box.left ? box.left - x : (x > box.right ? x - box.right : 0);
    const double gapY = y < box.top ? box.top - y : (y > box.bottom ? y - box.bottom : 0);
    return std::sqrt(gapX * gapX + gapY * gapY);
}

double Distance_ToObject(CInstance* instance, CInstance* other, std::int32_t target) {
    // A copy, so the same box is measured against while the candidates' boxes are recomputed.
    const BoundingBox mine = RefreshedBox(instance);
    double best = kNoDistance;
    Target_ForEachActive(instance, other, target, [&](CInstance* candidate) {
        // The instance may belong to its own target, where its gap of 0 to itself would win.
        if (candidate == instance) return;
        const BoundingBox& theirs = RefreshedBox(candidate);
        const double gapX = Gap(mine.left, mine.right, theirs.left, theirs.right);
        const double gapY = Gap(mine.top, mine.bottom, theirs.top, theirs.bottom);
        best = std::min(best, std::sqrt(gapX * gapX + gapY * gapY));
    });
    return best;
}

} // namespace vornak
