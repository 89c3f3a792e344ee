#pragma once

namespace vornak {

class CInstance;

// The collision-driven motion workers behind move_contact_*, move_outside_*, move_bounce_*,
// move_towards_point and move_snap. With `all`, any instance blocks (place_empty); otherwise
// only solid ones (place_free). Directions are degrees.

/// Steps one unit at a time in `direction` while the next position is free, at most `maxDistance`
/// steps (1000 when it is 0 or less); nothing moves from a position that is not free.
void Move_Contact(CInstance* self, bool all, float direction, float maxDistance);
/// Steps one unit at a time in `direction` until the position is free, at most the same count.
void Move_Outside(CInstance* self, bool all, float direction, float maxDistance);
/// Turns the motion away from what blocks it; `advanced` probes directions in 10-degree steps.
void Move_Bounce(CInstance* self, bool advanced, bool all);
void Move_TowardsPoint(CInstance* self, float x, float y, float speed);
void Move_Snap(CInstance* self, float hsnap, float vsnap);

} // namespace vornak
