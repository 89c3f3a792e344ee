#pragma once

namespace vornak {

/// Collision_DoEvents, the collision pass of a step: the instances on the collision list
/// search the index for instances whose objects have a collision event with theirs; each pair
/// that really collides gets both events (self first), solid pairs go back to their previous
/// positions around the events and then step again. The step runs it after the other events,
/// and not in a step that ran physics. Main thread only.
void Collision_DoEvents();

} // namespace vornak
