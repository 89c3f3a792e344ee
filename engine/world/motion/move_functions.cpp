/*
 * Moves or turns one instance by trial: candidate positions go through IsFree, which picks the
 * collision test for `all`, and the answer decides whether to step, stop or turn. Contact and
 * outside walk in unit steps and share StepCount. Bouncing first puts a stuck instance back at its
 * previous position, then turns it by probing directions or by testing each axis. Snapping and
 * heading for a point make no collision test.
 */
#include "engine/world/motion/move_functions.h"

#include <cmath>
#include <cstdint>

#include "engine/world/collision/collision_queries.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_targets.h"

namespace vornak {
namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
constexpr std::int32_t kDefaultSteps = 1000;
constexpr std::int32_t kMaxProbes = 35;

bool IsFree(CInstance* self, bool all, float x, float y) {
    return all ? Place_Empty(self, x, y, kTargetAll) : Place_FreeWorker(self, x, y);
}

std::int32_t StepCount(float maxDistance) {
    // Rounds to whole steps: 2.6 gives 3, while 0.4 gives 0 and so no movement at all.
    return maxDistance <= 0 ? kDefaultSteps : static_cast<std::int32_t>(std::nearbyint(maxDistance));
}

/// The unit step in a direction: (cos d, -sin d).
void UnitStep(float direction, float* dx, float* dy) {
    // y grows downwards, hence the negated sine below: direction 90 gives (0, -1).
    const float radians = direction * kDegreesToRadians;
    *dx = std::cos(radians);
    *dy = -std::sin(radians);
}

/// Into 0 .. 360, as direction setters keep it.
float NormalisedDirection(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    float direction = std::fmod(degrees, 360.0f);
    return direction < 0 ? direction + 360.0f : direction;
}

/// Whether the point at `distance` in `direction` from self is free.
bool FreeAlong(CInstance* self, bool all, float direction, float distance) {
    float dx, dy;
    UnitStep(direction, &dx, &dy);
    return IsFree(self, all, self->GetX() + dx * distance, self->GetY() + dy * distance);
}

void BounceAdvanced(CInstance* self, bool all, bool blocked) {
    // Probing starts from the nearest multiple of 10; 47 becomes 50.
    const float d0 = 10 * std::nearbyint(self->GetDirection() / 10);
    const float speed = self->GetSpeed();
    float below = d0;
    for (std::int32_t probe = 0; probe < kMaxProbes; ++probe) {
        below -= 10;
        if (FreeAlong(self, all, below, speed)) break;
        blocked = true;
    }
    float above = d0;
    for (std::int32_t probe = 0; probe < kMaxProbes; ++probe) {
        above += 10;
        if (FreeAlong(self, all, above, speed)) {
            // Both neighbouring directions are free and nothing was blocked before, so the
            // direction stays as it is.
            if (!blocked) return;
            break;
        }
        blocked = true;
    }
    // Mirrors the motion about the blocked range. Heading 320 onto a flat floor, with 360 the
    // first free direction above and 180 below, gives 360 + 180 + 180 - 320 = 400, normalised to
    // 40.
    self->SetDirection(NormalisedDirection(above + below + 180 - d0));
}

void BounceSimple(CInstance* self, bool all) {
    const float x = self->GetX(), y = self->GetY();
    const float hspeed = self->GetHSpeed(), vspeed = self->GetVSpeed();
    const bool h = IsFree(self, all, x + hspeed, y);
    const bool v = IsFree(self, all, x, y + vspeed);
    if (!h) {
        self->SetHSpeed(-hspeed);
        if (!v) self->SetVSpeed(-vspeed);
    } else if (!v) {
        // Each axis is tested alone first, so a wall on one side reverses only that part of the
        // speed; the diagonal test below catches a corner that neither axis meets, and reverses
        // both.
        self->SetVSpeed(-vspeed);
    } else if (!IsFree(self, all, x + hspeed, y + vspeed)) {
        self->SetHSpeed(-hspeed);
        self->SetVSpeed(-vspeed);
    }
}

} // namespace

void Move_Contact(CInstance* self, bool all, float direction, float maxDistance) {
    if (!IsFree(self, all, self->GetX(), self->GetY())) return;
    float dx, dy;
    UnitStep(direction, &dx, &dy);
    const std::int32_t steps = StepCount(maxDistance);
    for (std::int32_t i = 0; i < steps; ++i) {
        const float x = self->GetX() + dx, y = self->GetY() + dy;
        // Tested before moving, so the instance stops at the last free position.
        if (!IsFree(self, all, x, y)) return;
        self->SetPosition(x, y);
    }
}

void Move_Outside(CInstance* self, bool all, float direction, float maxDistance) {
    float dx, dy;
    UnitStep(direction, &dx, &dy);
    const std::int32_t steps = StepCount(maxDistance);
    for (std::int32_t i = 0; i < steps && !IsFree(self, all, self->GetX(), self->GetY()); ++i)
        self->SetPosition(self->GetX() + dx, self->GetY() + dy);
}

void Move_Bounce(CInstance* self, bool advanced, bool all) {
    bool blocked = false;
    if (!IsFree(self, all, self->GetX(), self->GetY())) {
        self->SetPosition(self->xprevious, self->yprevious);
        // Only the advanced bounce reads this; it forces a turn even when both neighbouring
        // directions are free.
        blocked = true;
    }
    if (advanced) {
        BounceAdvanced(self, all, blocked);
    } else {
        BounceSimple(self, all);
    }
}

void Move_TowardsPoint(CInstance* self, float x, float y, float speed) {
    self->SetHSpeed(x - self->GetX());
    self->SetVSpeed(y - self->GetY());
    // Must come last: the offsets set the direction, and this replaces their length. An offset of
    // (30, 40) at speed 5 becomes (3, 4).
    self->SetSpeed(speed);
}

void Move_Snap(CInstance* self, float hsnap, float vsnap) {
    float x = self->GetX(), y = self->GetY();
    // A snap of 0 or less leaves its axis alone and avoids dividing by zero; x 37 with snap 16
    // becomes 32.
    if (hsnap > 0) x = hsnap * std::nearbyint(x / hsnap);
    if (vsnap > 0) y = vsnap * std::nearbyint(y / vsnap);
    self->SetPosition(x, y);
}

} // namespace vornak
