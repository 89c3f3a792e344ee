#pragma once

/// One game step: input, the event passes of the world in their fixed order with the deferred
/// instance work after each, the draw and the scroll. Main thread only.
namespace vornak {

/// Runs one step. Stops after the pass in which the pending room code changed from -1.
void DoAStep();

} // namespace vornak
