#pragma once

/// Puts skeleton sprites in place: game-data skeleton sprites load their skeletons, draw
/// through them, and give their instances skeletons; `event_data` reads the animation event's
/// map while one is delivered. Idempotent; main thread.
namespace vornak {

void Skeleton_InstallHooks();

} // namespace vornak
